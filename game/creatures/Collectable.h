// A bird or a fish the raft picks up: on contact it bursts, shows its reward, speeds the raft up,
// tells everyone who counts collections, sounds and returns to its pool.
#pragma once

#include <array>
#include <string>

#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Poolable;

class Collectable : public BaseComponent {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collided};

    // Designer-set.
    Enums::CollectableType CollectableType = Enums::CollectableType::Bird;
    // Velocity change given to the raft.
    float Speed = 0.0f;
    std::string RewardText;
    // Pool key of the burst; empty for none.
    std::string ParticleKey;
    // Pool key of the floating reward label.
    std::string TextKey;
    const engine::AudioClip* Sound = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    // The object's pool handle, found when created.
    game::Poolable* Poolable = nullptr;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    void Collect();
};

}  // namespace game
