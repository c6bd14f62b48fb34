// A floating mine placed on a wave: it rides with the world and goes off when the raft hits it.
#pragma once

#include <array>

#include "game/framework/Events.h"
#include "game/framework/KeyedPoolable.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Bomb : public KeyedPoolable {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collided};
    static constexpr const char* AttackedParameter = "Attacked";

    // The object's animator, found when created; may be absent.
    engine::Animator* Animator = nullptr;
    // Designer-set.
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    const engine::AudioClip* AttackSound = nullptr;

    void OnCreate() override;
    // A bomb taken from its pool is whole again.
    void Activate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
