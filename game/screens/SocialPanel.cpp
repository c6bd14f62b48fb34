/*
 * Runs a panel that fades over the other screens and builds the frame such panels share.
 * BuildSocialPanel creates the canvas, card, title and close button, and AttachSocialPanel then
 * hands them to a SocialPanel. Show and Hide switch the shown flag and the input at once, while
 * OnUpdate moves the alpha towards the flag frame by frame, so a closing panel is still visible
 * but no longer takes presses.
 */
#include "game/screens/SocialPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Constants.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/SocialScreenTexts.h"

namespace game {

using engine::UIFactory;
namespace Style = SocialPanelStyle;

void SocialPanel::Show() {
    const Localization* texts = LocalizationManager::TextsFor(Texts);
    if (ScreenTexts) {
        // Words are looked up at each opening, so a changed language appears the next time the
        // panel is shown. With no localization record English is used, and Refresh then receives a
        // null texts pointer.
        const SocialScreenText& words =
            ScreenTexts->For(texts ? texts->LocalizationId : Enums::Languages::English);
        if (CloseText) CloseText->SetText(words.Close);
        Refresh(words, texts);
    }
    _shown = true;
    if (Group) {
        Group->BlocksRaycasts = true;
        Group->Interactable = true;
    }
}

void SocialPanel::Hide() {
    _shown = false;
    if (Group) {
        Group->BlocksRaycasts = false;
        Group->Interactable = false;
    }
}

void SocialPanel::OnUpdate() {
    if (!Group) return;
    // Real time: the screens open over a slowed or stopped game.
    const float step = engine::Time::UnscaledDeltaTime() / FadeDuration;
    const float target = _shown ? 1.0f : 0.0f;
    // The clamp stops an uneven step from overshooting: from 0.95 a step of 0.1 lands on 1, not
    // 1.05. Reversing in mid-fade continues from the current alpha, without a jump.
    Group->Alpha = Group->Alpha < target ? std::min(target, Group->Alpha + step)
                                         : std::max(target, Group->Alpha - step);
}

// The left flag chooses the side the text lines up with inside its box; x and y place the box
// itself either way. Wrapping is off, so a long text is not broken to fit the width.
engine::Text& SocialLabel(engine::GameObject& parent, const char* name, int size, float x, float y,
                          float width, float height, const engine::Color& color, bool left) {
    engine::Text& t = UIFactory::CreateText(
        parent, name, "", size, {x, y}, {width, height}, color,
        left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
    t.RaycastTarget = false;
    t.Wrap = false;
    return t;
}

SocialPanelParts BuildSocialPanel(engine::Scene& scene, const char* name) {
    SocialPanelParts parts;
    engine::Canvas& canvas =
        UIFactory::CreateCanvas(scene, name, {1920, 1080}, 0.5f, SocialPanel::SortOrder);
    parts.Root = &canvas.gameObject();
    parts.Group = &parts.Root->AddComponent<engine::CanvasGroup>();
    // The same state a finished fade-out leaves, so the new panel neither shows nor takes presses
    // before Show.
    parts.Group->Alpha = 0.0f;
    parts.Group->BlocksRaycasts = false;
    parts.Group->Interactable = false;
    // The screen under it dims away, so the lists read on their own.
    engine::UIImage& backdrop = UIFactory::CreateImage(
        *parts.Root, "Backdrop", engine::ImageShape::Rectangle, {0, 0}, {0, 0}, Style::Backdrop);
    // Stretching ties the backdrop to its parent's size, which is why it can be created with a
    // size of zero.
    backdrop.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    backdrop.gameObject().SetTag(Constants::Tags::UIBlock);
    engine::UIImage& card =
        UIFactory::CreateImage(*parts.Root, "Card", engine::ImageShape::RoundedRectangle, {0, 0},
                               {1500, 960}, Style::Card);
    card.CornerRadius = 40;
    // Touches on the screen belong to the screen, not to the raft.
    card.gameObject().SetTag(Constants::Tags::UIBlock);
    parts.Card = &card.gameObject();
    parts.Title =
        &UIFactory::CreateText(*parts.Card, "Title", "", 76, {0, 390}, {1400, 100}, Style::Ink);
    parts.Title->RaycastTarget = false;
    parts.Close = &UIFactory::CreateButton(*parts.Card, "Close", "", {0, -400}, {420, 96},
                                           Style::Close, Style::Ink, 44);
    parts.Close->gameObject().SetTag(Constants::Tags::UIBlock);
    return parts;
}

void AttachSocialPanel(SocialPanel& panel, const SocialPanelParts& parts,
                       const SocialScreenTexts& texts) {
    panel.Group = parts.Group;
    panel.Title = parts.Title;
    // The button is built with an empty label; Show fills it in through this pointer.
    panel.CloseText = parts.Close->gameObject().GetComponentInChildren<engine::Text>();
    // Only the address is kept, so the texts must outlive the panel. The close handler likewise
    // refers to the panel and must not run after it is gone.
    panel.ScreenTexts = &texts;
    parts.Close->OnClick = [&panel] { panel.Hide(); };
}

}  // namespace game
