/*
 * Checks when the question about rating the game comes between a defeat and the game-over screen,
 * and what each answer leads to. A run is played by firing its events in order; the overlay then
 * either passes the defeat on as ShowGameOver at once or opens the prompt and holds it back. The
 * prompt answers with an event, after which the game-over screen follows a second later. Whether
 * to ask depends on the play count, a milestone reached in this run and the version stored with
 * the last answer. Opened pages and analytics go into lists instead of leaving the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/RateVersion.h"
#include "game/framework/StorageKeys.h"
#include "game/localization/Localization.h"
#include "game/screens/PromptOverlay.h"
#include "game/screens/PromptOverlayView.h"
#include "game/screens/ReviewOverlay.h"
#include "game/screens/ScreensSettings.h"
#include "game/world/MilestoneAsset.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::LocalDataHelper;
using game::Enums::DefeatReason;
namespace Events = game::Events;

constexpr float kFrame = 1.0f / 60.0f;

// Writes down the events it listens to, with the defeat reason of UI.ShowGameOver.
struct Listener : game::BaseComponent {
    std::vector<int> Seen;
    // Keeps the reason of the latest ShowGameOver, so a test can see that the defeat got through
    // the wait for an answer unchanged.
    DefeatReason Reason = DefeatReason::None;
    void SubscribeEvents() override {
        game::EventManager::Global()->Subscribe(
            this, std::vector<int>{Events::UI::ShowGameOver, Events::UI::AcceptReview,
                                   Events::UI::DeclineReview});
    }
    void OnEvent(int eventName, const game::Payload& data) override {
        Seen.push_back(eventName);
        // The payload is read as a defeat reason only for ShowGameOver; the two answer events are
        // just counted.
        if (eventName == Events::UI::ShowGameOver) Reason = data.Get<DefeatReason>();
    }
    int Count(int id) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), id)); }
};

class ReviewOverlayTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        texts.ReviewPrompt = "RATE US?";
        texts.Accept = "YES";
        texts.Decline = "NO";
        milestone.Name = "REEF";
        listener = &scene.CreateObject("Listener").AddComponent<Listener>();
        prompt = &game::CreatePromptOverlay(scene, game::ScreensSettings{});
        prompt->Texts = &texts;
        review = &scene.CreateObject("Review").AddComponentWith<game::ReviewOverlay>(
            [&](game::ReviewOverlay& r) {
                r.Texts = &texts;
                r.StoreRatingAddress = "https://example.org/rate";
                // The two hooks record what would otherwise leave the game, in the order it
                // happens.
                r.OpenAddress = [this](const std::string& a) { opened.push_back(a); };
                r.SendAnalytics = [this](const char* e) { analytics.emplace_back(e); };
            });
        // The components start and subscribe in this frame; events fired before it could go
        // unheard.
        loop.RunFrame(kFrame);
    }
    // A run that reaches a new milestone (or not) and ends.
    void Run(bool newMilestone) {
        // Retry comes first because it forgets the milestone of the run before. No frame is run,
        // so whatever follows directly from the defeat is there when this returns.
        auto* bus = game::EventManager::Global();
        bus->Fire(Events::Game::Retry);
        if (newMilestone)
            bus->Fire(Events::World::StartMilestone,
                      static_cast<const game::MilestoneAsset*>(&milestone));
        bus->Fire(Events::Game::GameOver, DefeatReason::Shark);
    }
    int GameOvers() const { return listener->Count(Events::UI::ShowGameOver); }

    game::Localization texts;
    game::MilestoneAsset milestone;
    Listener* listener = nullptr;
    game::PromptOverlay* prompt = nullptr;
    game::ReviewOverlay* review = nullptr;
    std::vector<std::string> opened;
    std::vector<std::string> analytics;
};

// Asked only after enough runs, in a run that reached a new milestone, and while the stored
// version differs from this build's.
TEST_F(ReviewOverlayTest, AskedOnlyWhenEveryConditionHolds) {
    const int version = game::Constants::Social::RateVersion();
    struct Case {
        int plays;
        bool newMilestone;
        int storedVersion;  // -1: nothing stored (a fresh install)
        bool asked;
    };
    // Each refusal breaks one condition: 19 plays is one short of 20, the third case has no
    // milestone, and the fifth has this very version stored. A version 10 higher still asks, so
    // the test is for a different version and not for an older one.
    const Case cases[] = {{19, true, -1, false},         {20, true, -1, true},
                          {20, false, -1, false},        {250, true, 0, true},
                          {20, true, version, false},    {20, true, version - 1, true},
                          {20, true, version + 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plays << " plays, milestone " << c.newMilestone
                                          << ", stored " << c.storedVersion);
        // Drops the play count and version cached by the case before, so that a case with -1
        // really finds nothing stored.
        game::CachedPrefs::ClearCaches();
        LocalDataHelper::SetPlayCount(c.plays);
        // For -1 the key is left unwritten, which is not the same as storing 0.
        if (c.storedVersion >= 0)
            game::CachedPrefs::SetInt(game::Constants::StorageKeys::OfferReview, c.storedVersion);
        // Emptied for every case, so the counts of 0 and 1 below belong to this run alone.
        listener->Seen.clear();
        analytics.clear();
        Run(c.newMilestone);
        EXPECT_EQ(prompt->IsShown(), c.asked);
        if (c.asked) {
            EXPECT_EQ(prompt->PromptText->GetText(), "RATE US?");
            EXPECT_EQ(analytics, std::vector<std::string>{"PromptReview"});
            EXPECT_EQ(GameOvers(), 0) << "the screen waits for the answer";
            // Closes the prompt without an answer, so the next case starts with it hidden and with
            // no version stored.
            prompt->HidePrompt();
        } else {
            EXPECT_EQ(GameOvers(), 1) << "the screen comes at once";
            EXPECT_EQ(listener->Reason, DefeatReason::Shark);
            EXPECT_TRUE(analytics.empty());
        }
    }
    // A continue starts with no milestone reached until the next one.
    LocalDataHelper::SetPlayCount(30);
    LocalDataHelper::SetOfferReview(true);
    game::EventManager::Global()->Fire(Events::World::StartMilestone,
                                       static_cast<const game::MilestoneAsset*>(&milestone));
    // This Retry carries a milestone, the one the run continues from. It must not count as newly
    // reached, so the defeat that follows asks nothing.
    game::EventManager::Global()->Fire(Events::Game::Retry,
                                       static_cast<const game::MilestoneAsset*>(&milestone));
    game::EventManager::Global()->Fire(Events::Game::GameOver, DefeatReason::Drown);
    EXPECT_FALSE(prompt->IsShown());
}

// Accepting opens the store page, keeps the answer for this version (written out at once) and
// shows the screen a second later; a later version asks again.
TEST_F(ReviewOverlayTest, AcceptingSilencesTheQuestionUntilTheVersionChanges) {
    LocalDataHelper::SetPlayCount(20);
    Run(true);
    ASSERT_TRUE(prompt->IsShown());
    prompt->AcceptPrompt();
    // The first call has closed the prompt, so the second must not fire the event, open the page
    // or log again.
    prompt->AcceptPrompt();
    EXPECT_EQ(listener->Count(Events::UI::AcceptReview), 1) << "a prompt answers once";
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/rate"});
    EXPECT_EQ(analytics, (std::vector<std::string>{"PromptReview", "AcceptReview"}));
    // Read from the store and not from the cache, to show that the answer was written out at once;
    // -5 would mean that the key is missing.
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("OfferReview", -5),
              game::Constants::Social::RateVersion());
    // The two waits stand on either side of one second: nothing after 0.9, the screen by 1.1.
    loop.RunFor(0.9f);
    EXPECT_EQ(GameOvers(), 0);
    loop.RunFor(0.2f);
    EXPECT_EQ(GameOvers(), 1);
    EXPECT_EQ(listener->Reason, DefeatReason::Shark);

    // All else is as in the first run, but this version is now stored, so the game-over screen
    // comes at once and brings the count to 2.
    Run(true);
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_EQ(GameOvers(), 2);
    // What an older build stored: this build's version differs, so it asks again.
    game::CachedPrefs::SetInt(game::Constants::StorageKeys::OfferReview,
                              game::Constants::Social::RateVersion() - 1);
    Run(true);
    EXPECT_TRUE(prompt->IsShown());
}

TEST_F(ReviewOverlayTest, DecliningShowsTheScreenASecondLaterAndAsksAgainNextTime) {
    LocalDataHelper::SetPlayCount(20);
    Run(true);
    ASSERT_TRUE(prompt->IsShown());
    // Closes the prompt and fires only the decline event; no page is opened.
    prompt->DeclinePrompt();
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_EQ(listener->Count(Events::UI::DeclineReview), 1);
    EXPECT_EQ(listener->Count(Events::UI::AcceptReview), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(analytics, (std::vector<std::string>{"PromptReview", "RejectReview"}));
    loop.RunFor(0.9f);
    EXPECT_EQ(GameOvers(), 0);
    loop.RunFor(0.2f);
    EXPECT_EQ(GameOvers(), 1);
    // Declining stores no version, so the offer stays open and the next run with a new milestone
    // asks again.
    EXPECT_TRUE(LocalDataHelper::OfferReview());

    // The milestone from the declined run must not carry over; the Retry inside Run clears it.
    Run(false);
    EXPECT_FALSE(prompt->IsShown()) << "no new milestone in this run";
    Run(true);
    EXPECT_TRUE(prompt->IsShown());
}

// The dialog on its own: each button fires the id it was given and closes it.
TEST_F(ReviewOverlayTest, PromptAnswersWithTheGivenIds) {
    // One more frame after the texts were connected, so the button labels are up to date.
    loop.RunFrame(kFrame);
    EXPECT_EQ(prompt->AcceptText->GetText(), "YES");
    EXPECT_EQ(prompt->DeclineText->GetText(), "NO");
    // With nothing open there is no id to answer with, so the call has to stay silent.
    prompt->DeclinePrompt();
    EXPECT_TRUE(listener->Seen.empty()) << "no prompt is open";
    // The two ids are swapped on purpose: accepting has to fire DeclineReview, which shows that
    // the dialog uses what it was given and has no fixed meaning for its buttons.
    prompt->ShowPrompt("Q", Events::UI::DeclineReview, Events::UI::AcceptReview);
    prompt->AcceptPrompt();
    // Opened again because the first answer closed it; each opening gives one answer.
    prompt->ShowPrompt("Q", Events::UI::DeclineReview, Events::UI::AcceptReview);
    prompt->DeclinePrompt();
    EXPECT_EQ(listener->Seen,
              (std::vector<int>{Events::UI::DeclineReview, Events::UI::AcceptReview}));
    EXPECT_FALSE(prompt->IsShown());
}

}  // namespace
