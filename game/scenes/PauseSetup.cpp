/*
 * Builds the pause overlay from the run-screen settings on the current mixer, which may be null.
 */
#include "game/scenes/PauseSetup.h"

#include "engine/audio/AudioMixer.h"
#include "game/screens/PauseOverlayView.h"

namespace game {

void AddPause(engine::Scene& scene, const GameData& data) {
    CreatePauseOverlay(scene, data.RunScreens.Pause, engine::AudioMixer::Current());
}

}  // namespace game
