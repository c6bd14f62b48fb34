// One live wave: its size, crest (in wave coordinates), travel speed, gap, type, profile and sound.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace game {

class IWaveSound;

struct WaveData {
    // x = width, y = height (peak lift), z = depth.
    engine::Vector3 WaveDimension{};
    engine::Vector3 WavePeakPosition{};
    float WaveVelocity = 0.0f;
    float Spacing = 0.0f;
    Enums::WaveType WaveType = Enums::WaveType::Start;
    // Share of the width that lies left of the crest.
    float WaveProfile = 0.5f;
    IWaveSound* Sound = nullptr;

    float LeftEdge() const { return WavePeakPosition.x - WaveProfile * WaveDimension.x; }
    float RightEdge() const { return WavePeakPosition.x + (1.0f - WaveProfile) * WaveDimension.x; }
    // Whether the wave spans x (in wave coordinates), edges included.
    bool Covers(float x) const { return LeftEdge() <= x && x <= RightEdge(); }
};

}  // namespace game
