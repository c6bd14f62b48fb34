// Difficulty and spawning values of a run; the factors are the maxima reached at
// MaxDifficultyDistance.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

struct LevelConfig {
    float MaxDifficultyDistance = 0.0f;

    float FishMinInterval = 0.0f;
    float FishMaxInterval = 0.0f;
    float FishIntervalFactor = 1.0f;
    float MinFish = 0.0f;
    float MaxFish = 0.0f;

    float BirdMinInterval = 0.0f;
    float BirdMaxInterval = 0.0f;
    float BirdIntervalFactor = 1.0f;
    float MinBirds = 0.0f;
    float MaxBirds = 0.0f;

    float EagleMinDistance = 0.0f;
    float EagleMinInterval = 0.0f;
    float EagleMaxInterval = 0.0f;
    float EagleIntervalFactor = 1.0f;

    float BombMinDistance = 0.0f;
    float BombMinInterval = 0.0f;
    float BombMaxInterval = 0.0f;
    float BombIntervalFactor = 1.0f;
    float BombRetryInterval = 0.0f;

    float MinSharkDistance = 0.0f;
    float SharkMinInterval = 0.0f;
    float SharkMaxInterval = 0.0f;
    float SharkIntervalFactor = 1.0f;
    float SharkRetryInterval = 0.0f;

    float MinPentapusWaveHeight = 0.0f;
    engine::Vector3 PentapusWaveOffset{};
    float MinPentapusDistance = 0.0f;
    float PentapusMinInterval = 0.0f;
    float PentapusMaxInterval = 0.0f;
    float PentapusIntervalFactor = 1.0f;
    float PentapusRetryInterval = 0.0f;

    float MinMantarayDistance = 0.0f;
    float MantarayMinInterval = 0.0f;
    float MantarayMaxInterval = 0.0f;
    float MantarayIntervalFactor = 1.0f;
    float MantarayRetryInterval = 0.0f;

    float MinIcebergDistance = 0.0f;
    float IcebergMinWaveHeight = 0.0f;
    float IcebergMaxWaveHeight = 0.0f;
    float IcebergMinHeightFactor = 0.0f;
    float IcebergMaxHeightFactor = 0.0f;
    float IcebergMinWidthFactor = 0.0f;
    float IcebergMaxWidthFactor = 0.0f;
    float IcebergMaxHeight = 0.0f;
    float IcebergMinInterval = 0.0f;
    float IcebergMaxInterval = 0.0f;
    float IcebergIntervalFactor = 1.0f;
    float IcebergHeightFactor = 1.0f;
    float IcebergRetryInterval = 0.0f;
    float IcebergMinOffsetFactor = 0.0f;
    float IcebergMaxOffsetFactor = 0.0f;
    float IcebergOffsetDifficultyFactor = 1.0f;

    float WaveSpacingFactor = 1.0f;
    float WaveWidthFactor = 1.0f;
    float WaveHeightFactor = 1.0f;
    float WaveProfileFactor = 1.0f;

    float WhaleMinVelocityFactor = 1.0f;
};

}  // namespace game
