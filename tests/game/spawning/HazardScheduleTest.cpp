/*
 * Tests when hazards and attackers enter the run and where they are put. The fixture lays out
 * three waves and opens every gate; a test then closes a gate or changes a wave, calls a spawner
 * pass directly and looks at the tracked objects or at the counters of the shark and eagle
 * doubles. Passes depend on shared state: the world's timers, its distance and game state, the
 * milestone, and the stored tutorial and warning values. Since a pass leaves objects and a
 * restarted timer behind, Open has to run again before the next independent case, and changes to
 * the state it resets must come after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/LocalDataHelper.h"
#include "tests/game/spawning/SpawnerFixture.h"

namespace {

using namespace spawntest;
using game::LocalDataHelper;

class HazardScheduleTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        // A fixed seed makes the random draws for positions and timers repeat from run to run.
        engine::Random::Seed(11);
        spawner->Shark = &shark;
        spawner->Eagle = &eagle;
        // First at 0.4 of the sea: a bomb's wave; first at the middle: an iceberg's; first at the
        // far end (and the last): a pentapus's.
        bombWave = AddWave(40.0f, 18.0f, 2.0f);
        icebergWave = AddWave(58.0f, 20.0f, 2.0f);
        pentapusWave = AddWave(95.0f, 20.0f, 2.5f);
        Open();
    }

    // Everything allows every kind: playing far out, no milestone, every timer run out.
    void Open() {
        // Objects are parked before the list is emptied, since afterwards nothing here could reach
        // them. Waves, the world's velocity and the warning caps are not restored, so a test that
        // changes them carries the change past this call.
        for (game::Poolable* p : world->TrackedObjects) p->Deactivate();
        world->TrackedObjects.clear();
        world->GameState = GameState::Playing;
        world->SetDistance(1000.0f);
        milestones.current = nullptr;
        raft.state = CharacterState::Alive;
        LocalDataHelper::SetWaveTutorialComplete(true);
        // One second in the past, so each timer has already run out whatever the current time is.
        const float past = Now() - 1.0f;
        world->NextBomb = world->NextShark = world->NextEagle = world->NextPentapus = past;
        world->NextMantaray = world->NextIceberg = past;
        // Assigned in place, as the spawner keeps pointers to these two objects. Any state or
        // estimate a test wants must therefore be set after Open.
        shark = SharkDouble{};
        eagle = EagleDouble{};
    }

    SharkDouble shark;
    EagleDouble eagle;
    game::WaveData* bombWave = nullptr;
    game::WaveData* icebergWave = nullptr;
    game::WaveData* pentapusWave = nullptr;
    game::MilestoneAsset milestone;
};

TEST_F(HazardScheduleTest, EachKindComesOnlyWhenTheRunAllowsIt) {
    // How many of the kind one pass brings.
    struct Kind {
        const char* name;
        // Runs one pass and returns the total afterwards, not the increase; the loop below
        // subtracts what was there before.
        std::function<int()> pass;
    };
    const Kind kinds[] = {
        {"bomb",
         [&] {
             spawner->BombPass();
             return Tracked(kBomb);
         }},
        {"iceberg",
         [&] {
             spawner->IcebergPass();
             return Tracked(kIceberg);
         }},
        {"pentapus",
         [&] {
             spawner->PentapusPass();
             return Tracked(kPentapus);
         }},
        {"stingray",
         [&] {
             spawner->MantarayPass();
             return Tracked(kMantaray);
         }},
        {"shark",
         [&] {
             spawner->SharkPass();
             // The shark is a single object the spawner holds, not a tracked one, so its spawn
             // calls are counted instead. The eagle is treated likewise.
             return shark.spawns;
         }},
        {"eagle",
         [&] {
             spawner->EaglePass();
             return eagle.spawns;
         }},
    };
    struct Condition {
        const char* name;
        std::function<void()> apply;
        // Expected count per kind, in the order above.
        int expected[6];
    };
    // Each row closes one gate and leaves the others open, so a wrong count points at that gate.
    // The tutorial row shows that pentapuses and stingrays do not wait for the wave tutorial,
    // while the other four do.
    const Condition conditions[] = {
        {"open", [] {}, {1, 1, 1, 1, 1, 1}},
        // The shark schedule does not look at milestones: a shark may still come in.
        {"milestone", [&] { milestones.current = &milestone; }, {0, 0, 0, 0, 1, 0}},
        {"game over", [&] { world->GameState = GameState::GameOver; }, {0, 0, 0, 0, 0, 0}},
        {"spawning", [&] { world->GameState = GameState::Spawning; }, {0, 0, 0, 0, 0, 0}},
        {"near the start", [&] { world->SetDistance(50.0f); }, {0, 0, 0, 0, 0, 0}},
        {"wave tutorial ahead",
         [&] { LocalDataHelper::SetWaveTutorialComplete(false); },
         {0, 0, 1, 1, 0, 0}},
        {"timers running",
         [&] {
             const float later = Now() + 5.0f;
             world->NextBomb = world->NextShark = world->NextEagle = later;
             world->NextPentapus = world->NextMantaray = world->NextIceberg = later;
         },
         {0, 0, 0, 0, 0, 0}},
        {"iceberg on screen",
         [&] {
             // Put into the tracked list as a spawned one would be, which makes the iceberg pass
             // see one on screen. The other kinds are not held back by it.
             game::KeyedPoolable* iceberg = world->TakePooled(kIceberg);
             iceberg->transform().SetPosition({10.0f, 0.0f, 0.0f});
             world->TrackObject(iceberg);
         },
         {1, 1, 0, 1, 1, 1}},
    };
    for (const Condition& c : conditions) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            // Repeated for each pair of condition and kind, because the previous pass may have
            // spawned something and restarted its timer. The condition is applied afterwards, or
            // Open would undo it.
            Open();
            c.apply();
            // The last condition tracks an iceberg of its own, so the total of 1 after the pass
            // less the 1 before gives the expected 0. For the other kinds the list starts out
            // empty.
            const int before = kinds[k].name == std::string("iceberg") ? Tracked(kIceberg) : 0;
            EXPECT_EQ(kinds[k].pass() - before, c.expected[k]) << kinds[k].name << ", " << c.name;
        }
    }
}

TEST_F(HazardScheduleTest, EachKindStartsItsTimerAgainWhenItComes) {
    const float now = Now();
    spawner->BombPass();
    // The next bomb is drawn between 3 and 4 s ahead, so the second pass below, at the same
    // moment, finds the timer still running.
    EXPECT_GE(world->NextBomb, now + 3.0f);
    EXPECT_LE(world->NextBomb, now + 4.0f);
    spawner->IcebergPass();
    EXPECT_GE(world->NextIceberg, now + 10.0f);
    spawner->MantarayPass();
    EXPECT_GE(world->NextMantaray, now + 10.0f);
    // A second pass right away brings nothing more.
    spawner->BombPass();
    spawner->MantarayPass();
    EXPECT_EQ(Tracked(kBomb), 1);
    EXPECT_EQ(Tracked(kMantaray), 1);
}

TEST_F(HazardScheduleTest, BombsComeOnlyWhileTheSharkIsAwayOrLeaving) {
    struct Case {
        AttackState shark;
        int bombs;
    };
    for (Case c : {Case{AttackState::Exited, 1}, Case{AttackState::Exiting, 1},
                   Case{AttackState::Entering, 0}, Case{AttackState::Entered, 0},
                   Case{AttackState::Attacking, 0}}) {
        // Resets the shark double, so the state has to be set after it.
        Open();
        shark.state = c.shark;
        spawner->BombPass();
        EXPECT_EQ(Tracked(kBomb), c.bombs) << game::Enums::Name(c.shark);
    }
}

TEST_F(HazardScheduleTest, BombRidesItsWaveToMeetTheRaftWithIt) {
    spawner->BombPass();
    ASSERT_EQ(Tracked(kBomb), 1);
    const engine::Vector3 p = world->TrackedObjects[0]->transform().LocalPosition();
    // The point a quarter to a half of the width past the crest, carried at the world velocity.
    EXPECT_GE(p.x, spawner->SpawnX(*bombWave, 40.0f + 18.0f / 4.0f) - 1e-4f);
    EXPECT_LE(p.x, spawner->SpawnX(*bombWave, 40.0f + 18.0f / 2.0f) + 1e-4f);
    EXPECT_FLOAT_EQ(p.z, world->BombLaneZ);
    EXPECT_FLOAT_EQ(p.y, waves->GetWaveOffsetAtAbsolutePosition({p.x, 0, p.z}, bombWave).y);

    // A wave that keeps pace with the raft never brings it anything.
    Open();
    // The time to meet divides by the difference of the two speeds, which is zero here, so the
    // passes have to turn such a wave down.
    bombWave->WaveVelocity = icebergWave->WaveVelocity = world->CharacterVelocity();
    spawner->BombPass();
    spawner->IcebergPass();
    EXPECT_TRUE(world->TrackedObjects.empty());
}

TEST_F(HazardScheduleTest, SpawnXMeetsTheWavePointAtTheRaft) {
    struct Case {
        float raft, wave, x;
    };
    // For the first row the speeds differ by 12, so the point at 60 arrives after 5 s, and at a
    // world velocity of 10 the object must start at 50. The third row has a wave moving the same
    // way as the raft: 30 / 10 gives 3 s and a start at 45.
    for (Case c :
         {Case{10.0f, -2.0f, 60.0f}, Case{8.0f, -20.0f, 45.0f}, Case{15.0f, 5.0f, 30.0f}}) {
        world->SetVelocity(c.raft);
        game::WaveData w;
        w.WaveVelocity = c.wave;
        const float spawnX = spawner->SpawnX(w, c.x);
        // Carried at the world velocity it reaches 0 when the wave point does.
        EXPECT_NEAR(spawnX / c.raft, spawner->TimeToMeet(w, c.x), 1e-5f) << c.raft << " " << c.wave;
        EXPECT_NEAR(spawner->TimeToMeet(w, c.x), c.x / std::fabs(c.wave - c.raft), 1e-6f);
    }
    world->SetVelocity(10.0f);
    game::WaveData w;
    w.WaveVelocity = -2.0f;
    EXPECT_FLOAT_EQ(spawner->SpawnX(w, 60.0f), 50.0f);
}

TEST_F(HazardScheduleTest, WarningsAreCountedAndCappedPerKindOverAllRuns) {
    world->BombWarnings = 2;
    world->IcebergWarnings = 1;
    for (int i = 0; i < 3; ++i) {
        // Each pass sets the timer ahead, so it is wound back to let three bombs come at the same
        // moment.
        world->NextBomb = Now() - 1.0f;
        spawner->BombPass();
    }
    ASSERT_EQ(Tracked(kBomb), 3);
    const std::vector<const engine::Transform*> marked = WarnedObjects();
    // Three bombs against a cap of 2: the first two are marked and the third comes without a
    // warning.
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0], &world->TrackedObjects[0]->transform());
    EXPECT_EQ(marked[1], &world->TrackedObjects[1]->transform());
    EXPECT_EQ(LocalDataHelper::BombWarnings(), 2);

    // A later launch reads the count back from the store: no more bomb warnings, while icebergs
    // still have their own.
    game::CachedPrefs::ClearCaches();
    EXPECT_EQ(LocalDataHelper::BombWarnings(), 2);
    // Clears the sea but leaves the caps alone, so bombs still have 2 and icebergs 1.
    Open();
    spawner->BombPass();
    spawner->IcebergPass();
    ASSERT_EQ(Tracked(kBomb), 1);
    ASSERT_EQ(WarnedObjects().size(), 1u);
    EXPECT_EQ(WarnedObjects()[0], &world->GetIceberg()->transform());
    EXPECT_EQ(LocalDataHelper::BombWarnings(), 2);
    EXPECT_EQ(LocalDataHelper::IcebergWarnings(), 1);
}

TEST_F(HazardScheduleTest, WarningFloatsAboveItsHazardAndTravelsWithIt) {
    // Allows a warning at all; the bomb's would otherwise depend on the cap the fixture leaves.
    world->BombWarnings = 5;
    spawner->BombPass();
    engine::Transform& bomb = world->TrackedObjects[0]->transform();
    const auto* pool =
        game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(kWarning));
    ASSERT_NE(pool, nullptr);
    const engine::Transform& warning = (*pool)[0]->transform();
    // The warning is a child of the bomb's transform, which is why moving the bomb by -7 below
    // carries it along without another pass.
    EXPECT_EQ(warning.Parent(), &bomb);
    EXPECT_NEAR(warning.Position().y, bomb.Position().y + game::WorldSpawner::WarningOffset, 1e-4f);
    bomb.SetPosition(bomb.Position() + engine::Vector3{-7.0f, 0.0f, 0.0f});
    EXPECT_NEAR(warning.Position().x, bomb.Position().x, 1e-4f);
    // Parking the bomb parks its warning too.
    world->TrackedObjects[0]->Deactivate();
    EXPECT_TRUE((*pool)[0]->Pooled());
}

TEST_F(HazardScheduleTest, PracticeBombsComeAtTheTutorialsPaceEachWarned) {
    TutorialDouble tutorial;
    tutorial.bombInterval = 2.5f;
    world->BombWarnings = 1;
    // The count equals the cap of 1, so an ordinary bomb would get no warning now. Practice bombs
    // are warned all the same.
    LocalDataHelper::SetBombWarnings(1);  // the lifetime warnings are used up
    LocalDataHelper::SetWaveTutorialComplete(false);
    world->SetDistance(0.0f);  // practice bombs do not wait for the bombs' distance

    // Two gates are opened in turn: a tutorial has to exist, and its tap-a-wave step has to be
    // done. The bomb timer has run out from the start, so it cannot be what stops the first two
    // passes.
    spawner->BombPass();
    EXPECT_EQ(Tracked(kBomb), 0) << "no tutorial: no practice bombs";
    spawner->Tutorial = &tutorial;
    spawner->BombPass();
    EXPECT_EQ(Tracked(kBomb), 0) << "tap-a-wave step not done";
    tutorial.tapWaveDone = true;
    const float now = Now();
    spawner->BombPass();
    ASSERT_EQ(Tracked(kBomb), 1);
    // The pace is the tutorial's exact interval, not the 3 to 4 s drawn for ordinary bombs.
    EXPECT_FLOAT_EQ(world->NextBomb, now + 2.5f);
    EXPECT_EQ(WarnedObjects().size(), 1u);
    // The practice warning is counted too, which takes the stored number past the cap.
    EXPECT_EQ(LocalDataHelper::BombWarnings(), 2);
}

TEST_F(HazardScheduleTest, WaitingSharkAndEagleAreSentAwayWhenTheRaftDiesOrAMilestoneBegins) {
    struct Case {
        const char* name;
        AttackState state;
        bool dead, milestone;
        int sentAway;
    };
    // Only an attacker that has finished coming in and is waiting can be sent away, and either
    // reason is enough. One still entering stays even with both reasons present, and one already
    // leaping is left to finish.
    for (Case c : {Case{"dead", AttackState::Entered, true, false, 1},
                   Case{"milestone", AttackState::Entered, false, true, 1},
                   Case{"alive, no milestone", AttackState::Entered, false, false, 0},
                   Case{"still coming in", AttackState::Entering, true, true, 0},
                   Case{"already leaping", AttackState::Attacking, true, false, 0}}) {
        Open();
        shark.state = eagle.state = c.state;
        raft.state = c.dead ? CharacterState::Dead : CharacterState::Alive;
        if (c.milestone) milestones.current = &milestone;
        // Even before the run's own gate: far too early in the run.
        world->SetDistance(0.0f);
        spawner->SharkPass();
        spawner->EaglePass();
        // The two leave by different calls: the shark submerges and the eagle exits.
        EXPECT_EQ(shark.submerges, c.sentAway) << c.name;
        EXPECT_EQ(eagle.exits, c.sentAway) << c.name;
        EXPECT_EQ(shark.attacks + eagle.attacks, 0) << c.name;
    }
}

TEST_F(HazardScheduleTest, SharkComesInOnlyBehindARollingOrMegaWave) {
    struct Case {
        WaveType last;
        int spawns;
    };
    for (Case c : {Case{WaveType::Rolling, 1}, Case{WaveType::Mega, 1}, Case{WaveType::Launcher, 0},
                   Case{WaveType::Swell, 0}}) {
        Open();
        // This is the farthest wave, and its type decides whether an attacker may come in behind
        // it. Open does not restore the type, so each row sets its own.
        pentapusWave->WaveType = c.last;
        spawner->SharkPass();
        spawner->EaglePass();
        EXPECT_EQ(shark.spawns, c.spawns) << game::Enums::Name(c.last);
        EXPECT_EQ(eagle.spawns, c.spawns) << game::Enums::Name(c.last);
    }
}

TEST_F(HazardScheduleTest, SharkLeapsWhenAWaveWillCarryTheRaftIntoItsPath) {
    engine::GameObject& raftObject = scene.CreateObject("Raft");
    // Gives the raft a lane of its own, z = 3, so that the lane the shark is asked about can be
    // told from a default.
    raftObject.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    spawner->CharacterTransform = &raftObject.transform();
    // The bomb wave's point at crest + width / 1.5 meets the raft after 52 / 12 s; the other
    // waves' points come later.
    const float meet = (40.0f + 18.0f / 1.5f) / 12.0f;
    struct Case {
        const char* name;
        float estimate;
        float spacing;
        bool icebergOnScreen;
        int attacks;
    };
    // The estimate may miss the meeting time by up to 0.1 s either way: 0.09 passes and 0.11 does
    // not. The other two waves' points, at about 71.3 and 108.3, arrive after 5.9 and 9.0 s, far
    // from the 4.3 s tested, so only the bomb wave can set off a leap.
    for (Case c : {Case{"in time", meet + 0.09f, 5.0f, false, 1},
                   Case{"early", meet - 0.09f, 5.0f, false, 1},
                   Case{"too late", meet + 0.11f, 5.0f, false, 0},
                   Case{"wave without a gap", meet, 0.0f, false, 0},
                   Case{"iceberg on screen", meet, 5.0f, true, 0}}) {
        Open();
        shark.state = AttackState::Entered;
        shark.estimate = c.estimate;
        // Open does not reset the spacing, so each row sets it; a wave with none behind it is no
        // occasion for a leap.
        bombWave->Spacing = c.spacing;
        if (c.icebergOnScreen) {
            game::KeyedPoolable* iceberg = world->TakePooled(kIceberg);
            iceberg->transform().SetPosition({0.0f, 0.0f, 0.0f});
            world->TrackObject(iceberg);
        }
        const float now = Now();
        spawner->SharkPass();
        EXPECT_EQ(shark.attacks, c.attacks) << c.name;
        if (c.attacks) {
            EXPECT_FLOAT_EQ(shark.askedLane, 3.0f) << c.name;
            EXPECT_GE(world->NextShark, now + 10.0f) << c.name;
        }
    }
    bombWave->Spacing = 5.0f;
}

TEST_F(HazardScheduleTest, EagleSwoopEndsAboveTheWaveItWasTimedAgainst) {
    // A narrow wave keeps the drawn meeting time within 0.1 s of any estimate between its ends.
    game::WaveData* wave = AddWave(30.0f, 1.2f, 3.0f, WaveType::Tsunami);
    // Without spacing these waves are passed over, which leaves the narrow one as the only wave
    // the eagle can be timed against.
    bombWave->Spacing = icebergWave->Spacing = pentapusWave->Spacing = 0.0f;
    // The ends are a quarter and a half of the width of 1.2 past the crest, giving 2.525 and 2.55
    // s. The drawn time thus lies within 0.025 s of the estimate, inside the tolerance whatever
    // the draw.
    const float lower = (30.0f + 0.3f) / 12.0f, upper = (30.0f + 0.6f) / 12.0f;
    eagle.state = AttackState::Entered;
    eagle.estimate = lower + 0.6f * (upper - lower);
    spawner->EaglePass();
    ASSERT_EQ(eagle.attacks, 1);
    // The estimate sits 0.6 of the way between the ends, which is 0.48 past the crest. The height
    // is therefore taken at the point the estimate leads to, not at the one drawn.
    const engine::Vector3 h = game::WaveManager::GetWaveOffsetAtPosition(
        wave->WavePeakPosition + engine::Vector3{0.3f + 0.6f * 0.3f, 0.0f, 0.0f}, *wave);
    EXPECT_NEAR(eagle.heightOffset.y, 1.2f * h.y, 1e-3f);
    EXPECT_GT(eagle.heightOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(eagle.heightOffset.x, 0.0f);
}

TEST_F(HazardScheduleTest, PentapusSitsOnTheFarWaveAndFollowsIt) {
    sea.position = {0.0f, 0.0f, 8.0f};
    spawner->PentapusPass();
    ASSERT_EQ(Tracked(kPentapus), 1);
    game::Poolable* p = world->TrackedObjects[0];
    // x is the wave's crest, y the wave's height of 2.5 lowered by 1, and z comes from the sea's
    // position set above.
    EXPECT_EQ(p->transform().LocalPosition(), (engine::Vector3{95.0f, 2.5f - 1.0f, 8.0f}));
    const auto* follower = p->gameObject().GetComponent<PentapusDouble>();
    // The follower keeps the wave and the offset of -1, which is what it needs to stay at that
    // height as the wave moves.
    EXPECT_EQ(follower->wave, pentapusWave);
    EXPECT_FLOAT_EQ(follower->offset, -1.0f);

    // A wave lower than the pentapus needs brings none.
    Open();
    // Set after the first spawn and kept by Open, so the same farthest wave is still the candidate
    // and only its height has changed.
    pentapusWave->WaveDimension.y = 1.9f;
    spawner->PentapusPass();
    EXPECT_EQ(Tracked(kPentapus), 0);
}

TEST_F(HazardScheduleTest, IcebergIsSizedByItsWaveAndSinksNoDeeperThanAllowed) {
    world->IcebergMaxDepth = 0.5f;
    world->IcebergWarnings = 1;
    spawner->IcebergPass();
    ASSERT_EQ(Tracked(kIceberg), 1);
    const engine::Transform& t = world->GetIceberg()->transform();
    // Height = the wave's height (factors 1), width factor 1.
    EXPECT_FLOAT_EQ(t.LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().z, world->IcebergLaneZ);
    EXPECT_GE(t.LocalPosition().x, 50.0f);
    // Its warning floats its own height above it.
    ASSERT_EQ(WarnedObjects().size(), 1u);
    const auto* pool =
        game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(kWarning));
    // The distance is the iceberg's own height of 2, not the fixed offset used above bombs.
    EXPECT_NEAR((*pool)[0]->transform().Position().y, t.Position().y + 2.0f, 1e-4f);

    // A raft slower than the waves would meet the wave point in view: the iceberg comes in from
    // the middle of the sea instead.
    Open();
    world->SetVelocity(1.0f);
    // Makes sure the case is the intended one: the computed start really falls short of the
    // middle, so the position checked below must be the fallback.
    ASSERT_LT(spawner->SpawnX(*icebergWave, 58.0f + 20.0f), 0.5f * sea.config.Size.x);
    spawner->IcebergPass();
    ASSERT_EQ(Tracked(kIceberg), 1);
    EXPECT_FLOAT_EQ(world->GetIceberg()->transform().LocalPosition().x, 0.5f * sea.config.Size.x);

    // Waves outside the height range bring none.
    for (float height : {0.9f, 3.1f}) {
        Open();
        icebergWave->WaveDimension.y = height;
        spawner->IcebergPass();
        EXPECT_EQ(Tracked(kIceberg), 0) << height;
    }
}

}  // namespace
