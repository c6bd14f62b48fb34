// What the chase camera follows: the raft's place, life state, depth in the sea and respawn point.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace game {

class IChaseTarget {
public:
    virtual ~IChaseTarget() = default;

    // Position in the frame the raft shares with the ocean.
    virtual engine::Vector3 ChaseLocalPosition() const = 0;
    virtual Enums::CharacterState ChaseCharacterState() const = 0;
    // Surface point minus body position of the last step; .y is the depth below the surface.
    virtual engine::Vector3 ChaseDeltaPosition() const = 0;
    // Where the raft is put back when it respawns.
    virtual engine::Vector3 ChaseSpawnPosition() const = 0;
};

}  // namespace game
