// What the raft can run into or pick up: the kind of object, and the judging of each pass of the
// raft (closest approach, close call, avoided). Contacts are announced on the object's own bus.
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
    // Distance a reset starts the closest approach from.
    static constexpr float NoApproach = 1000.0f;

    // Designer-set; creatures switch CheckCloseCall and FireAvoided during their attacks.
    Enums::CollidableType CollidableType = Enums::CollidableType::Bomb;
    bool CheckCloseCall = false;
    // Closest approach up to which a pass is a close call; 0 or less: never.
    float CloseCallDistance = 0.0f;
    // World x at or below which the object has passed the raft and is judged.
    float CloseCallTriggerPosition = 0.0f;
    bool FireAvoided = false;
    // Stays dangerous, and judged, while a milestone is in progress.
    bool CollideDuringMilestone = false;

    // Kept: the closest approach of this activation, and what has fired in it.
    float MinDistance = NoApproach;
    // Raft position minus the closest point at that approach: y > 0 over the object, < 0 under.
    engine::Vector3 MinDistanceDelta{};
    bool WasCloseCall = false;
    bool DidFireAvoided = false;
    // The object's collider, found when created.
    engine::Collider* Collider = nullptr;

    void OnCreate() override;
    void Reset() override;
    void OnFixedStep() override;

    // One judging step against the raft at `characterPosition` (world space).
    void Judge(const engine::Vector3& characterPosition);
};

}  // namespace game
