// Builds the pause screen: a dimmed backdrop with a card holding the title, the level with its
// stars, the three quests with their ticks and the Continue button; a pause button in the corner
// for the pointer; and the animator that fades the screen in and out on real time.
#pragma once

#include "game/screens/RunScreensSettings.h"

namespace engine {
class AudioMixer;
class Scene;
}  // namespace engine

namespace game {

class PauseOverlay;

PauseOverlay& CreatePauseOverlay(engine::Scene& scene, const PauseSettings& settings,
                                 engine::AudioMixer* mixer);

}  // namespace game
