/*
 * Checks that the ad gates run the action they are given exactly once and before the call returns,
 * whatever the ad network reports. Actions here start a new run in the world, and an observer on
 * the event manager counts the retry events this fires. The fixture builds the context, then the
 * world and the ad manager, and runs one frame before each test.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/framework/EventManager.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace Events = game::Events;
using game::AdManager;

constexpr float kFrame = 1.0f / 60.0f;

// Globals because the observer is a plain function with no access to the fixture; SetUp resets
// them so that counts don't carry over between tests.
int g_retries = 0;
const game::MilestoneAsset* g_retryMilestone = nullptr;

// The observer hears other events as well, so the name is checked before the payload is read as a
// milestone.
void CountRetries(const game::EventManager&, int eventName, const game::Payload& data) {
    if (eventName != Events::Game::Retry) return;
    ++g_retries;
    g_retryMilestone = data.Get<const game::MilestoneAsset*>();
}

class AdManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        g_retries = 0;
        g_retryMilestone = nullptr;
        game::EventManager::SetFireObserver(&CountRetries);
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        // Both mobile keys are filled in, so an empty AppKey() in a test comes from the platform
        // and not from missing settings.
        ads = &scene.CreateObject("Ads").AddComponentWith<AdManager>([](AdManager& a) {
            a.iOSAppKey = "5e1f0a3c";
            a.AndroidAppKey = "7b2d94e6";
        });
        loop.RunFrame(kFrame);
    }
    // The observer is shared by all event managers, so it is taken off again before other tests
    // run.
    void TearDown() override { game::EventManager::SetFireObserver(nullptr); }

    game::WorldManager* world = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, TheNetworkIsInitialisedWithAnInterstitialAskedForAndHearsOfPauses) {
    EXPECT_EQ(AdManager::Instance, ads);
    EXPECT_TRUE(ads->Network.Initialised());
    // A desktop build has no application key.
    EXPECT_EQ(ads->AppKey(), "");
    EXPECT_EQ(ads->Network.InterstitialRequests(), 1);
    scene.SendAppPause(true);
    EXPECT_TRUE(ads->Network.Paused());
    scene.SendAppPause(false);
    EXPECT_FALSE(ads->Network.Paused());
}

// Retry and Continue start the next run inside the press: the action has run once, and the
// next run is under way, before the frame is over.
TEST_F(AdManagerTest, EachGateRunsItsActionOnceInsideTheCall) {
    game::MilestoneAsset checkpoint;
    checkpoint.StartDistance = 90.0f;
    // Compared again after both gates, to prove that neither waited for a later frame.
    const auto frame = engine::Time::FrameCount();
    int interstitials = 0, rewarded = 0;
    ads->ShowInterstitial([&] {
        ++interstitials;
        world->StartNextRun(nullptr);
    });
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(g_retries, 1);
    // A null milestone is passed on as it is: the run starts without a checkpoint.
    EXPECT_EQ(g_retryMilestone, nullptr);
    EXPECT_EQ(world->GameState, game::Enums::GameState::Spawning);
    EXPECT_TRUE(ads->LastInterstitialReady());

    // The rewarded gate is called while the application is paused, and its action must still run
    // at once.
    scene.SendAppPause(true);
    ads->ShowRewarded([&] {
        ++rewarded;
        world->StartNextRun(&checkpoint);
    });
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(g_retries, 2);
    EXPECT_EQ(g_retryMilestone, &checkpoint);
    // The new run begins at the checkpoint's StartDistance, not at zero.
    EXPECT_FLOAT_EQ(world->Distance(), 90.0f);
    // The network's answer changes nothing.
    EXPECT_FALSE(ads->LastRewardedAvailable());
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    loop.RunFrame(kFrame);
    // A further frame must not repeat either action: 1 + 1 stays 2.
    EXPECT_EQ(interstitials + rewarded, 2);
}

TEST_F(AdManagerTest, ScreensReachTheGatesWithOrWithoutAManager) {
    int runs = 0;
    AdManager::ThroughInterstitial([&] { ++runs; });
    AdManager::ThroughRewarded([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    // Without a manager the static gates have no network to ask, yet must still run the action, or
    // a screen's button would do nothing. Two more calls bring the count from 2 to 4.
    AdManager::Instance = nullptr;
    AdManager::ThroughInterstitial([&] { ++runs; });
    AdManager::ThroughRewarded([&] { ++runs; });
    EXPECT_EQ(runs, 4);
}

}  // namespace
