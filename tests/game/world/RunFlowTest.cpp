/*
 * Drives the world controller through whole runs on simulated frames: the delayed first start,
 * retry and continue, the clean-up of bombs and the fading of the ocean. The controller reaches
 * the raft, the ocean and the milestones through doubles owned by the fixture, so a test steers it
 * by setting their fields and reads back what it did to them. Run announcements travel over the
 * event bus into a log component, while the tests fire the other game events themselves. A test
 * calls MakeWorld first and then runs frames, because the start sequence advances with game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Templates.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/world/ICleanupItem.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunMilestones.h"
#include "game/world/IRunOcean.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::MilestoneAsset;
using game::WorldManager;
using game::Enums::CharacterState;
using game::Enums::GameState;
namespace Events = game::Events;

// Starts out dead, so a test that needs a living raft has to set the state itself. Height and
// position come from one field and cannot disagree.
struct RaftDouble : game::IRunCharacter {
    int respawns = 0;
    CharacterState state = CharacterState::Dead;
    float height = 0.0f;
    void OnRespawn() override { ++respawns; }
    CharacterState RunCharacterState() const override { return state; }
    float RunCharacterHeight() const override { return height; }
    engine::Vector3 RunCharacterPosition() const override { return {0.0f, height, 0.0f}; }
};

struct OceanDouble : game::IRunOcean {
    int startWaves = 0;
    // Lies between the limits 0.35 and 1.0 used by the fixture, so a test can tell that the
    // controller has written the maximum.
    float opacity = 0.5f;
    void SpawnStartWave() override { ++startWaves; }
    float GetOpacity() const override { return opacity; }
    void SetOpacity(float o) override { opacity = o; }
};

struct CheckpointDouble : game::IRunMilestones {
    // Null stands for no stored checkpoint, in which case the first run starts from 0.
    const MilestoneAsset* checkpoint = nullptr;
    const MilestoneAsset* CheckpointMilestone() const override { return checkpoint; }
    const MilestoneAsset* CurrentMilestone() const override { return nullptr; }
};

// The run's announcements, with the milestone each carried and the game time it came at.
struct RunLog : game::BaseComponent {
    struct Entry {
        int id;
        const MilestoneAsset* milestone;
        // Needed beside the milestone, because a null milestone alone would not show whether a
        // payload was sent.
        bool empty;  // no payload at all
        double at;
    };
    std::vector<Entry> entries;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Game::Start, Events::Game::Retry};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    void OnEvent(int id, const game::Payload& data) override {
        // The time is read while the event is being handled, so it is the moment of the
        // announcement and not of the later check.
        entries.push_back(
            {id, data.Get<const MilestoneAsset*>(), data.IsNull(), engine::Time::GameTime()});
    }
    int Count(int id) const {
        int n = 0;
        // The comparison counts as 1 when the id matches and as 0 otherwise.
        for (const Entry& e : entries) n += e.id == id;
        return n;
    }
};

// A pooled object of the kind the clean-up takes off the course.
struct BombDouble : game::KeyedPoolable, game::ICleanupItem {};

// Leaves the creation of the world to the tests, so that one of them can store a checkpoint in its
// double before the controller exists. Everything the controller needs is set in the callback that
// builds it.
class RunFlowTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        bus = context->Bus();
        // The log is added before any test can make a world, so it is there to hear the first
        // announcement.
        log = &scene.CreateObject("Log").AddComponent<RunLog>();
    }
    // The controller comes up on the next frame, as in the scene.
    WorldManager& MakeWorld() {
        world = &scene.CreateObject("World").AddComponentWith<WorldManager>([&](WorldManager& w) {
            w.Config = {2.0f, 20.0f, 5.0f};
            w.LevelConfig.MaxDifficultyDistance = 1000.0f;
            // The first two numbers of an entry are its shortest and longest interval in seconds.
            // The six ranges do not overlap, so a timer filled from the wrong entry falls outside
            // its expected window. A difficulty factor of 1 in third place keeps the intervals the
            // same at every distance.
            w.LevelConfig.Shark = {10.0f, 20.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Bomb = {3.0f, 4.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Bird = {5.0f, 6.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Eagle = {30.0f, 40.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Pentapus = {50.0f, 60.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Iceberg = {70.0f, 80.0f, 1.0f, 0.0f, 0.0f};
            w.TransparentOceanDepth = -3.0f;
            w.MinOceanOpacity = 0.35f;
            w.MaxOceanOpacity = 1.0f;
            // The doubles are handed over by address, so a field changed later in a test is what
            // the controller sees on its next look.
            w.Character = &raft;
            w.Milestones = &milestones;
            w.Ocean = &ocean;
        });
        return *world;
    }

    game::EventManager* bus = nullptr;
    RunLog* log = nullptr;
    WorldManager* world = nullptr;
    RaftDouble raft;
    OceanDouble ocean;
    CheckpointDouble milestones;
};

// The two stretches of 3.9 and 0.2 seconds put the checks on either side of the four-second mark:
// first nothing may have started, then exactly one start must be logged.
TEST_F(RunFlowTest, FirstRunStartsFourSecondsAfterTheFirstFrameWithoutACheckpoint) {
    MakeWorld();
    EXPECT_EQ(engine::FramePacer::TargetFrameRate(), 60);
    loop.RunFor(3.9f);
    EXPECT_EQ(world->GameState, GameState::Loading);
    EXPECT_EQ(log->Count(Events::Game::Start), 0);
    EXPECT_EQ(raft.respawns, 0);
    EXPECT_FLOAT_EQ(world->CharacterVelocity(), 7.0f);  // the initial velocity from the first frame
    // At a velocity of 7 the loading phase covers about 7 * 3.9 = 27 units, so 20 is passed with
    // room to spare.
    EXPECT_GT(world->Distance(), 20.0f);                // the distance grows while loading

    loop.RunFor(0.2f);
    ASSERT_EQ(log->Count(Events::Game::Start), 1);
    EXPECT_TRUE(log->entries[0].empty);
    EXPECT_NEAR(log->entries[0].at, 4.0, 0.02);
    EXPECT_EQ(world->GameState, GameState::Spawning);
    EXPECT_EQ(raft.respawns, 1);
    EXPECT_EQ(ocean.startWaves, 1);
    EXPECT_FLOAT_EQ(world->StartingDistance, 0.0f);
    // The start sets the distance back to 0. Only the time since then can count, which is less
    // than the 0.2 seconds just run, so the value stays below 1.4 instead of continuing from about
    // 27.
    EXPECT_LT(world->Distance(), 7.0f * 0.2f);

    // The raft is back in place: the run begins, what the respawn sailed does not count.
    loop.RunFor(1.0f);
    // The override and the item interval get values other than 0 on purpose; otherwise the checks
    // below would pass even if the Spawned event reset nothing.
    world->OverrideVelocity = 12.0f;
    world->NextWorldItemInterval["Rock"] = 500.0f;
    // No frame runs between this reading and the event, so the timers are set from the same game
    // time.
    const float now = static_cast<float>(engine::Time::GameTime());
    bus->Fire(Events::Game::Spawned);
    EXPECT_EQ(world->GameState, GameState::Playing);
    EXPECT_FLOAT_EQ(world->Distance(), 0.0f);
    EXPECT_FLOAT_EQ(world->OverrideVelocity, 0.0f);
    // Every world item is due at once.
    EXPECT_FLOAT_EQ(world->NextWorldItemInterval.at("Rock"), 0.0f);
    struct Timer {
        const char* name;
        float next, min, max;
    };
    for (Timer t : {Timer{"shark", world->NextShark, 10, 20}, Timer{"bomb", world->NextBomb, 3, 4},
                    Timer{"bird", world->NextBird, 5, 6}, Timer{"eagle", world->NextEagle, 30, 40},
                    Timer{"pentapus", world->NextPentapus, 50, 60},
                    Timer{"iceberg", world->NextIceberg, 70, 80}}) {
        EXPECT_GE(t.next, now + t.min) << t.name;
        EXPECT_LE(t.next, now + t.max) << t.name;
    }

    bus->Fire(Events::Game::GameOver, game::Enums::DefeatReason::Drown);
    EXPECT_EQ(world->GameState, GameState::GameOver);
    // Six seconds is longer than the initial delay of four, so a start sequence that repeated
    // itself would show up here.
    loop.RunFor(6.0f);
    EXPECT_EQ(log->Count(Events::Game::Start), 1);  // only ever once
    EXPECT_EQ(raft.respawns, 1);
}

TEST_F(RunFlowTest, RunsStartFromTheCheckpointOrFromZero) {
    // The log and the checkpoint are compared by address, so this one object has to serve for the
    // whole test.
    MilestoneAsset reef;
    reef.StartDistance = 600.0f;
    milestones.checkpoint = &reef;
    MakeWorld();
    loop.RunFor(4.1f);
    // The first run starts at the stored checkpoint.
    ASSERT_EQ(log->Count(Events::Game::Start), 1);
    EXPECT_EQ(log->entries[0].milestone, &reef);
    EXPECT_FLOAT_EQ(world->StartingDistance, 600.0f);
    EXPECT_EQ(log->Count(Events::Game::Retry), 0);  // the first run is no retry

    struct Case {
        const char* choice;
        const MilestoneAsset* milestone;
        float start;
    };
    // Retry starts from 0, continue from the checkpoint; both announce the new run.
    for (Case c : {Case{"retry", nullptr, 0.0f}, Case{"continue", &reef, 600.0f}}) {
        // Ends the run before, so that both choices are made from the game-over state.
        bus->Fire(Events::Game::GameOver, game::Enums::DefeatReason::Bomb);
        // Respawns and retries add up over both cases, so the checks compare with the counts taken
        // just before the choice.
        const int respawns = raft.respawns;
        const int retries = log->Count(Events::Game::Retry);
        world->StartNextRun(c.milestone);
        EXPECT_EQ(world->GameState, GameState::Spawning) << c.choice;
        EXPECT_FLOAT_EQ(world->Distance(), c.start) << c.choice;
        EXPECT_FLOAT_EQ(world->StartingDistance, c.start) << c.choice;
        EXPECT_EQ(raft.respawns, respawns + 1) << c.choice;
        ASSERT_EQ(log->Count(Events::Game::Retry), retries + 1) << c.choice;
        EXPECT_EQ(log->entries.back().milestone, c.milestone) << c.choice;
        // A retry passes a null milestone and must be announced with no payload at all, while a
        // continue carries the checkpoint.
        EXPECT_EQ(log->entries.back().empty, c.milestone == nullptr) << c.choice;

        bus->Fire(Events::Game::Spawned);
        world->SetVelocity(10.0f);
        loop.RunFor(1.0f, 50);
        // One second at velocity 10 gives 10 units. A single step of 0.02 seconds is worth 0.2, so
        // the tolerance forgives one step more or less. The continued run travels 10 as well, but
        // its distance reads 610.
        EXPECT_NEAR(world->DistanceTravelled(), 10.0f, 0.21f) << c.choice;
        EXPECT_NEAR(world->Distance(), c.start + 10.0f, 0.21f) << c.choice;
    }
}

TEST_F(RunFlowTest, CleanupTakesOnlyTheBombsOffTheCourse) {
    engine::Templates::Register("Test", "Bomb", [](engine::GameObject& go) {
        go.AddComponentWith<BombDouble>([](auto& p) { p.SetUniqueKey("Bomb"); });
    });
    // The rock is a plain pooled object without the clean-up interface that BombDouble adds.
    engine::Templates::Register("Test", "Rock", [](engine::GameObject& go) {
        go.AddComponentWith<game::KeyedPoolable>([](auto& p) { p.SetUniqueKey("Rock"); });
    });
    MakeWorld();
    std::vector<game::Poolable*> bombs, rocks;
    // Adjacent bombs too: none may be skipped.
    for (const char* kind : {"Bomb", "Rock", "Bomb", "Bomb", "Rock", "Bomb"}) {
        auto* p = scene.Instantiate(kind).GetComponent<game::KeyedPoolable>();
        p->Activate();
        world->TrackObject(p);
        (std::string(kind) == "Bomb" ? bombs : rocks).push_back(p);
    }
    bus->Fire(Events::Game::Cleanup);
    // Comparing the whole vectors also checks that the rocks keep the order in which they were
    // tracked.
    EXPECT_EQ(world->TrackedObjects, rocks);
    for (game::Poolable* b : bombs) EXPECT_TRUE(b->Pooled());
    for (game::Poolable* r : rocks) EXPECT_FALSE(r->Pooled());
}

TEST_F(RunFlowTest, OceanFadesWhileTheLivingRaftIsDeep) {
    MakeWorld();
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ocean.opacity, 1.0f);  // set to the maximum before the first frame

    // Each step holds for its time; the opacity moves 1 per second of game time, starting up to
    // one idle pass (0.1 s) late.
    struct Step {
        const char* what;
        CharacterState state;
        float height;
        float seconds;
        float expected;
        float tolerance;
    };
    // The steps build on each other, as each begins at the opacity the last one left. From 1.0,
    // 0.4 seconds at the fade depth lead to 0.6, or 0.7 when the fade begins 0.1 late, hence the
    // tolerance of 0.12. One more second would pass the minimum, so the value must stop at exactly
    // 0.35. Drowning turns the fade round: 0.3 seconds bring it back up to 0.65.
    const Step steps[] = {
        {"afloat", CharacterState::Alive, 0.0f, 0.5f, 1.0f, 0.0f},
        {"at the fade depth", CharacterState::Alive, -3.0f, 0.4f, 0.6f, 0.12f},
        {"deep, held at the minimum", CharacterState::Alive, -6.0f, 1.0f, 0.35f, 0.0f},
        {"drowned deep", CharacterState::Drowned, -6.0f, 0.3f, 0.65f, 0.12f},
        {"alive again, deep", CharacterState::Alive, -6.0f, 0.1f, 0.55f, 0.12f},
        {"surfaced", CharacterState::Alive, -1.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Step& s : steps) {
        raft.state = s.state;
        raft.height = s.height;
        loop.RunFor(s.seconds);
        EXPECT_NEAR(ocean.opacity, s.expected, s.tolerance) << s.what;
    }

    // Held at the minimum while deep: no flicker from one frame to the next, and nothing allocated.
    raft.height = -6.0f;
    // One second is enough to fall from 1.0 to 0.35, so the frames counted below start from a
    // settled state.
    loop.RunFor(1.0f);
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame(1.0f / 60.0f);
        // The frame number is only put into a message when the check fails, so a passing loop adds
        // no allocations of its own.
        ASSERT_FLOAT_EQ(ocean.opacity, 0.35f) << "frame " << i;
    }
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace
