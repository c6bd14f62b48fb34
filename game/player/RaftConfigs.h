// The raft's own designer records: its touch and glide controls and its defeat and respawn values
// (data/FloatableControlConfig.json and data/CharacterConfig.json, one record per raft).
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Vector3.h"
#include "game/player/FloatableConfigs.h"

namespace game {

struct FloatableControlConfig {
    // Seconds between taps that give the largest and the smallest nose step.
    float MinTapInterval = 0.0f;
    float MaxTapInterval = 1.0f;
    // Degrees.
    float MaxAnglePerTap = 0.0f;
    float MinAnglePerTap = 0.0f;
    // Degrees per second, reached at a difference of ManualRotationSpeedFactor degrees.
    float MinManualRotationSpeed = 0.0f;
    float MaxManualRotationSpeed = 0.0f;
    float ManualRotationSpeedFactor = 1.0f;
    float MaxFloatVelocity = 0.0f;
    float FloatHoldTime = 0.0f;
    // Depth below which a glide may start; negative is a height above the surface.
    float FloatMinClearance = 0.0f;
    float FloatMinHeight = 0.0f;
    float FloatAngleScreenInch = 1.0f;
    // Share of the screen height, for screens that report no density.
    float FloatAngleScreenFactor = 0.2f;
    float FloatRockSpeedMultiplier = 1.0f;
    float FloatRockAngleMultiplier = 1.0f;
};

struct CharacterConfig {
    float RespawnAcceleration = 0.0f;
    float VulnerableVelocity = 0.0f;
    float VulnerableMinHeight = 0.0f;
    float VulnerableMaxHeight = 0.0f;
    engine::Vector3 SpawnPosition{};
    engine::Vector3 DestroyPosition{};
    float DestroyDuration = 0.0f;
    float DrownDepth = 0.0f;
    float DrownBuoyancy = 0.0f;
};

struct RaftData {
    RecordsByName<FloatableControlConfig> Control;
    RecordsByName<CharacterConfig> Character;
};

// Reads both record files from `folder`; throws engine::DataError with one line naming the file,
// the record and the field on a missing file, a missing, unknown or mistyped field or a value out
// of range.
RaftData LoadRaftData(const std::filesystem::path& folder);

// The raft's record of each kind; throws engine::DataError naming the file that has none.
const FloatableControlConfig& FindControlConfig(const RaftData& data, std::string_view raft);
const CharacterConfig& FindCharacterConfig(const RaftData& data, std::string_view raft);

}  // namespace game
