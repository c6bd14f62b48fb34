/*
 * Runs the loader as a chain of steps driven by OnUpdate, each guarded by a flag so that it
 * happens once. The first update starts the title's fade; when the fade sets FadedIn, the load of
 * the game scene begins with activation held back. From then on the progress feeds the bar until
 * it is high enough to let the scene in.
 */
#include "game/screens/LoaderOverlay.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/log/Log.h"
#include "engine/services/GamesService.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text3D.h"

namespace game {

void LoaderOverlay::OnCreate() {
    engine::FramePacer::SetTargetFrameRate(TargetFrameRate);
    if (Title) Title->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (ProgressBar) {
        // The full width has to be saved before the bar is emptied, as later widths are fractions
        // of it.
        _barWidth = ProgressBar->SizeDelta.x;
        ProgressBar->SizeDelta.x = 0.0f;
    }
}

void LoaderOverlay::OnFirstFrame() {
    engine::GamesService* service = engine::GamesService::Current();
    if (!service) return;
    // The answer only goes to the log: the game plays the same either way.
    service->SignIn([](bool success) {
        engine::Log::Debug("Authentication Result: %s", success ? "True" : "False");
    });
}

void LoaderOverlay::OnUpdate() {
    // Back from the title: the phone's key sends the app away, a desktop player leaves.
    if (engine::InputState::GetKeyUp("escape")) {
        if (engine::Platform::IsAndroid())
            engine::Platform::MoveTaskToBack(true);
        else
            engine::Platform::Quit();
    }
    // This platform shows no splash screen of its own: the fade starts on the first frame.
    if (!FadingIn) {
        FadingIn = true;
        StartRoutine(FadeIn());
    }
    if (FadedIn && !Loaded) {
        // Set before the attempt, so a load that fails is logged once and not tried again each
        // frame.
        Loaded = true;
        Operation = StartLoad();
        if (Operation)
            Operation->AllowSceneActivation = false;
        else
            engine::Log::Error("the game scene could not be loaded");
    }
    if (!Operation) return;
    const float progress = Progress();
    if (ProgressBar) ProgressBar->SizeDelta.x = _barWidth * progress;
    // With a full width of 400, the bar is 360 wide when activation is allowed at 0.9. The flag
    // keeps this from repeating.
    if (!LoadComplete && progress >= ActivationProgress) {
        LoadComplete = true;
        Operation->AllowSceneActivation = true;
    }
}

engine::AsyncOperation* LoaderOverlay::StartLoad() {
    if (LoadSceneAsync) return LoadSceneAsync(GameSceneIndex);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->LoadSceneAsync(GameSceneIndex) : nullptr;
}

float LoaderOverlay::Progress() const {
    return Operation ? std::min(Operation->Progress() / MaxProgress, 1.0f) : 0.0f;
}

engine::Routine LoaderOverlay::FadeIn() {
    for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
        if (Title) Title->SetColor({1.0f, 1.0f, 1.0f, elapsed / FadeDuration});
        co_await engine::Yield::NextFrame();
    }
    // The loop ends before alpha reaches exactly 1, so full white is set here. FadedIn comes last
    // because it lets OnUpdate start the load.
    if (Title) Title->SetColor(engine::Color::White());
    FadedIn = true;
}

}  // namespace game
