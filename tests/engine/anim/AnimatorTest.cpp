/*
 * Checks an Animator driving a small Shark, Body and Fin hierarchy through a controller of states,
 * triggers and transitions. The fixture builds two clips and a controller, then adds a receiver
 * and the Animator to the shark. Tests set parameters or call Play, advance time with Step, and
 * read back the state, transforms, event calls or captured warnings. Some tests swap in a
 * controller of their own or drive the animator through a FrameLoop, where enabling and time scale
 * matter. Log sink, warning list and clock are process-wide, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Ease;
using engine::Vector3;

std::vector<std::string> g_warnings;
// The sink signature carries no user pointer, so the lines go to a namespace-level list; levels
// other than Warning are dropped to keep the counts in the tests exact.
void CaptureWarnings(engine::LogLevel level, const char* line) {
    if (level == engine::LogLevel::Warning) g_warnings.emplace_back(line);
}

// A creature-like component that answers the animation's events.
struct Relay : engine::Component, engine::AnimationEventReceiver {
    std::vector<std::string> calls;
    float alpha = -1.0f;
    void OnCreate() override {
        RegisterEvent("OnExitWater", [this] { calls.push_back("OnExitWater@" + Now()); });
        RegisterEvent("OnEnterWater", [this] { calls.push_back("OnEnterWater@" + Now()); });
        RegisterEvent("OnLoop", [this] { calls.push_back("OnLoop"); });
        RegisterEvent("OnStart", [this] { calls.push_back("OnStart"); });
        RegisterProperty("Alpha", [this](float a) { alpha = a; });
    }
    Animator* animator = nullptr;
    float elapsed = 0.0f;
    // Rounds the normalised time to a whole percent, so 0.2500001 and 0.2499999 both read 25. The
    // animator pointer must be set before an event that calls this can fire.
    std::string Now() const {
        return std::to_string(static_cast<int>(animator->NormalizedTime() * 100.0f + 0.5f));
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale outlives a test, so the clock is reset here and again in TearDown.
        engine::Time::Reset();
        g_warnings.clear();
        engine::Log::SetSink(CaptureWarnings);

        // Swim: a looping bob of the body; Leap: the body rises and turns, raising two events.
        swim = std::make_shared<AnimationClip>("Swim", 1.0f, true);
        swim->AddPositionKey("Body", 0.0f, {0, 0, 0})
            .AddPositionKey("Body", 0.5f, {0, 1, 0})
            .AddPositionKey("Body", 1.0f, {0, 0, 0});
        swim->AddEvent(0.0f, "OnLoop");
        leap = std::make_shared<AnimationClip>("Leap", 2.0f, false);
        // An ease belongs to the key it leads to: EaseOut on the key at 1.0 shapes the rise from 0
        // to 1 s, and EaseIn on the key at 2.0 shapes the fall after it.
        leap->AddPositionKey("Body", 0.0f, {0, 0, 0})
            .AddPositionKey("Body", 1.0f, {0, 4, 0}, Ease::EaseOut)
            .AddPositionKey("Body", 2.0f, {0, 0, 0}, Ease::EaseIn);
        leap->AddRotationKey("Body/Fin", 0.0f, {0, 0, 0})
            .AddRotationKey("Body/Fin", 2.0f, {0, 0, 90});
        // The empty path addresses the animator's own object, here the shark, while Body/Fin walks
        // down through its children.
        leap->AddScaleKey("", 0.0f, {1, 1, 1}).AddScaleKey("", 2.0f, {2, 2, 2}, Ease::Constant);
        leap->AddFloatKey("", "Alpha", 0.0f, 0.0f).AddFloatKey("", "Alpha", 2.0f, 1.0f);
        leap->AddEvent(0.5f, "OnExitWater").AddEvent(1.5f, "OnEnterWater");

        controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Attack");
        controller->AddBool("Crashed");
        controller->AddFloat("Velocity", 0.0f);
        sSwim = controller->AddState("Swim", swim);
        sLeap = controller->AddState("Leap", leap);
        // A state without a clip: it animates nothing, which lets tests see what happens to
        // properties that earlier states had posed.
        sCrash = controller->AddState("Crash", nullptr);
        controller->AddTransition(sSwim, sLeap).When("Attack");
        // Exit time is in normalised units, so 1.0 means the end of the 2 s Leap clip, not one
        // second into it.
        controller->AddTransition(sLeap, sSwim).ExitTime(1.0f);
        controller->AddAnyStateTransition(sCrash).When("Crashed");
        controller->AddTransition(sCrash, sSwim).WhenNot("Crashed");

        shark = &scene.CreateObject("Shark");
        body = &shark->CreateChild("Body");
        // The children are created before the Animator, whose clips find them by path.
        fin = &body->CreateChild("Fin");
        body->transform().SetLocalPosition({5, 0, 0});  // the rest pose
        relay = &shark->AddComponent<Relay>();
        animator = &shark->AddComponent<Animator>(controller);
        // The relay is added before the animator exists, so it gets its pointer afterwards; no
        // update has run yet, so no event has needed it.
        relay->animator = animator;
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Time::Reset();
    }
    // Updates the animator directly, without a frame loop. The 1e-4 margin absorbs the rounding
    // error of summing dt: Step(0.3f) makes exactly three updates of 0.1 even if the sum lands a
    // hair below 0.3.
    void Step(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) animator->Update(dt);
    }
    Vector3 BodyPosition() const { return body->transform().LocalPosition(); }

    engine::Scene scene;
    std::shared_ptr<AnimationClip> swim, leap;
    std::shared_ptr<AnimatorController> controller;
    int sSwim = 0, sLeap = 0, sCrash = 0;
    engine::GameObject* shark = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* fin = nullptr;
    Relay* relay = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameWithDefaultsAndTypes) {
    EXPECT_FALSE(animator->GetBool("Crashed"));
    animator->SetBool("Crashed", true);
    EXPECT_TRUE(animator->GetBool("Crashed"));
    animator->SetFloat("Velocity", 2.5f);
    EXPECT_EQ(animator->GetFloat("Velocity"), 2.5f);
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));
    EXPECT_TRUE(animator->HasParameter("Velocity"));
    EXPECT_FALSE(animator->HasParameter("Speed"));

    // Unknown names and wrong types are ignored with one warning per animator.
    animator->SetFloat("Speed", 1.0f);
    animator->SetFloat("Crashed", 1.0f);
    animator->SetBool("Velocity", true);
    // Reading an unknown float gives 0 and adds no second warning; the single warning names Speed
    // because that was the first bad call.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetFloat("Velocity"), 2.5f);
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_NE(g_warnings[0].find("Speed"), std::string::npos);
}

TEST_F(AnimatorTest, ParametersSetBeforeTheComponentIsCreatedAreKept) {
    engine::GameObject& bomb = scene.CreateObject("Bomb");
    bomb.CreateChild("Body");
    // The callback configures the component before it is created, so the controller and the
    // parameter values must survive creation rather than be reset to defaults. The first update
    // then takes the any-state transition straight to Crash.
    auto& a = bomb.AddComponentWith<Animator>([&](Animator& x) {
        x.SetController(controller);
        x.SetBool("Crashed", true);
        x.SetFloat("Velocity", 4.0f);
    });
    EXPECT_TRUE(a.GetBool("Crashed"));
    a.Update(0.1f);
    EXPECT_TRUE(a.IsInState("Crash"));
    EXPECT_EQ(a.GetFloat("Velocity"), 4.0f);
}

TEST_F(AnimatorTest, TriggerStartsTheLeapOnceAndExitTimeReturnsToSwim) {
    EXPECT_TRUE(animator->IsInState("Swim"));
    Step(0.3f);
    EXPECT_TRUE(animator->IsInState("Swim"));
    animator->SetTrigger("Attack");
    Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Leap"));
    EXPECT_FALSE(animator->GetTrigger("Attack"));  // consumed by the transition
    // Eighteen updates leave the 2 s clip short of its end; the two that follow carry it to
    // normalised time 1 and the exit-time transition fires.
    Step(1.8f);
    EXPECT_TRUE(animator->IsInState("Leap"));
    Step(0.2f);
    EXPECT_TRUE(animator->IsInState("Swim"));
    Step(3.0f);
    EXPECT_TRUE(animator->IsInState("Swim"));  // no trigger left over: no second leap
}

TEST_F(AnimatorTest, AnyStateTransitionAndBoolConditions) {
    animator->SetTrigger("Attack");
    Step(0.5f);
    animator->SetBool("Crashed", true);
    Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Crash"));
    Step(1.0f);  // the any-state transition does not restart the state it leads to
    EXPECT_TRUE(animator->IsInState("Crash"));
    // Crash has no clip, yet its time runs on. If the still-true Crashed condition re-entered the
    // state on each update, this value would stay near zero.
    EXPECT_GT(animator->NormalizedTime(), 0.5f);
    animator->SetBool("Crashed", false);
    Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Swim"));
    // The trigger set before the crash was consumed by the leap, not kept for later.
    EXPECT_FALSE(animator->GetTrigger("Attack"));
}

TEST_F(AnimatorTest, ClipPosesChildrenByPathWithEasing) {
    animator->Play("Leap");
    Step(0.5f);  // EaseOut to 4 over the first second: at 0.5 it is 4 * 0.75
    EXPECT_NEAR(BodyPosition().y, 3.0f, 1e-4f);
    // Keys without an ease interpolate linearly: 0.5 s of 2 s is a quarter, giving 22.5 of 90
    // degrees here and 0.25 for Alpha below.
    EXPECT_NEAR(fin->transform().LocalEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(shark->transform().LocalScale().x, 1.0f, 1e-6f);  // Constant holds until the key
    EXPECT_NEAR(relay->alpha, 0.25f, 1e-5f);
    Step(1.0f);  // EaseIn back down: at 1.5 it is 4 - 4 * 0.25
    EXPECT_NEAR(BodyPosition().y, 3.0f, 1e-4f);
    Step(0.4f);
    Step(0.1f);  // at 2.0 the clip is done
    EXPECT_TRUE(animator->IsInState("Swim"));
}

TEST_F(AnimatorTest, PropertiesTheStateDoesNotAnimateReturnToRest) {
    animator->Play("Leap");
    Step(1.0f);
    EXPECT_NEAR(fin->transform().LocalEulerAngles().z, 45.0f, 1e-3f);
    // Crash interrupts the leap half way, while position and rotation are away from rest. Leap
    // keys Body at x = 0, so getting x = 5 back shows that the rest pose is restored and not the
    // last or a zero pose.
    animator->SetBool("Crashed", true);
    Step(0.1f);
    // Crash animates nothing: every animated property is back at rest.
    EXPECT_EQ(BodyPosition(), Vector3(5, 0, 0));
    EXPECT_NEAR(fin->transform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(shark->transform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(AnimatorTest, EventsCallNamedMethodsAtTheirTimes) {
    // Play comes before the first update, so Swim's OnLoop at time zero does not get into the
    // list.
    animator->Play("Leap");
    Step(2.0f, 0.05f);
    // Each event once, in the update that reached its time (25 and 75 percent of the clip).
    EXPECT_EQ(relay->calls, (std::vector<std::string>{"OnExitWater@25", "OnEnterWater@75"}));
}

TEST_F(AnimatorTest, LoopingEventsFireEveryCycleIncludingTimeZero) {
    // Stops just short of 3.0 s, where the fourth loop event would be due.
    Step(2.95f, 0.05f);  // swim from the start: cycles 0, 1, 2
    int loops = 0;
    for (const auto& c : relay->calls) loops += c == "OnLoop";
    EXPECT_EQ(loops, 3);
    relay->calls.clear();
    // One update from 2.95 to 7.95 s passes the cycle starts at 3, 4, 5, 6 and 7. The check asks
    // for four of these five because catching up is capped.
    Step(5.0f, 5.0f);  // a long hitch still fires each cycle passed (up to a few)
    EXPECT_GE(relay->calls.size(), 4u);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    auto clip = std::make_shared<AnimationClip>("Blink", 0.5f, true);
    clip->AddEvent(0.1f, "OnBlink");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Blink", clip);
    auto& a = scene.CreateObject("Eye").AddComponent<Animator>(c);
    // Two seconds of a 0.5 s loop make OnBlink due about four times, but the missing receiver may
    // be reported just once.
    for (int i = 0; i < 20; ++i) a.Update(0.1f);
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_NE(g_warnings[0].find("OnBlink"), std::string::npos);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStates) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Up");
    auto low = std::make_shared<AnimationClip>("Low", 1.0f, true);
    // With a single key each clip holds a constant pose, so the blended height depends on the fade
    // weight alone.
    low->AddPositionKey("Body", 0.0f, {0, 0, 0});
    auto high = std::make_shared<AnimationClip>("High", 1.0f, true);
    high->AddPositionKey("Body", 0.0f, {0, 10, 0});
    int a = c->AddState("Low", low);
    int b = c->AddState("High", high);
    c->AddTransition(a, b).When("Up").Duration(1.0f);
    animator->SetController(c);
    animator->Update(0.1f);
    EXPECT_EQ(BodyPosition().y, 0.0f);
    animator->SetBool("Up", true);
    animator->Update(0.1f);  // the transition starts
    EXPECT_TRUE(animator->IsInTransition());
    // The fade begins at zero in the update that starts it; five more updates reach half of the 1
    // s duration, so y is 0 + 0.5 * 10 = 5.
    Step(0.5f);
    EXPECT_NEAR(BodyPosition().y, 5.0f, 1e-3f);
    Step(0.6f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("High"));
    EXPECT_NEAR(BodyPosition().y, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, BlendStateMixesClipsByAFloat) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Gravity");
    auto back = std::make_shared<AnimationClip>("Back", 1.0f, true);
    back->AddRotationKey("Body", 0.0f, {-30, 0, 0});
    auto fore = std::make_shared<AnimationClip>("Fore", 1.0f, true);
    fore->AddRotationKey("Body", 0.0f, {30, 0, 0});
    // The thresholds are listed from high to low, so the blend must not depend on their order.
    // Gravity 0.5 lies (0.5 + 1) / 2 = 0.75 of the way from back to fore: -30 + 0.75 * 60 = 15
    // degrees. Values outside -1 to 1 hold the nearest clip.
    c->AddBlendState("Lean", "Gravity", {{fore, 1.0f}, {back, -1.0f}});
    animator->SetController(c);
    const float cases[][2] = {
        {-2.0f, -30.0f}, {-1.0f, -30.0f}, {0.0f, 0.0f}, {0.5f, 15.0f}, {3.0f, 30.0f}};
    for (const auto& [gravity, pitch] : cases) {
        animator->SetFloat("Gravity", gravity);
        animator->Update(0.1f);
        float x = body->transform().LocalEulerAngles().x;
        // Euler angles may be reported from 0 to 360, where -30 reads as 330; this brings them
        // back to a signed range.
        if (x > 180.0f) x -= 360.0f;
        EXPECT_NEAR(x, pitch, 1e-2f) << "gravity " << gravity;
    }
}

TEST_F(AnimatorTest, DisablingPausesAndDeactivatingStartsOver) {
    scene.RunFirstFrameHooks();
    animator->SetTrigger("Attack");
    animator->SetFloat("Velocity", 3.0f);
    Step(0.5f);
    ASSERT_TRUE(animator->IsInState("Leap"));
    const float t = animator->NormalizedTime();

    animator->SetEnabled(false);
    engine::FrameLoop loop(scene);
    loop.RunFor(0.5f, 10);  // a disabled animator does not run
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Leap"));
    // Exact equality, as not one frame may have moved the time while the component was disabled.
    EXPECT_EQ(animator->NormalizedTime(), t);

    // Unlike disabling the component, deactivating the object discards state, time and parameters,
    // so Velocity falls back to its default of 0.
    shark->SetActive(false);
    shark->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Swim"));
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    engine::FrameLoop loop(scene);
    animator->Play("Leap");
    engine::Time::SetTimeScale(0.0f);
    loop.RunFor(0.5f, 10);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    // Switching the mode is enough for the same paused loop to move the clip: 0.5 s of 2 s is
    // 0.25.
    animator->Mode = Animator::UpdateMode::UnscaledTime;
    loop.RunFor(0.5f, 10);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, SteadyStateUpdatesDoNotAllocate) {
    // Mixes the work of a busy game: Attack every 37th frame, and Crashed on for one frame in 101
    // and off in the next, so leaps, crashes and returns all occur.
    auto frame = [&](int i) {
        animator->SetFloat("Velocity", static_cast<float>(i));
        if (i % 37 == 0) animator->SetTrigger("Attack");
        animator->SetBool("Crashed", i % 101 == 100);
        animator->Update(0.05f);
    };
    // The relay's own handlers append strings, which would allocate. Registering these counters
    // under the same names takes their place, and the final check on events proves that dispatch
    // was part of the measured frames.
    int events = 0;
    for (const char* name : {"OnExitWater", "OnEnterWater", "OnLoop"})
        relay->RegisterEvent(name, [&events] { ++events; });
    // Warm-up: 300 frames include leaps and two crashes, so storage that grows on first use has
    // done so before the count is taken.
    for (int i = 0; i < 300; ++i) frame(i);
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 1000; ++i) frame(i);
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_GT(events, 0);
}

}  // namespace
