// Designer record that shapes every wave of one type, and the manager's own designer fields.
#pragma once

#include <string>
#include <vector>

#include "game/framework/Enums.h"

namespace game {

struct WaveConfig {
    Enums::WaveType WaveType = Enums::WaveType::Start;
    bool RandomPool = false;
    float Probability = 0.0f;
    float ProbabilityFactor = 1.0f;
    float MinWidth = 0.0f, MaxWidth = 0.0f;
    float MinRatio = 0.0f, MaxRatio = 0.0f;
    float MinProfile = 0.5f, MaxProfile = 0.5f;
    float MinSpacing = 0.0f, MaxSpacing = 0.0f;
    bool AllowStack = false;
    float MinStackDistance = 0.0f;
    float StackProbability = 0.0f;
    float StackProbabilityFactor = 1.0f;
};

// The wave spawner's designer fields (its ocean reference is set on the scene object).
struct WaveManagerConfig {
    float FlattenWaveSpeed = 1.0f;
    std::string WaveSoundKey;
    std::vector<WaveConfig> WaveConfigs;
    float BasePitch = 1.0f, MaxPitch = 1.0f;
    float BaseVolume = 1.0f, MaxVolume = 1.0f;
    float BaseHeight = 0.0f, MaxHeight = 1.0f;
    int MaxStack = 0;
    float NarrowAspectStartWaveFactor = 1.0f;
};

}  // namespace game
