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
    WaveManager* waves = Manager();
    return waves && waves->Ocean ? waves->Ocean->GetOpacity() : 1.0f;
}

void RunOcean::SetOpacity(float opacity) {
    if (WaveManager* waves = Manager(); waves && waves->Ocean) waves->Ocean->SetOpacity(opacity);
}

}  // namespace game
