// What the action manager asks of the in-game layer: entries in the chain on screen (finished ones,
// and ones still growing that it rewrites by index), the chain's completion, and the points a bird
// or a fish is worth.
#pragma once

#include <string_view>

namespace game {

class IActionChain {
public:
    virtual ~IActionChain() = default;

    virtual void AddChain(std::string_view text, int points) = 0;
    // Returns the entry's index for UpdateActiveChain.
    virtual int AddActiveChain(std::string_view text, int points) = 0;
    virtual void UpdateActiveChain(std::string_view text, int points, int index) = 0;
    virtual void CompleteChain() = 0;
    virtual int PointsPerBird() const = 0;
    virtual int PointsPerFish() const = 0;
};

}  // namespace game
