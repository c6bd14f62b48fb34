// A fading interface group: shows, hides or fades the shared alpha of a screen and lets it take
// the pointer only while it is there.
#pragma once

#include <memory>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"

namespace engine {
class AnimatorController;
class CanvasGroup;
class Scene;
}  // namespace engine

namespace game {

class OverlayGroup : public BaseComponent, public engine::AnimationEventReceiver {
public:
    static constexpr const char* ShowParameter = "Show";
    // The float an animator on the same object drives (SetAlpha).
    static constexpr const char* AlphaProperty = "GroupAlpha";

    // A screen's animator: hidden at first, fading in over `duration` while the bool "Show" is
    // set and out again when it is cleared.
    static std::shared_ptr<const engine::AnimatorController> ShowController(float duration);
    // A hidden screen: a canvas drawn above those of lower sort order, with its group, and a dim
    // backdrop over the whole screen that keeps touches from what lies below while it is shown.
    static OverlayGroup& CreateScreen(engine::Scene& scene, const char* name, int sortOrder);

    // The group on the same object, found when created.
    engine::CanvasGroup* AlphaGroup = nullptr;

    void OnCreate() override;

    // Alpha 1 and taking the pointer; alpha 0 and letting it through.
    void Show();
    void Hide();
    // Lays out every text of the screen as it reads now, so that showing it costs nothing.
    void LayoutTexts();
    // The alpha an animation sets: the screen takes the pointer once it is more there than not.
    void SetAlpha(float alpha);
    // From `from` to `to` over `duration` seconds of game time; with disableBeforeFade the group
    // stops taking the pointer first, with enableAfterFade it takes it again at the end.
    engine::Routine Fade(float from, float to, float duration, bool disableBeforeFade,
                         bool enableAfterFade);

private:
    void SetBlocking(bool blocking);
};

}  // namespace game
