/*
 * Turns one back press into the closing of at most one screen. CloseTopScreen asks the screens in
 * a fixed order, acts on the first that reports itself shown and returns, so with the leaderboards
 * open over the options, a press closes the leaderboards and leaves the options alone.
 */
#include "game/screens/ScreenBackKey.h"

#include "game/framework/EventManager.h"
#include "game/screens/AchievementsOverlay.h"
#include "game/screens/LeaderboardOverlay.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/PromptOverlay.h"

namespace game {

void ScreenBackKey::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void ScreenBackKey::OnEvent(int eventName, const Payload& /*data*/) {
    if (eventName == Events::Keys::Back) CloseTopScreen();
}

bool ScreenBackKey::CloseTopScreen() {
    if (LeaderboardOverlay::Instance && LeaderboardOverlay::Instance->IsShown()) {
        LeaderboardOverlay::Instance->Hide();
        return true;
    }
    if (AchievementsOverlay::Instance && AchievementsOverlay::Instance->IsShown()) {
        AchievementsOverlay::Instance->Hide();
        return true;
    }
    if (OptionsOverlay::Instance && OptionsOverlay::Instance->IsShown()) {
        OptionsOverlay::Instance->HideOptions();
        return true;
    }
    if (PromptOverlay::Instance && PromptOverlay::Instance->IsShown()) {
        // Declined rather than just hidden, so the decline event fires; a review question closed
        // silently would leave the game-over screen waiting.
        PromptOverlay::Instance->DeclinePrompt();
        return true;
    }
    return false;
}

}  // namespace game
