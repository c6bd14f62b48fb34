// Difficulty and spawning values of a run; the factors are the maxima reached at
// MaxDifficultyDistance.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

// When one kind of creature or obstacle comes: a wait drawn from [MinInterval, MaxInterval]
// seconds, shortened towards IntervalFactor as the difficulty rises; kinds that need a free spot
// try again after RetryInterval; kinds that join later start at MinDistance.
struct SpawnTiming {
    float MinInterval = 0.0f;
    float MaxInterval = 0.0f;
    float IntervalFactor = 1.0f;
    float RetryInterval = 0.0f;
    float MinDistance = 0.0f;
};

struct LevelConfig {
    float MaxDifficultyDistance = 0.0f;

    SpawnTiming Fish;
    float MinFish = 0.0f;
    float MaxFish = 0.0f;

    SpawnTiming Bird;
    float MinBirds = 0.0f;
    float MaxBirds = 0.0f;

    SpawnTiming Eagle;
    SpawnTiming Bomb;
    SpawnTiming Shark;

    SpawnTiming Pentapus;
    float MinPentapusWaveHeight = 0.0f;
    engine::Vector3 PentapusWaveOffset{};

    SpawnTiming Mantaray;

    SpawnTiming Iceberg;
    float IcebergMinWaveHeight = 0.0f;
    float IcebergMaxWaveHeight = 0.0f;
    float IcebergMinHeightFactor = 0.0f;
    float IcebergMaxHeightFactor = 0.0f;
    float IcebergMinWidthFactor = 0.0f;
    float IcebergMaxWidthFactor = 0.0f;
    float IcebergMaxHeight = 0.0f;
    float IcebergHeightFactor = 1.0f;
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
