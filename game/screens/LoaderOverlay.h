// The loader scene's screen: the title fades in, the player is signed in to the games service, the
// game scene is loaded beside it with the progress shown, then let in.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class AsyncOperation;
class RectTransform;
class Text3D;
}  // namespace engine

namespace game {

class LoaderOverlay : public engine::Component {
public:
    static constexpr int GameSceneIndex = 1;
    static constexpr int TargetFrameRate = 60;
    // The load's progress is read against this, and the scene is let in once it reaches
    // ActivationProgress (where a held-back load stops).
    static constexpr float MaxProgress = 1.0f;
    static constexpr float ActivationProgress = 0.9f;

    // Designer-set.
    engine::Text3D* Title = nullptr;
    float FadeDuration = 2.0f;
    // The bar's fill: its width is the progress times the width it was built with.
    engine::RectTransform* ProgressBar = nullptr;
    // Where the game scene comes from (the session's scene manager when unset).
    std::function<engine::AsyncOperation*(int index)> LoadSceneAsync;

    // Kept.
    bool FadingIn = false;
    bool FadedIn = false;
    bool Loaded = false;
    bool LoadComplete = false;
    engine::AsyncOperation* Operation = nullptr;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    // The load's progress from 0 to 1 (0 before it starts).
    float Progress() const;

private:
    engine::Routine FadeIn();
    engine::AsyncOperation* StartLoad();

    float _barWidth = 0.0f;
};

}  // namespace game
