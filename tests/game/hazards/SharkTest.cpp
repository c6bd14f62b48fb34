/*
 * Runs a Shark's spawn, attack and submerge routines on the fixture's runner and checks movement,
 * timing, close-call judging, markers, splashes and allocations. Each routine is started and
 * frames run until State reports its end, with an optional callback that watches the attack in
 * between. A spawn comes before an attack or a submerge, because both leave from the wait
 * position. Recording doubles for particles and markers are attached when the shark is built, so a
 * test can compare what was asked for with where the body was at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/Shark.h"
#include "game/hazards/StalkerSetup.h"
#include "game/player/IFloatableParticles.h"
#include "tests/game/hazards/StalkerTestSupport.h"

namespace {

using engine::Vector3;
using game::LocalDataHelper;
using game::Shark;
using State = game::Enums::AttackState;

// Every splash and ripple the shark asks for.
class RecordingParticles : public game::IFloatableParticles {
public:
    // Kind holds only "Splash" or "Ripple", short enough for the inline buffer of common string
    // implementations, so storing one needs no heap memory there.
    struct Spawned {
        std::string Kind;
        Vector3 Position;
        short Count;
    };
    // Entries stay in call order and are not cleared between attacks. One attack adds three, so
    // the reserved 32 last for ten attacks.
    std::vector<Spawned> Seen;

    // Room for every effect of a few attacks, so that recording allocates nothing.
    RecordingParticles() { Seen.reserve(32); }

    // Effects other than splashes and ripples are accepted and dropped, so they never disturb the
    // counts and indexes the tests rely on.
    void SpawnParticles(std::string_view, const Vector3&) override {}
    void SpawnParticles(std::string_view, const Vector3&, const engine::Quaternion&,
                        short) override {}
    void SpawnRippleParticles(const Vector3& position, short particles) override {
        Seen.push_back({"Ripple", position, particles});
    }
    void SpawnSplashParticles(const Vector3& position, float, short particleCount) override {
        Seen.push_back({"Splash", position, particleCount});
    }
    void SpawnCrashParticles(const Vector3&, float, short) override {}
    void SpawnHitParticles(const Vector3&) override {}
};

// The approach takes sqrt(41) / 4, about 1.60 s, and the leap sqrt(209) / 10, about 1.45 s. The
// leap runs from z = 6 to z = -6, so the lane at z = 0 is crossed half-way through it.
game::SharkSettings TestSettings() {
    game::SharkSettings s;
    s.SwimVelocity = 5.0f;
    s.StartAttackVelocity = 4.0f;
    s.AttackVelocity = 10.0f;
    s.Warnings = 2;
    s.SpawnPosition = {20.0f, -2.0f, 8.0f};
    s.SpawnRotation = {0.0f, 170.0f, 0.0f};
    s.WaitPosition = {10.0f, 0.0f, 8.0f};
    s.SubmergePosition = {16.0f, -4.0f, 10.0f};
    s.AttackRotation = {0.0f, 120.0f, 0.0f};
    s.AttackStartPosition = {4.0f, 0.0f, 6.0f};
    s.AttackEndRotation = {0.0f, 130.0f, 0.0f};
    s.AttackEndPosition = {-4.0f, -1.0f, -6.0f};
    s.SwimDepth = 1.0f;
    s.LeapHeight = 3.0f;
    s.ColliderSize = {4.0f, 1.0f, 1.0f};
    s.CloseCallDistance = 2.0f;
    return s;
}

class SharkTest : public game::testing::StalkerFixture {
protected:
    void SetUp() override {
        StalkerFixture::SetUp();
        Build(TestSettings());
    }

    // Makes a further shark and leaves the previous one in the scene. Particles and markers are
    // attached before any routine starts, since the entry may already want a marker.
    void Build(const game::SharkSettings& settings) {
        shark = &game::CreateShark(scene, settings, nullptr);
        shark->Particles = &particles;
        shark->WarningMarkers = &markers;
    }

    int Spawn() {
        runner->StartRoutine(shark->DoSpawn());
        return RunUntil([&] { return shark->State == State::Entered; });
    }
    // Needs a shark that has entered. Returns the frames taken until it has exited; the callback
    // is optional and serves tests that look at the attack while it runs.
    int Attack(const std::function<void()>& eachFrame = {}) {
        runner->StartRoutine(shark->DoAttack());
        return RunUntil([&] { return shark->State == State::Exited; }, eachFrame);
    }
    // The place of the root. The body that rises out of the water is a child of it, and the splash
    // test reads that one's height separately.
    Vector3 Position() const { return shark->transform().LocalPosition(); }

    Shark* shark = nullptr;
    RecordingParticles particles;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SharkTest, SwimsInFromItsSpawnPositionAndWaits) {
    EXPECT_EQ(shark->State, State::Exited);
    ExpectNear(Position(), TestSettings().SpawnPosition);
    EXPECT_FALSE(shark->Animator->Enabled());

    runner->StartRoutine(shark->DoSpawn());
    // Already set when StartRoutine returns: the routine runs up to its first wait without needing
    // a frame.
    EXPECT_EQ(shark->State, State::Entering);
    EXPECT_TRUE(shark->Animator->Enabled());
    const int frames = RunUntil([&] { return shark->State == State::Entered; });
    // |(-10, 2, 0)| / 5 = 2.04 s of 60 Hz fixed steps.
    EXPECT_NEAR(frames, 123, 1);
    ExpectNear(Position(), TestSettings().WaitPosition);
    EXPECT_TRUE(shark->Animator->Enabled());
}

TEST_F(SharkTest, EstimateFollowsTheApproachAndTheLeapToTheLane) {
    Spawn();
    // Approach |(4,0,6) - (10,-1,8)| / 4, then the share of the leap |(-8,-1,-12)| / 10 up to z.
    const float approach = std::sqrt(41.0f) / 4.0f, leap = std::sqrt(209.0f) / 10.0f;
    struct Case {
        float z;
        float expected;
    };
    // The share of the leap is (6 - z) / 12: 0 at z = 6, one half at 0 and 1 at -6. For -9 it is
    // 1.25, so the estimate continues past the end of the leap and is not clamped.
    for (const Case& c : {Case{6.0f, approach}, Case{0.0f, approach + 0.5f * leap},
                          Case{-6.0f, approach + leap}, Case{-9.0f, approach + 1.25f * leap}})
        EXPECT_NEAR(shark->EstimateTimeToZPosition(c.z), c.expected, 1e-4f) << "z " << c.z;

    // A real attack crosses the raft's lane when the estimate said.
    const float estimate = shark->EstimateTimeToZPosition(0.0f);
    const double start = engine::Time::GameTime();
    double crossed = -1.0;
    Attack([&] {
        // Keeps only the first frame at or past the lane. If the shark never got there, the value
        // would stay at -1 and miss the estimate of about 2.32 s.
        if (crossed < 0.0 && Position().z <= 0.0f) crossed = engine::Time::GameTime() - start;
    });
    EXPECT_NEAR(crossed, estimate, 2.0f / 60.0f);
}

TEST_F(SharkTest, JudgesCloseCallsAndAvoidanceOnlyDuringTheLeap) {
    Spawn();
    game::Collidable& collidable = *shark->Collidable;
    EXPECT_EQ(collidable.CollidableType, game::Enums::CollidableType::Shark);
    // Left over from an earlier pass: the leap starts a fresh one.
    collidable.MinDistance = 0.5f;
    // With the distance above, this makes the collidable look as if it had already judged a pass;
    // a leap that failed to reset it would carry the old result over.
    collidable.WasCloseCall = collidable.DidFireAvoided = true;

    struct Seen {
        bool judgedOnApproach = false;
        bool judgedInLeap = false;
        bool freshPass = false;
    } seen;
    Attack([&] {
        const bool judging = collidable.CheckCloseCall && collidable.FireAvoided;
        // The final frame, in which the shark has already exited, is skipped. In the others z
        // tells the phases apart, as it falls from 8 to 6 on the approach and on to -6 in the
        // leap.
        if (shark->State != State::Attacking) return;
        // Up to the attack's start the shark is approaching; past it, leaping.
        if (Position().z > TestSettings().AttackStartPosition.z - 1e-3f) {
            seen.judgedOnApproach |= judging;
        } else if (judging && !seen.judgedInLeap) {
            // Set at the first judged frame, so freshness is read just once. Later frames may
            // already hold a measured distance and would no longer look fresh.
            seen.judgedInLeap = true;
            seen.freshPass = collidable.MinDistance == game::Collidable::NoApproach &&
                             !collidable.WasCloseCall && !collidable.DidFireAvoided;
        }
    });
    EXPECT_FALSE(seen.judgedOnApproach);
    EXPECT_TRUE(seen.judgedInLeap);
    EXPECT_TRUE(seen.freshPass);
    EXPECT_FALSE(collidable.CheckCloseCall);
    EXPECT_FALSE(collidable.FireAvoided);
    ExpectNear(Position(), TestSettings().AttackEndPosition);
    EXPECT_FALSE(shark->Animator->Enabled());
}

TEST_F(SharkTest, SubmergesFromTheWaitAndExits) {
    Spawn();
    runner->StartRoutine(shark->DoSubmerge());
    EXPECT_EQ(shark->State, State::Exiting);
    // sqrt(56) / 5 is about 1.50 s, which rounds up to 90 frames.
    const int frames = RunUntil([&] { return shark->State == State::Exited; });
    // |(6, -4, 2)| / 5 s.
    EXPECT_NEAR(frames, std::ceil(std::sqrt(56.0f) / 5.0f * 60.0f), 1);
    ExpectNear(Position(), TestSettings().SubmergePosition);
    EXPECT_FALSE(shark->Animator->Enabled());
}

TEST_F(SharkTest, TheBodyTurnsToItsEndPoseWithinTheFirstPartOfTheLeap) {
    struct Case {
        float attackVelocity;
        bool turnsFully;
    };
    // Leaps of 1.45 s and 0.36 s.
    for (const Case& c : {Case{10.0f, true}, Case{40.0f, false}}) {
        game::SharkSettings s = TestSettings();
        s.AttackVelocity = c.attackVelocity;
        // The speed is handed over at creation, so each case needs a shark of its own.
        Build(s);
        Spawn();
        Attack();
        const float leap = std::sqrt(209.0f) / c.attackVelocity;
        // The turn runs on its own clock, not on the progress of the leap: a leap shorter than
        // LeapTurnDuration ends with the matching part of the turn done.
        const float turned = c.turnsFully ? 1.0f : leap / Shark::LeapTurnDuration;
        const float yaw = shark->transform().LocalEulerAngles().y;
        // Yaw goes from 120 to 130 degrees. The tolerance is what the body turns in one frame,
        // since the turn can stop a frame early or late.
        EXPECT_NEAR(yaw, 120.0f + 10.0f * turned, 10.0f * (1.0f / 60.0f) / Shark::LeapTurnDuration)
            << "attack velocity " << c.attackVelocity;
    }
}

TEST_F(SharkTest, WarnsTheFirstSharksAndTakesTheMarkerAwayAfterTheLeapOrBeforeTheNextEntry) {
    Spawn();
    ASSERT_EQ(markers.Attachments.size(), 1u);
    game::KeyedPoolable* first = shark->Warning;
    EXPECT_EQ(first, markers.Attachments[0].Marker);
    EXPECT_EQ(markers.Attachments[0].Target, &shark->transform());
    EXPECT_EQ(markers.Attachments[0].Offset, 6.0f);
    // The count is in the store, not only in the cache.
    game::CachedPrefs::ClearCaches();
    // Read after the caches were emptied, so the value has to come from the store. It counts
    // warnings already given, not those left.
    EXPECT_EQ(LocalDataHelper::SharkWarnings(), 1);

    // Sent away still marked; the next entry drops the old marker first.
    runner->StartRoutine(shark->DoSubmerge());
    RunUntil([&] { return shark->State == State::Exited; });
    // Submerging leaves the marker attached, so the next entry has to release it before it
    // attaches another.
    EXPECT_EQ(shark->Warning, first);
    Spawn();
    EXPECT_TRUE(first->Pooled());
    ASSERT_EQ(markers.Attachments.size(), 2u);
    game::KeyedPoolable* second = shark->Warning;
    EXPECT_NE(second, first);
    Attack();
    // After a leap the attack itself gives the marker back and clears the pointer, without waiting
    // for the next entry.
    EXPECT_TRUE(second->Pooled());
    EXPECT_EQ(shark->Warning, nullptr);

    // Two warned sharks are all a player sees.
    Spawn();
    // With Warnings = 2 and two already counted, the third entry attaches nothing and the stored
    // count stays at 2.
    EXPECT_EQ(markers.Attachments.size(), 2u);
    EXPECT_EQ(shark->Warning, nullptr);
    EXPECT_EQ(LocalDataHelper::SharkWarnings(), 2);
}

TEST_F(SharkTest, SplashesWhereTheLeapingBodyLeavesAndReentersTheWater) {
    Spawn();
    // Relies on the body being the first child of the shark's root. Its world height is read
    // because the water surface is at world y = 0.
    engine::Transform& body = *shark->transform().GetChild(0);
    std::vector<float> bodyHeightAtEvents;
    std::size_t seen = 0;
    Attack([&] {
        // The index carries over from frame to frame, so each effect is paired with the body's
        // height in the frame where it first appears. Two effects of one frame get the same
        // height.
        for (; seen < particles.Seen.size(); ++seen)
            bodyHeightAtEvents.push_back(body.Position().y);
    });
    // One splash on leaving the water, then a splash and a ripple on re-entry, in that order; the
    // indexes below depend on it.
    ASSERT_EQ(particles.Seen.size(), 3u);
    EXPECT_EQ(particles.Seen[0].Kind, "Splash");
    EXPECT_EQ(particles.Seen[0].Count, Shark::ExitSplashParticles);
    EXPECT_EQ(particles.Seen[1].Kind, "Splash");
    EXPECT_EQ(particles.Seen[1].Count, Shark::EnterSplashParticles);
    EXPECT_EQ(particles.Seen[2].Kind, "Ripple");
    EXPECT_EQ(particles.Seen[2].Count, Shark::EnterRippleParticles);
    // Re-entry splashes sit on the still water.
    EXPECT_FLOAT_EQ(particles.Seen[1].Position.y, 0.0f);
    EXPECT_FLOAT_EQ(particles.Seen[2].Position.y, 0.0f);
    // Each at the moment the body crosses the surface (within a frame of its flight).
    for (float y : bodyHeightAtEvents) EXPECT_NEAR(y, 0.0f, 0.3f);
}

TEST_F(SharkTest, AWarmAttackAllocatesNothing) {
    game::SharkSettings s = TestSettings();
    // No markers are attached this way, so their recording cannot add allocations to the count.
    s.Warnings = 0;
    Build(s);
    Spawn();
    Attack();
    const long long before = AllocCounter::Count();
    Spawn();
    // Entry and attack are counted apart, so a failure tells which of the two allocates. The round
    // before the first count lets one-time allocations happen.
    const long long mid = AllocCounter::Count();
    Attack();
    EXPECT_EQ(mid - before, 0);
    EXPECT_EQ(AllocCounter::Count() - mid, 0);
}

}  // namespace
