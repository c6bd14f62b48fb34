// The wave spawner's source of pooled wave sounds: the registry's Sound objects of a key.
#pragma once

#include "game/ocean/WaveSound.h"

namespace game {

class WaveSoundPool : public IWaveSoundPool {
public:
    // A parked Sound of the key (a new copy of its prototype when none is parked).
    IWaveSound* GetSound(std::string_view key) override;
    static WaveSoundPool& Shared();
};

}  // namespace game
