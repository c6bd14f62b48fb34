// The whale's designer values (data/Whale.json): where it swims, how fast, when it strikes and
// comes back, its water effects, and the box of its bite.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Vector3.h"
#include "game/player/WaterEffect.h"

namespace game {

struct WhaleData {
    engine::Vector3 MinVelocityPosition{};
    engine::Vector3 MaxVelocityPosition{};
    float SwimVelocity = 0.0f;
    float MinVelocity = 0.0f;
    float MaxVelocity = 0.0f;
    std::string SplashParticleKey;
    std::string RippleParticleKey;
    engine::Vector3 SplashParticleOffset{};
    engine::Vector3 RippleParticleOffset{};
    float EmergeDelay = 0.0f;
    engine::Vector3 AvoidIcebergOffset{};
    // The bite's box, around the middle of the mouth, in the body's space.
    engine::Vector3 MouthColliderOffset{};
    engine::Vector3 MouthColliderSize{1.0f, 1.0f, 1.0f};
};

// Throws engine::DataError (one line naming the file and field) on bad data, and on a particle
// key that no water effect has.
WhaleData LoadWhaleData(const std::filesystem::path& folder, const WaterEffectData& effects);

}  // namespace game
