/*
 * Exercises the social manager against a fake games service and a clock the tests move by hand.
 * Make builds the manager and runs the one frame that starts sign-in; Settle then delivers the
 * sign-in, the board loads and whatever they queue in turn. The stored bests in LocalDataHelper
 * and the service's boards are the two sides being compared, so tests fill them before the step
 * that reads them. Covered are score reports, the reload interval, a refused sign-in, the choice
 * of a ghost and completions that arrive too late.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/social/SocialManager.h"
#include "tests/game/GameContextFixture.h"
#include "tests/game/social/FakeGamesService.h"

namespace {

using game::GhostData;
using game::LocalDataHelper;
using game::SocialManager;
using game::testing::FakeGamesService;
using Clock = SocialManager::Clock;

constexpr const char* kDistance = "furthest_distance";
constexpr const char* kScore = "top_score";

// Counts Social.Authenticated on the global bus.
class AuthenticatedCounter : public game::BaseComponent {
public:
    static constexpr std::array<int, 1> EventTypes = {game::Events::Social::Authenticated};
    int Count = 0;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int eventName, const game::Payload&) override {
        if (eventName == game::Events::Social::Authenticated) ++Count;
    }
};

class SocialManagerTest : public game::testing::GameContextFixture {
protected:
    // The counter exists before any manager does, so it cannot miss the event of the first
    // sign-in.
    void SetUp() override {
        GameContextFixture::SetUp();
        texts.Me = "YOU";
        counter = &scene.CreateObject("Counter").AddComponent<AuthenticatedCounter>();
    }

    // The manager on the fake service (or none), with a window of 10 to 100 m and bots up to
    // 50 m ahead; its first frame signs in.
    SocialManager& Make(engine::GamesService* service) {
        social = &scene.CreateObject("SocialManager")
                      .AddComponentWith<SocialManager>([&](SocialManager& m) {
                          // A ghost must be 10 to 100 m ahead, a bot 10 to 50 m. At 720 m that
                          // means scores from 730 to 820, for bots from 730 to 770.
                          m.GhostMinScoreDelta = 10;
                          m.GhostMaxScoreDelta = 100;
                          m.GhostMaxBotScoreDelta = 50;
                          m.GhostData = {{"Bot A", 730, false}, {"Bot B", 760, false}};
                          m.DistanceLeaderboardId = kDistance;
                          m.ScoreLeaderboardId = kScore;
                          m.Service = service;
                          m.Texts = &texts;
                          // The manager asks this for the time, so a test crosses the reload
                          // interval by adding to now instead of waiting.
                          m.Now = [this] { return now; };
                      });
        // Starts the sign-in only. Its completion stays queued, which lets a test look at the
        // manager while it is still initializing.
        loop.RunFrame(0.02f);
        return *social;
    }

    int Reported(const std::string& board) const {
        int n = 0;
        for (const auto& r : service.Reports) n += r.first == board;
        return n;
    }

    FakeGamesService service;
    game::Localization texts;
    AuthenticatedCounter* counter = nullptr;
    SocialManager* social = nullptr;
    Clock::time_point now = Clock::time_point{} + std::chrono::hours(100);
};

TEST_F(SocialManagerTest,
       SignsInLoadsBothBoardsTakesABetterDistanceAndReportsOnlyWhatBeatsTheBoard) {
    // The two boards go opposite ways: the stored 800 is behind the board's 950 and gets raised to
    // it, while the stored 5000 is ahead of the board's 4000 and gets reported.
    LocalDataHelper::SetFurthestDistance(800);
    LocalDataHelper::SetTopScore(5000);
    service.Boards[kDistance].Local = engine::LeaderboardEntry{"me-1", 950};
    service.Boards[kScore].Local = engine::LeaderboardEntry{"me-1", 4000};
    SocialManager& m = Make(&service);
    EXPECT_EQ(service.Activations, 1);
    EXPECT_TRUE(m.initializing);
    service.Settle();

    EXPECT_TRUE(m.Authenticated());
    EXPECT_EQ(counter->Count, 1);
    EXPECT_EQ(service.ScoreLoads, 2);
    EXPECT_EQ(LocalDataHelper::FurthestDistance(), 950);
    // Both loads ran the scores-loaded step: the distance is level with the board and never
    // reported; the stored top score beats the board each time.
    EXPECT_EQ(Reported(kDistance), 0);
    EXPECT_EQ(Reported(kScore), 2);
    // Each of the two board loads runs the same follow-up step, so the friends are asked for
    // twice.
    EXPECT_EQ(service.FriendLoads, 2);
    EXPECT_FALSE(m.initializing);

    // A defeat stores a better top score and reports it; the distance still does not go.
    service.Reports.clear();
    LocalDataHelper::SetTopScore(6000);
    m.ReportScore();
    ASSERT_EQ(service.Reports.size(), 1u);
    // Only a value strictly above the board is sent: 6000 beats 4000, while the distance of 950
    // merely equals the board's 950.
    EXPECT_EQ(service.Reports[0], (std::pair<std::string, std::int64_t>{kScore, 6000}));
}

TEST_F(SocialManagerTest, ABoardWithoutTheLocalPlayerCountsAsBeatenAndHugeValuesStayInRange) {
    LocalDataHelper::SetFurthestDistance(300);
    LocalDataHelper::SetTopScore(700);
    Make(&service);
    service.Settle();
    // Neither board has a Local entry, so both stored values are sent after each of the two loads:
    // two reports per board, the distance first.
    EXPECT_EQ(Reported(kDistance), 2);
    EXPECT_EQ(Reported(kScore), 2);
    EXPECT_EQ(service.Reports[0].second, 300);

    // A board value past the stored range is held at its end rather than wrapping around.
    service.Boards[kDistance].Local = engine::LeaderboardEntry{"me-1", std::int64_t{1} << 40};
    // Lets the reload interval pass; otherwise InitSocial would keep the boards it has and never
    // see the new value.
    now += std::chrono::minutes(16);
    social->InitSocial();
    service.Settle();
    EXPECT_EQ(LocalDataHelper::FurthestDistance(), std::numeric_limits<int>::max());
}

TEST_F(SocialManagerTest, BoardsReloadOnlyOnceTheIntervalHasPassed) {
    Make(&service);
    service.Settle();
    ASSERT_EQ(service.ScoreLoads, 2);
    const int friends = service.FriendLoads;

    // Inside the interval a new sign-in goes straight on: the report and the friends, once.
    now += game::Constants::Social::LeaderboardReloadInterval - std::chrono::seconds(1);
    social->InitSocial();
    service.Settle();
    EXPECT_EQ(service.ScoreLoads, 2);
    EXPECT_EQ(service.FriendLoads, friends + 1);

    // Brings the time since the load to exactly the interval, which already counts as passed. Two
    // boards load again and each brings a friends request, hence 3 with the one from the sign-in
    // before.
    now += std::chrono::seconds(1);
    social->InitSocial();
    service.Settle();
    EXPECT_EQ(service.ScoreLoads, 4);
    EXPECT_EQ(service.FriendLoads, friends + 3);
}

TEST_F(SocialManagerTest, ACancelledSignInIsNotRetriedAndNothingIsReported) {
    service.SignInSucceeds = false;
    LocalDataHelper::SetFurthestDistance(800);
    SocialManager& m = Make(&service);
    service.Settle();
    EXPECT_TRUE(m.cancelledAuthentication);
    EXPECT_FALSE(m.initializing);
    EXPECT_EQ(counter->Count, 0);
    // The refusal is remembered, so this second start never reaches the service and SignIns stays
    // at 1.
    m.InitSocial();
    service.Settle();
    EXPECT_EQ(service.SignIns, 1);
    m.ReportScore();
    EXPECT_TRUE(service.Reports.empty());
    // Ghosts still come from the stored best.
    const GhostData* ghost = m.GetGhostData(750);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->IsMe);
}

// Each window's edges, the friends' walk from the last entry, names that do not resolve, and the
// fall-back to bots; the stored best is 800 m unless a row says otherwise.
TEST_F(SocialManagerTest, PicksTheGhostFromTheOwnBestThenFriendsThenBots) {
    service.Friends = std::vector<engine::GamesFriend>{{"f-1", "Ana"}, {"f-2", "Ben"}};
    // The walk begins at the last entry, whose huge score is out of reach from any position below.
    // The stranger follows; its id is not among the friends, so it is passed over even where its
    // 820 would fit.
    service.Boards[kDistance].Scores =
        std::vector<engine::LeaderboardEntry>{{"f-1", 880},
                                              {"f-2", 850},
                                              {"stranger", 820},
                                              {"f-1", std::numeric_limits<std::int64_t>::max()}};
    SocialManager& m = Make(&service);
    service.Settle();

    struct Case {
        const char* what;
        int best;
        std::int64_t at;
        const char* name;  // null: no ghost
        std::int64_t score;
        bool me;
    };
    // At 795 the own best is only 5 m ahead, so the friends are tried: 820 has no name, and Ben's
    // 850 is 55 m ahead. At 845 Ben is 5 m ahead and too close, which leaves Ana at 35 m. At 699
    // the own best is 101 m ahead and the named friends 151 m or more, but Bot A is 31 m ahead. At
    // 725 Bot A is 5 m ahead, so Bot B at 35 m is taken.
    const Case cases[] = {
        {"own best 50 m ahead", 800, 750, "YOU", 800, true},
        {"own best at the window's far edge", 800, 700, "YOU", 800, true},
        {"own best at the window's near edge", 800, 790, "YOU", 800, true},
        {"own best too close: a friend, the stranger skipped", 800, 795, "Ben", 850, false},
        {"own best behind: the nearest friend from the end", 800, 845, "Ana", 880, false},
        {"own best too far ahead: friends too far, a bot", 800, 699, "Bot A", 730, false},
        {"a bot at the bot window's far edge", 2000, 680, "Bot A", 730, false},
        {"the first bot too close: the next one", 2000, 725, "Bot B", 760, false},
        {"nothing within reach", 2000, 900, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same manager serves all rows, so the stored best is set anew each time, and
        // GetGhostData must read it on each call.
        LocalDataHelper::SetFurthestDistance(c.best);
        const GhostData* ghost = m.GetGhostData(c.at);
        if (!c.name) {
            EXPECT_EQ(ghost, nullptr);
            continue;
        }
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->PlayerName, c.name);
        EXPECT_EQ(ghost->Score, c.score);
        EXPECT_EQ(ghost->IsMe, c.me);
    }
}

TEST_F(SocialManagerTest, WithoutFriendsOrSignInTheBoardIsNotRacedAndOwnNameResolves) {
    service.Boards[kDistance].Scores = std::vector<engine::LeaderboardEntry>{{"f-1", 850}};
    LocalDataHelper::SetFurthestDistance(2000);
    SocialManager& m = Make(&service);
    service.Settle();
    // The service answered without a list: no friends, so the bots.
    ASSERT_FALSE(m.Friends.has_value());
    // The own best is 1280 m ahead and out of reach. Bot A's 730 is exactly 10 m ahead, which
    // still counts.
    const GhostData* ghost = m.GetGhostData(720);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->PlayerName, "Bot A");
    ASSERT_NE(m.GetPlayerName("me-1"), nullptr);
    // The player's own id gives the localized text for "me", not the name the service knows.
    EXPECT_EQ(*m.GetPlayerName("me-1"), "YOU");
    EXPECT_EQ(m.GetPlayerName("f-1"), nullptr);
}

TEST_F(SocialManagerTest, CompletionsArrivingAfterTheManagerHasGoneAreDropped) {
    Make(&service);
    service.Update();  // signed in; both loads are pending
    ASSERT_FALSE(service.Idle());
    // The two loads are delivered only after the manager's object is destroyed and a frame has
    // run. Had they still been handled, they would have sent reports and asked for friends, as
    // after any other load.
    scene.Destroy(social->gameObject());
    loop.RunFrame(0.02f);
    service.Settle();
    EXPECT_TRUE(service.Reports.empty());
    EXPECT_EQ(service.FriendLoads, 0);
}

TEST_F(SocialManagerTest, AchievementsLoadOnceAndOurScreensOpenOnlyWhenSignedIn) {
    service.AchievementList =
        std::vector<engine::GamesAchievement>{{"a", "First splash", "Sail 100 m", true}};
    SocialManager& m = Make(&service);
    int boards = 0, achievements = 0;
    m.OpenLeaderboard = [&] { ++boards; };
    m.OpenAchievements = [&] { ++achievements; };
    // Sign-in is still pending, so the request is ignored and not kept for later: boards ends at
    // 1, from the second call alone.
    m.ShowLeaderboard();
    EXPECT_EQ(boards, 0);
    service.Settle();
    m.ShowLeaderboard();
    m.ShowAchievements();
    service.Settle();
    // Opens the screen again but uses the list already loaded, so the service sees a single
    // request.
    m.ShowAchievements();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(achievements, 2);
    EXPECT_EQ(service.AchievementLoads, 1);
    ASSERT_EQ(m.Achievements.size(), 1u);
    EXPECT_EQ(m.Achievements[0].Title, "First splash");
}

}  // namespace
