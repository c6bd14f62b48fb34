// What the raft can run into: the kind of hazard (or a collectable) and whether it still counts
// while a milestone is in progress. Contacts are announced on the object's own bus.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"

namespace engine {
class Collider;
}

namespace game {

class Collidable : public BaseComponent {
public:
    // Closest distance after a reset: farther than anything on screen.
    static constexpr float ResetDistance = 1000.0f;

    // Designer-set.
    Enums::CollidableType CollidableType = Enums::CollidableType::Bomb;
    bool CheckCloseCall = false;
    float CloseCallDistance = 0.0f;
    float CloseCallTriggerPosition = 0.0f;
    bool FireAvoided = false;
    bool CollideDuringMilestone = false;

    // Kept: the closest approach of the raft since the last reset, and what has fired.
    float MinDistance = ResetDistance;
    engine::Vector3 MinDistanceDelta{};
    bool WasCloseCall = false;
    bool DidFireAvoided = false;
    engine::Collider* Collider = nullptr;

    void Reset() override {
        BaseComponent::Reset();
        MinDistance = ResetDistance;
        MinDistanceDelta = {};
        WasCloseCall = false;
        DidFireAvoided = false;
    }
};

}  // namespace game
