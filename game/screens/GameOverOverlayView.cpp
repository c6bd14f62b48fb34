/*
 * Builds the game-over screen in code and returns its overlay component. CreateGameOverOverlay
 * lays out texts, images and buttons under one canvas root, keeps pointers to them in locals,
 * copies those into the GameOverOverlay it adds, then wires the clicks to that overlay. The labels
 * start empty and both canvas groups start at alpha 0, so the whole structure exists before there
 * is anything to see. The Animator comes last: Controller gives it a state machine whose clips
 * drive ScreenAlpha and QuestAlpha, with all times derived from ShowDuration.
 */
#include "game/screens/GameOverOverlayView.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Constants.h"
#include "game/screens/BaseButton.h"
#include "game/screens/GameOverOverlay.h"
#include "game/screens/ScreenIcons.h"
#include "game/screens/ScreenPalette.h"
#include "game/ui/AlphaFade.h"

namespace game {

using engine::Color;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

namespace {

// White at 14 percent, which keeps the four corner buttons fainter than Retry and Continue.
const Color kCorner(1.0f, 1.0f, 1.0f, 0.14f);

// The text is created empty because the words are set later through the overlay's pointers. It is
// no raycast target, so touches pass through it: the title's box is 1100 wide and reaches across
// the corner buttons, whose presses it must not take.
engine::Text& Label(engine::GameObject& parent, const char* name, int size, Vector2 at, Vector2 box,
                    Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    engine::Text& t = UIFactory::CreateText(parent, name, "", size, at, box, color, align);
    t.RaycastTarget = false;
    return t;
}

// The screen's and its quest panel's alphas over one fade.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, float screenFrom,
                                            float screenTo, float questFrom, float questTo) {
    // Both alphas share one length, so the screen and the quest panel move in step. Equal start
    // and end values, as in Hidden and Held, give a clip that just holds them.
    return AlphaFade(name, length,
                     {{"ScreenAlpha", screenFrom, screenTo}, {"QuestAlpha", questFrom, questTo}});
}

// Hidden -> Shown (the screen fades in and says so, then the quest panel follows and says so);
// Hide from anywhere; the quest panel fades out and in again on CrossFadeQuest; the options screen
// covers this one between ShowOptions and HideOptions.
std::shared_ptr<const engine::AnimatorController> Controller(float d) {
    // d is the length of one fade. With d = 0.4 the single fades take 0.4 seconds, while Show and
    // CrossFadeQuest, built from two fades, take 0.8.
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* t :
         {GameOverOverlay::ShowParameter, GameOverOverlay::HideParameter,
          GameOverOverlay::CrossFadeQuestParameter, GameOverOverlay::ShowOptionsParameter,
          GameOverOverlay::HideOptionsParameter})
        c->AddTrigger(t);
    c->AddBool(GameOverOverlay::QuestParameter);
    const int hidden = c->AddState("Hidden", Clip("Hidden", d, 0, 0, 0, 0));
    auto showClip = std::make_shared<engine::AnimationClip>("Show", 2.0f * d, false);
    // With d = 0.4 the screen reaches 1 at 0.4 s and the quest panel at 0.8 s. The QuestAlpha key
    // that is still 0 at d holds the panel back; without it the panel would start to rise together
    // with the screen. The events sit where each part has become fully visible.
    showClip->AddFloatKey("", "ScreenAlpha", 0.0f, 0.0f)
        .AddFloatKey("", "ScreenAlpha", d, 1.0f, engine::Ease::EaseOut)
        .AddFloatKey("", "QuestAlpha", 0.0f, 0.0f)
        .AddFloatKey("", "QuestAlpha", d, 0.0f)
        .AddFloatKey("", "QuestAlpha", 2.0f * d, 1.0f, engine::Ease::EaseOut)
        .AddEvent(d, "OnGameOverShow")
        .AddEvent(2.0f * d, "OnQuestShow");
    const int shown = c->AddState("Shown", showClip);
    auto crossClip = std::make_shared<engine::AnimationClip>("CrossFadeQuest", 2.0f * d, false);
    // ScreenAlpha is keyed at 1 on both ends, so only the quest panel dips: for d = 0.4 it is
    // invisible at 0.4 s and back at 0.8 s. No event marks the low point, so code that swaps the
    // quests there has to time it itself.
    crossClip->AddFloatKey("", "ScreenAlpha", 0.0f, 1.0f)
        .AddFloatKey("", "ScreenAlpha", 2.0f * d, 1.0f)
        .AddFloatKey("", "QuestAlpha", 0.0f, 1.0f)
        .AddFloatKey("", "QuestAlpha", d, 0.0f, engine::Ease::EaseIn)
        .AddFloatKey("", "QuestAlpha", 2.0f * d, 1.0f, engine::Ease::EaseOut);
    const int cross = c->AddState("CrossFadeQuest", crossClip);
    // The resting state, with both alphas at 1. The options can be opened only from here.
    const int held = c->AddState("Held", Clip("Held", d, 1, 1, 1, 1));
    const int options = c->AddState("Options", Clip("Options", d, 1, 0, 1, 0));
    const int hide = c->AddState("Hide", Clip("Hide", d, 1, 0, 1, 0));
    c->AddTransition(hidden, shown).When(GameOverOverlay::ShowParameter);
    // Nothing leads from Hide back to Hidden, so showing the screen a second time starts from Hide
    // and needs this transition.
    c->AddTransition(hide, shown).When(GameOverOverlay::ShowParameter);
    // Exit time 1 is the end of the clip, so Show plays out before the screen rests in Held,
    // unless a cross-fade or a hide cuts in first.
    c->AddTransition(shown, held).ExitTime(1.0f);
    c->AddTransition(cross, held).ExitTime(1.0f);
    c->AddTransition(held, cross).When(GameOverOverlay::CrossFadeQuestParameter);
    c->AddTransition(shown, cross).When(GameOverOverlay::CrossFadeQuestParameter);
    c->AddTransition(held, options).When(GameOverOverlay::ShowOptionsParameter);
    c->AddTransition(options, held).When(GameOverOverlay::HideOptionsParameter);
    // Hidden and Hide are left out because both already end at alpha 0.
    for (int from : {shown, held, cross, options})
        c->AddTransition(from, hide).When(GameOverOverlay::HideParameter);
    c->SetDefaultState(hidden);
    return c;
}

}  // namespace

GameOverOverlay& CreateGameOverOverlay(engine::Scene& scene, const GameOverSettings& settings,
                                       float buttonScale) {
    engine::Canvas& canvas = UIFactory::CreateCanvas(scene, "GameOver", {1920, 1080}, 0.5f, 20);
    engine::GameObject& root = canvas.gameObject();
    engine::CanvasGroup& screen = root.AddComponent<engine::CanvasGroup>();
    // An unshown screen must not catch touches meant for what lies under it, so it starts
    // invisible, lets raycasts through and takes no input.
    screen.Alpha = 0.0f;
    screen.BlocksRaycasts = false;
    screen.Interactable = false;

    engine::UIImage& card =
        UIFactory::CreateImage(root, "Card", engine::ImageShape::RoundedRectangle, {0, 0},
                               {1180, 1000}, ScreenPalette::Card(0.82f));
    card.CornerRadius = 40;
    // Touches on the screen belong to the screen, not to the raft.
    card.gameObject().SetTag(Constants::Tags::UIBlock);
    engine::GameObject& c = card.gameObject();

    engine::Text& title = Label(c, "Title", 84, {0, 400}, {1100, 110}, ScreenPalette::Ink);

    // Results: a label and a value a row.
    struct Row {
        engine::Text* label;
        engine::Text* value;
    };
    // The index ties a row to its meaning: the order of the names here must match the assignments
    // to the overlay further down.
    Row rows[5];
    const char* names[5] = {"Distance", "Style", "Birds", "Fish", "Score"};
    for (int i = 0; i < 5; ++i) {
        // Rows step down by 58, from 290 for Distance to 290 - 4 * 58 = 58 for Score. A box is 56
        // high, which leaves 2 units between rows.
        const float y = 290.0f - 58.0f * static_cast<float>(i);
        const bool score = i == 4;
        // The label and the value get the same object name, so they are told apart by these
        // pointers and not by a lookup by name.
        rows[i].label =
            &Label(c, names[i], score ? 44 : 38, {-180, y}, {620, 56},
                   score ? ScreenPalette::Gold : ScreenPalette::Soft, TextAnchor::MiddleLeft);
        rows[i].value =
            &Label(c, names[i], score ? 48 : 40, {300, y}, {360, 56},
                   score ? ScreenPalette::Gold : ScreenPalette::Ink, TextAnchor::MiddleRight);
    }
    engine::Text& tip = Label(c, "Tip", 32, {0, -20}, {1040, 80}, ScreenPalette::Soft);

    // The level with its stars, then its three quests.
    engine::RectTransform& questPanel =
        UIFactory::CreateElement(c, "Quests", {0, -170}, {1100, 260});
    // The panel has its own group so that QuestAlpha can fade it while the title and the results
    // stay visible.
    engine::CanvasGroup& questGroup = questPanel.gameObject().AddComponent<engine::CanvasGroup>();
    questGroup.Alpha = 0.0f;
    engine::GameObject& q = questPanel.gameObject();
    engine::Text& level =
        Label(q, "Level", 44, {-120, 100}, {700, 60}, ScreenPalette::Ink, TextAnchor::MiddleLeft);
    std::array<engine::UIImage*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        // The stars are 56 wide and 64 apart, at x = 300, 364 and 428, so 8 units separate them.
        stars[static_cast<std::size_t>(i)] = &UIFactory::CreateImage(
            q, "Star", engine::ImageShape::Star, {300.0f + 64.0f * static_cast<float>(i), 100},
            {56, 56}, ScreenPalette::Gold);
        stars[static_cast<std::size_t>(i)]->RaycastTarget = false;
    }
    std::array<engine::Text*, 3> quests{};
    std::array<engine::UIImage*, 3> ticks{};
    for (int i = 0; i < 3; ++i) {
        // The three lines sit at y = 30, -26 and -82.
        const float y = 30.0f - 56.0f * static_cast<float>(i);
        engine::Text& text = Label(q, "Quest", 32, {0, y}, {1000, 52}, ScreenPalette::Ink);
        text.Wrap = false;
        quests[static_cast<std::size_t>(i)] = &text;
        // The tick is a child of its quest's text object, so it moves with that line, and it keeps
        // the same index as the quest.
        engine::UIImage& tick =
            UIFactory::CreateImage(text.gameObject(), "Tick", engine::ImageShape::Tick, {0, 0},
                                   {40, 40}, Color::Hex(0x7BE07B));
        tick.RaycastTarget = false;
        ticks[static_cast<std::size_t>(i)] = &tick;
    }

    // Mastery lines, each a text with its count or its star beside it.
    auto mastery = [&](const char* name, float y, engine::Text*& text, engine::Text*& count,
                       engine::UIImage*& star) {
        // The line hangs on the card and not on the quest panel, so a quest cross-fade leaves it
        // alone. Text, count and star are all created at the line's centre; placing them side by
        // side is not done here.
        engine::RectTransform& line = UIFactory::CreateElement(c, name, {0, y}, {1000, 44});
        text = &Label(line.gameObject(), "Text", 30, {0, 0}, {600, 44}, ScreenPalette::Ink);
        text->Wrap = false;
        count = &Label(line.gameObject(), "Count", 30, {0, 0}, {400, 44}, ScreenPalette::Soft);
        count->Wrap = false;
        star = &UIFactory::CreateImage(line.gameObject(), "Star", engine::ImageShape::Star, {0, 0},
                                       {40, 40}, ScreenPalette::Gold);
        star->RaycastTarget = false;
    };
    // Unset at first: mastery fills the three pointers of a line by reference, so both calls must
    // come before the overlay copies them.
    engine::Text *glideText, *glideCount, *diveText, *diveCount;
    engine::UIImage *glideStar, *diveStar;
    mastery("GlideMastery", -320, glideText, glideCount, glideStar);
    // 364 is 320 plus the line height of 44, so the two lines meet without overlapping.
    mastery("DiveMastery", -364, diveText, diveCount, diveStar);

    BaseButton& retry = BaseButton::Create(c, "Retry", {-230, -440}, {400, 100}, ScreenPalette::Go,
                                           buttonScale, 46, ScreenPalette::Ink);
    BaseButton& cont = BaseButton::Create(c, "Continue", {230, -440}, {400, 100},
                                          ScreenPalette::Blue, buttonScale, 46, ScreenPalette::Ink);
    // The tutorial's replay and the options in the card's top corners, away from Retry.
    BaseButton& tutorial =
        BaseButton::Create(c, "Tutorial", {-500, 410}, {110, 110}, kCorner, buttonScale);
    AddScreenIcon(tutorial.gameObject(), ScreenIcon::Replay, {72, 72});
    BaseButton& options =
        BaseButton::Create(c, "Options", {500, 410}, {110, 110}, kCorner, buttonScale);
    AddScreenIcon(options.gameObject(), ScreenIcon::Gear, {72, 72});
    // The leaderboards and the achievements beside them.
    BaseButton& boards =
        BaseButton::Create(c, "Leaderboards", {-370, 410}, {110, 110}, kCorner, buttonScale);
    // Corner buttons are 110 wide with centres 130 apart (500 and 370 on either side), which
    // leaves 20 units between neighbours.
    AddScreenIcon(boards.gameObject(), ScreenIcon::Podium, {72, 72});
    BaseButton& medals =
        BaseButton::Create(c, "Achievements", {370, 410}, {110, 110}, kCorner, buttonScale);
    AddScreenIcon(medals.gameObject(), ScreenIcon::Medal, {72, 72});

    GameOverOverlay& overlay = root.AddComponentWith<GameOverOverlay>([&](GameOverOverlay& o) {
        // The cast to the settings base assigns just that part of the overlay and leaves its other
        // fields alone.
        static_cast<GameOverSettings&>(o) = settings;
        o.ScreenGroup = &screen;
        o.QuestGroup = &questGroup;
        o.GameOverText = &title;
        o.DistanceLabel = rows[0].label;
        o.Distance = rows[0].value;
        o.StyleLabel = rows[1].label;
        o.Style = rows[1].value;
        o.BirdsLabel = rows[2].label;
        o.Birds = rows[2].value;
        o.FishLabel = rows[3].label;
        o.Fish = rows[3].value;
        o.ScoreLabel = rows[4].label;
        o.Score = rows[4].value;
        o.Tip = &tip;
        o.Level = &level;
        o.Stars = stars;
        o.Quests = quests;
        o.Ticks = ticks;
        o.GlideMasteryText = glideText;
        o.GlideMasteryCount = glideCount;
        o.GlideMasteryStar = glideStar;
        o.DiveMasteryText = diveText;
        o.DiveMasteryCount = diveCount;
        o.DiveMasteryStar = diveStar;
        o.ContinueButton = &cont.gameObject();
        o.RetryButton = &retry.gameObject();
        o.TutorialButton = &tutorial.gameObject();
        o.OptionsButton = &options.gameObject();
    });
    // The button texts are made inside BaseButton, so they have to be looked up among the
    // children.
    overlay.RetryButtonText = retry.gameObject().GetComponentInChildren<engine::Text>();
    overlay.ContinueButtonText = cont.gameObject().GetComponentInChildren<engine::Text>();
    // The handlers hold a reference to the overlay, so they must not run once it is destroyed.
    retry.OnClick = [&overlay] { overlay.OnRetry(); };
    cont.OnClick = [&overlay] { overlay.OnContinue(); };
    tutorial.OnClick = [&overlay] { overlay.OnPlayTutorial(); };
    options.OnClick = [&overlay] { overlay.ShowOptions(); };
    boards.OnClick = [&overlay] { overlay.ShowLeaderboard(); };
    medals.OnClick = [&overlay] { overlay.ShowAchievements(); };
    // ShowDuration is built into the clips here; changing it on the overlay later does not retime
    // the fades.
    overlay.Animator = &root.AddComponent<engine::Animator>(Controller(settings.ShowDuration));
    return overlay;
}

}  // namespace game
