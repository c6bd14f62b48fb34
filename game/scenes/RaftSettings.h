// The designer values of the raft object in the game scene (data/Raft.json): the raft component's
// own values and the size of its trigger.
#pragma once

#include <filesystem>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace game {

struct RaftSettings {
    // Euler degrees of the sail pivot in the glide pose, and how fast it turns there and back.
    engine::Vector3 FloatSailPivotRotation{};
    float PivotRotationSpeed = 90.0f;
    // Where on the raft the mastery bursts play, in the raft's space.
    engine::Vector3 MasteryParticlePosition{};
    float MilestoneVelocity = 0.0f;
    bool ForceNoobMode = false;
    float SlipAngle = 0.0f;
    float SlipStart = 0.0f;
    float SlipEnd = 1.0f;
    // The trigger box that meets hazards and collectables, in the raft's space.
    engine::Vector3 ColliderCenter{};
    engine::Vector3 ColliderSize{1.0f, 1.0f, 1.0f};
    // Where the breathing bubbles rise from.
    engine::Vector3 BreathePosition{};
    // The sailor's cloak: where it hangs from in the sailor's space, its grid, its width and
    // length, the share of its motion lost each step and the wind that blows it back.
    engine::Vector3 CloakPosition{};
    int CloakColumns = 5;
    int CloakRows = 5;
    engine::Vector2 CloakSize{0.26f, 0.36f};
    float CloakDamping = 0.05f;
    engine::Vector3 CloakWind{};
    float CloakYaw = 0.0f;  // degrees about y
};

// Reads data/Raft.json from `folder`; throws engine::DataError with one line naming the field on
// a missing, unknown or mistyped field or a value out of range.
RaftSettings LoadRaftSettings(const std::filesystem::path& folder);

}  // namespace game
