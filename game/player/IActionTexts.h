// The chain entries' names in the player's language, as the action manager asks for them.
#pragma once

#include <string>

namespace game {

enum class ActionText {
    Glide,
    Dive,
    Jump,
    GlideToWaveFront,
    GlideToWaveTop,
    DropOnWave,
    DiveToWave,
    GlideOver,
    DiveUnder,
    Bird,
    Fish
};

class IActionTexts {
public:
    virtual ~IActionTexts() = default;
    virtual const std::string& ActionName(ActionText which) const = 0;
};

}  // namespace game
