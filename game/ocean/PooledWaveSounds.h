// The wave sounds taken from the game's sound pool by key.
#pragma once

#include "game/ocean/WaveSound.h"

namespace game {

class PooledWaveSounds : public IWaveSoundPool {
public:
    // A pooled Sound of that key; null (and one warning) when the pool has no such prototype.
    IWaveSound* GetSound(std::string_view key) override;

private:
    bool _warned = false;
};

}  // namespace game
