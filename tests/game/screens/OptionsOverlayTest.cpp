/*
 * Builds the options screen with three languages and three milestones and works it both through
 * its methods and through simulated taps. A choice goes from a button or method into the cached
 * settings, and the screen's texts are then read back; only Save carries the cache into the store.
 * Tests therefore compare three places: the text shown, the cached value and the stored value.
 * Whatever the screen looks at when it starts, such as the analytics hooks, has to be set before
 * Start runs the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/milestones/MilestoneManager.h"
#include "game/screens/BaseButton.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/OptionsOverlayView.h"
#include "game/screens/ScreensSettings.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::LocalDataHelper;
using game::OptionsOverlay;
namespace Events = game::Events;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the events it was given.
struct EventCounter : game::BaseComponent {
    // Read when the component subscribes, so it has to be filled in the AddComponentWith
    // initializer and not afterwards.
    std::vector<int> Ids;
    std::vector<int> Seen;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, Ids); }
    void OnEvent(int eventName, const game::Payload&) override { Seen.push_back(eventName); }
    int Count(int id) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), id)); }
};

// On, Off and Start are the same words in every language, so tests of switches and checkpoints do
// not depend on the language; only the name and the title tell the languages apart.
game::Localization Texts(game::Enums::Languages id, const std::string& name,
                         const std::string& title) {
    game::Localization l;
    l.LocalizationId = id;
    l.LocalizationName = name;
    l.Options = title;
    l.On = "ON";
    l.Off = "OFF";
    l.Start = "START";
    l.Analytics = "ANALYTICS";
    return l;
}

class OptionsOverlayTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // A fixed screen size keeps the button rectangles that Tap aims at the same on any
        // machine.
        engine::InputState::SetScreen(1280, 720, 96);
        // Tap sends its pointer through UIEventSystem::Current(), so a system has to exist in the
        // scene.
        scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
        scene.CreateObject("Languages")
            .AddComponentWith<game::LocalizationManager>([](game::LocalizationManager& m) {
                // The order is the order of stepping: English first and Spanish last, so one step
                // back from English wraps to Spanish.
                m.Localizations.Localizations = {
                    Texts(game::Enums::Languages::English, "English", "OPTIONS"),
                    Texts(game::Enums::Languages::German, "Deutsch", "OPTIONEN"),
                    Texts(game::Enums::Languages::Spanish, "Español", "OPCIONES")};
            });
        scene.CreateObject("Milestones")
            .AddComponentWith<game::MilestoneManager>([](game::MilestoneManager& m) {
                // Three milestones have the indexes 0 to 2; the start of the game is kept as -1.
                m.Milestones.resize(3);
                m.Milestones[0].Name = "REEF";
                m.Milestones[1].Name = "LIGHTHOUSE";
                m.Milestones[2].Name = "GLACIER";
            });
        counter =
            &scene.CreateObject("Counter").AddComponentWith<EventCounter>([](EventCounter& c) {
                c.Ids = {Events::UI::HideOptions, Events::UI::Interact};
            });
        game::ScreensSettings settings;
        settings.PrivacyPolicyAddress = "https://example.org/privacy";
        screen = &game::CreateOptionsOverlay(scene, settings);
        // Takes the place of opening a page, so a test can compare the addresses asked for.
        screen->OpenAddress = [this](const std::string& a) { opened.push_back(a); };
    }
    // Runs the first frame, in which the components start. It is separate from SetUp so that a
    // test can store values or connect hooks first.
    void Start() { loop.RunFrame(kFrame); }
    // The text on the screen, as opposed to LocalDataHelper::Checkpoint(), which is the index
    // behind it.
    std::string Checkpoint() const { return screen->CheckpointValueText->GetText(); }
    // A tap on a button through the interface event system, as a finger would.
    void Tap(engine::GameObject& button) {
        const engine::Vector2 at =
            button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        // One frame record serves for press and release, so both carry the same pointer id and
        // position and count as one tap.
        engine::PointerFrame p;
        p.position = at;
        p.present = true;
        p.isTouch = true;
        p.pointerId = 3;
        p.pressed = true;
        engine::UIEventSystem::Current()->Process(p);
        // Read between press and release, the only moment in which the button is held down.
        pressedScale = button.transform().LocalScale().x;
        p.pressed = false;
        p.released = true;
        engine::UIEventSystem::Current()->Process(p);
    }

    OptionsOverlay* screen = nullptr;
    EventCounter* counter = nullptr;
    std::vector<std::string> opened;
    float pressedScale = 0.0f;
};

// Stepping cycles through the start and every milestone reached, both ways, from any stored value.
TEST_F(OptionsOverlayTest, CheckpointStepsThroughTheReachedMilestones) {
    // Both lists begin from the same value: next holds the results of repeated steps forward,
    // previous those of steps back.
    struct Case {
        int furthest, from;
        std::vector<int> next, previous;
    };
    // With furthest 2 the cycle has four places, -1, 0, 1 and 2, so from -1 four steps either way
    // end at -1 again. With furthest 0 only -1 and 0 are left, and both directions give the same
    // results.
    const Case cases[] = {{2, -1, {0, 1, 2, -1}, {2, 1, 0, -1}},
                          {0, -1, {0, -1}, {0, -1}},
                          {0, 0, {-1, 0}, {-1, 0}},
                          // A damaged store: the steps come back into range.
                          {2, 9, {2, -1}, {0, -1}},
                          {2, -7, {2, -1}, {0, -1}}};
    for (const Case& c : cases) {
        int at = c.from;
        for (int want : c.next)
            EXPECT_EQ(at = OptionsOverlay::NextCheckpointIndex(at, c.furthest), want);
        // Back to the starting value, since the forward steps have moved it.
        at = c.from;
        for (int want : c.previous)
            EXPECT_EQ(at = OptionsOverlay::PrevCheckpointIndex(at, c.furthest), want);
    }

    // Opens all three milestones to the checkpoint buttons; the fourth step then wraps to the
    // start.
    LocalDataHelper::SetFurthestMilestoneIndex(2);
    Start();
    screen->ShowOptions();
    EXPECT_EQ(Checkpoint(), "START");
    const char* names[] = {"REEF", "LIGHTHOUSE", "GLACIER", "START"};
    for (const char* name : names) {
        screen->NextCheckpoint();
        EXPECT_EQ(Checkpoint(), name);
    }
    EXPECT_EQ(LocalDataHelper::Checkpoint(), -1);
    // Stepping back from -1 wraps to the furthest milestone reached, index 2, and not merely to
    // the last in the list; here the two are the same.
    screen->PrevCheckpoint();
    EXPECT_EQ(LocalDataHelper::Checkpoint(), 2);
    EXPECT_EQ(Checkpoint(), "GLACIER");
}

TEST_F(OptionsOverlayTest, CheckpointButtonsDoNothingBeforeAnyMilestone) {
    Start();
    screen->ShowOptions();
    // With no furthest milestone stored the cycle holds only the start, so a step either way
    // leaves -1.
    screen->NextCheckpoint();
    screen->PrevCheckpoint();
    EXPECT_EQ(LocalDataHelper::Checkpoint(), -1);
    EXPECT_EQ(Checkpoint(), "START");
    // A stored checkpoint no milestone list has shows as the start too.
    LocalDataHelper::SetCheckpoint(7);
    // The value was changed behind the screen's back, so the texts have to be refreshed by hand.
    // Index 7 lies beyond the three milestones.
    screen->UpdateDisplayValues();
    EXPECT_EQ(Checkpoint(), "START");
}

// Choices stay in the cache until Save, which writes them out, hides the screen once and tells
// the game-over screen.
TEST_F(OptionsOverlayTest, SwitchesAreStoredAndWrittenOutOnSave) {
    Start();
    EXPECT_FALSE(screen->AnalyticsRow->ActiveSelf()) << "no analytics switch is connected";
    screen->ShowOptions();
    // Gives the screen half a second to come in before the first tap.
    loop.RunFor(0.5f);
    // The text sits below its button, so the tap target is found by climbing to the nearest
    // BaseButton.
    Tap(screen->MusicValueText->gameObject()
            .GetComponentInParent<game::BaseButton>()
            ->gameObject());
    // Three flips take the sound from on to off, on and off again. Calling the method skips the
    // button, which is why only the music tap counts as an Interact event below.
    screen->ToggleSound();
    screen->ToggleSound();
    screen->ToggleSound();
    EXPECT_FALSE(LocalDataHelper::Music());
    EXPECT_FALSE(LocalDataHelper::Sound());
    EXPECT_EQ(screen->MusicValueText->GetText(), "OFF");
    EXPECT_EQ(screen->SoundValueText->GetText(), "OFF");
    EXPECT_EQ(counter->Count(Events::UI::Interact), 1) << "the button tells the click sound";
    EXPECT_GT(pressedScale, 1.0f) << "a pressed button grows";
    // -5 is the fallback for a missing key. Getting it back shows that nothing is stored, which 0,
    // the value for off, could not show.
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("Music", -5), -5) << "not written before Save";

    Tap(screen->SaveButton->gameObject());
    // The second tap finds the screen already hidden and must not announce HideOptions again.
    Tap(screen->SaveButton->gameObject());
    EXPECT_EQ(counter->Count(Events::UI::HideOptions), 1);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("Music", -5), 0);
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("Sound", -5), 0);
    // Drops the cached values, so the next read has to come from the store and proves that the
    // choice was really written.
    game::CachedPrefs::ClearCaches();
    EXPECT_FALSE(LocalDataHelper::Music());
}

TEST_F(OptionsOverlayTest, LanguagesStepBothWaysAndTheScreenFollows) {
    Start();
    screen->ShowOptions();
    EXPECT_EQ(screen->LanguageValueText->GetText(), "English");
    // From the first language a step back wraps to the last; the two steps forward after it go
    // through English to German.
    screen->PrevLanguage();
    EXPECT_EQ(screen->LanguageValueText->GetText(), "Español");
    EXPECT_EQ(screen->OptionsTitleText->GetText(), "OPCIONES");
    screen->NextLanguage();
    screen->NextLanguage();
    EXPECT_EQ(screen->LanguageValueText->GetText(), "Deutsch");
    EXPECT_EQ(screen->OptionsTitleText->GetText(), "OPTIONEN");
    EXPECT_EQ(LocalDataHelper::Localization(), game::Enums::Languages::German);
}

TEST_F(OptionsOverlayTest, AnalyticsLineFlipsItsSwitchAndThePrivacyPageOpens) {
    bool enabled = true;
    // Connected before Start, because the first frame decides whether the analytics row is shown.
    // Both lambdas work on the local switch, so the screen keeps no copy of its own here.
    screen->AnalyticsEnabled = [&] { return enabled; };
    screen->ToggleAnalytics = [&] { enabled = !enabled; };
    Start();
    EXPECT_TRUE(screen->AnalyticsRow->ActiveSelf());
    screen->ShowOptions();
    EXPECT_EQ(screen->AnalyticsValueText->GetText(), "ON");
    // Flips the switch through the hook and refreshes the text from AnalyticsEnabled, with no
    // frame run in between.
    screen->ToggleAnalyticsSetting();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(screen->AnalyticsValueText->GetText(), "OFF");
    screen->ShowPrivacyPolicy();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
}

}  // namespace
