// The pause screen in the game scene, on the game's mixer.
#pragma once

#include "engine/core/Scene.h"
#include "game/scenes/GameData.h"

namespace game {

void AddPause(engine::Scene& scene, const GameData& data);

}  // namespace game
