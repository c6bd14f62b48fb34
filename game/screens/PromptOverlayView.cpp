/*
 * Assembles the dialog's objects and wires them together. The root comes from OverlayGroup, the
 * card hangs under it, and the question and both buttons hang under the card. The PromptOverlay
 * component sits on the root and receives its references while it is being added; the button
 * clicks and the animator are tied to it afterwards.
 */
#include "game/screens/PromptOverlayView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/screens/BaseButton.h"
#include "game/screens/OverlayGroup.h"
#include "game/screens/PromptOverlay.h"
#include "game/screens/ScreenPalette.h"
#include "game/screens/ScreensSettings.h"

namespace game {

using engine::Color;
using engine::UIFactory;

PromptOverlay& CreatePromptOverlay(engine::Scene& scene, const ScreensSettings& settings) {
    OverlayGroup& group = OverlayGroup::CreateScreen(scene, "Prompt", 40);
    engine::GameObject& root = group.gameObject();
    engine::UIImage& card =
        UIFactory::CreateImage(root, "Card", engine::ImageShape::RoundedRectangle, {0, 0},
                               {1100, 520}, ScreenPalette::Card(0.92f));
    card.CornerRadius = 40;
    engine::GameObject& c = card.gameObject();
    engine::Text& text = UIFactory::CreateText(c, "Question", "", 40, {0, 80}, {1000, 280});
    text.RaycastTarget = false;
    // With positions taken at the centres, the buttons span -440 to -40 and 40 to 440, leaving a
    // gap of 80 between them and 110 to each edge of the 1100 wide card.
    BaseButton& accept = BaseButton::Create(c, "Accept", {-240, -160}, {400, 100},
                                            ScreenPalette::Go, settings.ButtonScale, 44);
    BaseButton& decline = BaseButton::Create(c, "Decline", {240, -160}, {400, 100},
                                             Color::Hex(0x56687D), settings.ButtonScale, 44);
    PromptOverlay& prompt = root.AddComponentWith<PromptOverlay>([&](PromptOverlay& p) {
        p.PromptText = &text;
        p.AcceptButton = &accept;
        p.DeclineButton = &decline;
        p.AcceptText = accept.gameObject().GetComponentInChildren<engine::Text>();
        p.DeclineText = decline.gameObject().GetComponentInChildren<engine::Text>();
    });
    // Both handlers hold a reference to the component, so they may run only while it lives.
    accept.OnClick = [&prompt] { prompt.AcceptPrompt(); };
    decline.OnClick = [&prompt] { prompt.DeclinePrompt(); };
    // Until this line the component has no animator, and ShowPrompt would raise the flag without
    // fading anything in.
    prompt.Animator = &root.AddComponent<engine::Animator>(
        OverlayGroup::ShowController(settings.PromptShowDuration));
    return prompt;
}

}  // namespace game
