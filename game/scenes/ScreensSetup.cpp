/*
 * Creates the overlays around a run and connects them to the callbacks in `seams`. The dialog has
 * to exist before the review question, which keeps a pointer to it. The returned struct holds
 * plain pointers to components that live on scene objects.
 */
#include "game/scenes/ScreensSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlLauncher.h"
#include "game/scenes/GameData.h"
#include "game/screens/GameOverOverlay.h"
#include "game/screens/GameOverOverlayView.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/OptionsOverlayView.h"
#include "game/screens/PromptOverlay.h"
#include "game/screens/PromptOverlayView.h"
#include "game/screens/ReviewOverlay.h"
#include "game/screens/ScreenBackKey.h"

namespace game {

Screens AddScreens(engine::Scene& scene, const GameData& data, ScreenSeams seams) {
    const ScreensSettings& settings = data.Screens;
    // Captures nothing, so the copies kept by the review and options screens depend on no local
    // variable.
    auto open = [](const std::string& address) { engine::UrlLauncher::OpenURL(address); };
    Screens s;
    scene.CreateObject("ScreenBackKey").AddComponent<ScreenBackKey>();
    s.GameOver = &CreateGameOverOverlay(scene, data.GameOver, settings.ButtonScale);
    // `seams` came by value, so its callbacks can be moved out; one left empty arrives empty and
    // the receiver has to allow for that.
    s.GameOver->ResetTutorial = std::move(seams.ResetTutorial);
    s.Prompt = &CreatePromptOverlay(scene, settings);
    s.Review =
        &scene.CreateObject("ReviewOverlay").AddComponentWith<ReviewOverlay>([&](ReviewOverlay& r) {
            r.Prompt = s.Prompt;
            r.StoreRatingAddress = settings.StoreRatingAddress;
            r.OpenAddress = open;
            r.SendAnalytics = std::move(seams.SendAnalytics);
        });
    s.Options = &CreateOptionsOverlay(scene, settings);
    s.Options->OpenAddress = open;
    s.Options->AnalyticsEnabled = std::move(seams.AnalyticsEnabled);
    s.Options->ToggleAnalytics = std::move(seams.ToggleAnalytics);
    return s;
}

}  // namespace game
