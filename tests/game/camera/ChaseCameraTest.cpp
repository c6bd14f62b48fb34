/*
 * Drives a ChaseCamera through fixed steps and checks its height, speed, tilt and offsets against
 * values worked out by hand. The fixture builds a world and a camera in a scene; a scripted raft
 * and a set of readers stand in for what the camera looks at, so a test sets the run state, raft
 * state and heights directly. A test calls MakeCamera first, then sets a path for the raft and
 * steps, or calls one of the camera's calculations by itself. Raft and camera advance by the same
 * fixed delta time, which makes step counts convertible to seconds along the raft's path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/AllocCounter.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/IChaseCameraReaders.h"
#include "game/camera/IChaseTarget.h"
#include "game/ocean/WaveManager.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::ChaseCamera;
using game::Enums::CharacterState;
using game::Enums::GameState;

// Stands in for the raft: its height follows a path over time (a glide that rises off a crest and
// lands, a dive that sinks and comes back), with the life state and depth the camera reads.
struct RaftDouble : game::IChaseTarget {
    std::function<float(float)> Path = [](float) { return 0.0f; };
    // Runs on across a change of Path, so a path set in mid-test is read at the time already
    // reached, not from zero.
    float Time = 0.0f;
    Vector3 Position{};
    CharacterState State = CharacterState::Alive;
    Vector3 Delta{};
    // Height 2 is a tenth of MaxHeight, which is why the offset cases outside play expect a tenth
    // of the height blend.
    Vector3 Spawn{0.0f, 2.0f, 0.0f};

    // Time moves before the path is read, so the first step sees Path(dt) and step n sees Path(n *
    // dt).
    void Advance(float dt) {
        Time += dt;
        Position.y = Path(Time);
    }
    Vector3 ChaseLocalPosition() const override { return Position; }
    CharacterState ChaseCharacterState() const override { return State; }
    Vector3 ChaseDeltaPosition() const override { return Delta; }
    Vector3 ChaseSpawnPosition() const override { return Spawn; }
};

// An empty optional means no iceberg on screen and a null transform; setting the pointer turns
// both answers round together, so a test cannot leave them disagreeing.
struct ReadersDouble : game::IChaseCameraReaders {
    std::optional<engine::Transform*> Iceberg;
    bool Milestone = false;
    bool IcebergOnScreen() const override { return Iceberg.has_value(); }
    const engine::Transform* GetIceberg() const override { return Iceberg.value_or(nullptr); }
    bool InFrameCurrentMilestone() const override { return Milestone; }
};

// Chase values with every offset at zero, so that the camera's height is the chased point's.
game::ChaseCameraSettings PlainSettings() {
    game::ChaseCameraSettings s;
    s.Acceleration = 40.0f;
    s.MaxVelocity = 18.0f;
    s.IntroAcceleration = 6.0f;
    s.IntroVelocity = 4.0f;
    s.SpawnAcceleration = 20.0f;
    s.SpawnVelocity = 10.0f;
    s.GameOverAcceleration = 12.0f;
    s.GameOverVelocity = 6.0f;
    // How far the chase height may be from the camera before it sets off: at 0.7 away it rests, at
    // 0.8 it moves.
    s.ChaseLimit = 0.75f;
    s.MinCharacterHeight = -12.0f;
    // The y of -6 is the floor the camera stops at, however deep the raft goes.
    s.MinPosition = {0.0f, -6.0f, 0.0f};
    s.MinHeight = 0.0f;
    s.MaxHeight = 20.0f;
    // The tilt runs linearly from 11 degrees at MinHeight to 7 at MaxHeight, so a raft at height
    // 10 gives 9.
    s.MinHeightRotationOffset = {11.0f, 0.0f, 0.0f};
    s.MaxHeightRotationOffset = {7.0f, 0.0f, 0.0f};
    s.DragOffset = {0.0f, -2.0f, 4.0f};
    s.DragOffsetVelocity = 6.0f;
    s.DragCancelVelocity = 3.0f;
    // Taken off the mean of sea and raft height: (8 + 4) / 2 - 1 = 5.
    s.Deadzone = 1.0f;
    s.StartTarget = {6.0f, 0.0f, -46.0f};
    s.SpawnTarget = {0.0f, 0.0f, 0.0f};
    s.GameOverTarget = {0.0f, 2.0f, 0.0f};
    s.OffsetVelocity = 6.0f;
    return s;
}

class ChaseCameraTest : public game::testing::GameContextFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameContextFixture::SetUp();
        // Must equal the step Step() passes to the raft, or raft and camera would run on different
        // clocks.
        engine::Time::SetFixedDeltaTime(kDt);
        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [](game::WorldManager& w) {
                // The speed part of the offset is at its minimum at 7 and its maximum at 24, so
                // 15.5 is exactly halfway.
                w.Config = {4.0f, 24.0f, 7.0f};
            });
        world->GameState = GameState::Playing;
        world->SetVelocity(7.0f);
    }

    // Call this before Step(), which uses the camera pointer set here. The camera keeps pointers
    // to the fixture's raft and readers, so a test can change either afterwards and the next step
    // sees it.
    ChaseCamera& MakeCamera(const game::ChaseCameraSettings& settings) {
        engine::GameObject& object = scene.CreateObject("Main Camera");
        // Sorting starts switched off so that a test can tell the camera switched it on.
        lens = &object.AddComponentWith<engine::Camera>(
            [](engine::Camera& c) { c.PerspectiveTransparencySort = false; });
        // The settings go in through the callback because the start position is expected to be in
        // place as soon as this call returns.
        camera = &object.AddComponentWith<ChaseCamera>([&](ChaseCamera& c) {
            // Assigns the settings base alone, leaving the camera's own state untouched.
            static_cast<game::ChaseCameraSettings&>(c) = settings;
            c.Camera = lens;
            c.Target = &raft;
            c.Readers = &readers;
        });
        return *camera;
    }

    // One fixed step: the raft moves first, as the raft's step comes before the camera's.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            raft.Advance(kDt);
            // Called directly rather than through the loop, so no other component steps along with
            // it.
            camera->OnFixedStep();
        }
    }
    // Height the raft holds still at.
    void Hold(float y) {
        // The height is captured by value, as the path outlives this call. The raft takes it up at
        // its next Advance, not here.
        raft.Path = [y](float) { return y; };
    }

    game::WorldManager* world = nullptr;
    engine::Camera* lens = nullptr;
    ChaseCamera* camera = nullptr;
    RaftDouble raft;
    ReadersDouble readers;
};

TEST_F(ChaseCameraTest, StartsAtItsStartTargetWithPerspectiveSorting) {
    game::ChaseCameraSettings s = PlainSettings();
    // A height other than zero, so that the y of the start position is really checked.
    s.StartTarget = {6.0f, 16.0f, -46.0f};
    MakeCamera(s);
    EXPECT_TRUE(lens->PerspectiveTransparencySort);
    EXPECT_EQ(camera->position, s.StartTarget);
    EXPECT_EQ(camera->transform().LocalPosition(), s.StartTarget);
}

TEST_F(ChaseCameraTest, TargetHeightFollowsTheRunAndTheRaft) {
    MakeCamera(PlainSettings());
    engine::Transform& iceberg = scene.CreateObject("Iceberg").transform();
    // Half the height of 6 gives a cap of 3 on the chase height while the iceberg is on screen.
    iceberg.SetLocalScale({8.0f, 6.0f, 8.0f});
    struct Case {
        const char* what;
        GameState state;
        CharacterState raftState;
        float waveHeight, characterHeight;
        bool icebergOnScreen;
        float expected;
    };
    // Riding takes the mean less the dead zone, floored at zero: (0.5 + 0.5) / 2 - 1 = -0.5
    // becomes 0. Diving takes the raft's own height instead; the riding formula would give (3 - 5)
    // / 2 - 1 = -2, not -5. With the iceberg, (8 + 14) / 2 - 1 = 10 is cut to 3, while (4 + 2) / 2
    // - 1 = 2 is under the cap and stays.
    const Case cases[] = {
        {"loading", GameState::Loading, CharacterState::Alive, 8, 4, false, 0.0f},
        {"spawning", GameState::Spawning, CharacterState::Dead, 8, 4, false, 0.0f},
        {"game over", GameState::GameOver, CharacterState::Crashed, 8, 4, false, 2.0f},
        {"drowned", GameState::Playing, CharacterState::Drowned, 8, -5, false, 0.0f},
        {"diving", GameState::Playing, CharacterState::Alive, 3, -5, false, -5.0f},
        {"riding", GameState::Playing, CharacterState::Alive, 8, 4, false, 5.0f},
        {"deadzone floor", GameState::Playing, CharacterState::Alive, 0.5f, 0.5f, false, 0.0f},
        {"under the iceberg cap", GameState::Playing, CharacterState::Alive, 4, 2, true, 2.0f},
        {"capped by the iceberg", GameState::Playing, CharacterState::Alive, 8, 14, true, 3.0f},
    };
    for (const Case& c : cases) {
        world->GameState = c.state;
        raft.State = c.raftState;
        readers.Iceberg = c.icebergOnScreen ? std::optional(&iceberg) : std::nullopt;
        EXPECT_FLOAT_EQ(camera->GetTargetHeight(c.waveHeight, c.characterHeight), c.expected)
            << c.what;
    }
}

TEST_F(ChaseCameraTest, SpeedAndAccelerationFollowTheRunAndTheRaft) {
    MakeCamera(PlainSettings());
    struct Case {
        GameState state;
        CharacterState raftState;
        float velocity, acceleration;
    };
    // A drowned raft takes the game-over pair while the run still counts as Playing, so the raft's
    // state matters as well as the run's.
    const Case cases[] = {
        {GameState::Loading, CharacterState::Dead, 4.0f, 6.0f},
        {GameState::Spawning, CharacterState::Dead, 10.0f, 20.0f},
        {GameState::Playing, CharacterState::Alive, 18.0f, 40.0f},
        {GameState::Playing, CharacterState::Drowned, 6.0f, 12.0f},
        {GameState::GameOver, CharacterState::Crashed, 6.0f, 12.0f},
    };
    for (const Case& c : cases) {
        world->GameState = c.state;
        raft.State = c.raftState;
        EXPECT_FLOAT_EQ(camera->GetMaxVelocity(), c.velocity) << game::Enums::Name(c.state);
        EXPECT_FLOAT_EQ(camera->GetAcceleration(), c.acceleration) << game::Enums::Name(c.state);
    }
}

TEST_F(ChaseCameraTest, ACameraAtRestWithinItsLimitStaysStill) {
    MakeCamera(PlainSettings());
    // Chase height (0 + 3.4) / 2 - 1 = 0.7, inside the limit of 0.75.
    Hold(3.4f);
    Step(120);
    // Compared exactly, since even a slow creep within the limit would be wrong.
    EXPECT_EQ(camera->position.y, 0.0f);
    EXPECT_EQ(camera->velocity, 0.0f);
    // 0.8 away it sets off.
    Hold(3.6f);
    Step();
    EXPECT_GT(camera->velocity, 0.0f);
    EXPECT_GT(camera->position.y, 0.0f);
}

// The chase brakes before it reaches its target and comes to rest within the limit; with a
// coarse step a brake that would carry the camera through zero leaves it at rest instead of
// turning it round forever.
TEST_F(ChaseCameraTest, AChaseBrakesEarlyAndComesToRestWithinItsLimit) {
    struct Case {
        float dt, acceleration, maxVelocity, target;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 20.0f, 10.0f, 25.0f}, {1.0f / 60.0f, 40.0f, 18.0f, 3.0f},
        {1.0f / 60.0f, 6.0f, 4.0f, -8.0f},   {0.02f, 40.0f, 18.0f, 10.0f},
        {0.02f, 40.0f, 18.0f, -13.7f},       {0.02f, 40.0f, 18.0f, 25.0f},
    };
    game::ChaseCameraSettings s = PlainSettings();
    // Lowered so that the target of -13.7 is not cut off by the usual floor at -6.
    s.MinPosition.y = -100.0f;
    MakeCamera(s);
    // While spawning, the chase height is SpawnTarget's y and the speeds are the spawn pair, so
    // each case sets its whole chase through the settings and the raft plays no part.
    world->GameState = GameState::Spawning;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " acceleration " << c.acceleration
                                          << " target " << c.target);
        engine::Time::SetFixedDeltaTime(c.dt);
        camera->SpawnAcceleration = c.acceleration;
        camera->SpawnVelocity = c.maxVelocity;
        camera->SpawnTarget.y = c.target;
        // One camera serves all the cases, so position and speed left by the last one are cleared.
        camera->position.y = 0.0f;
        camera->velocity = 0.0f;
        // Sign of the travel, which lets the same checks serve upward and downward chases.
        const float way = c.target > 0.0f ? 1.0f : -1.0f;
        float peakSpeed = 0.0f;
        bool brakedShort = false;
        int steps = 0;
        // The speed is zero before the first step too, hence the test on steps. The bound of 2000
        // ends a chase that never settles, and the assertion after the loop reports it.
        while (steps < 2000 && !(camera->velocity == 0.0f && steps > 0)) {
            const float before = std::fabs(camera->velocity);
            camera->OnFixedStep();
            ++steps;
            const float speed = std::fabs(camera->velocity);
            peakSpeed = std::max(peakSpeed, speed);
            // Slowing down while still further from the target than the limit is what counts as
            // braking early.
            if (speed < before && (c.target - camera->position.y) * way > s.ChaseLimit)
                brakedShort = true;
            ASSERT_LE(speed, c.maxVelocity);
            ASSERT_LE((camera->position.y - c.target) * way, s.ChaseLimit) << "overshot";
        }
        ASSERT_EQ(camera->velocity, 0.0f) << "never came to rest";
        EXPECT_TRUE(brakedShort);
        // Rules out a camera that merely creeps to its target, which would pass the overshoot
        // check without testing the brake.
        EXPECT_GE(peakSpeed, 1.0f);
        EXPECT_LE(std::fabs(camera->position.y - c.target), s.ChaseLimit);
        // At rest it stays at rest.
        const float rest = camera->position.y;
        for (int i = 0; i < 60; ++i) camera->OnFixedStep();
        EXPECT_EQ(camera->position.y, rest);
        EXPECT_EQ(camera->velocity, 0.0f);
    }
}

TEST_F(ChaseCameraTest, ADivingRaftIsChasedToItsDepthButNeverBelowTheFloor) {
    MakeCamera(PlainSettings());
    // Sinks at 8 units a second to 4 deep, then to 10 deep (below the floor at -6), then comes
    // back up to 3 deep.
    raft.Path = [](float t) {
        // Reaches 4 deep at 0.5 s and 10 deep at 2.25 s, then rises from 4 s, passing the floor's
        // height at 4.5 s and reaching 3 deep at 4.875 s.
        if (t < 1.5f) return std::max(-4.0f, -8.0f * t);
        if (t < 4.0f) return std::max(-10.0f, -4.0f - 8.0f * (t - 1.5f));
        return std::min(-3.0f, -10.0f + 8.0f * (t - 4.0f));
    };
    // 90 steps are 1.5 s, the end of the first stretch, so the camera has had a second to settle
    // at 4 deep.
    Step(90);
    EXPECT_NEAR(camera->position.y, -4.0f, 0.75f);
    float lowest = 0.0f;
    // Another 2.5 s, up to the moment the raft starts to rise.
    for (int i = 0; i < 150; ++i) {
        Step();
        lowest = std::min(lowest, camera->position.y);
    }
    // Exact, because the floor clamps the position; passing it for even one step would show here.
    EXPECT_EQ(lowest, -6.0f);
    EXPECT_EQ(camera->position.y, -6.0f);
    // Held by the floor, the chased point is not moving down.
    EXPECT_GE(camera->velocity, 0.0f);
    // Once the raft is back above the floor, the camera leaves it within a fifth of a second.
    while (raft.Position.y <= -6.0f) Step();
    EXPECT_EQ(camera->position.y, -6.0f);
    Step(12);
    EXPECT_GT(camera->position.y, -6.0f);
    EXPECT_GT(camera->velocity, 0.0f);
    Step(120);
    EXPECT_NEAR(camera->position.y, -3.0f, 0.75f);
    EXPECT_EQ(camera->velocity, 0.0f);
}

TEST_F(ChaseCameraTest, AGlideRaisesAndTiltsTheCameraAndItSettlesWhenTheRaftLands) {
    MakeCamera(PlainSettings());
    // Off the crest at 14 up under light gravity: top 12.25 at 1.75 s, back on the sea at 3.5 s.
    raft.Path = [](float t) { return std::max(0.0f, 14.0f * t - 4.0f * t * t); };
    float highest = 0.0f;
    float topTilt = 0.0f;
    for (int i = 0; i < 210; ++i) {
        Step();
        highest = std::max(highest, camera->position.y);
        // Index 104 is the 105th step, at 105 / 60 = 1.75 s, the top of the glide.
        if (i == 104) topTilt = camera->transform().LocalEulerAngles().x;
    }
    // Halfway up to the raft at the top (12.25) less the dead zone, 5.125, give or take the limit.
    EXPECT_GT(highest, 5.125f - 0.75f);
    EXPECT_LT(highest, 5.125f + 0.75f);
    // 11 degrees at the sea, 7 at height 20: about 8.55 at the top of the glide.
    EXPECT_NEAR(topTilt, 11.0f - 4.0f * 12.25f / 20.0f, 0.05f);
    Step(180);
    EXPECT_NEAR(camera->position.y, 0.0f, 0.75f);
    EXPECT_EQ(camera->velocity, 0.0f);
    EXPECT_NEAR(camera->transform().LocalEulerAngles().x, 11.0f, 1e-3f);
}

TEST_F(ChaseCameraTest, TheOffsetBlendsSpeedHeightAndMilestoneAndMovesAtItsOwnSpeed) {
    game::ChaseCameraSettings s = PlainSettings();
    // Speed and height parts are added. Fast and high: (4, 1, -10) plus half the height range, (0,
    // 11, -8), gives (4, 12, -18). Half speed in a milestone: (2, 0.5, -5) + (0, 10, 0) + (0, 3,
    // -8) = (2, 13.5, -13).
    s.MinSpeedOffset = {0.0f, 0.0f, 0.0f};
    s.MaxSpeedOffset = {4.0f, 1.0f, -10.0f};
    s.MinHeightOffset = {0.0f, 10.0f, 0.0f};
    s.MaxHeightOffset = {0.0f, 12.0f, -16.0f};
    s.MilestonePositionOffset = {0.0f, 3.0f, -8.0f};
    MakeCamera(s);
    struct Case {
        const char* what;
        GameState state;
        float worldVelocity, raftHeight;
        bool milestone;
        Vector3 expected;
    };
    const Case cases[] = {
        {"slow on the sea", GameState::Playing, 7.0f, 0.0f, false, {0, 10, 0}},
        {"fast and high", GameState::Playing, 24.0f, 10.0f, false, {4, 12, -18}},
        {"half speed, milestone", GameState::Playing, 15.5f, 0.0f, true, {2, 13.5f, -13}},
        // Outside play the raft's spawn height (2) sets the height part, milestone or not.
        {"spawning", GameState::Spawning, 7.0f, 10.0f, true, {0, 10.2f, -1.6f}},
        {"game over", GameState::GameOver, 24.0f, -5.0f, false, {4, 11.2f, -11.6f}},
    };
    for (const Case& c : cases) {
        world->GameState = c.state;
        world->SetVelocity(c.worldVelocity);
        readers.Milestone = c.milestone;
        Hold(c.raftHeight);
        const Vector3 before = camera->offset;
        Step();
        // At 6 units a second one step covers at most 0.1, however far away the new offset is; the
        // small extra allows for rounding.
        EXPECT_LE(Vector3::Distance(before, camera->offset), s.OffsetVelocity * kDt + 1e-5f)
            << c.what;
        // Ten seconds, or up to 60 units of travel, is far more than the distance between any two
        // cases.
        Step(600);
        EXPECT_NEAR(camera->offset.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(camera->offset.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(camera->offset.z, c.expected.z, 1e-4f) << c.what;
        // The drag offset adds nothing here, as the raft's Delta stays at zero.
        const Vector3 placed = camera->position + camera->offset;
        EXPECT_EQ(camera->transform().LocalPosition(), placed) << c.what;
    }
}

TEST_F(ChaseCameraTest, TheDragOffsetGrowsWithBurialAndEasesOutOtherwise) {
    game::ChaseCameraSettings s = PlainSettings();
    MakeCamera(s);
    struct Case {
        const char* what;
        CharacterState state;
        float height, depth;
        bool buried;
    };
    const Case cases[] = {
        {"buried in a wave", CharacterState::Alive, 1.0f, 7.0f, true},
        {"just under the surface", CharacterState::Alive, 1.0f, 2.0f, false},
        {"below the rest level", CharacterState::Alive, -1.0f, 7.0f, false},
        {"crashed", CharacterState::Crashed, 1.0f, 7.0f, false},
    };
    for (const Case& c : cases) {
        raft.State = c.state;
        // Set directly, since Advance is not called in this test and the path would otherwise
        // overwrite the height.
        raft.Position = {0.0f, c.height, 0.0f};
        raft.Delta = {0.0f, c.depth, 0.0f};
        // Starts partway out, so that both growth towards DragOffset and easing back to zero show
        // in a single call.
        camera->CurrentDragOffset = {0.0f, -1.0f, 0.0f};
        const Vector3 once = camera->GetDragOffset();
        if (c.buried) {
            // Five below the buried depth is half the full speed.
            const float step = 0.5f * s.DragOffsetVelocity * kDt;
            // The offset moves in a straight line: 0.05 along (0, -1, 4), normalized, takes y to
            // about -1.012 and z to about 0.049.
            const Vector3 towards = (s.DragOffset - Vector3{0, -1, 0}).Normalized() * step;
            EXPECT_NEAR(once.y, -1.0f + towards.y, 1e-5f) << c.what;
            EXPECT_NEAR(once.z, towards.z, 1e-5f) << c.what;
        } else {
            // Easing out uses its own slower speed: 3 / 60 = 0.05, so y goes from -1 to -0.95.
            EXPECT_NEAR(once.y, -1.0f + s.DragCancelVelocity * kDt, 1e-5f) << c.what;
        }
        // GetDragOffset is more than a getter: each call moves CurrentDragOffset on by one step.
        for (int i = 0; i < 600; ++i) camera->GetDragOffset();
        EXPECT_EQ(camera->CurrentDragOffset, c.buried ? s.DragOffset : Vector3{}) << c.what;
    }
}

TEST_F(ChaseCameraTest, TheSeaIsSampledAheadOfTheRaft) {
    auto& waves = scene.CreateObject("Waves").AddComponent<game::WaveManager>();
    game::WaveData crest;
    crest.WavePeakPosition = {10.0f, 0.0f, 0.0f};
    crest.WaveDimension = {12.0f, 8.0f, 20.0f};
    crest.WaveProfile = 0.5f;
    waves.AddWave(crest);
    game::ChaseCameraSettings s = PlainSettings();
    s.Lookahead = {10.0f, 0.0f, 0.0f};
    MakeCamera(s);
    // The raft at x = 0 rides flat water; the crest 8 high lies at the look-ahead point.
    Hold(2.0f);
    Step(240);
    // Expects 4, give or take the limit. Sampling the sea at the raft instead would give (0 + 2) /
    // 2 - 1 = 0, well outside it.
    EXPECT_NEAR(camera->position.y, (8.0f + 2.0f) * 0.5f - s.Deadzone, s.ChaseLimit);
}

TEST_F(ChaseCameraTest, ChasingInTheFixedStepAllocatesNothing) {
    // The double moves in its own component's step, which comes before the camera's.
    struct Mover : engine::Component {
        RaftDouble* Raft = nullptr;
        // Uses the engine's fixed delta time, so the raft keeps pace with the loop that drives it.
        void OnFixedStep() override { Raft->Advance(engine::Time::FixedDeltaTime()); }
    };
    scene.CreateObject("Mover").AddComponentWith<Mover>([&](Mover& m) { m.Raft = &raft; });
    MakeCamera(PlainSettings());
    raft.Path = [](float t) { return 6.0f * std::sin(t); };
    // A second of running first keeps start-up allocations out of the count.
    loop.RunFor(1.0f);
    const float before = camera->position.y;
    const long long allocations = AllocCounter::Count();
    loop.RunFor(2.0f);
    EXPECT_EQ(AllocCounter::Count(), allocations);
    // Shows the camera was really moving during the counted steps, so the unchanged count is not
    // that of an idle camera.
    EXPECT_NE(camera->position.y, before);
}

}  // namespace
