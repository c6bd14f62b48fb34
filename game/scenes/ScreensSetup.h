// Puts the screens around a run into the game scene: the game-over screen, the review question
// with its yes/no dialog, and the options screen, with the outside addresses opened in the
// desktop's browser.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace game {

struct GameData;
class GameOverOverlay;
class OptionsOverlay;
class PromptOverlay;
class ReviewOverlay;

// What the screens call in other parts of the game; each may be left empty.
struct ScreenSeams {
    // The tutorial's reset, for the game-over screen's replay button.
    std::function<void()> ResetTutorial;
    // Sends a named analytics event with the common values (the review question's events).
    std::function<void(const char*)> SendAnalytics;
    // The stored analytics switch; the options screen shows its line only when both are set.
    std::function<bool()> AnalyticsEnabled;
    std::function<void()> ToggleAnalytics;
};

struct Screens {
    GameOverOverlay* GameOver = nullptr;
    ReviewOverlay* Review = nullptr;
    PromptOverlay* Prompt = nullptr;
    OptionsOverlay* Options = nullptr;
};

Screens AddScreens(engine::Scene& scene, const GameData& data, ScreenSeams seams);

}  // namespace game
