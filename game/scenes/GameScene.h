// Builds the game scene from templates and designer data, in the order the components need.
#pragma once

#include "engine/core/Scene.h"
#include "game/scenes/GameData.h"

namespace game {

// Registers the templates of the game's prototypes (pooled objects and scenery).
void RegisterGameTemplates(const GameData& data);
// The scene's context (with the registry and the global bus) first, then the managers.
// Binds the sound records in `data` to the mixer; `data` must outlive the scene.
void BuildGameScene(engine::Scene& scene, GameData& data);

}  // namespace game
