/*
 * Checks how UpgradesManager turns collected birds and fish into two masteries, each with its own
 * threshold. Tests fire Collected events, then compare the manager's answers, the counts in
 * LocalDataHelper and the announcements counted by a listener. Being a master and being announced
 * as one are separate: the first compares the count with the threshold, the second happens only on
 * the collection that reaches it. Counts pass through a cache, so some tests also look at the
 * store before and after a flush.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/SettingsStore.h"
#include "game/creatures/Collectable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/StorageKeys.h"
#include "game/progression/UpgradesManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::CachedPrefs;
using game::Collectable;
using game::LocalDataHelper;
using game::UpgradesManager;
using game::Enums::CollectableType;
namespace Keys = game::Constants::StorageKeys;
namespace Events = game::Events;

// Counts the mastery announcements.
struct MasteryLog : game::BaseComponent {
    int glides = 0, dives = 0;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Character::MasterGlide, Events::Character::MasterDive};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    // Only two ids are subscribed, so whatever is not a glide is a dive. A third id would need its
    // own branch here.
    void OnEvent(int id, const game::Payload&) override {
        (id == Events::Character::MasterGlide ? glides : dives) += 1;
    }
};

class UpgradesManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        log = &scene.CreateObject("Log").AddComponent<MasteryLog>();
        bird = &scene.CreateObject("Bird").AddComponentWith<Collectable>(
            [](Collectable& c) { c.CollectableType = CollectableType::Bird; });
        fish = &scene.CreateObject("Fish").AddComponentWith<Collectable>(
            [](Collectable& c) { c.CollectableType = CollectableType::Fish; });
    }
    // Thresholds are set per test, so a test can place the crossing wherever it needs it.
    UpgradesManager& MakeManager(int birds, int fish) {
        return scene.CreateObject("Upgrades")
            .AddComponentWith<UpgradesManager>([&](UpgradesManager& u) {
                u.MasterGliderBirdsCollected = birds;
                u.MasterDiverFishCollected = fish;
            });
    }
    // The same object is fired again and again, and each event counts as one pickup; the manager
    // does not look for repeats.
    void Collect(Collectable* c, int times = 1) {
        for (int i = 0; i < times; ++i)
            game::EventManager::Global()->Fire(Events::Collidable::Collected, game::Payload(c));
    }
    // As an earlier launch left it in the store.
    static void Stored(const char* key, int value) {
        // The value is flushed to the store and the caches are then cleared, so the next read has
        // to come from the store. Tests call this before they make the manager.
        CachedPrefs::Store().SetInt(key, value);
        ASSERT_TRUE(CachedPrefs::Store().Flush());
        CachedPrefs::ClearCaches();
    }

    MasteryLog* log = nullptr;
    Collectable* bird = nullptr;
    Collectable* fish = nullptr;
};

TEST_F(UpgradesManagerTest, TheCollectionThatReachesAThresholdAnnouncesItsMasteryOnce) {
    UpgradesManager& u = MakeManager(30, 5);
    EXPECT_EQ(UpgradesManager::Instance, &u);
    // Both counts stop one short of their thresholds of 30 and 5, so the next bird and the next
    // fish are the ones that cross.
    Collect(bird, 29);
    Collect(fish, 4);
    EXPECT_FALSE(u.IsMasterGlider());
    EXPECT_FALSE(u.IsMasterDiver());
    EXPECT_EQ(log->glides + log->dives, 0);

    Collect(bird);
    EXPECT_EQ(log->glides, 1);
    EXPECT_EQ(log->dives, 0);
    EXPECT_TRUE(u.IsMasterGlider());
    EXPECT_FALSE(u.IsMasterDiver());
    Collect(fish);
    EXPECT_EQ(log->dives, 1);
    EXPECT_TRUE(u.IsMasterDiver());

    // Counting goes on past the threshold, to 30 + 1 = 31 birds and 5 + 3 = 8 fish, while each
    // announcement stays at one.
    Collect(bird);
    Collect(fish, 3);
    EXPECT_EQ(log->glides, 1);
    EXPECT_EQ(log->dives, 1);
    EXPECT_TRUE(u.IsMasterGlider());
    EXPECT_EQ(LocalDataHelper::BirdsCollected(), 31);
    EXPECT_EQ(LocalDataHelper::FishCollected(), 8);
}

TEST_F(UpgradesManagerTest, CountsGoOnFromTheStoreAndReachItAtTheNextFlush) {
    Stored(Keys::BirdsCollected, 29);
    UpgradesManager& u = MakeManager(30, 30);
    Collect(bird);
    Collect(fish);
    EXPECT_EQ(log->glides, 1) << "the 30th bird over all launches";
    EXPECT_TRUE(u.IsMasterGlider());
    // The cached count is already 30, but the store keeps 29 and has no fish key at all until
    // Flush writes both.
    EXPECT_EQ(CachedPrefs::Store().GetInt(Keys::BirdsCollected, 0), 29) << "cached until flushed";
    EXPECT_FALSE(CachedPrefs::Store().HasKey(Keys::FishCollected));
    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_EQ(CachedPrefs::Store().GetInt(Keys::BirdsCollected, 0), 30);
    EXPECT_EQ(CachedPrefs::Store().GetInt(Keys::FishCollected, 0), 1);
}

TEST_F(UpgradesManagerTest, ALoweredThresholdHoldsTheMasteryWithoutAnnouncingIt) {
    Stored(Keys::BirdsCollected, 40);
    Stored(Keys::FishCollected, 12);
    UpgradesManager& u = MakeManager(50, 20);
    EXPECT_FALSE(u.IsMasterGlider());
    EXPECT_FALSE(u.IsMasterDiver());
    // Mastery is worked out when asked for: 40 birds fail a threshold of 50 and pass one of 30
    // with no new pickup.
    u.MasterGliderBirdsCollected = 30;
    u.MasterDiverFishCollected = 10;
    EXPECT_TRUE(u.IsMasterGlider());
    EXPECT_TRUE(u.IsMasterDiver());
    // The 41st bird and 13th fish start from counts already past 30 and 10, so neither crosses a
    // threshold and nothing is announced.
    Collect(bird);
    Collect(fish);
    EXPECT_EQ(log->glides + log->dives, 0);
}

TEST_F(UpgradesManagerTest, APayloadWithoutACollectableCountsNothing) {
    // With thresholds of 1, a single payload counted by mistake would show at once as a mastery.
    // The three events carry no data, a float, and a null collectable pointer.
    UpgradesManager& u = MakeManager(1, 1);
    game::EventManager::Global()->Fire(Events::Collidable::Collected);
    game::EventManager::Global()->Fire(Events::Collidable::Collected, game::Payload(1.0f));
    game::EventManager::Global()->Fire(Events::Collidable::Collected,
                                       game::Payload(static_cast<Collectable*>(nullptr)));
    EXPECT_EQ(LocalDataHelper::BirdsCollected() + LocalDataHelper::FishCollected(), 0);
    EXPECT_FALSE(u.IsMasterGlider());
    EXPECT_EQ(log->glides + log->dives, 0);
}

}  // namespace
