// One action the raft did (a glide, a dive, a jump, a landing, a pickup): what and when, the wave
// under it and the raft's pose. Recycled through the action manager's cache.
#pragma once

#include "engine/core/Vector2.h"
#include "game/framework/Enums.h"

namespace game {

struct CharacterAction {
    Enums::ActionType Type = Enums::ActionType::SailWave;
    float Time = 0.0f;
    // Run distance in whole metres when recorded.
    float Distance = 0.0f;
    // Jump: highest height above the wave's surface; dive: lowest local y.
    float Peak = 0.0f;
    float WaveAngle = 0.0f;
    float WaveHeight = 0.0f;
    float WavePeakHeight = 0.0f;
    float WaveWidth = 0.0f;
    // 0 half a width before the crest, 1 half a width behind it.
    float PositionOnWave = 0.0f;
    float CharacterAngle = 0.0f;
    float CharacterHeight = 0.0f;
    // Glide or dive: metres covered so far.
    float Progress = 0.0f;
    bool Chained = false;
    int ActiveChainIndex = 0;
    bool IsActive = false;
    // (world speed, the raft's vertical velocity).
    engine::Vector2 CharacterVelocity{};
};

}  // namespace game
