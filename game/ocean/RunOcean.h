// The scene's sea as the run controller uses it: the spawner's start wave and the ocean surface's
// opacity.
#pragma once

#include "game/world/IRunOcean.h"

namespace game {

class OceanMesh;
class WaveManager;

class RunOcean : public IRunOcean {
public:
    // Null: WaveManager::Instance.
    WaveManager* Waves = nullptr;
    // The surface that fades; none reads as fully opaque.
    OceanMesh* Surface = nullptr;

    void SpawnStartWave() override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;

private:
    WaveManager* Manager() const;
};

}  // namespace game
