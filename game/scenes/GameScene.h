// Builds the game scene from templates and designer data, in the order the components need.
#pragma once

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "game/scenes/GameData.h"

namespace game {

// Registers the templates of the game's prototypes (pooled objects and scenery).
void RegisterGameTemplates(const GameData& data);
// The scene's context (with the registry and the global bus) first, then the managers.
// Binds the sound records in `data` to the mixer; `data` must outlive the scene.
void BuildGameScene(engine::Scene& scene, GameData& data);
// The same in stages, for a loader that spreads the build over frames: each Step() builds the next
// stage (the shared state and the pools; the managers, the raft and the screens; the sea, the
// creatures and the view) and returns false after the last.
inline constexpr int GameSceneStages = 3;
engine::Routine BuildGameSceneInStages(engine::Scene& scene, GameData& data);

}  // namespace game
