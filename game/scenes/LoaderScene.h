// The loader scene (the sky, the title fading in and the load's bar) and the steps that build the
// game scene beside it.
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameData.h"

namespace game {

class LoaderOverlay;

LoaderOverlay& BuildLoaderScene(engine::Scene& scene, const GameData& data);

// The game scene is built on the main thread, a stage a frame (its objects, meshes and the shared
// state it takes over cannot be made elsewhere); the sounds, which take longest, are made on a
// worker thread meanwhile and the last step waits for them, counting the clips made.
// `data` must outlive the scene.
std::vector<engine::SceneManager::WeightedStep> GameSceneSteps(engine::Scene& scene,
                                                               GameData& data);

// The share of the game's sound clips made so far (1 once every clip is there).
float SoundClipProgress();

}  // namespace game
