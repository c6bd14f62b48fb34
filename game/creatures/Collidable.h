// What the raft can run into: the kind of hazard (or a collectable) and whether it still counts
// while a milestone is in progress. Contacts are announced on the object's own bus.
#pragma once

#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"

namespace game {

class Collidable : public BaseComponent {
public:
    // Designer-set.
    Enums::CollidableType CollidableType = Enums::CollidableType::Bomb;
    // Creatures switch these two during their attacks.
    bool CheckCloseCall = false;
    float CloseCallDistance = 0.0f;
    // World x at or below which the object has passed the raft and is judged.
    float CloseCallTriggerPosition = 0.0f;
    bool FireAvoided = false;
    bool CollideDuringMilestone = false;
};

}  // namespace game
