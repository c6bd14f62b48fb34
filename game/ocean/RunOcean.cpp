/*
 * Forwards the run's start wave to the spawner and its opacity to the sea's surface; with no
 * spawner or no surface the calls do nothing.
 */
#include "game/ocean/RunOcean.h"

#include "game/ocean/OceanMesh.h"
#include "game/ocean/WaveManager.h"

namespace game {

WaveManager* RunOcean::Manager() const {
    return Waves ? Waves : WaveManager::Instance;
}

void RunOcean::SpawnStartWave() {
    if (WaveManager* waves = Manager()) waves->SpawnStartWave();
}

float RunOcean::GetOpacity() const {
    return Surface ? Surface->GetOpacity() : 1.0f;
}

void RunOcean::SetOpacity(float opacity) {
    if (Surface) Surface->SetOpacity(opacity);
}

}  // namespace game
