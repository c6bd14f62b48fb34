// A floating label taken from a pool that shows a short reward text where something was won.
#pragma once

#include <string_view>

namespace game {

class IRewardLabel {
public:
    virtual ~IRewardLabel() = default;
    // Shows the text and drifts and fades it; the label returns to its pool when done.
    virtual void Animate(std::string_view text) = 0;
};

}  // namespace game
