// The game scene's view: sky and fog, the light, the camera, the raft and the scenery models.
#pragma once

#include "engine/core/Scene.h"
#include "game/scenes/SceneLook.h"

namespace game {

void BuildSceneView(engine::Scene& scene, const SceneLook& look);

}  // namespace game
