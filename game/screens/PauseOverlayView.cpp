/*
 * Builds the pause canvas in two separate parts: the corner button that pauses, and a full-screen
 * group holding the backdrop and the card with its texts, stars, quests and Continue button.
 * PauseOverlay sits on the canvas root and receives pointers to these parts, which are made first
 * for that reason; the buttons call its Pause and Continue. The animator on the same root plays
 * the clips made by Controller, whose ScreenAlpha property the overlay registers and applies to
 * the group.
 */
#include "game/screens/PauseOverlayView.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Constants.h"
#include "game/screens/PauseOverlay.h"
#include "game/screens/ScreenPalette.h"
#include "game/ui/AlphaFade.h"

namespace game {

using engine::Color;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

namespace {

const Color kDim(0.0f, 0.02f, 0.06f, 0.45f);
const Color kPauseButton(0.03f, 0.12f, 0.22f, 0.55f);

// Starts empty; PauseOverlay writes the text. With RaycastTarget off, the label does not take
// presses itself.
engine::Text& Label(engine::GameObject& parent, const char* name, int size, Vector2 at, Vector2 box,
                    Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    engine::Text& t = UIFactory::CreateText(parent, name, "", size, at, box, color, align);
    t.RaycastTarget = false;
    return t;
}

// Hidden -> Shown while "Show" holds, back to Hidden when it is cleared; a fade each way.
std::shared_ptr<const engine::AnimatorController> Controller(float d) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(PauseOverlay::ShowParameter);
    const int hidden = c->AddState("Hidden", AlphaFade("Hidden", d, {{"ScreenAlpha", 0, 0}}));
    // Show plays the rise once and Shown then holds alpha at 1, so the fade and the resting state
    // are separate here.
    const int show = c->AddState("Show", AlphaFade("Show", d, {{"ScreenAlpha", 0, 1}}));
    const int shown = c->AddState("Shown", AlphaFade("Shown", d, {{"ScreenAlpha", 1, 1}}));
    const int hide = c->AddState("Hide", AlphaFade("Hide", d, {{"ScreenAlpha", 1, 0}}));
    c->AddTransition(hidden, show).When(PauseOverlay::ShowParameter);
    c->AddTransition(show, shown).ExitTime(1.0f);
    // This edge and the one from Hide to Show let the player turn back in mid-fade; without them a
    // quick Continue would wait for the fade-in to end first.
    c->AddTransition(show, hide).WhenNot(PauseOverlay::ShowParameter);
    c->AddTransition(shown, hide).WhenNot(PauseOverlay::ShowParameter);
    c->AddTransition(hide, show).When(PauseOverlay::ShowParameter);
    c->AddTransition(hide, hidden).ExitTime(1.0f);
    c->SetDefaultState(hidden);
    return c;
}

}  // namespace

PauseOverlay& CreatePauseOverlay(engine::Scene& scene, const PauseSettings& settings,
                                 engine::AudioMixer* mixer) {
    // Above the in-game layer and the game-over screen.
    engine::Canvas& canvas = UIFactory::CreateCanvas(scene, "Pause", {1920, 1080}, 0.5f, 40);
    engine::GameObject& root = canvas.gameObject();

    // The corner button stays outside the fading screen.
    engine::Button& pause =
        UIFactory::CreateButton(root, "PauseButton", "II", {-70, 70}, {110, 110}, kPauseButton,
                                ScreenPalette::Ink, 48, {1, 0});
    pause.gameObject().SetTag(Constants::Tags::UIBlock);

    // The pause button must not become a child of this group: the group is transparent and takes
    // no input during play, exactly when the button is needed.
    engine::RectTransform& screenRect = UIFactory::CreateElement(root, "Screen", {0, 0}, {0, 0});
    screenRect.Stretch();
    engine::GameObject& screenObject = screenRect.gameObject();
    engine::CanvasGroup& screen = screenObject.AddComponent<engine::CanvasGroup>();
    // The group starts as the Hidden state leaves it, so nothing shows or takes presses before the
    // animator first runs.
    screen.Alpha = 0.0f;
    screen.BlocksRaycasts = false;
    screen.Interactable = false;

    // The backdrop takes every press while the screen is up: nothing reaches the raft.
    engine::UIImage& dim = UIFactory::CreateImage(
        screenObject, "Backdrop", engine::ImageShape::Rectangle, {0, 0}, {0, 0}, kDim);
    dim.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    dim.gameObject().SetTag(Constants::Tags::UIBlock);

    engine::UIImage& card =
        UIFactory::CreateImage(screenObject, "Card", engine::ImageShape::RoundedRectangle, {0, 0},
                               {1100, 640}, ScreenPalette::Card(0.86f));
    card.CornerRadius = 40;
    card.gameObject().SetTag(Constants::Tags::UIBlock);
    engine::GameObject& c = card.gameObject();

    engine::Text& title = Label(c, "Title", 88, {0, 230}, {1000, 110}, ScreenPalette::Ink);
    engine::Text& level =
        Label(c, "Level", 44, {-120, 120}, {700, 60}, ScreenPalette::Ink, TextAnchor::MiddleLeft);
    std::array<engine::UIImage*, 3> stars{};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The stars stand at x 300, 364 and 428: a step of 64 for a width of 56 leaves 8 between
        // them.
        stars[i] = &UIFactory::CreateImage(c, "Star", engine::ImageShape::Star,
                                           {300.0f + 64.0f * static_cast<float>(i), 120}, {56, 56},
                                           ScreenPalette::Gold);
        stars[i]->RaycastTarget = false;
    }
    std::array<engine::Text*, 3> quests{};
    std::array<engine::UIImage*, 3> ticks{};
    for (std::size_t i = 0; i < quests.size(); ++i) {
        // The lines stand at y 40, -18 and -76; the step of 58 clears the 54 high boxes by 4.
        const float y = 40.0f - 58.0f * static_cast<float>(i);
        engine::Text& text = Label(c, "Quest", 34, {0, y}, {1000, 54}, ScreenPalette::Ink);
        text.Wrap = false;
        quests[i] = &text;
        // The tick is a child of its quest line, so it moves with it. UpdateQuests hands its
        // rectangle to QuestManager::UpdateQuestText along with the line.
        engine::UIImage& tick =
            UIFactory::CreateImage(text.gameObject(), "Tick", engine::ImageShape::Tick, {0, 0},
                                   {40, 40}, Color::Hex(0x7BE07B));
        tick.RaycastTarget = false;
        ticks[i] = &tick;
    }
    engine::Button& cont = UIFactory::CreateButton(c, "Continue", "", {0, -220}, {440, 104},
                                                   ScreenPalette::Go, ScreenPalette::Ink, 48);
    cont.gameObject().SetTag(Constants::Tags::UIBlock);

    PauseOverlay& overlay = root.AddComponentWith<PauseOverlay>([&](PauseOverlay& o) {
        o.AutoPause = settings.AutoPause;
        o.FadeAlpha = settings.FadeAlpha;
        o.PausedMusicVolume = settings.PausedMusicVolume;
        // May be null: Pause and Continue then leave the music alone.
        o.GameMixer = mixer;
        o.ScreenGroup = &screen;
        o.PausedText = &title;
        o.Level = &level;
        o.Stars = stars;
        o.Quests = quests;
        o.Ticks = ticks;
        o.PauseButton = &pause.gameObject();
    });
    // Found after the component is added, which is early enough: OnFirstFrame writes it through
    // Localize, which skips a null text.
    overlay.ContinueButtonText = cont.gameObject().GetComponentInChildren<engine::Text>();
    // Both functions hold the overlay by reference, so the buttons must not be pressed once it is
    // gone; all of them live under the same root.
    cont.OnClick = [&overlay] { overlay.Continue(); };
    pause.OnClick = [&overlay] { overlay.Pause(); };
    // The game's clock stands still while the screen is up: it fades on real time.
    overlay.Animator = &root.AddComponentWith<engine::Animator>([&](engine::Animator& a) {
        a.Mode = engine::Animator::UpdateMode::UnscaledTime;
        a.SetController(Controller(settings.ShowDuration));
    });
    return overlay;
}

}  // namespace game
