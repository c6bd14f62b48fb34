// Runs routines between frame phases; each routine belongs to a component and dies with it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    static constexpr int kMaxDepth = 16;

    Scheduler();

    // Starts a coroutine (the scheduler owns it) and steps it at once up to its first wait.
    RoutineHandle Start(Routine routine, Component* owner);
    // Starts a step object the caller keeps alive while it runs.
    RoutineHandle Start(IRoutine& routine, Component* owner);

    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    std::size_t RunningCount() const { return _running; }
    // Room for this many routines at once, made now, so that a busy moment late in a session
    // (a milestone's routines all starting together) allocates nothing.
    void Reserve(std::size_t routines);

    // Frame phases, called by the frame loop.
    void RunFixedStep();
    void RunUpdate(double gameTime, std::uint64_t frame);
    void RunEndOfFrame();

private:
    struct Entry {
        Routine owned{};
        IRoutine* stack[kMaxDepth] = {};
        int depth = 0;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        Yield::Kind wait = Yield::Kind::NextFrame;
        double wakeTime = 0.0;
        std::uint64_t stamp = 0;
        RoutineHandle waitFor{};
        bool alive = false;
        bool running = false;
        bool killRequested = false;
    };

    RoutineHandle Begin(Routine* owned, IRoutine* borrowed, Component* owner);
    void StepEntry(std::uint32_t index);
    void SetWait(Entry& e, const Yield& y);
    void Release(std::uint32_t index);
    void Kill(std::uint32_t index);
    // The lowest index from `from` on (below `end`) whose entry is alive, or `end`.
    std::uint32_t NextAlive(std::uint32_t from, std::size_t end) const;

    std::deque<Entry> _entries;
    // One bit per entry, set while it is alive: the phases walk the few live routines in index
    // order without touching every entry.
    std::vector<std::uint64_t> _aliveBits;
    std::vector<std::uint32_t> _free;
    std::size_t _running = 0;
    std::uint64_t _fixedSteps = 0;
    std::uint64_t _endOfFrames = 0;
};

}  // namespace engine
