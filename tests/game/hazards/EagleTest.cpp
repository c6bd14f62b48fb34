/*
 * Runs an Eagle's spawn, attack and exit routines on the fixture's runner and checks the states,
 * path, timing, warning marker and allocations that result. A routine is started, then frames run
 * until the eagle's State shows that it has finished. An attack follows a completed spawn, since
 * its timing is reckoned from the wait position. Attack() also samples the animator and the
 * collidable frame by frame, which splits the flight into approach, swoop and climb-out for the
 * timing checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/StalkerSetup.h"
#include "tests/game/hazards/StalkerTestSupport.h"

namespace {

using engine::Vector3;
using game::Eagle;
using State = game::Enums::AttackState;

// The legs differ in length and speed, so a mix-up shows in the times: about 1.85 s to fly in,
// 1.42 s for the approach and 0.92 s for the swoop.
game::EagleSettings TestSettings() {
    game::EagleSettings s;
    s.SwimVelocity = 10.0f;
    s.StartAttackVelocity = 8.0f;
    s.AttackVelocity = 16.0f;
    s.Warnings = 1;
    s.SpawnPosition = {40.0f, 18.0f, 4.0f};
    s.SpawnRotation = {0.0f, 179.0f, 0.0f};
    s.WaitPosition = {22.0f, 14.0f, 2.0f};
    s.ExitPosition = {-30.0f, 20.0f, 4.0f};
    s.AttackRotation = {0.0f, 179.0f, -24.0f};
    s.AttackStartPosition = {12.0f, 9.0f, 0.0f};
    s.AttackEndRotation = {0.0f, 179.0f, 8.0f};
    s.AttackEndPosition = {-1.0f, 2.0f, 0.0f};
    s.AttackExitPosition = {-30.0f, 16.0f, 0.0f};
    s.ColliderSize = {2.0f, 0.8f, 2.0f};
    s.CloseCallDistance = 2.0f;
    return s;
}

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EagleTest : public game::testing::StalkerFixture {
protected:
    void SetUp() override {
        StalkerFixture::SetUp();
        Build(TestSettings());
    }
    // Points the fixture at a new eagle without removing the one made before. Settings are passed
    // at creation, so a test that changes them has to build again.
    void Build(const game::EagleSettings& settings) {
        eagle = &game::CreateEagle(scene, settings, nullptr);
        eagle->WarningMarkers = &markers;
    }
    // Returns the number of frames the entry took; the eagle is then at its wait position, ready
    // to attack or leave.
    int Spawn() {
        runner->StartRoutine(eagle->DoSpawn());
        return RunUntil([&] { return eagle->State == State::Entered; });
    }

    // One swoop, seen frame by frame.
    struct Swoop {
        // -1 in swoopEnd means the end has not been seen yet. The two flags start at opposite
        // values because one collects any judged frame and the other is broken by a single
        // unjudged one.
        double start = 0.0;
        double swoopEnd = -1.0;  // the wings open again: the climb-out begins
        double end = 0.0;
        Vector3 lowPoint{};  // where the swoop's last frame left the eagle
        bool judgedOnApproach = false;
        bool judgedThroughout = true;
    };
    Swoop Attack(const Vector3& heightOffset) {
        Swoop s;
        s.start = engine::Time::GameTime();
        runner->StartRoutine(eagle->DoAttack(heightOffset));
        // Stays true once the swoop has begun. Without it, the climb-out would look like the
        // approach, as the animator's parameter is off in both.
        bool swooping = false;
        RunUntil([&] { return eagle->State == State::Exited; },
                 [&] {
                     const bool attacking = eagle->Animator->GetBool(Eagle::AttackingParameter);
                     const bool judging =
                         eagle->Collidable->CheckCloseCall && eagle->Collidable->FireAvoided;
                     if (attacking) {
                         swooping = true;
                         // Overwritten in each swooping frame, so the value left is that of the
                         // last one.
                         s.lowPoint = eagle->transform().LocalPosition();
                     }
                     if (!swooping) s.judgedOnApproach |= judging;
                     // The test for a negative time keeps the first frame after the swoop; later
                     // climb-out frames would otherwise move it.
                     if (swooping && !attacking && s.swoopEnd < 0.0)
                         s.swoopEnd = engine::Time::GameTime();
                     // Covers the swoop and the climb-out. Frames in which the eagle has already
                     // exited are left out, because judging is off again by then.
                     if (swooping && eagle->State == State::Attacking)
                         s.judgedThroughout &= judging;
                 });
        s.end = engine::Time::GameTime();
        return s;
    }

    Eagle* eagle = nullptr;
};

TEST_F(EagleTest, FliesInAndTheEstimateIsTheWayFromTheWaitToTheSwoopsEnd) {
    EXPECT_EQ(eagle->State, State::Exited);
    ExpectNear(eagle->transform().LocalPosition(), TestSettings().SpawnPosition);
    // Started directly and not through Spawn(), so that the Entering state can be seen before any
    // frame has run.
    runner->StartRoutine(eagle->DoSpawn());
    EXPECT_EQ(eagle->State, State::Entering);
    EXPECT_TRUE(eagle->Animator->Enabled());
    const int frames = RunUntil([&] { return eagle->State == State::Entered; });
    // |(-18, -4, -2)| / 10 s.
    EXPECT_NEAR(frames, std::ceil(std::sqrt(344.0f) / 10.0f * 60.0f), 1);
    ExpectNear(eagle->transform().LocalPosition(), TestSettings().WaitPosition);

    // |(-10, -5, -2)| / 8 + |(-13, -7, 0)| / 16.
    const float estimate = std::sqrt(129.0f) / 8.0f + std::sqrt(218.0f) / 16.0f;
    EXPECT_NEAR(eagle->EstimateTimeToAttack(), estimate, 1e-4f);
    // The estimate takes no wave into account, so it is compared with an attack without a height
    // offset. It comes to about 2.34 s, and two frames of error are allowed.
    const Swoop s = Attack({});
    EXPECT_NEAR(s.swoopEnd - s.start, estimate, 2.0 / 60.0);
}

// The way out is about 32, 7 and 64 units long in the three cases, so a climb-out at a fixed speed
// could not match the swoop's time in all of them.
TEST_F(EagleTest, SwoopsToTheRaisedEndAndClimbsOutForAsLongAsTheSwoop) {
    struct Case {
        float waveHeight;
        Vector3 attackExitPosition;
    };
    // A still sea and a tall wave; a near and a far way out.
    for (const Case& c : {Case{0.0f, {-30.0f, 16.0f, 0.0f}}, Case{2.5f, {-8.0f, 5.0f, 0.0f}},
                          Case{2.5f, {-60.0f, 30.0f, 6.0f}}}) {
        game::EagleSettings settings = TestSettings();
        settings.AttackExitPosition = c.attackExitPosition;
        Build(settings);
        Spawn();
        // A wave of 2.5 gives an offset of 3, which lifts the end of the swoop from y = 2 to y =
        // 5.
        const Vector3 offset{0.0f, 1.2f * c.waveHeight, 0.0f};
        const Swoop s = Attack(offset);
        SCOPED_TRACE(testing::Message()
                     << "wave " << c.waveHeight << " exit x " << c.attackExitPosition.x);
        ExpectNear(s.lowPoint, settings.AttackEndPosition + offset);
        // The time from start to swoopEnd includes the approach; taking off its 1.42 s leaves the
        // swoop alone.
        EXPECT_NEAR(s.end - s.swoopEnd, s.swoopEnd - s.start - std::sqrt(129.0f) / 8.0f,
                    2.0 / 60.0);
        ExpectNear(eagle->transform().LocalPosition(), c.attackExitPosition);
        EXPECT_FALSE(s.judgedOnApproach);
        EXPECT_TRUE(s.judgedThroughout);
        EXPECT_FALSE(eagle->Collidable->CheckCloseCall);
        EXPECT_FALSE(eagle->Collidable->FireAvoided);
        EXPECT_FALSE(eagle->Animator->Enabled());
    }
}

TEST_F(EagleTest, KeepsItsMarkerThroughTheSwoopAndDropsItOnTheNextEntryOrExit) {
    Spawn();
    ASSERT_EQ(markers.Attachments.size(), 1u);
    // Kept apart because the eagle's own pointer is cleared later, while the test still has to ask
    // whether this marker went back to its pool.
    game::KeyedPoolable* marker = eagle->Warning;
    EXPECT_EQ(markers.Attachments[0].Offset, 6.0f);
    EXPECT_EQ(game::LocalDataHelper::EagleWarnings(), 1);
    Attack({});
    EXPECT_EQ(eagle->Warning, marker);
    EXPECT_FALSE(marker->Pooled());

    // The one warning is used up: the next eagle comes unmarked, and the old marker goes.
    Spawn();
    EXPECT_TRUE(marker->Pooled());
    EXPECT_EQ(eagle->Warning, nullptr);
    EXPECT_EQ(markers.Attachments.size(), 1u);

    // Setting the stored count back to zero lets the next eagle be marked again, which the exit
    // part of the test needs.
    game::LocalDataHelper::SetEagleWarnings(0);
    runner->StartRoutine(eagle->DoExit());
    RunUntil([&] { return eagle->State == State::Exited; });
    Spawn();
    marker = eagle->Warning;
    ASSERT_NE(marker, nullptr);
    runner->StartRoutine(eagle->DoExit());
    EXPECT_EQ(eagle->State, State::Exiting);
    RunUntil([&] { return eagle->State == State::Exited; });
    ExpectNear(eagle->transform().LocalPosition(), TestSettings().ExitPosition);
    EXPECT_TRUE(marker->Pooled());
    EXPECT_EQ(eagle->Warning, nullptr);
    EXPECT_FALSE(eagle->Animator->Enabled());
}

TEST_F(EagleTest, AWarmSwoopAllocatesNothing) {
    game::EagleSettings s = TestSettings();
    // Without warnings no marker is attached, so the fixture's record of attachments does not grow
    // during the count.
    s.Warnings = 0;
    Build(s);
    Spawn();
    Attack({0.0f, 1.0f, 0.0f});
    const long long before = AllocCounter::Count();
    Spawn();
    // Started directly and not through Attack(), which keeps the test's own frame sampling out of
    // the count. The first spawn and attack have already done any one-time allocation.
    runner->StartRoutine(eagle->DoAttack({0.0f, 1.0f, 0.0f}));
    RunUntil([&] { return eagle->State == State::Exited; });
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

}  // namespace
