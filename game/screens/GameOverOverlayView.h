// Builds the game-over screen: a card with the title, the run's results, the tip, the level with
// its quests and stars, the mastery lines, the Retry and Continue buttons and the tutorial and
// options buttons, and the animator that shows and hides it.
#pragma once

#include "game/screens/GameOverSettings.h"

namespace engine {
class Scene;
}

namespace game {

class GameOverOverlay;

// buttonScale: the enlargement of a pressed button.
GameOverOverlay& CreateGameOverOverlay(engine::Scene& scene, const GameOverSettings& settings,
                                       float buttonScale);

}  // namespace game
