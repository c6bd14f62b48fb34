// The designer values of the shark and the eagle (data/Shark.json, data/Eagle.json): their paths
// and speeds, their warnings, their bodies and how close a pass counts as a close call.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Vector3.h"

namespace game {

class Collidable;
class Eagle;
class Shark;

// What both creatures have: the way in, the wait, the attack, and the body that is judged.
struct StalkerSettings {
    float SwimVelocity = 1.0f;
    float StartAttackVelocity = 1.0f;
    float AttackVelocity = 1.0f;
    int Warnings = 0;
    engine::Vector3 SpawnPosition{};
    engine::Vector3 SpawnRotation{};
    engine::Vector3 WaitPosition{};
    engine::Vector3 AttackRotation{};
    engine::Vector3 AttackStartPosition{};
    engine::Vector3 AttackEndRotation{};
    engine::Vector3 AttackEndPosition{};
    // The model's scale, and the collider's box in the body's space (world units).
    float Scale = 1.0f;
    engine::Vector3 ColliderCenter{};
    engine::Vector3 ColliderSize{1.0f, 1.0f, 1.0f};
    float CloseCallDistance = 0.0f;
    float CloseCallTriggerPosition = 0.0f;
    bool CollideDuringMilestone = false;
};

struct SharkSettings : StalkerSettings {
    engine::Vector3 SubmergePosition{};
    engine::Vector3 SplashParticleOffset{};
    engine::Vector3 RippleParticleOffset{};
    std::string SplashParticleKey;
    std::string RippleParticleKey;
    // How deep the body swims below the shark's position, and how high above it the leap goes.
    float SwimDepth = 1.0f;
    float LeapHeight = 1.0f;
};

struct EagleSettings : StalkerSettings {
    engine::Vector3 ExitPosition{};
    engine::Vector3 AttackExitPosition{};
};

struct StalkerData {
    SharkSettings Shark;
    EagleSettings Eagle;
};

// Reads both files; throws engine::DataError naming the file and field on a missing or bad value.
StalkerData LoadStalkerData(const std::filesystem::path& folder);

// The values a shark, an eagle and their collidables take from the records.
void ApplySharkSettings(const SharkSettings& settings, Shark& shark);
void ApplyEagleSettings(const EagleSettings& settings, Eagle& eagle);
void ApplyCollidableSettings(const StalkerSettings& settings, Collidable& collidable);

}  // namespace game
