// Builds the options screen: a card with the title, a line for music, sound, the start
// checkpoint, the language and the analytics switch, the privacy policy link and the save
// button, over a dimmed screen, and the animator that shows and hides it.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class OptionsOverlay;
struct ScreensSettings;

OptionsOverlay& CreateOptionsOverlay(engine::Scene& scene, const ScreensSettings& settings);

}  // namespace game
