// The pentapus: sits on top of a wave and keeps its height on it while the world carries it past,
// so that the raft has to dive under; strikes when the raft hits it.
#pragma once

#include <array>

#include "game/framework/Events.h"
#include "game/framework/KeyedPoolable.h"
#include "game/spawning/ISpawnedPentapus.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

struct WaveData;

class Pentapus : public KeyedPoolable, public ISpawnedPentapus {
public:
    static constexpr const char* AttackParameter = "Attack";
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collided};

    // Designer-set.
    engine::Animator* Animator = nullptr;
    const engine::AudioClip* AttackSound = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    // Kept: the wave it sits on (none once parked) and its height above that wave's crest height.
    const WaveData* Wave = nullptr;
    float Offset = 0.0f;

    // Called by the spawner with the wave it placed the pentapus on.
    void FollowWave(const WaveData* wave, float offset) override;

    void OnFixedStep() override;
    void Deactivate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
