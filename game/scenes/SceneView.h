// The game scene's view: sky and fog, the light, the camera and the scenery models.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/scenes/SceneLook.h"

namespace game {

// The waterfall is pooled scenery: it is taken from the registry under waterfallKey. Returns the
// main camera's object.
engine::GameObject& BuildSceneView(engine::Scene& scene, const SceneLook& look,
                                   const std::string& waterfallKey);

}  // namespace game
