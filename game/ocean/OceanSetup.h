// Putting the sea into a scene: the ocean object with its renderer and the wave spawner, and the
// waterfall scenery template.
#pragma once

#include "game/ocean/OceanData.h"

namespace engine {
class Scene;
}

namespace game {

class IWaveReaders;
class IWaveSoundPool;
class OceanMesh;
class WaveManager;

struct OceanObjects {
    OceanMesh* Ocean = nullptr;
    WaveManager* Waves = nullptr;
};

// Creates "WaveManager" and "Ocean" (built and animating at once) in the scene; the registry must
// exist. readers and sounds must outlive the scene (sounds may be null: silent waves).
OceanObjects CreateOcean(engine::Scene& scene, const OceanData& data, const IWaveReaders* readers,
                         IWaveSoundPool* sounds);

// Registers the pooled waterfall (a stream over a cliff) in the prototype folder under the
// scenery's key; call before the registry is created. Its root sits at the top of the cliff where
// the water starts.
void RegisterWaterfallTemplate(const OceanData& data);

}  // namespace game
