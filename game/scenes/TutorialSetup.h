// The first runs' lessons in the game scene: the trail's dot prototype, the overlay with its
// readers of the raft, the sea and the hazards, and the tutorial's progress for the spawners.
#pragma once

namespace engine {
class Scene;
}

namespace game {

struct GameData;
struct TutorialSettings;
class Raft;
class Shark;
class TutorialOverlay;
class Whale;
class WorldSpawner;

// Before the scene's registry is made, as the registry copies the prototypes then.
void RegisterTutorialTemplates(const TutorialSettings& settings);
// The overlay, its dots parked, the bomb schedule reading the practice bombs from it; from here
// on the lessons count as part of the game.
TutorialOverlay& AddTutorial(engine::Scene& scene, const GameData& data, Raft& raft, Whale& whale,
                             const Shark* shark, WorldSpawner* spawner);

}  // namespace game
