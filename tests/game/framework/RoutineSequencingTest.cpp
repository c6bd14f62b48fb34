/*
 * Checks the timing of the routine helpers: the task runner, chains, parallel groups, step objects
 * that expire, and waits in real time. A host component owns the started routines, and the frame
 * loop advances them by a fixed 1/60 second, so waits can be checked as frame counts. StartRoutine
 * takes the first step at once, which makes a routine of n steps end after n - 1 frames when it
 * waits only for the next frame. Some tests call Step by hand instead, to count steps without the
 * scheduler. Others read the allocation counter or the number of live coroutine frames, to show
 * that repeated runs reuse memory and stopped routines give it back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutinePool.h"
#include "engine/time/Time.h"
#include "game/framework/All.h"
#include "game/framework/Chain.h"
#include "game/framework/CustomEnumerator.h"
#include "game/framework/RealTime.h"
#include "game/framework/TaskRunner.h"
#include "game/framework/TaskShapes.h"

namespace {

using engine::Routine;
using engine::Yield;

constexpr float kDt = 1.0f / 60.0f;

// A step object that answers true `yields` times, then false, counting every call.
struct Steps : engine::IRoutine {
    int yields;
    int calls = 0;
    Yield wait{};
    explicit Steps(int n, Yield w = Yield::NextFrame()) : yields(n), wait(w) {}
    // The count goes up before the comparison, so a full run takes yields + 1 calls: with 2 yields
    // the answers are true, true, false. Calls after the end are counted too and keep answering
    // false.
    bool Step() override { return ++calls <= yields; }
    Yield Current() const override { return wait; }
};

// Exists only to own the routines that the tests start.
struct Host : engine::Component {};

class RoutineSequencingTest : public ::testing::Test {
protected:
    // Time is shared by the whole program, so scale and frame count are reset before each test.
    // Several tests change the scale and do not put it back themselves.
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(kDt);
        object = &scene.CreateObject("host");
        host = &object->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kDt);
    }
    // Frames run until the routine ends (it is stepped once when started, before any frame).
    int FramesUntilDone(engine::RoutineHandle h, int limit = 1000) {
        int frames = 0;
        // The limit turns a routine that never ends into a wrong frame count instead of a test
        // that hangs.
        while (host->IsRunning(h) && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    int Frame() const { return static_cast<int>(engine::Time::FrameCount()); }

    engine::Scene scene;
    // Built from the scene, which therefore has to be declared before it.
    engine::FrameLoop loop{scene};
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
};

Routine Empty() {
    // Makes this function a coroutine. It finishes on its first step without waiting.
    co_return;
}

// Counts one step before each wait and one after the last, so steps grows by n + 1. The counter is
// held by reference and has to outlive the routine.
Routine YieldTimes(int n, int& steps) {
    for (int i = 0; i < n; ++i) {
        ++steps;
        co_await Yield::NextFrame();
    }
    ++steps;
}

TEST_F(RoutineSequencingTest, ConsecutiveActionsRunInOneStep) {
    std::vector<int> order;
    game::TaskList<> tasks{game::Call([&] { order.push_back(1); }),
                           game::Call([&] { order.push_back(2); }),
                           game::Call([&] { order.push_back(3); })};
    game::TaskRunner<> runner(tasks);
    engine::RoutineHandle h = host->StartRoutine(runner.Run());
    // No frame has been run, so all three actions happened inside StartRoutine.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(host->IsRunning(h));
}

TEST_F(RoutineSequencingTest, WaitBetweenActionsHoldsForItsScaledTime) {
    int firstFrame = -1;
    int secondFrame = -1;
    game::TaskList<> tasks{game::Call([&] { firstFrame = Frame(); }), Yield::WaitSeconds(1.0f),
                           game::Call([&] { secondFrame = Frame(); })};
    game::TaskRunner<> runner(tasks);
    // Moves the frame count away from zero, so the check on firstFrame shows that the first action
    // ran in the starting frame.
    Frames(3);
    engine::RoutineHandle h = host->StartRoutine(runner.Run());
    EXPECT_EQ(firstFrame, 3);
    // The runner passes on the wait of its current task, and the scheduler does the waiting.
    EXPECT_EQ(runner.Current().kind, Yield::Kind::Seconds);
    FramesUntilDone(h);
    // One second at 1/60 second per frame is 60 frames.
    EXPECT_EQ(secondFrame - firstFrame, 60);

    // At half speed the same list takes twice the frames.
    engine::Time::SetTimeScale(0.5f);
    // The same runner and list are used again. Run starts from the first task, so both frame
    // numbers are written anew.
    h = host->StartRoutine(runner.Run());
    FramesUntilDone(h);
    EXPECT_EQ(secondFrame - firstFrame, 120);
}

TEST_F(RoutineSequencingTest, RoutineTaskCostsAtLeastOneFrame) {
    Routine finished = Empty();
    // Answers false on every call, however often it is stepped, so two of the cases can share it.
    Steps noSteps(0);
    struct Case {
        const char* name;
        game::TaskItem<> task;
    };
    // None of these tasks has any work to do. They cover the different ways to give a routine to
    // the list, and each must still put one frame between its neighbours.
    const Case cases[] = {
        {"routine factory", game::Await(Empty)},
        {"routine object", &noSteps},
        {"step object factory", game::Await([&]() -> engine::IRoutine* { return &noSteps; })},
        // A factory that makes nothing must not be asked again every frame.
        {"factory making nothing", game::Await([]() -> engine::IRoutine* { return nullptr; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = -1;
        int after = -1;
        game::TaskList<> tasks{game::Call([&] { before = Frame(); }), c.task,
                               game::Call([&] { after = Frame(); })};
        game::TaskRunner<> runner(tasks);
        engine::RoutineHandle h = host->StartRoutine(runner.Run());
        // The low limit keeps a case that never ends short, and the count of 10 would then fail
        // the check.
        EXPECT_EQ(FramesUntilDone(h, 10), 1);
        EXPECT_EQ(after - before, 1);
    }
}

// Counts its own steps at the start, after the nested routine and after the real-time wait, so
// outerSteps reaches 3 only if both awaits finish.
Routine AwaitsNested(int& innerSteps, int& outerSteps, int& waitFrames) {
    ++outerSteps;
    co_await YieldTimes(2, innerSteps);
    ++outerSteps;
    const auto start = engine::Time::FrameCount();
    co_await game::RealTime::Wait(0.5f);
    waitFrames = static_cast<int>(engine::Time::FrameCount() - start);
    ++outerSteps;
}

TEST_F(RoutineSequencingTest, TaskRoutineRunsWhatItAwaitsToTheEnd) {
    int inner = 0;
    int outer = 0;
    int waitFrames = -1;
    bool after = false;
    game::TaskList<> tasks{game::Await([&] { return AwaitsNested(inner, outer, waitFrames); }),
                           game::Call([&] { after = true; })};
    game::TaskRunner<> runner(tasks);
    engine::Time::SetTimeScale(
        0.0f);  // the real-time wait inside must still hold for its half second
    engine::RoutineHandle h = host->StartRoutine(runner.Run());
    FramesUntilDone(h);
    // YieldTimes with n = 2 counts two steps before its waits and one after them.
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(outer, 3);
    // Half a real second at 60 frames a second, plus the frame in which the runner first steps the
    // wait.
    EXPECT_GE(waitFrames, 30);
    EXPECT_LE(waitFrames, 31);
    EXPECT_TRUE(after);
    // The coroutine frames of the task and of everything it awaited have been given back, even
    // though the runner still exists.
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), 0u);
}

TEST_F(RoutineSequencingTest, GenericFormsHandTheirValuesToTasks) {
    struct Target {
        std::vector<std::string> log;
        void Open() { log.push_back("open"); }
        void Add(int& value) { log.push_back("add " + std::to_string(value)); }
    };
    Target target;
    Steps twoFrames(2);
    using One = game::TaskRunner<Target*>;
    using Two = game::TaskRunner<Target*, int>;

    // A task can be a member function of the target or a callable that takes the target. The
    // runner supplies the pointer it was built with.
    game::TaskList<Target*> oneTasks{One::Call(&Target::Open),
                                     One::Await([&](Target* t) -> engine::IRoutine* {
                                         t->log.push_back("routine");
                                         return &twoFrames;
                                     }),
                                     One::Call([](Target* t) { t->log.push_back("late"); })};
    One one(&target, oneTasks);
    engine::RoutineHandle h = host->StartRoutine(one.Run());
    // A step object without yields already costs one frame, so one with two yields costs three.
    EXPECT_EQ(FramesUntilDone(h), 3);
    EXPECT_EQ(target.log, (std::vector<std::string>{"open", "routine", "late"}));

    target.log.clear();
    // Tasks may use fewer values than the runner has: Add takes the int, Open takes none, and the
    // empty lambda ignores the target as well.
    game::TaskList<Target*, int> twoTasks{Two::Call(&Target::Add), Two::Call(&Target::Open),
                                          Two::Call([] {}), Two::Await([](Target* t, int& v) {
                                              t->log.push_back("await " + std::to_string(v));
                                              return Empty();
                                          })};
    Two two(&target, twoTasks);
    // The target is fixed when the runner is built, but the int is given to each Run. The second
    // run therefore logs 8 with the same task list.
    h = host->StartRoutine(two.Run(7));
    FramesUntilDone(h);
    h = host->StartRoutine(two.Run(8));
    FramesUntilDone(h);
    EXPECT_EQ(target.log,
              (std::vector<std::string>{"add 7", "open", "await 7", "add 8", "open", "await 8"}));
}

TEST_F(RoutineSequencingTest, RunningAWarmTaskListAllocatesNothing) {
    int count = 0;
    Steps waits(3, Yield::EndOfFrame());
    game::TaskList<> tasks{game::Call([&] { ++count; }),
                           game::Await([] { return Empty(); }),
                           &waits,
                           Yield::WaitSeconds(0.1f),
                           Yield::NextFixedStep(),
                           game::Call([&] { ++count; })};
    game::TaskRunner<> runner(tasks);
    // The first run is not measured, so whatever it allocates for later reuse stays out of the
    // count.
    engine::RoutineHandle h = host->StartRoutine(runner.Run());
    FramesUntilDone(h);
    // Steps does not rewind itself. Without this its next call would be the fifth, which is past
    // its 3 yields, and the measured run would skip those waits.
    waits.calls = 0;

    const long long before = AllocCounter::Count();
    h = host->StartRoutine(runner.Run());
    FramesUntilDone(h);
    EXPECT_EQ(AllocCounter::Count() - before, 0);
    // Two counting tasks in each of two runs.
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineSequencingTest, FailingTaskEndsTheRunner) {
    bool after = false;
    game::TaskList<> tasks{game::Call([] { throw std::runtime_error("task failed"); }),
                           game::Call([&] { after = true; })};
    game::TaskRunner<> runner(tasks);
    // The task throws during this call, yet the exception does not come out of StartRoutine. The
    // runner simply ends and later tasks never run.
    engine::RoutineHandle h = host->StartRoutine(runner.Run());
    EXPECT_FALSE(host->IsRunning(h));
    Frames(2);
    EXPECT_FALSE(after);
}

TEST_F(RoutineSequencingTest, ChainTakesOneStepMoreThanItsChildrenPerChild) {
    int firstSteps = 0;
    int secondSteps = 0;
    Routine first = YieldTimes(1, firstSteps);
    Routine second = YieldTimes(1, secondSteps);
    game::Chain chain;
    chain.Run(first, second);
    // Starts at 1 because the loop body counts only the calls that answer true, and the final call
    // that answers false has to be included.
    int calls = 1;
    for (; chain.Step(); ++calls) ASSERT_LT(calls, 100) << "it never ends";
    // Each child is stepped twice; the chain's one extra call is the one that finds its queue done.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(firstSteps + secondSteps, 4);
    EXPECT_FALSE(chain.IsRunning());

    // On the scheduler: stepped once when started, then once a frame.
    Steps a(1);
    Steps b(1);
    engine::RoutineHandle h = host->StartRoutine(chain.Run(a, b));
    // The same five steps as above, but the first happens inside StartRoutine, which leaves four
    // frames.
    EXPECT_EQ(FramesUntilDone(h), 4);
    EXPECT_EQ(a.calls + b.calls, 4);
}

TEST_F(RoutineSequencingTest, ChainRunsAChildsNestedRoutineAndPassesOnItsWait) {
    Steps inner(2, Yield::WaitSeconds(0.25f));
    // Asks for the nested routine after its first step and ends on its second. Its call count
    // shows whether the chain holds it back while the nested routine runs.
    struct Outer : engine::IRoutine {
        engine::IRoutine* inner;
        int calls = 0;
        bool Step() override { return ++calls == 1; }
        Yield Current() const override {
            return calls == 1 ? Yield::Run(inner) : Yield::NextFrame();
        }
    } outer;
    outer.inner = &inner;
    Steps last(0);
    game::Chain chain;
    chain.Run(outer, last);
    EXPECT_TRUE(chain.Step());
    EXPECT_EQ(chain.Current().kind, Yield::Kind::Seconds);  // the nested routine's wait
    EXPECT_TRUE(chain.Step());                              // inner 1
    EXPECT_TRUE(chain.Step());                              // inner 2
    EXPECT_EQ(outer.calls, 1);
    EXPECT_TRUE(chain.Step());  // inner done: outer goes on and ends, the chain moves on
    EXPECT_EQ(outer.calls, 2);
    EXPECT_EQ(inner.calls, 3);
    // The last child ends in this call, which still answers true. The next call finds nothing left
    // in the queue and answers false.
    EXPECT_TRUE(chain.Step());
    EXPECT_FALSE(chain.Step());
}

TEST_F(RoutineSequencingTest, AllEndsAfterItsLongestChild) {
    Steps shortOne(1);
    Steps longOne(3, Yield::WaitSeconds(0.1f));
    game::All all;
    all.Run(shortOne, longOne);
    // The short child only waits for the next frame, so the group reports the timed wait of the
    // second child.
    EXPECT_EQ(all.Current().kind, Yield::Kind::Seconds);  // the first child with a real wait
    int calls = 1;
    for (; all.Step(); ++calls) ASSERT_LT(calls, 100) << "it never ends";
    // Steps(3) needs four calls to answer false. Nothing waits between them here, because the test
    // calls Step directly and ignores the timed wait.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(longOne.calls, 4);
    EXPECT_EQ(shortOne.calls, 4);  // finished early, stepped on every call anyway
    EXPECT_FALSE(all.IsRunning());

    Steps a(0);
    Steps b(2);
    Steps c(5);
    engine::RoutineHandle h = host->StartRoutine(all.Run(a, b, c));
    // The longest child has 5 yields and so 6 steps. One is taken at the start and the other five
    // take a frame each.
    EXPECT_EQ(FramesUntilDone(h), 5);
    EXPECT_EQ(a.calls, 6);
}

TEST_F(RoutineSequencingTest, RunningStepObjectExpiresWhenNobodyStepsIt) {
    struct Case {
        const char* name;
        bool running;
        float idleSeconds;
        bool expired;
    };
    // The idle times lie on both sides of the three second limit. An object that is not running
    // never counts as expired, however long it is idle.
    const Case cases[] = {
        {"running, idle 2.9 s", true, 2.9f, false},
        {"running, idle 3.1 s", true, 3.1f, true},
        {"not running, idle 10 s", false, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CustomEnumerator e;
        // Reset is what puts the object into the running state. Without it, a step leaves
        // IsRunning false.
        if (c.running) e.Reset();
        e.Step();
        EXPECT_EQ(e.IsRunning(), c.running);
        loop.RunFor(c.idleSeconds);
        EXPECT_EQ(e.IsExpired(), c.expired);
    }

    // A chain whose routine was stopped with its object: free for reuse three seconds later.
    Steps endless(1000000);
    game::Chain chain;
    engine::RoutineHandle h = host->StartRoutine(chain.Run(endless, endless));
    Frames(10);
    // Switching the object off stops the host's routine, but the chain is not told. It still says
    // it is running, and only its idle time can show that it was abandoned.
    object->SetActive(false);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_TRUE(chain.IsRunning());
    loop.RunFor(2.5f);
    EXPECT_FALSE(chain.IsExpired());
    // Idle time is now 3.5 seconds, past the limit, after 2.5 seconds that were still within it.
    loop.RunFor(1.0f);
    EXPECT_TRUE(chain.IsExpired());
}

Routine AwaitRealTime(float seconds, int& endFrame) {
    co_await game::RealTime::Wait(seconds);
    endFrame = static_cast<int>(engine::Time::FrameCount());
}

TEST_F(RoutineSequencingTest, RealTimeWaitRunsWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0.0f);
    int endFrame = -1;
    int scaledEnd = -1;
    // Two waits of one second start together, one in real time and one in game time. With the time
    // scale at zero only the first can finish.
    engine::RoutineHandle real = host->StartRoutine(AwaitRealTime(1.0f, endFrame));
    game::TaskList<> tasks{Yield::WaitSeconds(1.0f), game::Call([&] { scaledEnd = Frame(); })};
    game::TaskRunner<> runner(tasks);
    engine::RoutineHandle scaled = host->StartRoutine(runner.Run());
    // One frame short of a full second. The next frame brings the total to 60/60 and ends the
    // wait.
    Frames(59);
    EXPECT_TRUE(host->IsRunning(real));
    Frames(1);
    EXPECT_FALSE(host->IsRunning(real));
    EXPECT_EQ(endFrame, 60);
    EXPECT_EQ(engine::Time::GameTime(), 0.0);
    Frames(60);
    EXPECT_TRUE(host->IsRunning(scaled));
    EXPECT_EQ(scaledEnd, -1);
}

Routine ScaledWait(float seconds) {
    co_await Yield::WaitSeconds(seconds);
}

TEST_F(RoutineSequencingTest, EachRealTimeWaitKeepsItsOwnLength) {
    // A wait held in a chain is first stepped only after the chain's first child, four seconds on;
    // waits started by others meanwhile must not take it over.
    Routine first = ScaledWait(4.0f);
    // Created now but first stepped about four seconds later, and its two seconds must count from
    // that step.
    Routine held = game::RealTime::Wait(2.0f);
    game::Chain chain;
    engine::RoutineHandle h = host->StartRoutine(chain.Run(first, held));
    loop.RunFor(3.5f);
    int endFrame = 0;
    // Twenty short waits start while the long one is still held. If waits shared their state, one
    // of these could replace its two seconds with 0.1.
    for (int i = 0; i < 20; ++i) host->StartRoutine(AwaitRealTime(0.1f, endFrame));
    // Half a second of the first child, two of the wait, and the chain's step between them.
    const int frames = FramesUntilDone(h);
    // 0.5 + 2 seconds are 150 frames, with up to two more allowed for the steps between the waits.
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 152);
}

TEST_F(RoutineSequencingTest, RealTimeWaitsAllocateNothingOnceWarmAndDieWithTheirOwner) {
    int endFrame = 0;
    // Taken before any routine starts, as the level that has to be reached again at the end.
    const std::size_t liveFrames = engine::RoutinePool::LiveFrames();
    // Runs as many waits at once as each measured round does, so that the rounds can reuse what
    // this one set up.
    for (int i = 0; i < 40; ++i) host->StartRoutine(AwaitRealTime(0.1f, endFrame));
    FramesUntilDone(host->StartRoutine(AwaitRealTime(0.1f, endFrame)));

    const long long before = AllocCounter::Count();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) host->StartRoutine(AwaitRealTime(0.1f, endFrame));
        // Started last and with the same length as the other forty, so when it is done they are
        // done too and the next round starts with none running.
        FramesUntilDone(host->StartRoutine(AwaitRealTime(0.1f, endFrame)));
    }
    EXPECT_EQ(AllocCounter::Count() - before, 0);

    // Stopped halfway through its wait: the wait goes with the routine that awaited it.
    for (int i = 0; i < 10; ++i) host->StartRoutine(AwaitRealTime(5.0f, endFrame));
    Frames(30);
    object->SetActive(false);
    // Both the stopped routines and the waits they were holding have to be released for the number
    // to match again.
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
}

}  // namespace
