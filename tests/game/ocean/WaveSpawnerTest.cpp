/*
 * Drives the wave spawner through whole runs and checks which wave comes next, when it may enter,
 * how large it is and how it leaves. The fixture supplies one record per wave type with fixed
 * dimensions, and the tests steer the spawner through the scene's readers, which stand for the
 * run, the player's progress and the difficulty. ProcessWaves does a full frame, spawning before
 * it moves the waves, while SpawnWaves, StepWaves and FlattenWaves let a test run one stage alone.
 * Waves that leave go to a cache from which later spawns take their records, so tests that look
 * back at a series keep copies.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/AllocCounter.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/GameWaveReaders.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"
#include "tests/game/ocean/OceanTestScene.h"

namespace {

using engine::Vector3;
using game::WaveConfig;
using game::WaveData;
using game::Enums::GameState;
using game::Enums::WaveType;
using oceantest::FixedConfig;

class WaveSpawnerTest : public ::testing::Test {
protected:
    // Fixed values make each wave's size predictable. Only the start wave gets a width range, 30
    // to 50, and only Rolling is in the random pool, so a random draw gives Rolling until a test
    // adds other types.
    void SetUp() override {
        auto& configs = s.waves->Config.WaveConfigs;
        configs.push_back(FixedConfig(WaveType::Start, 30.0f, 0.2f, 0.6f, 10.0f));
        configs.back().MaxWidth = 50.0f;
        configs.push_back(FixedConfig(WaveType::Swell, 20.0f, 0.1f, 0.5f, 8.0f));
        configs.push_back(FixedConfig(WaveType::Tsunami, 40.0f, 0.3f, 0.6f, 12.0f));
        configs.push_back(FixedConfig(WaveType::Tutorial, 24.0f, 0.15f, 0.5f, 10.0f));
        configs.push_back(FixedConfig(WaveType::TutorialLaunch, 16.0f, 0.35f, 0.4f, 10.0f));
        configs.push_back(FixedConfig(WaveType::Rolling, 14.0f, 0.2f, 0.5f, 4.0f));
        configs.back().RandomPool = true;
        configs.back().Probability = 1.0f;
        s.waves->Config.MaxStack = 2;
    }
    // GetWaveConfig hands out a const record; the cast lets a test tune the one the spawner itself
    // reads. Ask only for a type that has a record, as the result is dereferenced at once.
    WaveConfig& Config(WaveType type) {
        return const_cast<WaveConfig&>(*s.waves->GetWaveConfig(type));
    }
    // Waves are held in spawn order, so the newest is at the back.
    const std::vector<WaveData*>& Waves() { return s.waves->GetWaves(); }
    // Spawns n waves, letting each one move in far enough for the next.
    std::vector<WaveData> SpawnSeries(int n) {
        // Copies, not pointers: a record may be recycled for a later wave before the series is
        // finished. A copy is taken after the spawning frame, so its crest has already moved by
        // one step.
        std::vector<WaveData> spawned;
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(s.FramesUntilNextWave(), 0) << "wave " << i;
            spawned.push_back(*Waves().back());
        }
        return spawned;
    }

    oceantest::OceanScene s;
};

// The spawner waits while the raft is not alive or a milestone is on, even though the sea is
// empty. As soon as both allow it, a wave comes in the very next frame with no delay of its own.
TEST_F(WaveSpawnerTest, EmptyListSpawnsOnTheFirstEligibleFrame) {
    const float dt = 0.02f;
    s.readers.Alive = false;
    s.waves->ProcessWaves(dt);
    EXPECT_TRUE(Waves().empty());
    s.readers.Alive = true;
    s.readers.Milestone = true;
    s.waves->ProcessWaves(dt);
    EXPECT_TRUE(Waves().empty());
    s.readers.Milestone = false;
    s.waves->ProcessWaves(dt);
    ASSERT_EQ(Waves().size(), 1u);

    const WaveData& w = *Waves()[0];
    EXPECT_EQ(w.WaveType, WaveType::Rolling);
    EXPECT_EQ(w.WaveDimension, (Vector3{14.0f, 14.0f * 0.2f, 20.0f}));
    EXPECT_EQ(w.WaveVelocity, -20.0f);
    // Enters half its width beyond the right end of the sea, then takes its first step.
    EXPECT_NEAR(w.WavePeakPosition.x, (14.0f + 100.0f) * 0.5f - 20.0f * dt, 1e-4f);
    EXPECT_EQ(w.Spacing, 4.0f);
    EXPECT_EQ(w.WaveProfile, 0.5f);
}

// Each factor is reached at the maximum distance, so half way only half of its excess over 1
// applies: spacing 1.25, width 1.5, height 2 and profile 1.1.
TEST_F(WaveSpawnerTest, DifficultyScalesEveryDimension) {
    s.readers.Factors = {1.5f, 2.0f, 3.0f, 1.2f};  // spacing, width, height, profile
    s.readers.DistanceSailed = 500.0f;             // half way to the maximum
    s.ocean->Config.WaveOffsetPosition = {1.0f, 0.0f, 4.0f};
    // Calling SpawnWaves alone leaves out the step, so the crest can be compared with its exact
    // entry position.
    s.waves->SpawnWaves();
    ASSERT_EQ(Waves().size(), 1u);
    const WaveData& w = *Waves()[0];
    float W = 14.0f * 1.5f;
    EXPECT_NEAR(w.WaveDimension.x, W, 1e-4f);
    // Height is the ratio times the already widened width, and then its own factor: 21 * 0.2 * 2 =
    // 8.4. A wider wave therefore grows taller even without a height factor.
    EXPECT_NEAR(w.WaveDimension.y, W * 0.2f * 2.0f, 1e-4f);
    EXPECT_NEAR(w.Spacing, 4.0f * 1.25f, 1e-4f);
    EXPECT_NEAR(w.WaveProfile, 0.5f * 1.1f, 1e-4f);
    EXPECT_NEAR(w.WavePeakPosition.x, (W + 100.0f) * 0.5f + 1.0f, 1e-4f);
    EXPECT_EQ(w.WavePeakPosition.z, 4.0f);
}

TEST_F(WaveSpawnerTest, NextWaveWaitsForHalfTheWidthPlusTheGap) {
    s.waves->SpawnWaves();
    s.waves->SpawnWaves();  // at most one per call, and the first has not moved in yet
    ASSERT_EQ(Waves().size(), 1u);
    const WaveData& first = *Waves()[0];
    float entry = first.WavePeakPosition.x;
    ASSERT_GT(s.FramesUntilNextWave(), 0);
    // The first crest had to travel half the sea's end beyond itself: 0.5 W + W/2 + gap.
    float travelled = entry - Waves()[0]->WavePeakPosition.x;
    // The crest enters at 57. The next wave may come once the crest plus half the width plus the
    // gap is back inside the sea's end at 50, so at 39 or less: 18 units of travel.
    float needed = 0.5f * 14.0f + 0.5f * 14.0f + 4.0f;
    EXPECT_GE(travelled, needed);
    // Tested before the frame's step, and the frame that spawns steps once more.
    EXPECT_LT(travelled, needed + 2.0f * 20.0f / 60.0f + 1e-3f);
}

// A stacked wave carries a negative spacing, -0.35 * 14 = -4.9, which lets its successor enter
// before it has cleared the edge. MaxStack is 2, so the third wave gets its normal gap and closes
// the row.
TEST_F(WaveSpawnerTest, StackingOverlapsRowsUpToMaxStack) {
    WaveConfig& rolling = Config(WaveType::Rolling);
    rolling.AllowStack = true;
    rolling.StackProbability = 2.0f;  // always below the draw
    rolling.MinStackDistance = 0.0f;
    std::vector<WaveData> series = SpawnSeries(6);
    // Two stacked, the third ends the row, then the next row starts.
    float stacked = -0.35f * 14.0f;
    std::vector<float> expected = {stacked, stacked, 4.0f, stacked, stacked, 4.0f};
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_NEAR(series[i].Spacing, expected[i], 1e-5f) << i;
    // The sixth wave closed the second row, which puts the counter back to zero.
    EXPECT_EQ(s.waves->CurrentStack, 0);
}

TEST_F(WaveSpawnerTest, AStackedWaveLetsTheNextOneEnterEarlyAndTheyOverlap) {
    WaveConfig& rolling = Config(WaveType::Rolling);
    rolling.AllowStack = true;
    rolling.StackProbability = 2.0f;
    std::vector<WaveData> series = SpawnSeries(2);
    const WaveData& first = *Waves()[0];
    const WaveData& second = *Waves()[1];
    // The first only had to move 0.5 W - 0.35 W past its entry half-width.
    float entry = (14.0f + 100.0f) * 0.5f;
    // With the spacing of -4.9 the crest needs to move only 7 + 2.1 = 9.1 units, against 18 for an
    // unstacked wave. The last term allows for three steps of a third of a unit each.
    EXPECT_LT(entry - first.WavePeakPosition.x,
              0.5f * 14.0f + 0.15f * 14.0f + 3.0f * 20.0f / 60.0f);
    // The stacked pair overlaps: between the crests both waves lift the sea.
    float mid = 0.5f * (first.WavePeakPosition.x + second.WavePeakPosition.x);
    // The crests are less than 14 apart, the sum of the two half widths that face each other, so
    // the point between them lies under both.
    EXPECT_EQ(s.waves->GetWavesAtPosition({mid, 0, 0}).size(), 2u);
}

TEST_F(WaveSpawnerTest, NoStackingBeforeTheMinimumDistance) {
    WaveConfig& rolling = Config(WaveType::Rolling);
    rolling.AllowStack = true;
    rolling.StackProbability = 2.0f;
    rolling.MinStackDistance = 300.0f;
    s.readers.DistanceSailed = 299.0f;
    for (const WaveData& w : SpawnSeries(3)) EXPECT_EQ(w.Spacing, 4.0f);
    // The limit itself counts as reached: 299 still gives the normal gap, 300 allows stacking.
    s.readers.DistanceSailed = 300.0f;
    EXPECT_LT(SpawnSeries(1)[0].Spacing, 0.0f);
}

TEST_F(WaveSpawnerTest, NonStackableWaveIsPushedClearOfAStackedOne) {
    // Glide tutorial: a Tsunami (stackable here) and then a Swell (never stacks).
    s.readers.DiveTutorialDone = false;
    WaveConfig& tsunami = Config(WaveType::Tsunami);
    tsunami.AllowStack = true;
    tsunami.StackProbability = 2.0f;
    s.waves->SpawnWaves();
    ASSERT_EQ(Waves().size(), 1u);
    // The tsunami's negative spacing lets the next wave in early, which is right only for a wave
    // that may overlap it.
    float lastSpacing = Waves()[0]->Spacing;
    ASSERT_NEAR(lastSpacing, -0.35f * 40.0f, 1e-4f);
    ASSERT_GT(s.FramesUntilNextWave(), 0);
    const WaveData& swell = *Waves()[1];
    ASSERT_EQ(swell.WaveType, WaveType::Swell);
    // Its spawning frame has already stepped it once.
    EXPECT_NEAR(swell.WavePeakPosition.x,
                (20.0f + 100.0f) * 0.5f + 0.5f * 20.0f + 0.35f * 40.0f - 20.0f / 60.0f, 1e-4f);
    EXPECT_EQ(swell.Spacing, 8.0f);
}

// Until the wave lesson is done, Tutorial waves come; launch waves need both the tap lesson and
// enough speed, and the first two cases each lack one of these. The glide lesson then gives one
// Tsunami and three Swells before the random pool takes over, which holds just Rolling.
TEST_F(WaveSpawnerTest, TypeSequenceFollowsTheTutorialPhases) {
    struct Case {
        const char* name;
        bool waveDone, diveDone, tapDone;
        float velocity;
        std::vector<WaveType> expected;  // a run's first waves after the start wave
    };
    using enum WaveType;
    std::vector<Case> cases = {
        {"wave lesson",
         false,
         false,
         false,
         50.0f,
         {Tutorial, Tutorial, Tutorial, Tutorial, Tutorial, Tutorial}},
        {"too slow to launch",
         false,
         true,
         true,
         5.0f,
         {Tutorial, Tutorial, Tutorial, Tutorial, Tutorial, Tutorial}},
        {"glide lesson",
         true,
         false,
         false,
         10.0f,
         {Tsunami, Swell, Swell, Swell, Rolling, Rolling}},
        {"all done",
         true,
         true,
         false,
         10.0f,
         {Rolling, Rolling, Rolling, Rolling, Rolling, Rolling}},
    };
    for (const Case& c : cases) {
        // Each case needs its own scene, because the glide counter, the waves and the random state
        // would otherwise carry over from the case before.
        oceantest::OceanScene fresh;
        fresh.waves->Config = s.waves->Config;
        fresh.readers.WaveTutorialDone = c.waveDone;
        fresh.readers.DiveTutorialDone = c.diveDone;
        fresh.readers.TapWaveLessonDone = c.tapDone;
        fresh.readers.Velocity = c.velocity;
        fresh.readers.JumpVelocity = 10.0f;
        // The start wave goes in first, as in a run, so the waves recorded below are those that
        // follow it.
        fresh.waves->SpawnStartWave();
        std::vector<WaveType> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            ASSERT_GT(fresh.FramesUntilNextWave(), 0) << c.name;
            got.push_back(fresh.waves->GetWaves().back()->WaveType);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Same phases as above, but read through the game's own readers from stored flags, which checks
// that the flags reach the spawner. One wave per case is enough, since the first type already
// differs: Tutorial, Tsunami or Rolling.
TEST_F(WaveSpawnerTest, TheGameReadsTheTutorialPhaseFromTheStoredFlags) {
    struct Case {
        const char* name;
        bool waveDone, diveDone;
        WaveType first;  // the first wave after the start wave
    } cases[] = {
        {"fresh player", false, false, WaveType::Tutorial},
        {"wave lesson done", true, false, WaveType::Tsunami},
        {"both done", true, true, WaveType::Rolling},
    };
    for (const Case& c : cases) {
        // A fresh scene starts on a fresh store, so the flags come after it.
        oceantest::OceanScene fresh;
        game::LocalDataHelper::SetWaveTutorialComplete(c.waveDone);
        game::LocalDataHelper::SetDiveTutorialComplete(c.diveDone);
        // The game's readers take the run from the scene's run controller and the raft.
        struct AliveRaft : game::IRunCharacter {
            void OnRespawn() override {}
            game::Enums::CharacterState RunCharacterState() const override {
                return game::Enums::CharacterState::Alive;
            }
            float RunCharacterHeight() const override { return 0.0f; }
            engine::Vector3 RunCharacterPosition() const override { return {}; }
        };
        auto& world = fresh.scene.CreateObject("World").AddComponent<game::WorldManager>();
        // The run has to look active to the readers: a playing world, a speed, a distance for full
        // difficulty and a raft that reports itself alive.
        world.GameState = game::Enums::GameState::Playing;
        world.SetVelocity(s.readers.Velocity);
        world.LevelConfig.MaxDifficultyDistance = s.readers.MaxDifficultyDistance;
        AliveRaft raft;
        game::GameWaveReaders readers;
        readers.Character = &raft;
        fresh.waves->Config = s.waves->Config;
        // The scene's constructor attached its own readers, so they have to be replaced before the
        // first wave is spawned.
        fresh.waves->Readers = &readers;
        fresh.waves->SpawnStartWave();
        ASSERT_GT(fresh.FramesUntilNextWave(), 0) << c.name;
        EXPECT_EQ(fresh.waves->GetWaves().back()->WaveType, c.first) << c.name;
    }
}

// With the tap lesson done and a speed of 12 above the jump speed of 10, the two tutorial types
// are mixed at random. The bound of more than 8 out of 40 is loose on purpose: it shows that both
// types come up often without fixing their exact shares.
TEST_F(WaveSpawnerTest, TapLessonMixesInLaunchWavesWhenFastEnough) {
    s.readers.WaveTutorialDone = false;
    s.readers.TapWaveLessonDone = true;
    s.readers.JumpVelocity = 10.0f;
    s.readers.Velocity = 12.0f;
    std::map<WaveType, int> count;
    for (const WaveData& w : SpawnSeries(40)) ++count[w.WaveType];
    // The size has to be checked before the lookups below, because operator[] on a map adds a
    // missing key.
    EXPECT_EQ(count.size(), 2u);
    EXPECT_GT(count[WaveType::TutorialLaunch], 8);
    EXPECT_GT(count[WaveType::Tutorial], 8);
}

TEST_F(WaveSpawnerTest, StartWaveResetsTheGlideLessonAndTheStack) {
    s.readers.DiveTutorialDone = false;
    // Three waves take the glide lesson past its Tsunami and into its Swells, so seeing a Tsunami
    // again at the end proves that the lesson started over.
    SpawnSeries(3);
    s.waves->CurrentStack = 2;
    s.waves->SpawnStartWave();
    EXPECT_EQ(s.waves->TutorialGlideWave, 0);
    EXPECT_EQ(s.waves->CurrentStack, 0);
    EXPECT_EQ(SpawnSeries(1)[0].WaveType, WaveType::Tsunami);
}

// The width runs from 30 to 50 as the distance goes from 0 to 1000, and stays at 50 beyond that.
// The aspect then blends in the factor of 0.5: at 500 and aspect 1 the width is 40 * 0.5 = 20, at
// 0 and aspect 0.5 it is 30 * 0.75 = 22.5. The height follows the final width.
TEST_F(WaveSpawnerTest, StartWaveWidensWithTheDistanceAndNarrowsOnNarrowScreens) {
    s.waves->Config.NarrowAspectStartWaveFactor = 0.5f;
    struct Case {
        float distance, aspect, width;
    } cases[] = {{0.0f, 0.0f, 30.0f},
                 {500.0f, 0.0f, 40.0f},
                 {5000.0f, 0.0f, 50.0f},
                 {500.0f, 1.0f, 20.0f},
                 {0.0f, 0.5f, 22.5f}};
    for (const Case& c : cases) {
        oceantest::OceanScene fresh;
        fresh.waves->Config = s.waves->Config;
        fresh.readers.DistanceSailed = c.distance;
        fresh.readers.Aspect = c.aspect;
        fresh.waves->SpawnStartWave();
        const WaveData* start = fresh.waves->GetStartWave();
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->WaveDimension.x, c.width, 1e-4f) << c.distance << " " << c.aspect;
        EXPECT_NEAR(start->WaveDimension.y, c.width * 0.2f, 1e-4f);
        EXPECT_EQ(start->Spacing, 10.0f);
        EXPECT_EQ(start->WaveProfile, 0.6f);
        EXPECT_EQ(start->WaveVelocity, -20.0f);
    }
}

TEST_F(WaveSpawnerTest, GetStartWaveFindsTheFirstStartWave) {
    EXPECT_EQ(s.waves->GetStartWave(), nullptr);
    SpawnSeries(1);
    // A list that holds waves but no start wave has to give null as well, not just an empty one.
    EXPECT_EQ(s.waves->GetStartWave(), nullptr);
    s.waves->SpawnStartWave();
    EXPECT_EQ(s.waves->GetStartWave(), Waves().back());
}

TEST_F(WaveSpawnerTest, RandomTypeFollowsTheWeightsAndTheirDifficulty) {
    auto& configs = s.waves->Config.WaveConfigs;
    configs.push_back(FixedConfig(WaveType::Launcher, 10.0f, 0.4f, 0.4f, 6.0f));
    configs.back().RandomPool = true;
    configs.back().Probability = 3.0f;
    configs.push_back(FixedConfig(WaveType::Mega, 60.0f, 0.3f, 0.5f, 6.0f));
    configs.back().RandomPool = true;
    configs.back().Probability = 0.0f;
    configs.back().ProbabilityFactor = 5.0f;  // 0 x anything: never drawn

    std::map<WaveType, int> count;
    for (int i = 0; i < 4000; ++i) ++count[s.waves->GetRandomWaveType()];
    EXPECT_EQ(count[WaveType::Mega], 0);
    EXPECT_NEAR(count[WaveType::Launcher] / 4000.0, 0.75, 0.03);

    // At full difficulty Rolling's weight doubles: 2 against 3.
    Config(WaveType::Rolling).ProbabilityFactor = 2.0f;
    // Only Rolling's weight changes with the distance, from 1 to 2, while Launcher keeps 3, so
    // Rolling's share becomes 2 / 5 = 0.4.
    s.readers.DistanceSailed = 1000.0f;
    count.clear();
    for (int i = 0; i < 4000; ++i) ++count[s.waves->GetRandomWaveType()];
    EXPECT_NEAR(count[WaveType::Rolling] / 4000.0, 0.4, 0.03);

    // With no type left in the pool the draw falls back to Swell.
    for (WaveConfig& c : configs) c.RandomPool = false;
    EXPECT_EQ(s.waves->GetRandomWaveType(), WaveType::Swell);
}

TEST_F(WaveSpawnerTest, PositionIsPastLastWave) {
    // Without waves there is nothing to be behind, so any position counts as past the last one.
    for (float x : {-1000.0f, 0.0f, 1000.0f})
        EXPECT_TRUE(s.waves->PositionIsPastLastWave({x, 0, 0}));
    s.ocean->Config.WaveOffsetPosition = {2.0f, 0.0f, 0.0f};
    WaveData w;
    w.WavePeakPosition = {10.0f, 0, 0};
    w.WaveDimension = {8.0f, 1.0f, 20.0f};
    s.waves->AddWave(w);
    // Newest crest + half its width + the entry offset, without any conversion: 16.
    EXPECT_FALSE(s.waves->PositionIsPastLastWave({16.0f, 0, 0}));
    EXPECT_TRUE(s.waves->PositionIsPastLastWave({16.01f, 0, 0}));
}

// After game over the waves sink at the full speed, 2 * 0.25 = 0.5 per frame, and a drowned raft
// in a running game sinks them at half of it. The two do not add up: game over with a drowned raft
// still loses 0.5. A crash alone leaves the waves standing.
TEST_F(WaveSpawnerTest, FlatteningFollowsTheRunAndTheRaft) {
    struct Case {
        const char* name;
        GameState state;
        bool alive, drowned;
        float loss;  // height lost in one 0.25 s frame, FlattenWaveSpeed 2
    } cases[] = {
        {"playing", GameState::Playing, true, false, 0.0f},
        {"game over", GameState::GameOver, false, false, 0.5f},
        {"game over, drowned", GameState::GameOver, false, true, 0.5f},
        {"drowned", GameState::Playing, false, true, 0.25f},
        {"crashed", GameState::Playing, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        oceantest::OceanScene fresh;
        fresh.waves->Config = s.waves->Config;
        WaveData w;
        w.WaveDimension = {20.0f, 3.0f, 20.0f};
        w.Spacing = 1000.0f;  // keeps the spawner quiet
        WaveData* wave = fresh.waves->AddWave(w);
        fresh.readers.State = c.state;
        fresh.readers.Alive = c.alive;
        fresh.readers.Drowned = c.drowned;
        fresh.waves->ProcessWaves(0.25f);
        EXPECT_NEAR(wave->WaveDimension.y, 3.0f - c.loss, 1e-6f) << c.name;
        // Flattening lowers the height only, so a sinking wave still covers the same stretch of
        // sea.
        EXPECT_EQ(wave->WaveDimension.x, 20.0f) << c.name;
    }
    // Never below flat.
    WaveData w;
    w.WaveDimension = {20.0f, 0.1f, 20.0f};
    WaveData* wave = s.waves->AddWave(w);
    // The loss asked for here is far more than the 0.1 of height left, so the result has to stop
    // at zero and not turn the wave into a trough.
    s.waves->FlattenWaves(2.0f, 1.0f);
    EXPECT_EQ(wave->WaveDimension.y, 0.0f);
}

TEST_F(WaveSpawnerTest, WavesLeaveOnTheLeftAndTheirRecordsAndSoundsAreRecycled) {
    s.readers.Alive = false;
    WaveData w;
    w.WaveDimension = {10.0f, 1.0f, 20.0f};
    w.WaveProfile = 0.4f;
    w.WaveVelocity = -20.0f;
    // Right edges at -49.9, -49.95 (both leave in one 0.1 s step) and 0.
    w.WavePeakPosition = {-55.9f, 0, 0};
    WaveData* a = s.waves->AddWave(w);
    w.WavePeakPosition = {-55.95f, 0, 0};
    WaveData* b = s.waves->AddWave(w);
    w.WavePeakPosition = {-6.0f, 0, 0};
    WaveData* c = s.waves->AddWave(w);
    s.waves->ApplyWaveSound(a);
    ASSERT_NE(a->Sound, nullptr);
    // The pool hands out FakeSound objects, so the cast is valid. The pointer is kept here because
    // the wave's own pointer is cleared when it leaves.
    auto* sound = static_cast<oceantest::FakeSound*>(a->Sound);

    s.waves->StepWaves(0.1f);
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Waves()[0], c);
    EXPECT_EQ(s.waves->GetWaveCache().size(), 2u);
    EXPECT_EQ(a->Sound, nullptr);
    EXPECT_FALSE(sound->Playing);
    EXPECT_TRUE(sound->Pooled);

    // The next waves reuse the cached records, newest cached first.
    s.readers.Alive = true;
    c->WavePeakPosition.x = -40.0f;
    s.waves->SpawnWaves();
    // The wave added second was also cached second, so its record is the first to be used again.
    EXPECT_EQ(Waves().back(), b);
    EXPECT_NE(Waves().back()->Sound, nullptr);
}

// Pitch and volume follow the height's place between BaseHeight and MaxHeight. Height 3 is half
// way from 1 to 5, giving 0.8 + 0.5 * 0.4 = 1.0 and 0.2 + 0.5 * 0.8 = 0.6. Heights outside the
// range are held at its ends.
TEST_F(WaveSpawnerTest, WaveSoundFollowsTheHeightAndTheCrest) {
    auto& cfg = s.waves->Config;
    cfg.BaseHeight = 1.0f;
    cfg.MaxHeight = 5.0f;
    cfg.BasePitch = 0.8f;
    cfg.MaxPitch = 1.2f;
    cfg.BaseVolume = 0.2f;
    cfg.MaxVolume = 1.0f;
    struct Case {
        float height, pitch, volume;
    } cases[] = {{0.5f, 0.8f, 0.2f}, {3.0f, 1.0f, 0.6f}, {9.0f, 1.2f, 1.0f}};
    for (const Case& c : cases) {
        WaveData w;
        w.WaveDimension = {10.0f, c.height, 20.0f};
        w.WavePeakPosition = {30.0f, 0, 0};
        w.WaveVelocity = -20.0f;
        WaveData* wave = s.waves->AddWave(w);
        s.waves->ApplyWaveSound(wave);
        auto* sound = static_cast<oceantest::FakeSound*>(wave->Sound);
        ASSERT_NE(sound, nullptr);
        EXPECT_NEAR(sound->Pitch, c.pitch, 1e-5f);
        EXPECT_NEAR(sound->Volume, c.volume, 1e-5f);
        EXPECT_TRUE(sound->Playing);
        // A second call keeps the sound it has.
        s.waves->ApplyWaveSound(wave);
        EXPECT_EQ(wave->Sound, sound);
    }
    EXPECT_EQ(s.sounds.LastKey, "WaveSound");
    // Three waves and six calls, yet three sounds in use: the repeated calls took nothing more
    // from the pool.
    EXPECT_EQ(s.sounds.InUse(), 3);

    s.ocean->SetFlowOffset({-1.0f, 0, 0});
    s.waves->StepWaves(0.5f);
    auto* sound = static_cast<oceantest::FakeSound*>(Waves()[0]->Sound);
    // The sound is placed in absolute coordinates: the crest at 30 moves 20 * 0.5 = 10 to the
    // left, and the ocean's flow offset of -1 is added, which gives 19.
    EXPECT_NEAR(sound->Position.x, 30.0f - 10.0f - 1.0f, 1e-5f);
}

// Stacking is left to chance here, so that both tight and normal gaps occur and the number of
// waves alive at once varies.
TEST_F(WaveSpawnerTest, SteadyStateSpawningDoesNotAllocate) {
    Config(WaveType::Rolling).AllowStack = true;
    Config(WaveType::Rolling).StackProbability = 0.5f;
    s.readers.Velocity = 12.0f;
    for (int i = 0; i < 1200; ++i) s.waves->ProcessWaves(1.0f / 60.0f);  // records and sounds warm
    long long before = AllocCounter::Count();
    // A record is either live or cached, so the sum of both lists counts the records ever made. It
    // stays the same as long as spawns are served from the cache.
    std::size_t spawnedBefore = s.waves->GetWaveCache().size() + Waves().size();
    for (int i = 0; i < 3600; ++i) s.waves->ProcessWaves(1.0f / 60.0f);
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_EQ(s.waves->GetWaveCache().size() + Waves().size(), spawnedBefore);
}

}  // namespace
