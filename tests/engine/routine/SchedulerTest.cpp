#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutinePool.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/Time.h"

namespace {

using engine::Routine;
using engine::Yield;

constexpr float kDt = 0.1f;

std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& what) {
    if (g_journal) g_journal->push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

// Marks every phase of a frame in the journal, so a resumed routine can be placed between two of
// them.
struct PhaseMarks : engine::Component {
    void OnFixedStep() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
};
struct PhaseHooks : engine::FrameHooks {
    void PhysicsStep(float) override { Note("physics"); }
    void Render() override { Note("render"); }
    void EndFrame() override { Note("end"); }
};

struct Host : engine::Component {};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(kDt);
        g_journal = &journal;
        liveFrames = engine::RoutinePool::LiveFrames();
        object = &scene.CreateObject("host");
        host = &object->AddComponent<Host>();
    }
    void TearDown() override { g_journal = nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kDt);
    }
    // Index of an entry in the journal, or -1.
    int Find(const std::string& entry) const {
        for (std::size_t i = 0; i < journal.size(); ++i)
            if (journal[i] == entry) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> journal;
    std::size_t liveFrames = 0;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
};

Routine WaitOnce(Yield wait, const char* name) {
    co_await wait;
    Note(name);
}

// Starts one routine from its first update, so the wait begins inside a running frame.
struct StartsInUpdate : engine::Component {
    Yield wait{};
    bool started = false;
    void OnUpdate() override {
        if (started) return;
        started = true;
        StartRoutine(WaitOnce(wait, "resume"));
    }
};

TEST_F(SchedulerTest, EachWaitResumesInItsPhaseAndFrame) {
    struct Case {
        const char* name;
        Yield wait;
        int frame;           // the frame it resumes in
        const char* before;  // journal entry just before the resumption
        const char* after;   // and just after it
    };
    // Started during frame 1's update, at 0.1 s of game time; one fixed step per frame.
    const Case cases[] = {
        {"next frame", Yield::NextFrame(), 2, "update@2", "late@2"},
        {"zero seconds", Yield::WaitSeconds(0.0f), 2, "update@2", "late@2"},
        {"a quarter second", Yield::WaitSeconds(0.25f), 4, "update@4", "late@4"},
        {"end of frame", Yield::EndOfFrame(), 1, "render@1", "end@1"},
        {"next fixed step", Yield::NextFixedStep(), 2, "physics@2", "update@2"},
        {"nested wait without a routine", Yield::Run(nullptr), 2, "update@2", "late@2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(kDt);
        journal.clear();
        engine::Scene s;
        engine::FrameLoop l(s);
        PhaseHooks hooks;
        l.AddHooks(hooks);
        engine::GameObject& go = s.CreateObject("go");
        go.AddComponent<PhaseMarks>();
        go.AddComponentWith<StartsInUpdate>([&](StartsInUpdate& st) { st.wait = c.wait; });
        for (int i = 0; i < 6; ++i) l.RunFrame(kDt);
        int at = Find("resume@" + std::to_string(c.frame));
        ASSERT_GT(at, 0) << "did not resume in the expected frame";
        EXPECT_EQ(journal[static_cast<std::size_t>(at - 1)], c.before);
        EXPECT_EQ(journal[static_cast<std::size_t>(at + 1)], c.after);
        EXPECT_EQ(s.Routines().RunningCount(), 0u);
    }
}

Routine CountFrames(float seconds, int& frames) {
    const auto start = engine::Time::FrameCount();
    co_await Yield::WaitSeconds(seconds);
    frames = static_cast<int>(engine::Time::FrameCount() - start);
}

TEST_F(SchedulerTest, SecondsWaitEndsOnTheFrameItsTimeIsReached) {
    struct Case {
        float dt;
        float seconds;
        int frames;
    };
    // Lengths that are whole numbers of frames, where float rounding of either side could cost a
    // frame.
    const Case cases[] = {{0.02f, 0.1f, 5},         {0.1f, 0.3f, 3},    {1.0f / 60.0f, 1.0f, 60},
                          {1.0f / 30.0f, 0.5f, 15}, {0.02f, 2.5f, 125}, {0.1f, 0.25f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.dt << " s a frame");
        engine::Time::Reset();
        engine::Scene s;
        engine::FrameLoop l(s);
        Host& h = s.CreateObject("h").AddComponent<Host>();
        l.RunFrame(c.dt);
        int frames = -1;
        h.StartRoutine(CountFrames(c.seconds, frames));
        for (int i = 0; i < c.frames + 3 && frames < 0; ++i) l.RunFrame(c.dt);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(SchedulerTest, ScaledWaitsHoldWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    engine::RoutineHandle seconds =
        host->StartRoutine(WaitOnce(Yield::WaitSeconds(0.5f), "seconds"));
    engine::RoutineHandle fixed = host->StartRoutine(WaitOnce(Yield::NextFixedStep(), "fixed"));
    engine::RoutineHandle frame = host->StartRoutine(WaitOnce(Yield::NextFrame(), "frame"));
    Frames(20);
    EXPECT_TRUE(host->IsRunning(seconds));
    EXPECT_TRUE(host->IsRunning(fixed));
    EXPECT_FALSE(host->IsRunning(frame));
    engine::Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_FALSE(host->IsRunning(seconds));
    EXPECT_FALSE(host->IsRunning(fixed));
}

Routine Child(int frames, const char* name) {
    for (int i = 0; i < frames; ++i) {
        Note(std::string(name) + std::to_string(i));
        co_await Yield::NextFrame();
    }
}

// A hand-written step object that asks for `frames` more frames.
struct Countdown : engine::IRoutine {
    int frames;
    int steps = 0;
    explicit Countdown(int n) : frames(n) {}
    bool Step() override {
        ++steps;
        Note("count");
        return frames-- > 0;
    }
    Yield Current() const override { return Yield::NextFrame(); }
};

Routine Middle() {
    Note("m-in");
    co_await Child(2, "c");
    Note("m-out");
}

Routine Parent(Countdown& borrowed) {
    Note("p-in");
    co_await Middle();
    Note("p-mid");
    co_await borrowed;
    Note("p-out");
}

TEST_F(SchedulerTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    Countdown countdown(1);
    engine::RoutineHandle h = host->StartRoutine(Parent(countdown));
    Frames(5);
    // A nested routine starts at once and hands control back the moment it ends.
    const std::vector<std::string> expected = {"p-in@0",  "m-in@0",  "c0@0",    "c1@1",   "m-out@2",
                                               "p-mid@2", "count@2", "count@3", "p-out@3"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(countdown.steps, 2);
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
}

Routine WaitForHandle(engine::RoutineHandle other) {
    co_await other;
    Note("released");
}

TEST_F(SchedulerTest, HandleWaitEndsWhenTheOtherRoutineEnds) {
    // Ends by itself after its third frame.
    engine::RoutineHandle a = host->StartRoutine(Child(3, "a"));
    engine::RoutineHandle waiting = host->StartRoutine(WaitForHandle(a));
    Frames(2);
    EXPECT_EQ(Find("released@2"), -1);
    EXPECT_TRUE(host->IsRunning(waiting));
    Frames(1);
    EXPECT_FALSE(host->IsRunning(a));
    EXPECT_NE(Find("released@3"), -1);

    // Stopped from outside: the waiter goes on the next frame.
    engine::RoutineHandle b = host->StartRoutine(Child(100, "b"));
    engine::RoutineHandle second = host->StartRoutine(WaitForHandle(b));
    Frames(1);
    host->StopRoutine(b);
    Frames(1);
    EXPECT_FALSE(host->IsRunning(second));
    EXPECT_NE(Find("released@5"), -1);

    // A handle of nothing running is over at once; the waiter still gives up one frame.
    engine::RoutineHandle third = host->StartRoutine(WaitForHandle(engine::RoutineHandle{}));
    EXPECT_TRUE(host->IsRunning(third));
    Frames(1);
    EXPECT_FALSE(host->IsRunning(third));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await Child(1, "inner");
    }
}

TEST_F(SchedulerTest, StopAllEndsOnlyThatOwnersRoutinesAndFreesTheirFrames) {
    Host& other = object->AddComponent<Host>();
    int mine = 0;
    int theirs = 0;
    engine::RoutineHandle a = host->StartRoutine(Forever(mine));
    engine::RoutineHandle b = host->StartRoutine(Forever(mine));
    engine::RoutineHandle c = other.StartRoutine(Forever(theirs));
    Frames(2);
    host->StopAllRoutines();
    EXPECT_FALSE(host->IsRunning(a));
    EXPECT_FALSE(host->IsRunning(b));
    EXPECT_TRUE(other.IsRunning(c));
    const int stoppedAt = mine;
    Frames(3);
    EXPECT_EQ(mine, stoppedAt);
    EXPECT_GT(theirs, 2);

    // Deactivating the object stops the rest; nothing may be started on it while it is inactive.
    object->SetActive(false);
    EXPECT_FALSE(other.IsRunning(c));
    EXPECT_TRUE(host->StartRoutine(Forever(mine)).IsNull());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
}

Routine Ticks(int id, std::vector<int>& order) {
    for (;;) {
        order.push_back(id);
        co_await Yield::NextFrame();
    }
}

TEST_F(SchedulerTest, LiveRoutinesStepInStartOrderAcrossStopsAndReuse) {
    // More routines than one word of the scheduler's live set holds, every third one stopped
    // and its place reused by a later start.
    std::vector<int> order;
    std::vector<engine::RoutineHandle> handles;
    for (int id = 0; id < 150; ++id) handles.push_back(host->StartRoutine(Ticks(id, order)));
    for (std::size_t i = 0; i < handles.size(); i += 3) host->StopRoutine(handles[i]);
    for (int id = 150; id < 160; ++id) host->StartRoutine(Ticks(id, order));
    order.clear();
    Frames(1);
    // Routines step in the order of their places; a restarted one took a freed place, the last
    // freed first (147 went to 150, 144 to 151, ... 120 to 159).
    std::vector<int> expected;
    for (int place = 0; place < 150; ++place)
        if (place % 3 != 0)
            expected.push_back(place);
        else if (place >= 120)
            expected.push_back(150 + (147 - place) / 3);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(scene.Routines().RunningCount(), expected.size());
    host->StopAllRoutines();
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    order.clear();
    Frames(1);
    EXPECT_TRUE(order.empty());
}

// What a routine does to its own object before its next wait.
enum class SelfHarm { Deactivate, DeactivateFromNested, Destroy, StopSelf };

Routine HarmsItself(engine::Component& owner, SelfHarm how, int& after, int& never);

Routine NestedHarm(engine::Component& owner, int& after) {
    co_await Yield::NextFrame();
    owner.gameObject().SetActive(false);
    ++after;
    co_await Yield::NextFrame();
}

Routine HarmsItself(engine::Component& owner, SelfHarm how, int& after, int& never) {
    co_await Yield::NextFrame();
    switch (how) {
        case SelfHarm::Deactivate:
            owner.gameObject().SetActive(false);
            break;
        case SelfHarm::DeactivateFromNested:
            co_await NestedHarm(owner, after);
            ++never;
            co_return;
        case SelfHarm::Destroy:
            owner.scene().Destroy(owner.gameObject());
            break;
        case SelfHarm::StopSelf:
            owner.StopAllRoutines();
            break;
    }
    // Still on the stack: the rest of this step runs, the next wait ends it.
    ++after;
    co_await Yield::NextFrame();
    ++never;
}

TEST_F(SchedulerTest, RoutineThatEndsItsOwnObjectStopsAtItsNextWait) {
    struct Case {
        const char* name;
        SelfHarm how;
    };
    const Case cases[] = {{"deactivate", SelfHarm::Deactivate},
                          {"deactivate from a nested routine", SelfHarm::DeactivateFromNested},
                          {"destroy", SelfHarm::Destroy},
                          {"stop own routines", SelfHarm::StopSelf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& go = scene.CreateObject(c.name);
        Host& owner = go.AddComponent<Host>();
        int after = 0;
        int never = 0;
        engine::RoutineHandle h = owner.StartRoutine(HarmsItself(owner, c.how, after, never));
        Frames(4);  // the destroyed object's memory is collected at the end of the first frame
        EXPECT_EQ(after, 1);
        EXPECT_EQ(never, 0);
        EXPECT_FALSE(scene.Routines().IsRunning(h));
        EXPECT_EQ(scene.Routines().RunningCount(), 0u);
        EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
        if (c.how == SelfHarm::Deactivate || c.how == SelfHarm::DeactivateFromNested) {
            go.SetActive(true);  // stopped routines do not come back with the object
            Frames(2);
            EXPECT_EQ(never, 0);
        }
    }
}

Routine Throws(bool standard) {
    co_await Yield::NextFrame();
    if (standard) throw std::runtime_error("test failure");
    throw 42;
}

Routine AwaitsThrowing(bool standard) {
    co_await Throws(standard);
    Note("after failure");
}

TEST_F(SchedulerTest, FailingRoutineIsStoppedAndOthersGoOn) {
    int ticks = 0;
    engine::RoutineHandle good = host->StartRoutine(Forever(ticks));
    engine::RoutineHandle bad[] = {
        host->StartRoutine(Throws(true)), host->StartRoutine(Throws(false)),
        host->StartRoutine(AwaitsThrowing(true)), host->StartRoutine(AwaitsThrowing(false))};
    Frames(3);
    for (engine::RoutineHandle h : bad) EXPECT_FALSE(host->IsRunning(h));
    EXPECT_TRUE(host->IsRunning(good));
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(Find("after failure@1"), -1);
    host->StopAllRoutines();
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
}

Routine FramesThenEnd(int frames, int& done) {
    for (int i = 0; i < frames; ++i) co_await Yield::NextFrame();
    co_await Child(1, "x");
    ++done;
}

TEST_F(SchedulerTest, StartingThousandRoutinesOnceWarmAllocatesNothing) {
    g_journal = nullptr;  // the journal itself would allocate
    int done = 0;
    auto startAll = [&] {
        for (int i = 0; i < 1000; ++i) host->StartRoutine(FramesThenEnd(i % 3, done));
    };
    // Warm twice: slots are reused last-freed first, so the second round meets the routines in
    // another order.
    for (int round = 0; round < 2; ++round) {
        startAll();
        Frames(5);
    }
    ASSERT_EQ(done, 2000);
    ASSERT_EQ(scene.Routines().RunningCount(), 0u);

    const long long before = AllocCounter::Count();
    startAll();
    Frames(5);
    const long long allocations = AllocCounter::Count() - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(done, 3000);
    EXPECT_EQ(engine::RoutinePool::LiveFrames(), liveFrames);
}

}  // namespace
