// What the pentapus schedule tells a pentapus it places: the wave it sits on and its depth there.
#pragma once

namespace game {

struct WaveData;

class ISpawnedPentapus {
public:
    virtual ~ISpawnedPentapus() = default;

    virtual void FollowWave(const WaveData* wave, float offset) = 0;
};

}  // namespace game
