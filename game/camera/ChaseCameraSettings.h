// The chase camera's designer values: chase speeds, preset heights, the offsets and the tilt.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

// Heights and positions in world units, velocities in units per second, rotations in degrees.
struct ChaseCameraSettings {
    // Vertical chase while playing.
    float Acceleration = 0.0f;
    float MaxVelocity = 0.0f;
    // The same while loading, while spawning, and after the run is lost or the raft drowned.
    float IntroAcceleration = 0.0f;
    float IntroVelocity = 0.0f;
    float SpawnAcceleration = 0.0f;
    float SpawnVelocity = 0.0f;
    float GameOverAcceleration = 0.0f;
    float GameOverVelocity = 0.0f;
    // Distance within which a camera at rest stays put, and the tolerance of its braking.
    float ChaseLimit = 0.0f;
    float MinCharacterHeight = 0.0f;
    // Only .y: the floor of the chased point.
    engine::Vector3 MinPosition{};
    engine::Vector3 MinSpeedOffset{};
    engine::Vector3 MaxSpeedOffset{};
    engine::Vector3 MinHeightOffset{};
    engine::Vector3 MaxHeightOffset{};
    engine::Vector3 MinHeightRotationOffset{};
    engine::Vector3 MaxHeightRotationOffset{};
    float MinHeight = 0.0f;
    float MaxHeight = 1.0f;
    // Extra offset while the raft is buried in a wave, and the speeds into and out of it.
    engine::Vector3 DragOffset{};
    float DragOffsetVelocity = 0.0f;
    float DragCancelVelocity = 0.0f;
    float Deadzone = 0.0f;
    // From the raft to where the sea's height is sampled.
    engine::Vector3 Lookahead{};
    engine::Vector3 StartTarget{};
    // Only .y: chase heights while loading or spawning, and after the run is lost.
    engine::Vector3 SpawnTarget{};
    engine::Vector3 GameOverTarget{};
    engine::Vector3 MilestonePositionOffset{};
    float OffsetVelocity = 0.0f;
};

}  // namespace game
