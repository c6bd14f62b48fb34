/*
 * Tests the raft's steering, gliding, speed, contacts and life cycle on a small running scene. The
 * RaftSea fixture builds world, waves, touch handler and raft, and gives the raft pointers to
 * records it owns, so a test can change a number and the raft sees it at once. Many tests set the
 * raft's fields and call one method directly with a table of cases; the life cycle tests run whole
 * frames through the loop and read the defeats, spawns and contacts the recorder collected. Cases
 * in a table share one raft, so each must set what it depends on.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/TimeManager.h"
#include "game/input/GestureHandler.h"
#include "game/input/TouchManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/IMilestoneProgress.h"
#include "game/player/IWhaleVelocity.h"
#include "game/player/Raft.h"
#include "game/progression/UpgradesManager.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"
#include "tests/game/player/FloatableTestSupport.h"

namespace {

using engine::Vector3;
using game::Raft;
using game::Enums::CharacterState;
using game::Enums::CollidableType;
using game::Enums::DefeatReason;
namespace Events = game::Events;

// The fixed step, also passed by hand to methods that take a time step; expected changes are
// worked out with it.
constexpr float kDt = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;

// A touch handler driven by the test: Down makes a touch start, Held keeps the finger on the
// screen, and the other gestures never occur. Down stays set until the test clears it, so each
// poll in between reports a start.
struct FakeGestures : game::GestureHandler {
    bool Down = false;
    bool Held = false;
    Vector3 Position{};
    bool IsTouching() override { return Held; }
    game::TouchData* GetTouchStart() override { return Down ? &_touchStart : nullptr; }
    game::SwipeGestureData* GetTouchMove() override { return nullptr; }
    game::TouchData* GetTouchEnd() override { return nullptr; }
    game::ZoomGestureData* GetZoom() override { return nullptr; }
    Vector3 GetTouchPosition() override { return Position; }
    game::TouchData* GetTap() override { return nullptr; }
    game::TouchData* GetTapHold() override { return nullptr; }
};

struct FakeMilestones : game::IMilestoneProgress {
    bool InProgress = false;
    bool IsMilestoneInProgress() const override { return InProgress; }
};

struct FakeWhale : game::IWhaleVelocity {
    // The respawn tests add the world's offset of 4 to this to get their target speed.
    float MinVelocity = 8.0f;
    float ScaledMinVelocity() const override { return MinVelocity; }
};

// Every defeat, game over and spawn on the global bus, and the contacts of the collidables it is
// shown.
class EventRecorder : public game::BaseComponent {
public:
    static constexpr std::array<int, 3> EventTypes = {Events::Game::Defeat, Events::Game::GameOver,
                                                      Events::Game::Spawned};
    // Kept apart from EventTypes because contacts are fired on each collidable's own event
    // manager, which Watch subscribes to.
    static constexpr std::array<int, 1> ContactTypes = {Events::Collidable::Collided};
    struct Entry {
        int Id;
        DefeatReason Reason;
    };
    // Global events and watched contacts share this list, so an empty list means that neither kind
    // has arrived.
    std::vector<Entry> Entries;

    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int eventName, const game::Payload& data) override {
        // A reason is read from each payload, but the tests only look at it for defeats and game
        // overs.
        Entries.push_back({eventName, data.Get<DefeatReason>()});
    }
    void Watch(game::Collidable& c) { c.LocalEventManager()->Subscribe(this, ContactTypes); }
    int Count(int id) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Entry& e : Entries) n += e.Id == id;
        return n;
    }
    // Gives the reason of the first matching event. None can also mean that no such event came, so
    // a test that needs to tell the two apart checks Count too.
    DefeatReason Reason(int id) const {
        for (const Entry& e : Entries)
            if (e.Id == id) return e.Reason;
        return DefeatReason::None;
    }
};

// The sea fixture for the raft: a running scene with a world at speed 10, a calm sea, a touch
// dispatcher on a scripted handler, and a raft on the round records of the floating-body tests.
class RaftSea : public game::testing::GameContextFixture {
protected:
    // Fills the records first, then builds world, waves, touch and recorder, and the raft last,
    // because it is wired to them. One frame is run before the tests begin, and its effects on
    // speed and event list are undone.
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kDt);
        engine::InputState::SetScreen(1000, 2000, 100.0f);
        // The default is not the midpoint of the limits, which would be -5.25. A glide with the
        // finger at rest therefore shows whether the default is used.
        r.Gravity.FloatMinVelocity = -9.0f;
        r.Gravity.FloatDefaultVelocity = -4.0f;
        r.Gravity.FloatMaxVelocity = -1.5f;
        r.Gravity.FloatMinGravityFactor = 0.2f;
        r.Gravity.FloatMaxGravityFactor = 0.5f;
        r.Rotation.MinFloatAngle = -20.0f;
        r.Rotation.DefaultFloatAngle = 0.0f;
        r.Rotation.FloatRotationSpeed = 50.0f;

        control.MinTapInterval = 0.2f;
        control.MaxTapInterval = 0.6f;
        control.MaxAnglePerTap = 12.0f;
        control.MinAnglePerTap = 4.0f;
        control.MinManualRotationSpeed = 40.0f;
        control.MaxManualRotationSpeed = 200.0f;
        control.ManualRotationSpeedFactor = 30.0f;
        control.MaxFloatVelocity = 6.0f;
        control.FloatHoldTime = 0.25f;
        control.FloatMinClearance = -1.5f;
        control.FloatMinHeight = 2.0f;
        control.FloatAngleScreenInch = 1.0f;
        control.FloatAngleScreenFactor = 0.2f;
        control.FloatRockSpeedMultiplier = 0.5f;
        control.FloatRockAngleMultiplier = 2.0f;

        character.RespawnAcceleration = 10.0f;
        character.VulnerableVelocity = 4.0f;
        character.VulnerableMinHeight = -2.0f;
        character.VulnerableMaxHeight = 3.0f;
        character.SpawnPosition = {0.0f, 1.0f, 0.0f};
        character.DestroyPosition = {0.0f, -40.0f, 0.0f};
        character.DestroyDuration = 1.0f;
        character.DrownDepth = -14.0f;
        character.DrownBuoyancy = -4.0f;

        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [](game::WorldManager& w) {
                w.Config.MinVelocity = 7.0f;
                w.Config.MaxVelocity = 24.0f;
                w.Config.InitialVelocityOffset = 4.0f;
            });
        world->SetVelocity(10.0f);
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        game::TouchManager& touch = scene.CreateObject("Touch").AddComponent<game::TouchManager>();
        auto handler = std::make_unique<FakeGestures>();
        // Kept before the move, which leaves the unique pointer empty. The touch manager owns the
        // handler from then on, and the tests steer it through this pointer.
        gestures = handler.get();
        touch.SetGestureHandler(std::move(handler));
        // The raft reads the handler itself; the dispatcher's own events are not under test.
        touch.SetEnabled(false);
        recorder = &scene.CreateObject("Recorder").AddComponent<EventRecorder>();

        engine::GameObject& object = scene.CreateObject("Raft");
        engine::GameObject& visual = scene.CreateObject("Body", &object.transform());
        // The raft receives addresses of the fixture's own records and doubles, not copies, which
        // is why a test may still change them after set-up.
        raft = &object.AddComponentWith<Raft>([&](Raft& f) {
            f.MotionConfig = &r.Motion;
            f.GravityConfig = &r.Gravity;
            f.SurfaceTensionConfig = &r.Tension;
            f.BuoyancyConfig = &r.Buoyancy;
            f.RotationConfig = &r.Rotation;
            f.VelocityConfig = &r.Velocity;
            f.ParticleConfig = &r.Particles;
            f.Particles = &particles;
            f.Body = &visual.transform();
            f.ControlConfig = &control;
            f.CharacterConfig = &character;
            f.Milestones = &milestones;
            f.Whale = &whale;
            f.MilestoneVelocity = 15.0f;
        });
        // The run controller takes its initial speed on its first frame; the tests start at 10.
        loop.RunFrame(kFrame);
        world->SetVelocity(10.0f);
        // Drops what the start-up frame may have fired, so counts begin at zero for each test.
        recorder->Entries.clear();
    }

    // Moves only the clock, in steps of at most a quarter second, without running the scene. The
    // small tolerance ends the loop when rounding leaves the time a hair short of the goal.
    void AdvanceTimeTo(double t) {
        while (engine::Time::GameTime() + 1e-9 < t)
            engine::Time::BeginFrame(
                static_cast<float>(std::min(0.25, t - engine::Time::GameTime())));
    }
    // Sets height and vertical speed together, because both decide how a step treats the raft.
    void Place(float x, float y, float velocity) {
        raft->transform().SetLocalPosition({x, y, 0.0f});
        raft->Velocity = velocity;
    }
    // Skips the spawn sequence and puts the raft straight into play. A tap hold or target angle
    // from before is left as it was.
    void MakeAlive() {
        raft->CharacterState = CharacterState::Alive;
        raft->PlayerHasControl = true;
        Place(0.0f, 0.0f, 0.0f);
    }
    // Runs whole frames, so the time covered may be up to about one frame longer than asked.
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) loop.RunFrame(kFrame);
    }
    // Builds a hazard with its own collider and has the recorder watch its contacts. It stays in
    // the scene, so a table that adds one for each case collects several.
    game::Collidable& AddHazard(CollidableType type, bool duringMilestone, Vector3 at) {
        engine::GameObject& o = scene.CreateObject("Hazard");
        o.transform().SetLocalPosition(at);
        o.AddComponent<engine::BoxCollider>();
        game::Collidable& c = o.AddComponentWith<game::Collidable>([&](game::Collidable& h) {
            h.CollidableType = type;
            h.CollideDuringMilestone = duringMilestone;
        });
        recorder->Watch(c);
        return c;
    }
    // Calls the trigger handler directly, so a contact needs neither overlapping boxes nor a
    // physics step.
    void Touch(game::Collidable& c) {
        raft->OnTriggerEnter(*c.gameObject().GetComponent<engine::BoxCollider>());
    }

    floatable_test::Records r;
    floatable_test::FakeParticles particles;
    game::FloatableControlConfig control;
    game::CharacterConfig character;
    FakeMilestones milestones;
    FakeWhale whale;
    // These point to objects that belong to the scene or, for gestures, to the touch manager; the
    // fixture never deletes them.
    game::WorldManager* world = nullptr;
    game::WaveManager* waves = nullptr;
    FakeGestures* gestures = nullptr;
    EventRecorder* recorder = nullptr;
    Raft* raft = nullptr;
};

// A frame has already run at this point, so the raft also has to stay parked by itself until
// something respawns it.
TEST_F(RaftSea, CreatedParkedDeadAndWithoutControl) {
    EXPECT_EQ(raft->CharacterState, CharacterState::Dead);
    EXPECT_FALSE(raft->PlayerHasControl);
    EXPECT_EQ(raft->transform().LocalPosition(), character.DestroyPosition);
    EXPECT_EQ(raft->DestroyWait.seconds, character.DestroyDuration);
}

// The step shrinks evenly from 12 to 4 as the time since the last tap grows from 0.2 to 0.6, and
// is held at those values outside. At 0.4 it is halfway, 8. From 25 a quick tap would reach 37 and
// is cut to 30.
TEST_F(RaftSea, TapStepFollowsTheIntervalAndStopsAtTheMaximum) {
    // Moves the clock far enough that the last tap can be dated back by up to five seconds.
    AdvanceTimeTo(10.0);
    struct Case {
        float interval;
        bool hasTarget;
        float target;
        float expected;
        const char* what;
    } cases[] = {
        {0.1f, true, 0.0f, 12.0f, "quicker than the shortest interval"},
        {0.2f, true, 0.0f, 12.0f, "at the shortest interval"},
        {0.4f, true, 0.0f, 8.0f, "halfway"},
        {0.6f, true, 0.0f, 4.0f, "at the longest interval"},
        {5.0f, true, 0.0f, 4.0f, "slower than the longest interval"},
        {0.1f, true, 25.0f, 30.0f, "never past the largest body angle"},
        // Without a target the step starts from the nose's angle (10).
        {0.6f, false, 0.0f, 14.0f, "first tap from the body angle"},
    };
    gestures->Position = {300.0f, 400.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Differs from the target of 0 on purpose: a quick tap counted from the nose would give 22
        // instead of 12.
        raft->BodyAngle = 10.0f;
        raft->HasTargetBodyAngle = c.hasTarget;
        raft->TargetBodyAngle = c.target;
        raft->LastTap = 10.0f - c.interval;
        raft->OnTap();
        EXPECT_NEAR(raft->TargetBodyAngle, c.expected, 1e-4f);
        EXPECT_TRUE(raft->HasTargetBodyAngle);
        EXPECT_EQ(raft->LastTap, 10.0f);
        EXPECT_TRUE(raft->IsTapHolding);
        EXPECT_EQ(raft->InitialTouchPosition, gestures->Position);
    }
}

TEST_F(RaftSea, TouchIsReadOnlyWhileAliveAndControllableButTheSpeedKeyAlways) {
    scene.CreateObject("Time").AddComponent<game::TimeManager>();
    struct Case {
        CharacterState state;
        bool control;
        bool taps;
    } cases[] = {
        {CharacterState::Alive, true, true},
        {CharacterState::Alive, false, false},
        {CharacterState::Crashed, true, false},
        {CharacterState::Dead, false, false},
    };
    // Each press switches between full and a tenth of the speed. With four cases the scale ends at
    // 1 again.
    float expectedScale = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(game::Enums::Name(c.state));
        raft->CharacterState = c.state;
        raft->PlayerHasControl = c.control;
        raft->IsTapHolding = false;
        // A time the clock never shows, so any other value afterwards proves that a tap was taken.
        raft->LastTap = -1.0f;
        gestures->Down = gestures->Held = true;
        // The key goes down in a new input frame and is released in another at the end of the
        // case, so the next case makes a fresh press.
        engine::InputState::BeginFrame();
        engine::InputState::OnKey("s", true);
        raft->OnUpdate();
        expectedScale = expectedScale == 1.0f ? 0.1f : 1.0f;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), expectedScale);
        EXPECT_EQ(raft->IsTapHolding, c.taps);
        EXPECT_EQ(raft->LastTap != -1.0f, c.taps);
        engine::InputState::BeginFrame();
        engine::InputState::OnKey("s", false);
    }
    // Releasing ends the hold; holding on moves the touch.
    MakeAlive();
    // Without a new touch start, only the hold set by hand below is left to follow the finger.
    gestures->Down = false;
    gestures->Position = {5.0f, 60.0f, 0.0f};
    raft->IsTapHolding = true;
    raft->OnUpdate();
    EXPECT_EQ(raft->TouchPosition, gestures->Position);
    gestures->Held = false;
    raft->OnUpdate();
    EXPECT_FALSE(raft->IsTapHolding);
}

// The hold has to last longer than 0.25, not just reach it. The times are exact in binary (10 -
// 0.25 = 9.75), so the boundary case does not hang on rounding.
TEST_F(RaftSea, HoldBecomesAJumpRequestOnlyAfterTheHoldTime) {
    AdvanceTimeTo(10.0);
    struct Case {
        bool holding;
        float held;
        bool jump;
    } cases[] = {
        {true, 0.0f, false},
        {true, 0.25f, false},  // exactly the hold time
        {true, 0.5f, true},
        {false, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        raft->IsTapHolding = c.holding;
        raft->TapHoldTime = 10.0f - c.held;
        EXPECT_EQ(raft->Jump(), c.jump);
    }
}

// Starting is stricter than going on. A start needs a depth under -1.5, a height above 2 and a
// climb slower than 6, whereas a running glide continues at a depth of -0.5. When water or low
// height ends it, the hold is timed anew, so the next glide needs the full hold time again;
// letting go leaves that time alone.
TEST_F(RaftSea, GlideStartsClearOfTheWaterAndEndsOnTouchingIt) {
    AdvanceTimeTo(10.0);
    struct Case {
        bool holding, gliding;
        float depth, y, velocity;
        bool glides;
        float expectedVelocity;
        bool holdRestarts;
        const char* what;
    } cases[] = {
        {true, false, -1.5f, 5.0f, 0.0f, false, 0.0f, false, "at the clearance"},
        {true, false, -1.6f, 5.0f, 0.0f, true, 0.0f, false, "clear of the water"},
        {true, false, -1.6f, 5.0f, -10.0f, true, -4.0f, false, "the fall is limited"},
        {true, false, -1.6f, 5.0f, 6.0f, false, 6.0f, false, "rising too fast"},
        {true, false, -1.6f, 2.0f, 0.0f, false, 0.0f, false, "at the lowest glide height"},
        {true, true, -0.5f, 5.0f, 0.0f, true, 0.0f, false, "a glide goes on above the surface"},
        {true, true, 0.0f, 5.0f, 0.0f, false, 0.0f, true, "touching the water ends it"},
        {true, true, -0.5f, 1.9f, 0.0f, false, 0.0f, true, "too low ends it"},
        {false, true, -3.0f, 5.0f, 0.0f, false, 0.0f, false, "released"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raft->IsTapHolding = c.holding;
        // One second of holding, well past the hold time, so only the other conditions decide.
        raft->TapHoldTime = 9.0f;
        raft->StartFloating = c.gliding;
        raft->HasTargetBodyAngle = true;
        // Finger and anchor are level, which gives a glide factor of 0.5 and with it the default
        // fall limit of -4.
        raft->TouchPosition = raft->InitialTouchPosition = {0.0f, 500.0f, 0.0f};
        Place(0.0f, c.y, c.velocity);
        // This one call decides about the glide and applies it. Depth is negative above the water.
        raft->SetGravityFactor({0.0f, c.depth, 0.0f});
        EXPECT_EQ(raft->IsFloating(), c.glides);
        EXPECT_EQ(raft->StartFloating, c.glides);
        EXPECT_FLOAT_EQ(raft->Velocity, c.expectedVelocity);
        // Glide factor 0.5: halfway between the gravity factors.
        EXPECT_FLOAT_EQ(raft->GravityFactor, c.glides ? 0.35f : 1.0f);
        EXPECT_EQ(raft->RockAngleMultiplier, c.glides ? 2.0f : 1.0f);
        // Starting or keeping a glide drops the tap target, so the two do not steer the nose at
        // once.
        EXPECT_EQ(raft->HasTargetBodyAngle, !c.glides);
        EXPECT_EQ(raft->TapHoldTime, c.holdRestarts ? 10.0f : 9.0f);
    }
}

// The factor is 0.5 plus half the finger's distance from the anchor over the span: 50 pixels up
// give 0.75. At 700 the finger is 200 away, so the anchor is pulled to 600 to keep the distance at
// one span, and the factor is 1.
TEST_F(RaftSea, DragAnchorFollowsTheFingerPastTheSpan) {
    // 100 dpi and one inch: a span of 100 pixels either way.
    raft->InitialTouchPosition = {0.0f, 500.0f, 0.0f};
    struct Step {
        float touchY, factor, anchorY;
    } steps[] = {
        {500.0f, 0.5f, 500.0f},
        {550.0f, 0.75f, 500.0f},
        {700.0f, 1.0f, 600.0f},
        // Reversing acts at once, from the moved anchor.
        {650.0f, 0.75f, 600.0f},
        {400.0f, 0.0f, 500.0f},
    };
    // The steps form one drag, each starting from the anchor the last one left, so their order
    // matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.touchY);
        raft->TouchPosition.y = s.touchY;
        EXPECT_FLOAT_EQ(raft->GetFloatFactor(), s.factor);
        EXPECT_FLOAT_EQ(raft->InitialTouchPosition.y, s.anchorY);
    }
    // Without a density the span is a share of the screen height: 0.2 * 2000.
    engine::InputState::SetScreen(1000, 2000, 0.0f);
    raft->InitialTouchPosition.y = 500.0f;
    // 200 pixels over a span of 400, so again 0.75.
    raft->TouchPosition.y = 700.0f;
    EXPECT_FLOAT_EQ(raft->GetFloatFactor(), 0.75f);

    // A glide anchors the drag where the finger is when it starts.
    AdvanceTimeTo(10.0);
    raft->IsTapHolding = true;
    raft->TapHoldTime = 9.0f;
    raft->StartFloating = false;
    // Far from the finger on purpose: if the glide kept this anchor, the factor would start at 1
    // and not at 0.5.
    raft->InitialTouchPosition.y = 100.0f;
    raft->TouchPosition.y = 300.0f;
    Place(0.0f, 5.0f, 0.0f);
    raft->SetGravityFactor({0.0f, -3.0f, 0.0f});
    EXPECT_TRUE(raft->StartFloating);
    EXPECT_EQ(raft->InitialTouchPosition.y, 300.0f);
    EXPECT_FLOAT_EQ(raft->GetFloatFactor(), 0.5f);
}

// Near a high enough surface the speed change follows k, which is 1 along the slope, 0 at 45
// degrees off and negative beyond. Rising gives (-2 - 0.1 * 5) * 0.02 = -0.05. Across the slope k
// is -0.5 and the surface deceleration applies: -4 * 0.5 * 0.02 = -0.04. Inside a wave it is -3 *
// 0.75 * 0.02 = -0.045.
TEST_F(RaftSea, SpeedModelByDepthAndAlignment) {
    // A reference to the record the raft points to, so these numbers apply without building a new
    // raft.
    game::VelocityConfig& v = r.Velocity;
    v.AccelerationRange = 1.5f;
    v.AccelerationHeight = 0.5f;
    v.DownwardsAcceleration = 6.0f;
    v.DownwardsAccelerationVelocityFactor = 0.4f;
    v.UpwardsAcceleration = -2.0f;
    v.UpwardsAccelerationVelocityFactor = -0.1f;
    v.SurfaceDeceleration = -4.0f;
    v.InWaveDeceleration = -3.0f;
    v.SubmergedDeceleration = -2.0f;
    v.MaxDecelerationDepth = 8.0f;
    r.Gravity.FloatDefaultDeceleration = -1.0f;
    using game::Enums::AccelerationState;
    struct Case {
        // In each row y equals surface minus depth; a new row should keep to that, or the raft
        // would be in an impossible place.
        float depth, surface, y, bodyAngle, velocity, gravityFactor;
        float change;
        AccelerationState state;
        const char* what;
    } cases[] = {
        // k = 1: (6 + 0.4 * 5) * dt.
        {0.5f, 1.0f, 0.5f, 10.0f, -5.0f, 1.0f, 0.16f, AccelerationState::Accelerate,
         "falling along the slope"},
        {0.5f, 1.0f, 0.5f, 10.0f, 5.0f, 1.0f, -0.05f, AccelerationState::Accelerate,
         "rising along the slope"},
        {0.5f, 1.0f, 0.5f, 10.0f, 0.0f, 1.0f, 0.0f, AccelerationState::Accelerate, "level"},
        // k = 0.5 at 22.5 degrees off the slope.
        {0.5f, 1.0f, 0.5f, 32.5f, -5.0f, 1.0f, 0.08f, AccelerationState::Accelerate,
         "half aligned"},
        {0.5f, 1.0f, 0.5f, 55.0f, -5.0f, 1.0f, 0.0f, AccelerationState::Steady, "45 degrees off"},
        {0.5f, 1.0f, 0.5f, 77.5f, -5.0f, 1.0f, -0.04f, AccelerationState::Decelerate,
         "across the slope"},
        {0.5f, 0.4f, -0.1f, 10.0f, -5.0f, 1.0f, 0.0f, AccelerationState::Steady,
         "on a wave too low to count"},
        // -2 * lerp(0.5, 1, 4 / 8) * dt.
        {4.0f, 0.0f, -4.0f, 10.0f, 0.0f, 1.0f, -0.03f, AccelerationState::Decelerate, "submerged"},
        {4.0f, 5.0f, 1.0f, 10.0f, 0.0f, 1.0f, -0.045f, AccelerationState::Decelerate,
         "inside a wave"},
        {-3.0f, 0.0f, 3.0f, 10.0f, 0.0f, 1.0f, 0.0f, AccelerationState::Steady, "high above"},
        {-3.0f, 0.0f, 3.0f, 10.0f, 0.0f, 0.35f, -0.02f, AccelerationState::Steady, "gliding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The method changes the world's speed, so it is set back to 10 or the changes would add
        // up over the cases.
        world->SetVelocity(10.0f);
        Place(0.0f, c.y, c.velocity);
        raft->BodyAngle = c.bodyAngle;
        // 1 stands for no glide; 0.35 is the factor of a glide with the finger at rest, and brings
        // in the glide deceleration of -1 * 0.02.
        raft->GravityFactor = c.gravityFactor;
        raft->TouchPosition = raft->InitialTouchPosition = {};
        raft->ApplyWorldVelocity({0.0f, c.depth, 0.0f}, {0.0f, c.surface, 0.0f}, 10.0f, kDt);
        EXPECT_NEAR(world->CharacterVelocity(), 10.0f + c.change, 1e-5f);
        EXPECT_EQ(raft->AccelerationState, c.state);
        // The raft itself never moves along the course.
        EXPECT_EQ(raft->transform().LocalPosition().x, 0.0f);
    }
}

TEST_F(RaftSea, BeginnerTapsCannotLiftTheNoseAboveTheSlope) {
    // The wave runs from x = 0 to 20, so x = 5 is at 0.25, inside this range, and x = 1 is at
    // 0.05, before its start.
    raft->SlipStart = 0.1f;
    raft->SlipEnd = 0.9f;
    raft->SlipAngle = 10.0f;
    game::WaveData shape;
    shape.WavePeakPosition = {10.0f, 0.0f, 0.0f};
    shape.WaveDimension = {20.0f, 4.0f, 20.0f};
    game::WaveData* wave = waves->AddWave(shape);
    // Free steering from 10 towards 20: lerp(40, 200, 10 / 30) degrees per second.
    const float free = 10.0f + (40.0f + 160.0f / 3.0f) * kDt;
    struct Case {
        bool tutorialDone;
        float x;
        bool onWave;
        float expected;
        const char* what;
    } cases[] = {
        {false, 5.0f, true, 10.0f, "beginner on the wave"},
        {true, 5.0f, true, free, "after the wave tutorial"},
        // Near the wave's start the margin lets the nose rise 10 above the slope of 5.
        {false, 1.0f, true, free, "beginner near the wave's start"},
        {false, 5.0f, false, free, "beginner without a wave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag lives in the saved local data and not in the raft, so each case sets it
        // explicitly.
        game::LocalDataHelper::SetWaveTutorialComplete(c.tutorialDone);
        Place(c.x, 0.0f, 0.0f);
        raft->BodyAngle = 10.0f;
        raft->HasTargetBodyAngle = true;
        raft->TargetBodyAngle = 20.0f;
        // The slope is 5 and the nose already stands at 10. The beginner's tap therefore lifts
        // nothing, yet the nose is not pushed down either. A null wave turns the limit off.
        raft->ApplyRotation({0.0f, 0.5f, 0.0f}, {}, 0.0f, 5.0f, kDt, c.onWave ? wave : nullptr);
        EXPECT_NEAR(raft->BodyAngle, c.expected, 1e-4f);
    }
}

TEST_F(RaftSea, WavePlaceAndLaunchWindow) {
    game::WaveData wave;
    wave.WavePeakPosition = {10.0f, 0.0f, 0.0f};
    wave.WaveDimension = {20.0f, 4.0f, 20.0f};
    EXPECT_EQ(raft->GetRelativePositionToWave(nullptr), -1.0f);
    EXPECT_FALSE(raft->CanJumpWave(nullptr));
    struct Case {
        float x, relative;
        bool launch;
    } cases[] = {
        {0.0f, 0.0f, false},  {4.9f, 0.245f, false}, {5.1f, 0.255f, true},
        {9.9f, 0.495f, true}, {10.0f, 0.5f, false},  {20.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Place(c.x, 0.0f, 0.0f);
        EXPECT_NEAR(raft->GetRelativePositionToWave(&wave), c.relative, 1e-5f);
        EXPECT_EQ(raft->CanJumpWave(&wave), c.launch);
    }
}

TEST_F(RaftSea, MasteryShowsItsObjectsAndSwapsTheRecords) {
    engine::GameObject* sets[4];
    // Looping by reference to the pointer fills the array itself.
    for (engine::GameObject*& o : sets) o = &scene.CreateObject("Set");
    raft->BaseGliderObjects = {sets[0]};
    raft->MasterGliderObjects = {sets[1]};
    raft->BaseDiverObjects = {sets[2]};
    raft->MasterDiverObjects = {sets[3]};
    // Copies with equal values: the checks compare addresses, so they show which record is in use,
    // whatever it contains.
    game::GravityConfig masterGravity = r.Gravity;
    game::VelocityConfig masterVelocity = r.Velocity;
    raft->MasterGravityConfig = &masterGravity;
    raft->MasterVelocityConfig = &masterVelocity;
    scene.CreateObject("Upgrades")
        .AddComponentWith<game::UpgradesManager>([](game::UpgradesManager& u) {
            u.MasterGliderBirdsCollected = 3;
            u.MasterDiverFishCollected = 3;
        });
    // Birds reach the needed 3 while fish stay at 0, so only the glider side may switch. Gravity
    // follows the glider mastery and the speed record follows the diver's.
    game::LocalDataHelper::SetBirdsCollected(3);
    game::LocalDataHelper::SetFishCollected(0);
    // The collected numbers alone are not enough here; the raft looks at them again when this
    // event comes.
    game::EventManager::Global()->Fire(Events::Character::MasterGlide);
    EXPECT_FALSE(sets[0]->ActiveSelf());
    EXPECT_TRUE(sets[1]->ActiveSelf());
    EXPECT_TRUE(sets[2]->ActiveSelf());
    EXPECT_FALSE(sets[3]->ActiveSelf());
    EXPECT_EQ(&raft->ActiveGravityConfig(), &masterGravity);
    EXPECT_EQ(&raft->ActiveVelocityConfig(), &r.Velocity);

    game::LocalDataHelper::SetFishCollected(3);
    game::EventManager::Global()->Fire(Events::Character::MasterDive);
    EXPECT_FALSE(sets[2]->ActiveSelf());
    EXPECT_TRUE(sets[3]->ActiveSelf());
    EXPECT_EQ(&raft->ActiveVelocityConfig(), &masterVelocity);
}

// A hazard not meant for milestones is passed over while one is running, without even a contact
// event. A collectable reports its contact but leaves the raft alive, and a whale makes it
// vulnerable instead of crashed.
TEST_F(RaftSea, ContactsByKindAndMilestone) {
    struct Case {
        CollidableType type;
        bool duringMilestone, milestone;
        bool collided;
        CharacterState state;
        DefeatReason defeat;
    } cases[] = {
        {CollidableType::Shark, false, false, true, CharacterState::Crashed, DefeatReason::Shark},
        {CollidableType::Shark, false, true, false, CharacterState::Alive, DefeatReason::None},
        {CollidableType::Bomb, true, true, true, CharacterState::Crashed, DefeatReason::Bomb},
        {CollidableType::Eagle, false, false, true, CharacterState::Crashed, DefeatReason::Eagle},
        {CollidableType::Collectable, false, false, true, CharacterState::Alive,
         DefeatReason::None},
        {CollidableType::Whale, false, false, true, CharacterState::Vulnerable,
         DefeatReason::Whale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::Enums::Name(c.type));
        MakeAlive();
        // An earlier case may have left a crash or whale sequence running, which would otherwise
        // go on into this one.
        raft->StopAllRoutines();
        // A whale contact hangs the raft under the whale, so it is detached before the next
        // contact.
        raft->transform().SetParent(nullptr);
        recorder->Entries.clear();
        milestones.InProgress = c.milestone;
        Touch(AddHazard(c.type, c.duringMilestone, {3.0f, 4.0f, 0.0f}));
        EXPECT_EQ(recorder->Count(Events::Collidable::Collided), c.collided ? 1 : 0);
        EXPECT_EQ(raft->CharacterState, c.state);
        // The comparison counts as 0 or 1, so this also rules out a second defeat event.
        EXPECT_EQ(recorder->Count(Events::Game::Defeat), c.defeat != DefeatReason::None);
        EXPECT_EQ(recorder->Reason(Events::Game::Defeat), c.defeat);
    }
}

TEST_F(RaftSea, CrashIgnoresASecondContactAndEndsInOneGameOver) {
    MakeAlive();
    Touch(AddHazard(CollidableType::Shark, false, {3.0f, 4.0f, 0.0f}));
    // The hit burst is one unit from the raft towards the hazard.
    ASSERT_EQ(particles.Count, 1);
    EXPECT_EQ(particles.Emitted[0].Kind, 'H');
    // The hazard at (3, 4) is 5 away, so the direction has length one at (0.6, 0.8).
    EXPECT_NEAR(particles.Emitted[0].Position.x, 0.6f, 1e-5f);
    EXPECT_NEAR(particles.Emitted[0].Position.y, 0.8f, 1e-5f);

    // This bomb would count even in a milestone, so only the raft's crashed state can be what
    // makes it ignored.
    game::Collidable& bomb = AddHazard(CollidableType::Bomb, true, {1.0f, 0.0f, 0.0f});
    recorder->Entries.clear();
    Touch(bomb);
    EXPECT_TRUE(recorder->Entries.empty());

    // Brackets the delay: no game over after 1.4 seconds, exactly one by about 1.9.
    RunFor(1.4f);
    EXPECT_EQ(recorder->Count(Events::Game::GameOver), 0);
    RunFor(0.5f);
    EXPECT_EQ(recorder->Count(Events::Game::GameOver), 1);
    EXPECT_EQ(recorder->Reason(Events::Game::GameOver), DefeatReason::Shark);
    EXPECT_EQ(raft->CharacterState, CharacterState::Crashed);
    // The crash slows the world from 10 to its minimum speed of 7.
    EXPECT_NEAR(world->CharacterVelocity(), 7.0f, 0.2f);
}

// The raft rides along as a child of the whale until DestroyDuration, one second, has passed. The
// checks at 0.9 and about 1.1 seconds lie on either side. It must be detached by then, because the
// park position is compared as a local one.
TEST_F(RaftSea, WhaleCarriesTheRaftOffAndParksIt) {
    MakeAlive();
    game::Collidable& whaleBody = AddHazard(CollidableType::Whale, false, {-2.0f, -1.0f, 0.0f});
    Touch(whaleBody);
    EXPECT_EQ(raft->transform().Parent(), &whaleBody.transform());
    RunFor(0.9f);
    EXPECT_EQ(raft->CharacterState, CharacterState::Vulnerable);
    RunFor(0.2f);
    EXPECT_EQ(raft->CharacterState, CharacterState::Dead);
    EXPECT_EQ(raft->transform().Parent(), nullptr);
    EXPECT_EQ(raft->transform().LocalPosition(), character.DestroyPosition);
    EXPECT_EQ(recorder->Reason(Events::Game::GameOver), DefeatReason::Whale);
}

TEST_F(RaftSea, DrownsBelowTheDepthOnlyOutsideAMilestone) {
    for (bool milestone : {false, true}) {
        SCOPED_TRACE(milestone);
        MakeAlive();
        recorder->Entries.clear();
        milestones.InProgress = milestone;
        // One below the drown depth of -14.
        Place(0.0f, -15.0f, 0.0f);
        raft->Disable = true;  // no buoyancy: the step only decides
        raft->OnFixedStep();
        raft->Disable = false;
        EXPECT_EQ(raft->CharacterState,
                  milestone ? CharacterState::Alive : CharacterState::Drowned);
        EXPECT_EQ(recorder->Reason(Events::Game::Defeat),
                  milestone ? DefeatReason::None : DefeatReason::Drown);
        // Drowning puts the raft back to height 0 in the same step; a milestone leaves it where it
        // was.
        EXPECT_EQ(raft->transform().LocalPosition().y, milestone ? -15.0f : 0.0f);
    }
}

// All limits are exclusive and the speed counts without its sign: -4 is too fast just as 4 would
// be, while 3.9 passes. The height has to lie between -2 and 3.
TEST_F(RaftSea, VulnerableOnlyAliveSlowAndWithinTheHeights) {
    struct Case {
        CharacterState state;
        float y, velocity;
        bool vulnerable;
    } cases[] = {
        {CharacterState::Alive, 0.0f, 3.9f, true},   {CharacterState::Alive, 0.0f, -4.0f, false},
        {CharacterState::Alive, -2.0f, 0.0f, false}, {CharacterState::Alive, 2.9f, 0.0f, true},
        {CharacterState::Alive, 3.0f, 0.0f, false},  {CharacterState::Crashed, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        raft->CharacterState = c.state;
        Place(0.0f, c.y, c.velocity);
        EXPECT_EQ(raft->IsVulnerable(), c.vulnerable) << c.y << " " << c.velocity;
    }
}

TEST_F(RaftSea, RespawnRampsThenWaitsParkedForTheStartWave) {
    for (bool anyWave : {false, true}) {
        SCOPED_TRACE(anyWave);
        recorder->Entries.clear();
        raft->CharacterState = CharacterState::Crashed;
        // From 7 to 12 at 10 per second takes half a second, so the two seconds below leave plenty
        // of time spent waiting.
        world->SetVelocity(7.0f);
        game::WaveData* start = nullptr;
        if (anyWave) {
            game::WaveData shape;
            // Seen from the spawn point at x = 0, this start wave has the raft's place at 4.5 / 20
            // = 0.225, which is still too early.
            shape.WavePeakPosition = {5.5f, 0.0f, 0.0f};
            shape.WaveDimension = {20.0f, 4.0f, 20.0f};
            shape.WaveType = game::Enums::WaveType::Start;
            start = waves->AddWave(shape);
        }
        raft->OnRespawn();
        RunFor(2.0f);
        // Target: the whale's 8 plus the world's offset of 4, reached on the first frame at or
        // above it.
        EXPECT_GE(world->CharacterVelocity(), 12.0f);
        // One frame adds at most 10 / 60, about 0.17, so the ramp may overshoot by no more than
        // that.
        EXPECT_LT(world->CharacterVelocity(), 12.0f + 10.0f * kFrame + 1e-4f);
        EXPECT_EQ(raft->CharacterState, CharacterState::Dead);
        EXPECT_EQ(raft->transform().LocalPosition(), character.DestroyPosition);
        EXPECT_EQ(recorder->Count(Events::Game::Spawned), 0);
        if (!start) continue;

        // Moves the place to 0.25, and the waiting raft spawns within two frames.
        start->WavePeakPosition.x = 5.0f;
        RunFor(2.0f * kFrame);
        EXPECT_EQ(recorder->Count(Events::Game::Spawned), 1);
        EXPECT_EQ(raft->CharacterState, CharacterState::Alive);
        EXPECT_TRUE(raft->PlayerHasControl);
        EXPECT_FALSE(raft->IsTapHolding);
    }
}

TEST_F(RaftSea, SpawnedRaftStandsOnTheStartWave) {
    game::WaveData shape;
    shape.WavePeakPosition = {2.0f, 0.0f, 0.0f};
    shape.WaveDimension = {20.0f, 4.0f, 20.0f};
    shape.WaveType = game::Enums::WaveType::Start;
    waves->AddWave(shape);
    // Already the target speed, so there is no ramp and a single frame is enough to spawn.
    world->SetVelocity(12.0f);
    // Leftovers of an earlier ride, which the spawn has to clear.
    raft->BodyAngle = 20.0f;
    raft->HasTargetBodyAngle = true;
    raft->Disable = true;  // the placement itself, not the first step after it
    raft->OnRespawn();
    loop.RunFrame(kFrame);
    // The wave's height of 4 is added to the spawn height of 1, so the raft stands at 5.
    EXPECT_EQ(raft->transform().LocalPosition(),
              (character.SpawnPosition + Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(raft->BodyAngle, 0.0f);
    EXPECT_FALSE(raft->HasTargetBodyAngle);
    EXPECT_EQ(recorder->Count(Events::Game::Spawned), 1);
}

TEST_F(RaftSea, MilestoneTakesControlLiftsTheRaftAndGivesTheSpeedBack) {
    MakeAlive();
    raft->Disable = true;  // stays where it is put
    Place(0.0f, -5.0f, 0.0f);
    milestones.InProgress = true;
    game::EventManager::Global()->Fire(Events::World::StartMilestone);
    RunFor(0.5f);
    EXPECT_FALSE(raft->PlayerHasControl);
    // Five below the calm surface: lifted by taps of its own.
    EXPECT_TRUE(raft->IsTapHolding);
    // The time of the last tap has moved too, so the lift went through a tap and not just the hold
    // flag.
    EXPECT_GT(raft->LastTap, 0.0f);
    RunFor(4.0f);
    // The world is brought from 10 to the raft's milestone speed.
    EXPECT_NEAR(world->CharacterVelocity(), 15.0f, 1e-3f);

    milestones.InProgress = false;
    game::EventManager::Global()->Fire(Events::World::EndMilestone);
    // Control does not return with the event: after half a second it is still withheld, and by
    // about 1.2 seconds both control and the old speed are back.
    RunFor(0.5f);
    EXPECT_FALSE(raft->PlayerHasControl);
    RunFor(0.7f);
    EXPECT_TRUE(raft->PlayerHasControl);
    EXPECT_NEAR(world->CharacterVelocity(), 10.0f, 1e-3f);
    // Zero means that the milestone no longer dictates the speed.
    EXPECT_EQ(world->OverrideVelocity, 0.0f);
}

// Compares the allocation counter before and after a long run. Taps, holding and a wave are
// included so that the steps pass through steering and wave handling, not just idle floating.
TEST_F(RaftSea, StepsAllocateNothingOnceWarm) {
    game::WaveData shape;
    shape.WavePeakPosition = {10.0f, 0.0f, 0.0f};
    shape.WaveDimension = {20.0f, 4.0f, 20.0f};
    shape.WaveType = game::Enums::WaveType::Swell;
    waves->AddWave(shape);
    MakeAlive();
    raft->IsTapHolding = true;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            engine::Time::BeginFrame(kDt);
            // 20 steps of 0.02 make 0.4 seconds between taps, within the graded interval range.
            if (i % 20 == 0) raft->OnTap();
            raft->OnFixedStep();
            raft->OnUpdate();
            // Brings a raft that has flown off back to the wave, so the later steps still meet
            // water.
            if (raft->transform().LocalPosition().y > 30.0f) Place(5.0f, 0.0f, 0.0f);
            // Keeps the particle double from filling up during the long run.
            particles.Count = 0;
        }
    };
    // The first 100 steps let containers grow to their working size; only what comes after is
    // measured.
    run(100);
    long long before = AllocCounter::Count();
    run(1000);
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace
