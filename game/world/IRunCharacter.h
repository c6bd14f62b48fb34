// What the run controller asks of the raft: to respawn for a new run, its life state and height for
// the ocean fade, and where it is for the hazards that judge how close it came.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace game {

class IRunCharacter {
public:
    virtual ~IRunCharacter() = default;

    // Starts the respawn; the raft fires Game.Spawned once it is back in place.
    virtual void OnRespawn() = 0;
    virtual Enums::CharacterState RunCharacterState() const = 0;
    // Local y in the frame the raft shares with the ocean.
    virtual float RunCharacterHeight() const = 0;
    virtual engine::Vector3 RunCharacterPosition() const = 0;
};

}  // namespace game
