// Putting the player's raft into the game scene: its model in separate parts, its floating body
// with the raft's records, its effects, sounds, flag and trigger.
#pragma once

#include "game/scenes/GameData.h"

namespace engine {
class Scene;
}

namespace game {

class Raft;

// "Raft" (the raft component, its trigger, water effects and loops) > "Body" (the visual that
// tilts, at the look's scale) > "RaftBody" (logs), "SailPivot" > ("Sail", "FlagScale"), "Sailor" >
// "Cloak"; and "FlagBodies", the flag's segments, at the top of the scene so that they trail behind
// the raft instead of moving with it. The registry must exist and the water effects be prewarmed.
// The records in `data` must outlive the scene; the scene sets the raft's milestones.
Raft& CreateRaft(engine::Scene& scene, const GameData& data);

}  // namespace game
