// The wave spawner's source of pooled wave sounds: the registry's Sound objects of a key.
#pragma once

#include "engine/core/Component.h"
#include "game/ocean/WaveSound.h"

namespace game {

// A component so that the scene owns what it wires into the ocean.
class WaveSoundPool : public engine::Component, public IWaveSoundPool {
public:
    // A parked Sound of the key (a new copy of its prototype when none is parked).
    IWaveSound* GetSound(std::string_view key) override;
};

}  // namespace game
