// The game scene's title and screen-shape pieces: the camera on an anchor that narrow screens move,
// the title on that anchor (faded by IntroLayer when a run starts) and the tracker of the aspect.
#pragma once

#include "engine/core/Scene.h"
#include "game/scenes/GameData.h"

namespace engine {
class Text3D;
}

namespace game {

// The 3D title as the loader and the game scene both show it.
engine::Text3D& CreateTitle(engine::GameObject& object, const TitleSettings& settings);

// Needs the scene's main camera (tagged "MainCamera") to be built.
void AddIntro(engine::Scene& scene, const GameData& data);

}  // namespace game
