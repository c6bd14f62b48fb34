// What the eagle schedule asks of the eagle: its attack state, its three movements as routines
// for the run controller to own, and how long a swoop takes.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/Enums.h"

namespace game {

class ISpawnedEagle {
public:
    virtual ~ISpawnedEagle() = default;

    virtual Enums::AttackState GetAttackState() const = 0;
    // Flies in and waits: Exited -> Entering -> Entered.
    virtual engine::Routine DoSpawn() = 0;
    // Swoops through the raft's path, its end raised by heightOffset: Entered -> Attacking ->
    // Exited.
    virtual engine::Routine DoAttack(engine::Vector3 heightOffset) = 0;
    // Flies off without attacking: Entered -> Exiting -> Exited.
    virtual engine::Routine DoExit() = 0;
    // Seconds from the wait position to the end of the swoop.
    virtual float EstimateTimeToAttack() const = 0;
};

}  // namespace game
