// Builds the yes/no dialog: a card with the question and the accept and decline buttons over a
// dimmed screen, and the animator that shows and hides it.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class PromptOverlay;
struct ScreensSettings;

PromptOverlay& CreatePromptOverlay(engine::Scene& scene, const ScreensSettings& settings);

}  // namespace game
