// The pooled sound a wave carries, and the pool the wave spawner takes it from.
#pragma once

#include <string_view>

#include "engine/core/Vector3.h"

namespace game {

class IWaveSound {
public:
    virtual ~IWaveSound() = default;
    virtual void SetPosition(const engine::Vector3& position) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Play() = 0;
    // Stops playing and returns the sound to its pool.
    virtual void Stop() = 0;
};

class IWaveSoundPool {
public:
    virtual ~IWaveSoundPool() = default;
    // A free pooled sound of that key, or null when none can be had.
    virtual IWaveSound* GetSound(std::string_view key) = 0;
};

}  // namespace game
