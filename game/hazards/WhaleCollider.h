// On the whale's hit object: tells the whale when the raft ran into its open mouth.
#pragma once

#include <array>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace game {

class Whale;

class WhaleCollider : public BaseComponent {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collided};

    // Designer-set.
    game::Whale* Whale = nullptr;

    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
