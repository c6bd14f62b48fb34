/*
 * Drives the leaderboard and achievements screens end to end: the fixture builds both overlays and
 * a social manager over an in-memory games service, and the tests read the resulting widgets.
 * Requests go from the manager to the service, whose completions wait until Settle runs them, so a
 * test can look at a screen before and after its data arrives. The manager opens the screens
 * through callbacks, and each screen holds a pointer back to the manager. A test calls SignIn
 * before it asks for a screen, and runs frames before it checks a finished fade.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/EventManager.h"
#include "game/localization/Localization.h"
#include "game/screens/AchievementsOverlay.h"
#include "game/screens/LeaderboardOverlay.h"
#include "game/screens/ScreenBackKey.h"
#include "game/screens/SocialScreenTexts.h"
#include "game/social/SocialManager.h"
#include "tests/game/GameContextFixture.h"
#include "tests/game/social/FakeGamesService.h"

namespace {

using game::AchievementsOverlay;
using game::LeaderboardOverlay;

constexpr float kFrame = 1.0f / 60.0f;

// Both screens over a manager signed in to the fake service, whose boards the tests fill.
class SocialScreensTest : public game::testing::GameContextFixture {
protected:
    // The overlays come first and the manager second, then the overlays get their pointer to it,
    // which closes the circle. The two Open callbacks capture the fixture and read the overlay
    // pointers only when called.
    void SetUp() override {
        GameContextFixture::SetUp();
        texts.Me = "YOU";
        texts.Metre = "m";
        texts.DistanceSailed = "DISTANCE";
        texts.Score = "SCORE";
        words.Texts = {{game::Enums::Languages::English, "Leaderboards", "Achievements",
                        "No scores yet", "None yet", "Close"}};
        // The names behind the ids on the boards: "f-1" in an entry is shown as "Ana". Set before
        // sign-in, because the friends load that follows it hands over this list.
        service.Friends = std::vector<engine::GamesFriend>{{"f-1", "Ana"}, {"f-2", "Ben"}};
        leaderboard = &game::CreateLeaderboardOverlay(scene, words);
        achievements = &game::CreateAchievementsOverlay(scene, words);
        leaderboard->Texts = achievements->Texts = &texts;
        social = &scene.CreateObject("Social").AddComponentWith<game::SocialManager>(
            [&](game::SocialManager& m) {
                m.DistanceLeaderboardId = "furthest_distance";
                m.ScoreLeaderboardId = "top_score";
                m.Service = &service;
                m.Texts = &texts;
                m.OpenLeaderboard = [this] { leaderboard->Show(); };
                m.OpenAchievements = [this] { achievements->Show(); };
            });
        leaderboard->Social = achievements->Social = social;
    }

    // The frame lets the manager start its sign-in, which only queues a completion; Settle then
    // delivers it along with the loads it sets off.
    void SignIn() {
        loop.RunFrame(kFrame);
        service.Settle();
    }

    game::testing::FakeGamesService service;
    game::Localization texts;
    game::SocialScreenTexts words;
    LeaderboardOverlay* leaderboard = nullptr;
    AchievementsOverlay* achievements = nullptr;
    game::SocialManager* social = nullptr;
};

TEST_F(SocialScreensTest, TheLeaderboardListsEachBoardBestFirstWithThePlayerPickedOut) {
    // The boards are still empty here, so whatever the screen lists later must come from the load
    // that ShowLeaderboard starts.
    SignIn();
    // Scores that reached the service after sign-in: the screen loads the boards as they are now.
    service.Boards["furthest_distance"].Scores =
        std::vector<engine::LeaderboardEntry>{{"f-1", 900}, {"me-1", 640}, {"stranger", 500}};
    service.Boards["furthest_distance"].Local = engine::LeaderboardEntry{"me-1", 640};
    service.Boards["top_score"].Local = engine::LeaderboardEntry{"me-1", 4100};
    social->ShowLeaderboard();
    EXPECT_FALSE(leaderboard->IsShown()) << "opens once the boards are in";
    service.Settle();
    ASSERT_TRUE(leaderboard->IsShown());
    EXPECT_TRUE(leaderboard->Group->BlocksRaycasts);
    // 30 frames of 1/60 s make half a second, by which time the fade must have ended.
    for (int i = 0; i < 30; ++i) loop.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(leaderboard->Group->Alpha, 1.0f);

    const LeaderboardOverlay::Column& d = leaderboard->Distance;
    EXPECT_EQ(leaderboard->Title->GetText(), "Leaderboards");
    EXPECT_EQ(d.Heading->GetText(), "DISTANCE");
    EXPECT_EQ(d.Names[0]->GetText(), "1.  Ana");
    EXPECT_EQ(d.Values[0]->GetText(), "900m");
    EXPECT_EQ(d.Names[1]->GetText(), "2.  YOU");
    EXPECT_EQ(d.Names[1]->color, game::SocialPanelStyle::Gold);
    // A player the service names but who is no friend shows by id.
    EXPECT_EQ(d.Names[2]->GetText(), "3.  stranger");
    // Three entries were loaded, so the fourth row has to be blank.
    EXPECT_EQ(d.Names[3]->GetText(), "");
    // Listed already, so no line of its own below; the empty line stays empty.
    EXPECT_EQ(d.MineName->GetText(), "");
    EXPECT_EQ(d.Empty->GetText(), "");

    // A board whose load gave no entries says so, and still shows the player's own entry.
    const LeaderboardOverlay::Column& s = leaderboard->Score;
    // The top_score board was given a Local entry but no Scores, which is why the list is empty
    // while the player's line below it is filled. The score carries no unit, unlike the "900m" of
    // the distance.
    EXPECT_EQ(s.Empty->GetText(), "No scores yet");
    EXPECT_EQ(s.MineName->GetText(), "YOU");
    EXPECT_EQ(s.MineValue->GetText(), "4100");

    leaderboard->Hide();
    // Input is let through as soon as Hide is called, before any frame of the fade has run.
    EXPECT_FALSE(leaderboard->Group->BlocksRaycasts);
    for (int i = 0; i < 30; ++i) loop.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(leaderboard->Group->Alpha, 0.0f);
}

TEST_F(SocialScreensTest, TheAchievementsScreenFillsInWhenTheListArrives) {
    service.AchievementList = std::vector<engine::GamesAchievement>{
        {"a", "First glide", "Glide off a crest", true}, {"b", "Long haul", "Sail 1000 m", false}};
    SignIn();
    social->ShowAchievements();
    // Unlike the leaderboard, this screen opens before its data is in, so it shows the empty text
    // until the list is delivered.
    ASSERT_TRUE(achievements->IsShown());
    EXPECT_EQ(achievements->Empty->GetText(), "None yet");
    service.Settle();
    loop.RunFrame(kFrame);
    EXPECT_EQ(achievements->Empty->GetText(), "");
    const AchievementsOverlay::Row& first = achievements->Entries[0];
    const AchievementsOverlay::Row& second = achievements->Entries[1];
    EXPECT_EQ(first.Title->GetText(), "First glide");
    EXPECT_EQ(first.Description->GetText(), "Glide off a crest");
    // Each row switches between two images: the unlocked "a" shows Tick and hides Locked, the
    // locked "b" the reverse.
    EXPECT_TRUE(first.Tick->gameObject().ActiveSelf());
    EXPECT_FALSE(first.Locked->gameObject().ActiveSelf());
    EXPECT_FALSE(second.Tick->gameObject().ActiveSelf());
    EXPECT_TRUE(second.Locked->gameObject().ActiveSelf());
    EXPECT_EQ(achievements->Entries[2].Title->GetText(), "");
}

// The back key closes the screen on top, one press at a time, and nothing once all are closed.
TEST_F(SocialScreensTest, TheBackKeyClosesTheTopScreenFirst) {
    scene.CreateObject("Back").AddComponent<game::ScreenBackKey>();
    SignIn();
    social->ShowAchievements();
    // Asked for second, and it opens only when Settle delivers its boards, so it ends up above the
    // achievements screen that is already open.
    social->ShowLeaderboard();
    service.Settle();
    ASSERT_TRUE(leaderboard->IsShown() && achievements->IsShown());
    auto back = [] { game::EventManager::Global()->Fire(game::Events::Keys::Back); };
    back();
    EXPECT_FALSE(leaderboard->IsShown());
    EXPECT_TRUE(achievements->IsShown());
    back();
    EXPECT_FALSE(achievements->IsShown());
    // With both screens closed the call finds nothing to close and says so by returning false.
    EXPECT_FALSE(game::ScreenBackKey::CloseTopScreen());
}

}  // namespace
