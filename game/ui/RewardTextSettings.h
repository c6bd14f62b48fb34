// The designer record of the floating reward label (data/RewardText.json).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace game {

struct RewardTextSettings {
    std::string Key = "RewardText";
    // Labels made and parked before the first run.
    int Prewarm = 0;
    engine::Vector3 OffsetPosition{0.0f, 1.0f, 0.0f};
    float Duration = 1.0f;
    // Height of a line in world units, and the pixel size it is drawn from.
    float CharacterSize = 0.6f;
    int FontSize = 64;
    engine::Color Color = engine::Color::White();
};

// Reads data/RewardText.json from `folder`; throws engine::DataError with one line naming the
// field on a missing, unknown or mistyped field or a value out of range.
RewardTextSettings LoadRewardTextSettings(const std::filesystem::path& folder);

}  // namespace game
