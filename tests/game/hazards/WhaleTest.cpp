/*
 * Runs the whale against a raft that stays where a test puts it, and checks its swimming, its
 * choice of moment to strike, its bite, its return and its data loading. The WhaleSea fixture
 * wires the whale to fakes for icebergs, milestones and particles, while a Recorder keeps the
 * events that come out. Some tests call OnFixedStep or fire an event and read the result at once;
 * others run whole frames so that the animator and the routines advance. The last test leaves the
 * scene aside and feeds spoiled records to the loader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/RoutinePool.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/IIcebergWatch.h"
#include "game/hazards/Whale.h"
#include "game/hazards/WhaleAnimation.h"
#include "game/hazards/WhaleData.h"
#include "game/hazards/WhaleSetup.h"
#include "game/player/IFloatableParticles.h"
#include "game/player/IMilestoneProgress.h"
#include "game/player/Raft.h"
#include "game/player/WaterEffect.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::Whale;
using game::Enums::CharacterState;
using game::Enums::CollidableType;
using game::Enums::DefeatReason;
namespace Events = game::Events;

// Serves both as the fixed delta time and as the frame length, so a distance per step is a speed
// divided by 60.
constexpr float kStep = 1.0f / 60.0f;

// The whale holds a pointer to this fake, so a test changes the answer by setting the field.
struct FakeMilestones : game::IMilestoneProgress {
    bool InProgress = false;
    bool IsMilestoneInProgress() const override { return InProgress; }
};

struct FakeIcebergs : game::IIcebergWatch {
    bool OnScreen = false;
    bool IcebergOnScreen() const override { return OnScreen; }
};

// Counts the effects the whale asks for by key.
struct FakeParticles : game::IFloatableParticles {
    int Splashes = 0;
    int Ripples = 0;
    void SpawnParticles(std::string_view key, const Vector3&) override {
        if (key == "Splash") ++Splashes;
        if (key == "Ripple") ++Ripples;
    }
    // These calls are part of the interface but are not counted, so the totals cover only effects
    // asked for by key and position.
    void SpawnParticles(std::string_view, const Vector3&, const engine::Quaternion&,
                        short) override {}
    void SpawnRippleParticles(const Vector3&, short) override {}
    void SpawnSplashParticles(const Vector3&, float, short) override {}
    void SpawnCrashParticles(const Vector3&, float, short) override {}
    void SpawnHitParticles(const Vector3&) override {}
};

// The whale's announcements and the raft's defeats, in order.
class Recorder : public game::BaseComponent {
public:
    // Only these four events reach the recorder, so a test that expects an exact number of entries
    // is not disturbed by starts, retries or milestones.
    static constexpr std::array<int, 4> EventTypes = {Events::Collidable::CloseCall,
                                                      Events::Collidable::Avoided,
                                                      Events::Game::Defeat, Events::Game::GameOver};
    struct Entry {
        int Id;
        game::Payload Data;
    };
    std::vector<Entry> Entries;

    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int eventName, const game::Payload& data) override {
        Entries.push_back({eventName, data});
    }
    // The comparison gives 0 or 1, so the sum is the number of entries with this id.
    int Count(int id) const {
        int n = 0;
        for (const Entry& e : Entries) n += e.Id == id;
        return n;
    }
};

// A running scene with a world, a raft that holds still where it is put (it has no floating
// records) and the game's whale hunting it.
class WhaleSea : public game::testing::GameContextFixture {
protected:
    // Fills in the configurations before creating the objects that point at them, runs one frame,
    // and only then sets the speed, distance and raft state that the tests start from. The data is
    // round on purpose: the tests below work out their expected numbers from it.
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
        // As the game scene does: room for the routines, so that starting one never allocates.
        engine::RoutinePool::Reserve(4096, 8);
        scene.Routines().Reserve(128);
        // Together these limits say when the raft can be taken: a vertical speed of up to 4 and a
        // height between -2 and 3. The attack cases step just outside each limit.
        character.VulnerableVelocity = 4.0f;
        character.VulnerableMinHeight = -2.0f;
        character.VulnerableMaxHeight = 3.0f;
        character.DestroyPosition = {0.0f, -40.0f, 0.0f};
        character.DestroyDuration = 1.0f;
        character.DrownDepth = -100.0f;
        character.RespawnAcceleration = 20.0f;

        // The whale's place slides between these two points as the world's speed goes from 8 to
        // 16. At 12 it is halfway, at (-19, -2, 2).
        data.MinVelocityPosition = {-9.0f, 0.0f, 2.0f};
        data.MaxVelocityPosition = {-29.0f, -4.0f, 2.0f};
        data.SwimVelocity = 6.0f;
        data.MinVelocity = 8.0f;
        data.MaxVelocity = 16.0f;
        data.SplashParticleKey = "Splash";
        data.RippleParticleKey = "Ripple";
        // Tests that wait for the whale to return count on these 2 seconds, plus the length of the
        // reset animation.
        data.EmergeDelay = 2.0f;
        data.AvoidIcebergOffset = {-10.0f, -2.0f, 0.0f};
        data.MouthColliderSize = {6.0f, 5.0f, 6.0f};

        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [](game::WorldManager& w) {
                w.Config.MinVelocity = 7.0f;
                w.Config.MaxVelocity = 24.0f;
                // Added to the whale's minimum to give the speed after a respawn, for example 8 +
                // 4 = 12 at distance 0.
                w.Config.InitialVelocityOffset = 4.0f;
                w.LevelConfig.MaxDifficultyDistance = 1000.0f;
                w.LevelConfig.WhaleMinVelocityFactor = 1.5f;
            });
        recorder = &scene.CreateObject("Recorder").AddComponent<Recorder>();
        // Room for the entries up front, so that recording does not allocate in the test that
        // counts heap allocations.
        recorder->Entries.reserve(64);
        engine::GameObject& object = scene.CreateObject("Raft");
        object.AddComponentWith<engine::BoxCollider>([](engine::BoxCollider& c) {
            c.IsTrigger = true;
            c.Size = {2.0f, 1.0f, 1.0f};
        });
        raft = &object.AddComponentWith<game::Raft>(
            [&](game::Raft& r) { r.CharacterConfig = &character; });
        // The whale gets the addresses of fixture members, so they must stay in place for as long
        // as it runs.
        whale = &game::CreateWhale(scene, data, *raft, &milestones, &icebergs);
        whale->Particles = &particles;
        // This frame comes before the values below are set, so nothing done in it can overwrite
        // what the tests start from.
        loop.RunFrame(kStep);
        world->SetVelocity(7.0f);
        world->SetDistance(0.0f);
        raft->CharacterState = CharacterState::Alive;
        PlaceRaft({0.0f, 0.5f, 0.0f}, 0.0f);
    }

    // Sets the vertical speed along with the place, as the whale judges both. A raft left with an
    // old speed could count as not vulnerable.
    void PlaceRaft(const Vector3& at, float verticalVelocity) {
        raft->transform().SetLocalPosition(at);
        raft->Velocity = verticalVelocity;
    }
    void RunFor(float seconds) {
        // The time is summed in floats, so the number of frames may be one off. Tests should leave
        // a margin around the moment they look for.
        for (float t = 0.0f; t < seconds; t += kStep) loop.RunFrame(kStep);
    }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            // Checked before each frame, so a condition that already holds returns without
            // advancing the scene. The check after the loop covers the last frame.
            if (done()) return true;
            loop.RunFrame(kStep);
        }
        return done();
    }
    // Starts a run with the wave lessons learned and waits until the whale may strike.
    void EmergeForAttack() {
        // Must be set before the start event: without the wave lessons, a start submerges the
        // whale instead of letting it emerge.
        game::LocalDataHelper::SetWaveTutorialComplete(true);
        game::EventManager::Global()->Fire(Events::Game::Start);
        // A failed ASSERT leaves only this helper, and the calling test goes on. HasAttacked turns
        // false when the reset animation has ended, which is later than the emerge delay.
        ASSERT_TRUE(RunUntil([&] { return !whale->HasAttacked; }, 10.0f))
            << "the whale never finished emerging";
    }
    bool Attacking() const { return whale->Animator->IsInState(game::WhaleAnimation::AttackState); }
    bool ColliderOn() const { return whale->Collider->Enabled(); }

    game::CharacterConfig character;
    game::WhaleData data;
    FakeMilestones milestones;
    FakeIcebergs icebergs;
    FakeParticles particles;
    game::WorldManager* world = nullptr;
    Recorder* recorder = nullptr;
    game::Raft* raft = nullptr;
    Whale* whale = nullptr;
};

TEST_F(WhaleSea, StartsSilentBehindTheRaftAndCannotAttack) {
    EXPECT_TRUE(whale->HasAttacked);
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(whale->Collidable->CollidableType, CollidableType::Whale);
    // Longer than the 2 second emerge delay, so a whale that came up without a start event would
    // have begun to do so by now.
    RunFor(3.0f);
    EXPECT_FALSE(Attacking());
    EXPECT_TRUE(whale->Animator->IsInState(game::WhaleAnimation::SubmergedState));
}

// The minimum grows evenly from 8 to 8 * 1.5 = 12 over the first 1000 units and then stays. At 500
// the factor is 1.25, which gives 10.
TEST_F(WhaleSea, MinimumVelocityGrowsWithDistanceAndSetsTheRespawnSpeed) {
    struct Case {
        float distance;
        float expected;
    } cases[] = {{0.0f, 8.0f}, {500.0f, 10.0f}, {1000.0f, 12.0f}, {5000.0f, 12.0f}};
    // The respawn speed is built on the whale's minimum, so the raft has to know the whale.
    raft->Whale = whale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        world->SetDistance(c.distance);
        EXPECT_NEAR(whale->ScaledMinVelocity(), c.expected, 1e-4f);
        // A respawn ramps the world up to the whale's minimum plus the world's offset.
        world->SetVelocity(7.0f);
        raft->OnRespawn();
        // Long enough for the largest climb: from 7 to 12 + 4 = 16 at an acceleration of 20 takes
        // 0.45 seconds.
        RunFor(0.6f);
        const float target = c.expected + world->Config.InitialVelocityOffset;
        EXPECT_GE(world->CharacterVelocity(), target - 1e-3f);
        // The ramp may pass the target by less than one step's gain, which is 20 / 60, or about
        // 0.33.
        EXPECT_LT(world->CharacterVelocity(),
                  target + character.RespawnAcceleration * kStep + 1e-3f);
    }
}

TEST_F(WhaleSea, SwimsToThePlaceItsSpeedGivesAtItsOwnPace) {
    // At 12 the speed is halfway between 8 and 16, hence x = -9 - 20 / 2 = -19. The iceberg case
    // reaches the same point another way, by adding the offset (-10, -2, 0) to the nearest place.
    struct Case {
        float velocity;
        bool iceberg;
        Vector3 target;
    } cases[] = {
        {5.0f, false, {-9.0f, 0.0f, 2.0f}},     // below the minimum: as close as it comes
        {8.0f, false, {-9.0f, 0.0f, 2.0f}},     // at the minimum
        {12.0f, false, {-19.0f, -2.0f, 2.0f}},  // halfway to the maximum
        {30.0f, false, {-29.0f, -4.0f, 2.0f}},  // beyond the maximum
        {8.0f, true, {-19.0f, -2.0f, 2.0f}},    // kept back while an iceberg is on screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        world->SetVelocity(c.velocity);
        icebergs.OnScreen = c.iceberg;
        whale->transform().SetLocalPosition(data.MinVelocityPosition);
        // Called directly so that exactly one step is taken. The position field then holds the
        // place the whale is heading for, while the transform has moved only part of the way.
        whale->OnFixedStep();
        EXPECT_NEAR(Vector3::Distance(whale->position, c.target), 0.0f, 1e-4f);
        const float moved =
            Vector3::Distance(whale->transform().LocalPosition(), data.MinVelocityPosition);
        // One step covers at most 6 / 60 = 0.1 units. In the first two cases the whale is already
        // at its target, so the expected move is 0.
        const float expected = std::min(data.SwimVelocity * kStep,
                                        Vector3::Distance(c.target, data.MinVelocityPosition));
        EXPECT_NEAR(moved, expected, 1e-4f);
    }
}

TEST_F(WhaleSea, AttacksOnlyASlowVulnerableRaftFromClose) {
    // The defaults describe a raft that can be attacked, and each refusing case changes one thing.
    // A refusal can then come only from that condition.
    struct Case {
        const char* what;
        bool attacks;
        float velocity = 7.0f;
        Vector3 raftAt{0.0f, 0.5f, 0.0f};
        float raftVertical = 0.0f;
        float whaleX = -9.0f;
        bool iceberg = false;
        bool milestone = false;
        bool destroyed = false;
        bool attacked = false;
    } cases[] = {
        {"slow raft on the water", true},
        {"exactly at the minimum velocity", true, 8.0f},
        {"faster than the minimum", false, 8.1f},
        {"raft above its vulnerable band", false, 7.0f, {0.0f, 3.5f, 0.0f}},
        {"raft below its vulnerable band", false, 7.0f, {0.0f, -2.5f, 0.0f}},
        {"raft moving fast vertically", false, 7.0f, {0.0f, 0.5f, 0.0f}, 4.5f},
        {"whale not yet past the middle", false, 7.0f, {0.0f, 0.5f, 0.0f}, 0.0f, -19.5f},
        {"iceberg on screen", false, 7.0f, {0.0f, 0.5f, 0.0f}, 0.0f, -9.0f, true},
        {"milestone in progress", false, 7.0f, {0.0f, 0.5f, 0.0f}, 0.0f, -9.0f, false, true},
        {"raft already taken", false, 7.0f, {0.0f, 0.5f, 0.0f}, 0.0f, -9.0f, false, false, true},
        {"reset animation not over",
         false,
         7.0f,
         {0.0f, 0.5f, 0.0f},
         0.0f,
         -9.0f,
         false,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between the cases, so the animator does not use up the trigger. Left set,
        // it would make the next refusal look like an attack.
        whale->Animator->ResetTrigger(Whale::AttackParameter);
        whale->HasAttacked = c.attacked;
        whale->DidDestroyCharacter = c.destroyed;
        icebergs.OnScreen = c.iceberg;
        milestones.InProgress = c.milestone;
        // The distance stays at 0, so the whale's minimum is 8: a speed of 8.0 still allows the
        // attack and 8.1 does not.
        world->SetVelocity(c.velocity);
        PlaceRaft(c.raftAt, c.raftVertical);
        // The middle between -9 and -29 is -19, so the case at -19.5 is just too far back.
        whale->transform().SetLocalPosition({c.whaleX, 0.0f, 2.0f});
        whale->OnFixedStep();
        EXPECT_EQ(whale->Animator->GetTrigger(Whale::AttackParameter), c.attacks);
        // An attack sets the flag at once, and a refusal leaves it as the case put it.
        EXPECT_EQ(whale->HasAttacked, c.attacks || c.attacked);
    }
}

// Fires each event with and without the wave lessons where that matters, and reads the whale right
// away, without running a frame. The last case expects no change at all: a milestone that ends
// before the lessons neither submerges the whale nor brings it back.
TEST_F(WhaleSea, RunEventsSubmergeAndBringItBack) {
    struct Case {
        const char* what;
        bool tutorialDone;
        int event;
        bool submerged;
        bool emerging;
    } cases[] = {
        {"start before the wave lessons", false, Events::Game::Start, true, false},
        {"retry before the wave lessons", false, Events::Game::Retry, true, false},
        {"start", true, Events::Game::Start, false, true},
        {"retry", true, Events::Game::Retry, false, true},
        {"game over", true, Events::Game::GameOver, true, false},
        {"milestone spawned", true, Events::World::SpawnMilestone, true, false},
        {"milestone ended", true, Events::World::EndMilestone, false, true},
        {"milestone ended before the wave lessons", false, Events::World::EndMilestone, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind. A wait still running from it would otherwise
        // show up as emerging in a case that expects none.
        whale->StopEmerge();
        whale->DidDestroyCharacter = false;
        whale->Animator->ResetTrigger(Whale::CrashedParameter);
        game::LocalDataHelper::SetWaveTutorialComplete(c.tutorialDone);
        game::EventManager::Global()->Fire(c.event);
        EXPECT_EQ(whale->Animator->GetTrigger(Whale::CrashedParameter), c.submerged);
        EXPECT_EQ(whale->DidDestroyCharacter, c.submerged);
        EXPECT_EQ(whale->IsEmerging(), c.emerging);
    }
}

TEST_F(WhaleSea, EmergesOnceAfterItsDelayAndAStartDoesNotRestartTheWait) {
    game::LocalDataHelper::SetWaveTutorialComplete(true);
    whale->Submerge();
    game::EventManager::Global()->Fire(Events::Game::Start);
    RunFor(1.5f);
    // A second start while the first wait runs keeps the first wait.
    game::EventManager::Global()->Fire(Events::Game::Retry);
    // Brings the total to 2.1 seconds, just past the delay of 2. Had the retry restarted the wait,
    // it would last until 3.5 and the whale would still be emerging.
    RunFor(0.6f);
    EXPECT_FALSE(whale->IsEmerging());
    EXPECT_FALSE(whale->DidDestroyCharacter);
    EXPECT_FALSE(whale->Animator->GetBool(Whale::DidDestroyParameter));
    // Only the end of the reset animation lets it strike again.
    EXPECT_TRUE(whale->HasAttacked);
    ASSERT_TRUE(RunUntil([&] { return !whale->HasAttacked; }, 4.0f));
    // Gives the animator some 12 frames to get from the reset animation into swimming.
    RunFor(0.2f);
    EXPECT_TRUE(whale->Animator->IsInState(game::WhaleAnimation::SwimState));
}

TEST_F(WhaleSea, AMissedAttackIsACloseCallThenAnAvoidedWhale) {
    EmergeForAttack();
    // The raft leaps clear as the whale strikes.
    ASSERT_TRUE(RunUntil([&] { return Attacking(); }, 1.0f));
    // The lunge shows before the bite opens, and ends with the attack.
    EXPECT_TRUE(whale->IsLunging());
    EXPECT_FALSE(ColliderOn());
    // Moved while the bite is still closed and far above the mouth, whose box is 5 high. The raft
    // does not fall, so the attack is sure to miss.
    PlaceRaft({0.0f, 40.0f, 0.0f}, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return ColliderOn(); }, 2.0f)) << "the bite never opened";
    // Counted at the moment the bite opens; the remaining splashes come later in the same attack.
    EXPECT_EQ(particles.Splashes, 1);
    EXPECT_EQ(particles.Ripples, 1);
    ASSERT_TRUE(RunUntil([&] { return recorder->Count(Events::Collidable::Avoided) > 0; }, 4.0f));
    EXPECT_FALSE(ColliderOn());
    EXPECT_FALSE(whale->IsLunging());
    // Exactly two entries also means that there was no defeat and no game over. The close call
    // must come before the avoided event.
    ASSERT_EQ(recorder->Entries.size(), 2u);
    EXPECT_EQ(recorder->Entries[0].Id, Events::Collidable::CloseCall);
    EXPECT_EQ(recorder->Entries[0].Data.Get<CollidableType>(), CollidableType::Whale);
    EXPECT_EQ(recorder->Entries[1].Id, Events::Collidable::Avoided);
    // The two events carry different payloads: the close call gives the type, this one a pointer
    // to the collidable itself.
    EXPECT_EQ(recorder->Entries[1].Data.Get<const game::Collidable*>(), whale->Collidable);
    // Peak, rising spray, the fall into the sea and the tail: four splashes in all.
    EXPECT_EQ(particles.Splashes, 4);
    // It comes back after its delay and may strike again once it has emerged.
    EXPECT_TRUE(whale->IsEmerging());
    EXPECT_TRUE(whale->HasAttacked);
    // Back within reach, so that the next attack depends only on the whale having emerged again.
    PlaceRaft({0.0f, 0.5f, 0.0f}, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return !whale->HasAttacked; }, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return Attacking(); }, 1.0f));
}

TEST_F(WhaleSea, ARaftInTheMouthIsSwallowedAndCarriedOff) {
    EmergeForAttack();
    ASSERT_TRUE(RunUntil([&] { return recorder->Count(Events::Game::Defeat) > 0; }, 3.0f))
        << "the raft was not caught";
    // The defeat is the very first entry, so no close call was announced before the catch.
    EXPECT_EQ(recorder->Entries[0].Data.Get<DefeatReason>(), DefeatReason::Whale);
    EXPECT_EQ(raft->CharacterState, CharacterState::Vulnerable);
    // The swallowed raft hangs under the whale's collidable and moves with it. It has to be let go
    // by the game over, which is checked below.
    EXPECT_EQ(raft->transform().Parent(), &whale->Collidable->transform());
    EXPECT_TRUE(whale->DidDestroyCharacter);
    EXPECT_TRUE(whale->Animator->GetBool(Whale::DidDestroyParameter));
    ASSERT_TRUE(RunUntil([&] { return recorder->Count(Events::Game::GameOver) > 0; }, 3.0f));
    EXPECT_EQ(raft->CharacterState, CharacterState::Dead);
    EXPECT_EQ(raft->transform().Parent(), nullptr);
    // No close call for a catch, and the whale stays down without a new run.
    EXPECT_EQ(recorder->Count(Events::Collidable::CloseCall), 0);
    EXPECT_EQ(recorder->Count(Events::Collidable::Avoided), 0);
    // Well past the 2 second delay. IsEmerging would also be false after a finished wait, so the
    // submerged state is checked too.
    RunFor(6.0f);
    EXPECT_FALSE(whale->IsEmerging());
    EXPECT_TRUE(whale->Animator->IsInState(game::WhaleAnimation::SubmergedState));
}

TEST_F(WhaleSea, AttackCycleAllocatesNothingOnceWarm) {
    EmergeForAttack();
    PlaceRaft({0.0f, 40.0f, 0.0f}, 0.0f);
    world->SetVelocity(7.0f);
    // One whole cycle warms the buffers; the second must not touch the heap.
    auto cycle = [&] {
        // The raft is in reach until the strike begins and is then lifted away, so each cycle is a
        // miss. HasAttacked is set by the strike, and once it clears the whale is ready for the
        // next cycle.
        PlaceRaft({0.0f, 0.5f, 0.0f}, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return Attacking(); }, 1.0f));
        PlaceRaft({0.0f, 40.0f, 0.0f}, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return !whale->HasAttacked; }, 12.0f));
    };
    cycle();
    // Read after the warm-up, so that only the second cycle is measured. A failed ASSERT in the
    // lambda leaves just the lambda, not the test.
    const long long before = AllocCounter::Count();
    cycle();
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

TEST(WhaleData, ReadsTheShippedWhaleAndRejectsBadValues) {
    namespace fs = std::filesystem;
    const fs::path shipped = SWELLBOUND_SOURCE_DATA_DIR;
    // Loaded first because the whale's record names effects by key, and the loader checks those
    // keys against this data.
    const game::WaterEffectData effects = game::LoadWaterEffectData(shipped);
    const game::WhaleData whale = game::LoadWhaleData(shipped, effects);
    EXPECT_GT(whale.MaxVelocity, whale.MinVelocity);

    // The process id keeps test runs that overlap from writing to the same folder.
    const fs::path dir = fs::temp_directory_path() / ("whale-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::ordered_json original;
    std::ifstream(shipped / "Whale.json") >> original;
    struct Case {
        const char* field;
        nlohmann::ordered_json value;
    } cases[] = {
        {"SplashParticleKey", "Foam"},  // no such effect
        {"MaxVelocity", 8.0},           // not above the minimum
        {"SwimVelocity", 0.0},         {"MouthColliderSize", {7.0, 0.0, 7.0}},
        {"EmergeDelay", -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case starts from the unspoiled record, so only one bad value is present at a time.
        nlohmann::ordered_json j = original;
        // Pins the minimum at 8 whatever the shipped number is, so that a maximum of 8.0 is equal
        // to it and has to be refused.
        j["MinVelocity"] = 8.0;
        j[c.field] = c.value;
        std::ofstream(dir / "Whale.json") << j.dump(2);
        try {
            game::LoadWhaleData(dir, effects);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            // The temporary folder's name ends in the process id, so "data/Whale.json" cannot come
            // from its path. The loader has to name the record that way itself.
            EXPECT_NE(what.find("data/Whale.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
