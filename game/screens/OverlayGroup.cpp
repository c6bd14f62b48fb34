/*
 * Controls one CanvasGroup's alpha together with whether it takes the pointer. An animator built
 * by ShowController drives the alpha through the registered GroupAlpha property, while Show, Hide
 * and Fade write to the group directly. CreateScreen builds the canvas such a screen starts from
 * and returns it hidden.
 */
#include "game/screens/OverlayGroup.h"

#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Constants.h"
#include "game/framework/MathfExtensions.h"
#include "game/ui/AlphaFade.h"

namespace game {

std::shared_ptr<const engine::AnimatorController> OverlayGroup::ShowController(float duration) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(ShowParameter);
    const int hidden =
        c->AddState("Hidden", AlphaFade("Hidden", duration, {{AlphaProperty, 0, 0}}));
    const int shown = c->AddState("Shown", AlphaFade("Shown", duration, {{AlphaProperty, 0, 1}}));
    const int hiding =
        c->AddState("Hiding", AlphaFade("Hiding", duration, {{AlphaProperty, 1, 0}}));
    c->AddTransition(hidden, shown).When(ShowParameter);
    c->AddTransition(hiding, shown).When(ShowParameter);
    c->AddTransition(shown, hiding).WhenNot(ShowParameter);
    // The fade-out plays to its end before Hidden takes over; setting Show before that goes
    // straight back to Shown.
    c->AddTransition(hiding, hidden).ExitTime(1.0f);
    c->SetDefaultState(hidden);
    return c;
}

OverlayGroup& OverlayGroup::CreateScreen(engine::Scene& scene, const char* name, int sortOrder) {
    engine::Canvas& canvas =
        engine::UIFactory::CreateCanvas(scene, name, {1920, 1080}, 0.5f, sortOrder);
    engine::GameObject& root = canvas.gameObject();
    // The CanvasGroup goes on before the OverlayGroup, whose OnCreate looks it up. With no group
    // found, Hide below would silently do nothing.
    root.AddComponent<engine::CanvasGroup>();
    engine::UIImage& backdrop =
        engine::UIFactory::CreateImage(root, "Backdrop", engine::ImageShape::Rectangle, {0, 0},
                                       {0, 0}, {0.0f, 0.02f, 0.06f, 0.5f});
    backdrop.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    backdrop.gameObject().SetTag(Constants::Tags::UIBlock);
    OverlayGroup& group = root.AddComponent<OverlayGroup>();
    group.Hide();
    return group;
}

void OverlayGroup::OnCreate() {
    BaseComponent::OnCreate();
    AlphaGroup = gameObject().GetComponent<engine::CanvasGroup>();
    RegisterProperty(AlphaProperty, [this](float a) { SetAlpha(a); });
}

void OverlayGroup::SetBlocking(bool blocking) {
    if (!AlphaGroup) return;
    AlphaGroup->BlocksRaycasts = blocking;
    AlphaGroup->Interactable = blocking;
}

void OverlayGroup::Show() {
    if (!AlphaGroup) return;
    AlphaGroup->Alpha = 1.0f;
    SetBlocking(true);
}

void OverlayGroup::Hide() {
    if (!AlphaGroup) return;
    AlphaGroup->Alpha = 0.0f;
    SetBlocking(false);
}

void OverlayGroup::LayoutTexts() {
    std::vector<engine::Text*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    for (engine::Text* t : texts) t->Layout();
}

// Called for each animated value, so the pointer follows the fade: at 0.5 the screen still lets it
// through, at 0.51 it takes it.
void OverlayGroup::SetAlpha(float alpha) {
    if (!AlphaGroup) return;
    AlphaGroup->Alpha = alpha;
    SetBlocking(alpha > 0.5f);
}

// Writes Alpha without going through SetAlpha, so the pointer changes only where the two flags ask
// for it. Time is added before the first step: with a duration of 1 and frames of 0.4 the loop
// sees 0.4, 0.8 and 1.2, and the third step ends it without another wait. The last assignment then
// lands exactly on `to`; a duration of zero goes there at once.
engine::Routine OverlayGroup::Fade(float from, float to, float duration, bool disableBeforeFade,
                                   bool enableAfterFade) {
    if (disableBeforeFade) SetBlocking(false);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        if (AlphaGroup) AlphaGroup->Alpha = MathfExtensions::Lerp(from, to, elapsed / duration);
        if (elapsed < duration) co_await engine::Yield::NextFrame();
    }
    if (AlphaGroup) AlphaGroup->Alpha = to;
    if (enableAfterFade) SetBlocking(true);
}

}  // namespace game
