// Builds the in-game layer: its canvas, the distance and points at the top corners, the chain
// list under the distance, the checkpoint line and the milestone lines at the top centre, the
// quest banner that slides down from the top edge, and the animator that fades them.
#pragma once

#include "game/hud/GameLayerSettings.h"

namespace engine {
class Scene;
}

namespace game {

class GameLayer;

GameLayer& CreateGameLayer(engine::Scene& scene, const GameLayerSettings& settings);

}  // namespace game
