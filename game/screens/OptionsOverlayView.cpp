/*
 * Assembles the options screen in code: a hidden OverlayGroup canvas, a card on it, five lines of
 * label and value, and the buttons below and in the corners. The row builders return pointers to
 * what they made, and CreateOptionsOverlay stores them in the OptionsOverlay component, which
 * writes the texts later. Control comes back through OnClick functions that call that component,
 * so it is added before any row and its references are filled in afterwards.
 */
#include "game/screens/OptionsOverlayView.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/screens/BaseButton.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/OverlayGroup.h"
#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenPalette.h"
#include "game/screens/ScreensSettings.h"
#include "game/social/SocialManager.h"

namespace game {

using engine::Color;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

namespace {

const Color kSoft(0.85f, 0.92f, 1.0f, 0.9f);
const Color kArrow(1.0f, 1.0f, 1.0f, 0.16f);
const Color kLink = Color::Hex(0x9FD4FF);

// Horizontal positions inside a line, shared by both kinds of row so that labels and values form
// two columns. The arrows sit at 230 - 240 = -10 and 230 + 240 = 470. With a value box 380 wide
// and arrows 84 wide, 240 - 190 - 42 leaves 8 units between them, so a wider value needs a larger
// offset.
constexpr float kLabelX = -300.0f;
constexpr float kValueX = 230.0f;
constexpr float kArrowOffset = 240.0f;

// The text starts empty because OptionsOverlay writes it in the current language. It ignores the
// pointer, so a label does not catch a press, and it stays on one line whatever its length.
engine::Text& Label(engine::GameObject& parent, const char* name, int size, Vector2 at, Vector2 box,
                    Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    engine::Text& t = UIFactory::CreateText(parent, name, "", size, at, box, color, align);
    t.RaycastTarget = false;
    t.Wrap = false;
    return t;
}

// Non-owning pointers to scene objects, handed from the row builders to CreateOptionsOverlay.
// `value` is null straight out of MakeRow; ToggleRow and StepRow fill it in.
struct Row {
    engine::GameObject* object;
    engine::Text* label;
    engine::Text* value;
};

// A line with its label on the left.
Row MakeRow(engine::GameObject& card, const char* name, float y) {
    engine::RectTransform& line = UIFactory::CreateElement(card, name, {0, y}, {1100, 100});
    engine::Text& label = Label(line.gameObject(), "Label", 36, {kLabelX, 0}, {420, 90}, kSoft,
                                TextAnchor::MiddleLeft);
    return {&line.gameObject(), &label, nullptr};
}

// A switch: the value is the caption of a button that flips it.
Row ToggleRow(engine::GameObject& card, const char* name, float y, float scale,
              std::function<void()> toggle) {
    Row row = MakeRow(card, name, y);
    BaseButton& button = BaseButton::Create(*row.object, "Value", {kValueX, 0}, {400, 84},
                                            ScreenPalette::Blue, scale, 40);
    button.OnClick = std::move(toggle);
    // The caption is made by BaseButton::Create, so it has to be looked up among the button's
    // children before the screen can rewrite it.
    row.value = button.gameObject().GetComponentInChildren<engine::Text>();
    return row;
}

// A choice stepped with the arrows either side of the value.
Row StepRow(engine::GameObject& card, const char* name, float y, float scale,
            std::function<void()> previous, std::function<void()> next) {
    Row row = MakeRow(card, name, y);
    row.value = &Label(*row.object, "Value", 40, {kValueX, 0}, {380, 90}, ScreenPalette::Ink);
    BaseButton& prev = BaseButton::Create(*row.object, "Previous", {kValueX - kArrowOffset, 0},
                                          {84, 84}, kArrow, scale);
    AddScreenIcon(prev.gameObject(), ScreenIcon::Previous, {44, 44});
    prev.OnClick = std::move(previous);
    BaseButton& nextButton = BaseButton::Create(*row.object, "Next", {kValueX + kArrowOffset, 0},
                                                {84, 84}, kArrow, scale);
    AddScreenIcon(nextButton.gameObject(), ScreenIcon::Next, {44, 44});
    nextButton.OnClick = std::move(next);
    return row;
}

}  // namespace

// The sort order of 30 keeps this screen under the pause screen, whose canvas uses 40.
OptionsOverlay& CreateOptionsOverlay(engine::Scene& scene, const ScreensSettings& settings) {
    OverlayGroup& group = OverlayGroup::CreateScreen(scene, "Options", 30);
    engine::GameObject& root = group.gameObject();
    engine::UIImage& card =
        UIFactory::CreateImage(root, "Card", engine::ImageShape::RoundedRectangle, {0, 0},
                               {1200, 960}, ScreenPalette::Card(0.92f));
    card.CornerRadius = 40;
    engine::GameObject& c = card.gameObject();
    engine::Text& title = Label(c, "Title", 72, {0, 380}, {900, 110}, ScreenPalette::Ink);

    // The screen first, so the buttons can call it; its references follow before its first
    // frame.
    OptionsOverlay& o = root.AddComponent<OptionsOverlay>();
    const float s = settings.ButtonScale;
    // The lines are 110 units apart (240, 130, 20, -90, -200) and 100 high, which leaves 10
    // between them. The functions hold `o` by reference, so the buttons must not outlive the
    // component.
    const Row music = ToggleRow(c, "Music", 240, s, [&o] { o.ToggleMusic(); });
    const Row sound = ToggleRow(c, "Sound", 130, s, [&o] { o.ToggleSound(); });
    const Row checkpoint = StepRow(
        c, "Checkpoint", 20, s, [&o] { o.PrevCheckpoint(); }, [&o] { o.NextCheckpoint(); });
    const Row language = StepRow(
        c, "Language", -90, s, [&o] { o.PrevLanguage(); }, [&o] { o.NextLanguage(); });
    const Row analytics = ToggleRow(c, "Analytics", -200, s, [&o] { o.ToggleAnalyticsSetting(); });

    BaseButton& privacy = BaseButton::Create(c, "Privacy", {0, -300}, {640, 72},
                                             Color(1.0f, 1.0f, 1.0f, 0.06f), s, 36, kLink);
    BaseButton& save =
        BaseButton::Create(c, "Save", {0, -400}, {400, 100}, ScreenPalette::Go, s, 40);
    // The games service's leaderboards and achievements, in the title's corners.
    const Color corner(1.0f, 1.0f, 1.0f, 0.14f);
    BaseButton& boards = BaseButton::Create(c, "Leaderboards", {-520, 380}, {110, 110}, corner, s);
    AddScreenIcon(boards.gameObject(), ScreenIcon::Podium, {72, 72});
    BaseButton& medals = BaseButton::Create(c, "Achievements", {520, 380}, {110, 110}, corner, s);
    AddScreenIcon(medals.gameObject(), ScreenIcon::Medal, {72, 72});
    // The manager is looked up at the moment of the press, so the screen can be built before it
    // exists; without one the press does nothing.
    boards.OnClick = [] {
        if (SocialManager::Instance) SocialManager::Instance->ShowLeaderboard();
    };
    medals.OnClick = [] {
        if (SocialManager::Instance) SocialManager::Instance->ShowAchievements();
    };

    {
        o.OptionsTitleText = &title;
        o.MusicLabelText = music.label;
        o.MusicValueText = music.value;
        o.SoundLabelText = sound.label;
        o.SoundValueText = sound.value;
        o.CheckpointLabelText = checkpoint.label;
        o.CheckpointValueText = checkpoint.value;
        o.LanguageLabelText = language.label;
        o.LanguageValueText = language.value;
        o.AnalyticsLabelText = analytics.label;
        o.AnalyticsValueText = analytics.value;
        o.AnalyticsRow = analytics.object;
        o.PrivacyText = privacy.gameObject().GetComponentInChildren<engine::Text>();
        o.SaveButtonText = save.gameObject().GetComponentInChildren<engine::Text>();
        o.SaveButton = &save;
        // OpenAddress and the two analytics functions stay empty here, to be connected on the
        // returned component.
        o.PrivacyPolicyAddress = settings.PrivacyPolicyAddress;
    }
    privacy.OnClick = [&o] { o.ShowPrivacyPolicy(); };
    save.OnClick = [&o] { o.HideOptions(); };
    // The controller animates GroupAlpha, which the OverlayGroup on this same root registers, and
    // answers to the bool "Show", the same text as OptionsOverlay::ShowParameter. If either name
    // drifts apart, the screen no longer fades in.
    o.Animator = &root.AddComponent<engine::Animator>(
        OverlayGroup::ShowController(settings.OptionsShowDuration));
    return o;
}

}  // namespace game
