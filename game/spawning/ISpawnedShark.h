// What the shark schedule asks of the shark: its attack state, its three movements as routines
// for the run controller to own, and how long an attack takes to reach a lane.
#pragma once

#include "engine/routine/Routine.h"
#include "game/framework/Enums.h"

namespace game {

class ISpawnedShark {
public:
    virtual ~ISpawnedShark() = default;

    virtual Enums::AttackState GetAttackState() const = 0;
    // Swims in and waits: Exited -> Entering -> Entered.
    virtual engine::Routine DoSpawn() = 0;
    // Leaps across the raft's lane: Entered -> Attacking -> Exited.
    virtual engine::Routine DoAttack() = 0;
    // Goes away without attacking: Entered -> Exiting -> Exited.
    virtual engine::Routine DoSubmerge() = 0;
    // Seconds an attack started now takes to bring the shark to that local z.
    virtual float EstimateTimeToZPosition(float zPosition) const = 0;
};

}  // namespace game
