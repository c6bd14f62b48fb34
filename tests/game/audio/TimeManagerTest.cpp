/*
 * Checks how the game speed drives the engine's time scale, its fixed step and the mixer. Each
 * test sets a speed, a timed change or a pause on the shared time manager, runs whole frames of
 * 1/60 s, and reads the result back. Speed and time scale are separate values: a pause sets the
 * scale to 0 but leaves the speed for Resume to apply.
 */
#include <gtest/gtest.h>

#include "game/framework/TimeManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace game::testing {

namespace {

class TimeManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        time = TimeManager::Instance;
        ASSERT_NE(time, nullptr);
        // The rate is pinned here because the expected speeds of 0.2 and 0.6 are worked out from
        // it.
        time->MinRate = 0.2f;
        // Keeps the step at normal speed, the base for the scaled steps expected later.
        fixed = time->FixedDeltaTime;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame(1.0f / 60.0f);
    }
    TimeManager* time = nullptr;
    float fixed = 0.0f;
};

}  // namespace

TEST_F(TimeManagerTest, SpeedScalesTimeAndTheFixedStep) {
    time->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), fixed * 0.5f);
    // Slow motion keeps the number of fixed steps per real second.
    auto before = engine::Time::FixedStepCount();
    Frames(60);
    // Sixty frames at half speed give 0.5 s of game time, divided by a step that is halved too.
    // With a step of 0.02 that is 0.5 / 0.01 = 50, the same as at full speed.
    EXPECT_NEAR(static_cast<double>(engine::Time::FixedStepCount() - before), 1.0 / fixed, 1.0);
}

TEST_F(TimeManagerTest, ToNormalRunsOnRealTime) {
    time->ToSlow(0.0f);
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    Frames(1);
    time->ToNormal(0.5f);
    // The first step has already counted the frame that was running when the change began.
    Frames(14);
    // Fifteen of the 30 frames in 0.5 s are counted, so the speed is halfway: 0.2 + 0.8 * 0.5 =
    // 0.6.
    EXPECT_NEAR(time->Speed, 0.6f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    // It lands on the target, then ends at its next step.
    Frames(1);
    EXPECT_FALSE(time->IsRunning(time->TweenSpeedRoutine));
}

TEST_F(TimeManagerTest, AnInstantChangeEndsARunningOne) {
    time->ToSlow(0.0f);
    Frames(1);
    time->ToNormal(0.5f);
    Frames(10);
    time->ToSlow(0.0f);
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    // Thirty frames would be enough for the earlier change to reach 1.0 if it were still running.
    Frames(30);
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
}

TEST_F(TimeManagerTest, PauseDuringSlowMotionResumesToSlowMotion) {
    time->ToSlow(0.0f);
    time->Pause();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Param("WorldVolume"), -80.0f);
    auto steps = engine::Time::FixedStepCount();
    Frames(30);
    EXPECT_EQ(engine::Time::FixedStepCount(), steps);
    time->Resume();
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), fixed * 0.2f);
    EXPECT_FLOAT_EQ(Param("WorldVolume"), 0.0f);
}

TEST_F(TimeManagerTest, ASpeedChangeRunningIntoAPauseStaysPaused) {
    time->ToSlow(0.0f);
    Frames(1);
    time->ToNormal(0.5f);
    Frames(5);
    time->Pause();
    // With the 5 frames before the pause this passes the 30 the change needs, so the speed arrives
    // at 1.0 while the scale is held at 0.
    Frames(40);
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    time->Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, SpeedSetsTheWorldLowpassFactor) {
    struct Case {
        float speed, factor;
    } cases[] = {{0.1f, 0.0f}, {0.55f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        time->SetSpeed(c.speed);
        EXPECT_NEAR(manager->WorldLowpassFactor, c.factor, 1e-5f) << c.speed;
    }
    time->SetSpeed(0.1f);
    EXPECT_NEAR(Param("WorldLowpassCutoffFrequency"), manager->WorldLowpassMinFrequency, 0.5f);
}

}  // namespace game::testing
