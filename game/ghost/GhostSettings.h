// The designer record of the ghost raft (data/Ghost.json): its motion, its places, its crash and
// how it looks.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace game {

struct GhostSettings {
    // Units per second back towards its target x, and along +x while the player is down.
    float Velocity = 4.0f;
    float PlayerDefeatVelocity = 6.0f;
    engine::Vector3 DeadPosition{0.0f, -500.0f, 0.0f};
    // Where it appears (y is the sea's height there) and the x it reaches as the player reaches
    // its distance.
    engine::Vector3 SpawnPosition{24.0f, 0.0f, 0.0f};
    float EndPosition = 2.0f;
    // Seconds between the crash and parking it.
    float CrashDuration = 3.0f;
    // Pool key of the floating label.
    std::string TextKey = "RewardText";

    // The look: the model's scale and opacity, and the name and distance lines above it.
    float Scale = 1.0f;
    float Opacity = 0.5f;
    engine::Color Tint = engine::Color::White();
    float NameHeight = 4.6f;
    float ScoreHeight = 3.7f;
    float CharacterSize = 1.0f;
    int FontSize = 64;
    engine::Color NameColor = engine::Color::White();
    engine::Color ScoreColor = engine::Color::White();
};

// Reads data/Ghost.json from `folder`; throws engine::DataError with one line naming the field on
// a missing, unknown or mistyped field or a value out of range.
GhostSettings LoadGhostSettings(const std::filesystem::path& folder);

}  // namespace game
