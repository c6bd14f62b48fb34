/*
 * Checks the world controller's arithmetic and its list of tracked objects: velocity limits,
 * difficulty, distance, recycling, lookups by pool key and spawn timers, together with the objects
 * that scroll along with it. The fixture builds one world per test from small round numbers, so
 * that expected values can be worked out by hand. Several tests only set a value, call one method
 * and read the result, without running a frame. Where frames matter, the first one brings its own
 * initial velocity, so the tests of distance and scrolling set theirs after it.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/player/Moveable.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::WorldManager;

class WorldManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        bus = context->Bus();
        world = &scene.CreateObject("World").AddComponentWith<WorldManager>([](WorldManager& w) {
            // The 20 and the 5 are the upper and lower limits that ModifyVelocity keeps to.
            w.Config = {2.0f, 20.0f, 5.0f};
            w.LevelConfig.MaxDifficultyDistance = 1000.0f;
            // Tracked objects further left than this are the ones recycling removes.
            w.MinTrackRange = -40.0f;
        });
    }
    game::EventManager* bus = nullptr;
    WorldManager* world = nullptr;
};

// An override of 0.05 is small enough to count as none, so 10 + 1 gives 11. At 0.2 in either
// direction the override holds and the change is ignored. With no override, changes of 100 and
// -100 stop at the limits 20 and 5.
TEST_F(WorldManagerTest, ModifyVelocityRespectsOverrideAndLimits) {
    world->SetVelocity(10.0f);
    struct Case {
        float override_;
        float change;
        float expected;
    };
    for (Case c : {Case{0.05f, 1.0f, 11.0f}, Case{0.2f, 1.0f, 10.0f}, Case{-0.2f, 1.0f, 10.0f},
                   Case{0.0f, 100.0f, 20.0f}, Case{0.0f, -100.0f, 5.0f}}) {
        // The velocity carries over from the case before, so it is put back to 10 each time.
        world->SetVelocity(10.0f);
        world->OverrideVelocity = c.override_;
        world->ModifyVelocity(c.change);
        EXPECT_FLOAT_EQ(world->CharacterVelocity(), c.expected) << "override " << c.override_;
    }
    world->SetVelocity(50.0f);  // SetVelocity does not clamp
    // The world scrolls against the character's motion, hence the opposite sign.
    EXPECT_FLOAT_EQ(world->WorldVelocity(), -50.0f);
}

// Between the two distances the factor grows in a straight line. With a minimum of 100 and a
// maximum of 1000, 550 is halfway, so a top factor of 3 gives 1 + 0.5 * (3 - 1) = 2. Outside that
// stretch it stays at 1 or at the top factor.
TEST_F(WorldManagerTest, DifficultyFactorIsOneBeforeMinAndMaxAfterMaxDistance) {
    struct Case {
        float distance;
        float expected;
    };
    for (Case c : {Case{0, 1}, Case{100, 1}, Case{550, 2}, Case{1000, 3}, Case{5000, 3}}) {
        world->SetDistance(c.distance);
        EXPECT_FLOAT_EQ(world->GetDifficultyFactor(3.0f, 100.0f), c.expected) << c.distance;
    }
    // The ends are exact for every maximum, small interval factors included.
    for (float maxFactor : {0.05f, 0.07f, 0.3f, 0.6f, 1.35f, 3.3f, 40.0f}) {
        world->SetDistance(1000.0f);
        // Compared exactly, since a formula such as 1 + (max - 1) * t can lose the last bits of a
        // small factor like 0.05 even at t = 1.
        EXPECT_EQ(world->GetDifficultyFactor(maxFactor, 0.0f), maxFactor) << maxFactor;
        world->SetDistance(250.0f);
        EXPECT_EQ(world->GetDifficultyFactor(maxFactor, 250.0f), 1.0f) << maxFactor;
    }
}

TEST_F(WorldManagerTest, DistanceGrowsInEveryStateAndMetersTruncate) {
    world->MetersPerPoint = 0.5f;
    loop.RunFrame(0.0f);  // the first frame sets the initial velocity
    world->SetVelocity(10.0f);
    loop.RunFor(1.0f, 50);
    EXPECT_EQ(world->GameState, game::Enums::GameState::Loading);
    EXPECT_NEAR(world->Distance(), 10.0f, 0.21f);
    world->SetDistance(9.99f);
    // 9.99 * 0.5 is 4.995, which rounding would turn into 5.
    EXPECT_EQ(world->DistanceInMeters(), 4);
    bus->Fire(game::Events::Game::GameOver, game::Enums::DefeatReason::Drown);
    EXPECT_EQ(world->GameState, game::Enums::GameState::GameOver);
}

TEST_F(WorldManagerTest, SlowToMinClearsOverrideFirst) {
    world->SetVelocity(15.0f);
    // The last argument leaves the override in place once 12 is reached, which gives the next
    // routine something to clear.
    world->StartRoutine(world->ToOverrideVelocity(12.0f, 0.5f, false));
    loop.RunFor(1.0f);
    EXPECT_NEAR(world->CharacterVelocity(), 12.0f, 1e-3);
    EXPECT_FLOAT_EQ(world->OverrideVelocity, 12.0f);  // held without reset
    world->StartRoutine(world->DoSlowToMinVelocity(1.5f));
    // No frame has run since the routine was started, so the override must be cleared by the start
    // itself and not by a later step.
    EXPECT_FLOAT_EQ(world->OverrideVelocity, 0.0f);
    // Longer than the 1.5 seconds asked for, so the slowdown has ended at the lower limit of 5.
    loop.RunFor(2.0f);
    EXPECT_FLOAT_EQ(world->CharacterVelocity(), 5.0f);
}

TEST_F(WorldManagerTest, RecyclingRemovesAdjacentObjectsWithoutSkipping) {
    engine::Templates::Register("Test", "Drifter", [](engine::GameObject& go) {
        go.AddComponentWith<game::KeyedPoolable>([](auto& p) { p.SetUniqueKey("Drifter"); });
    });
    // With the limit at -40, the first two and the neighbours -45 and -41 have to go. A loop that
    // erased an entry and still moved on would miss the second of such a pair. What remains is 0
    // and 10, in that order.
    float xs[] = {-50, -60, 0, -45, -41, 10};
    for (float x : xs) {
        auto& go = scene.Instantiate("Drifter");
        auto* p = go.GetComponent<game::KeyedPoolable>();
        p->Activate();
        go.transform().SetPosition({x, 0, 0});
        world->TrackObject(p);
    }
    world->RecycleTrackedObjects();
    // Stops the test on a wrong size, because the lines below index into the vector.
    ASSERT_EQ(world->TrackedObjects.size(), 2u);
    EXPECT_FLOAT_EQ(world->TrackedObjects[0]->transform().Position().x, 0);
    EXPECT_FLOAT_EQ(world->TrackedObjects[1]->transform().Position().x, 10);
}

// The speed of an object is its factor times the world velocity plus its own velocity. At a world
// velocity of -10 the factors 1 and 0.5 give -10 and -5, and the object with factor 0 moves by its
// own 3 alone, in the positive default direction.
TEST_F(WorldManagerTest, MoveableFollowsTheScrollSpeed) {
    auto make = [&](float factor, float velocity) -> engine::GameObject& {
        auto& go = scene.CreateObject("m");
        go.AddComponentWith<game::Moveable>([&](game::Moveable& m) {
            m.WorldVelocityFactor = factor;
            m.Velocity = velocity;
            m.Direction = {0, 0, 0};  // falls back to the default direction
        });
        return go;
    };
    auto& full = make(1.0f, 0.0f);
    auto& half = make(0.5f, 0.0f);
    auto& own = make(0.0f, 3.0f);
    auto& off = make(1.0f, 0.0f);
    // Movement can be stopped in two ways, by disabling the component or by deactivating the whole
    // object, and neither may drift from 0.
    off.GetComponent<game::Moveable>()->SetEnabled(false);
    auto& parked = make(1.0f, 0.0f);
    parked.SetActive(false);
    loop.RunFrame(0.02f);  // first frame: hooks start
    world->SetVelocity(10.0f);
    // Taken after the first frame, so that what happens during start-up is left out of the
    // measured second.
    float x0 = full.transform().Position().x;
    loop.RunFor(1.0f, 50);
    EXPECT_NEAR(full.transform().Position().x - x0, -10.0f, 0.25f);
    EXPECT_NEAR(half.transform().Position().x - x0, -5.0f, 0.15f);
    EXPECT_NEAR(own.transform().Position().x - x0, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(off.transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(parked.transform().Position().x, 0.0f);
}

}  // namespace

namespace {

TEST_F(WorldManagerTest, TrackedObjectsAreFoundByTheirPoolKeys) {
    // The outer lambda copies the key because it is kept and runs later, when an object is
    // instantiated and the loop variable is gone.
    for (const char* key : {"Query.Bomb", "Query.Iceberg", "Query.Fish", "Query.Rock"})
        engine::Templates::Register("Test", key, [key](engine::GameObject& go) {
            go.AddComponentWith<game::KeyedPoolable>([&](auto& p) { p.SetUniqueKey(key); });
        });
    world->BombKey = "Query.Bomb";
    world->IcebergKey = "Query.Iceberg";
    world->FishKey = "Query.Fish";
    world->IcebergMinX = -10.0f;
    world->IcebergMaxX = 50.0f;
    // With nothing tracked yet, the lookups must answer null and false.
    EXPECT_EQ(world->GetBomb(), nullptr);
    EXPECT_FALSE(world->IcebergOnScreen());
    auto track = [&](const char* key, float x) {
        auto* p = scene.Instantiate(key).GetComponent<game::KeyedPoolable>();
        p->Activate();
        p->transform().SetPosition({x, 0, 0});
        world->TrackObject(p);
        return p;
    };
    track("Query.Rock", 0.0f);
    game::Poolable* bomb = track("Query.Bomb", 5.0f);
    // A second bomb shows that GetBomb returns the one tracked first.
    track("Query.Bomb", 6.0f);
    game::Poolable* iceberg = track("Query.Iceberg", 50.0f);
    track("Query.Fish", 20.0f);
    EXPECT_EQ(world->GetBomb(), bomb);
    EXPECT_EQ(world->GetIceberg(), iceberg);
    // Both bounds are open.
    EXPECT_FALSE(world->IcebergOnScreen());
    // Moving the object is enough; it is not tracked again, so the query has to read the current
    // position. Just 0.1 inside the bound of 50 changes the answer.
    iceberg->transform().SetPosition({49.9f, 0, 0});
    EXPECT_TRUE(world->IcebergOnScreen());
    EXPECT_TRUE(world->FishOnScreen(19.0f, 21.0f));
    // The fish sits at exactly 20, on the lower bound, and so does not count.
    EXPECT_FALSE(world->FishOnScreen(20.0f, 30.0f));
    EXPECT_FALSE(world->FishOnScreen(-5.0f, 10.0f));  // the bombs there are no fish
}

TEST_F(WorldManagerTest, EachTimerIsSetFromNowByItsOwnInterval) {
    world->LevelConfig.Fish = {1.0f, 2.0f, 1.0f, 0.0f, 0.0f};
    // The factor of 0.5 takes full effect at the maximum distance of 1000, which turns the range
    // of 3 to 4 seconds into 1.5 to 2.
    world->LevelConfig.Mantaray = {3.0f, 4.0f, 0.5f, 0.0f, 100.0f};
    world->SetDistance(1000.0f);  // the stingray's interval is halved there
    const float now = static_cast<float>(engine::Time::GameTime());
    world->SetNextFish();
    world->SetNextMantaray();
    EXPECT_GE(world->NextFish, now + 1.0f);
    EXPECT_LE(world->NextFish, now + 2.0f);
    EXPECT_GE(world->NextMantaray, now + 1.5f);
    EXPECT_LE(world->NextMantaray, now + 2.0f);
    // A delay passed in replaces the random interval, so the result can be checked as one exact
    // value.
    world->SetNextBomb(7.0f);
    EXPECT_FLOAT_EQ(world->NextBomb, now + 7.0f);
}

}  // namespace
