/*
 * Keeps every running routine in a slot of `_entries` and steps it again once the wait it last
 * asked for is over. Start steps a new routine at once; after that the three Run phases scan the
 * live slots in index order and resume those whose wait they serve. StepEntry does the work: it
 * follows nested routines down and back up, then ends in SetWait or Release. Slots are reused
 * through `_free`, and the generation in a handle tells a slot's earlier user from its present
 * one.
 */
#include "engine/routine/Scheduler.h"

#include <bit>
#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

Scheduler::Scheduler() {
    _free.reserve(256);
}

void Scheduler::Reserve(std::size_t routines) {
    // Release pushes onto this list, so it needs room for as many indices as there can be
    // routines.
    if (_free.capacity() < routines) _free.reserve(routines);
    const std::size_t first = _entries.size();
    if (first >= routines) return;
    _entries.resize(routines);
    _aliveBits.resize((routines + 63) / 64);
    // Handed out lowest index first.
    for (std::size_t i = routines; i-- > first;) _free.push_back(static_cast<std::uint32_t>(i));
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    return Begin(&routine, nullptr, owner);
}

RoutineHandle Scheduler::Start(IRoutine& routine, Component* owner) {
    return Begin(nullptr, &routine, owner);
}

RoutineHandle Scheduler::Begin(Routine* owned, IRoutine* borrowed, Component* owner) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        // Often reached from inside a running routine that starts another. A deque keeps
        // references to its elements valid when it grows at the end, so the `Entry&` held by the
        // outer StepEntry survives; a vector could move the entries.
        _entries.emplace_back();
        // Rounds up to whole words: 64 entries need one, the 65th adds a second.
        _aliveBits.resize((_entries.size() + 63) / 64);
    }
    Entry& e = _entries[index];
    e.alive = true;
    _aliveBits[index / 64] |= std::uint64_t{1} << (index % 64);
    e.killRequested = false;
    e.owner = owner;
    e.depth = 1;
    if (owned) {
        e.owned = std::move(*owned);
        // Points into the entry, not at the caller's Routine, which is empty after the move.
        e.stack[0] = &e.owned;
    } else {
        e.stack[0] = borrowed;
    }
    ++_running;
    // Made before the first step, because the routine may end within it and Release then raises
    // the generation. The caller still gets a handle to its own routine, which simply reports not
    // running.
    RoutineHandle handle{index, e.generation};
    StepEntry(index);
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    if (h.IsNull() || h.index >= _entries.size()) return false;
    const Entry& e = _entries[h.index];
    // A handle {5, 1} stops matching once slot 5 is released and its generation becomes 2, even if
    // another routine is running there. A routine marked to be killed already counts as stopped.
    return e.alive && !e.killRequested && e.generation == h.generation;
}

void Scheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Kill(h.index);
}

std::uint32_t Scheduler::NextAlive(std::uint32_t from, std::size_t end) const {
    std::size_t word = from / 64;
    if (word >= _aliveBits.size()) return static_cast<std::uint32_t>(end);
    // Masks off the bits below `from`: for 70 that is word 1 with its bits 0 to 5, entries 64 to
    // 69, cleared.
    std::uint64_t bits = _aliveBits[word] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word >= _aliveBits.size()) return static_cast<std::uint32_t>(end);
        bits = _aliveBits[word];
    }
    const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    return static_cast<std::uint32_t>(index < end ? index : end);
}

void Scheduler::StopAll(const Component* owner) {
    if (_running == 0) return;
    const std::size_t n = _entries.size();
    // The scan looks up the next live bit after each kill, so it copes with entries that vanish on
    // the way. A null owner matches the routines started without one.
    for (std::uint32_t i = NextAlive(0, n); i < n; i = NextAlive(i + 1, n))
        if (_entries[i].owner == owner) Kill(i);
}

void Scheduler::StopEverything() {
    const std::size_t n = _entries.size();
    for (std::uint32_t i = NextAlive(0, n); i < n; i = NextAlive(i + 1, n)) Kill(i);
}

void Scheduler::Kill(std::uint32_t index) {
    Entry& e = _entries[index];
    if (e.running) {
        // The routine is on the stack right now: it ends at its next wait.
        e.killRequested = true;
        return;
    }
    Release(index);
}

void Scheduler::Release(std::uint32_t index) {
    Entry& e = _entries[index];
    // The order below matters, as destroying the frame runs the destructors of its locals, which
    // may call back into the scheduler. By then the entry is no longer alive and its handles are
    // stale, so a second stop does nothing, and the index joins `_free` last, so a new routine
    // cannot take the slot while it is being emptied.
    if (!e.alive) return;
    e.alive = false;
    _aliveBits[index / 64] &= ~(std::uint64_t{1} << (index % 64));
    e.killRequested = false;
    e.depth = 0;
    e.owner = nullptr;
    ++e.generation;
    e.owned = Routine{};
    --_running;
    _free.push_back(index);
}

// Records the wait and a stamp of when it began, taken from the counter that its phase compares
// against, so that a wait cannot end in the pass that made it.
void Scheduler::SetWait(Entry& e, const Yield& y) {
    e.wait = y.kind;
    switch (y.kind) {
        case Yield::Kind::Seconds:
            e.wakeTime = Time::GameTime() + static_cast<double>(y.seconds);
            e.stamp = Time::FrameCount();
            break;
        case Yield::Kind::FixedStep:
            e.stamp = _fixedSteps;
            break;
        case Yield::Kind::EndOfFrame:
            e.stamp = _endOfFrames;
            break;
        case Yield::Kind::Handle:
            e.waitFor = y.handle;
            e.stamp = Time::FrameCount();
            break;
        default:
            e.stamp = Time::FrameCount();
            break;
    }
}

// If A awaits B, A's step leaves a nested wait, B goes on the stack at depth 2 and is stepped in
// the same call. When B ends, depth falls to 1 and A goes on, also in the same call. The loop
// leaves when the top routine asks for a real wait, the last one ends, one throws or a kill was
// requested. An exception ends the whole entry; it is not passed on to the awaiting routine.
void Scheduler::StepEntry(std::uint32_t index) {
    Entry& e = _entries[index];
    // Keeps the phases from stepping this entry again while it is on the call stack, and makes
    // Kill defer to the check after the step.
    e.running = true;
    bool finished = false;
    while (true) {
        IRoutine* top = e.stack[e.depth - 1];
        bool more = false;
        try {
            more = top->Step();
        } catch (const std::exception& ex) {
            Log::Error("a routine failed and was stopped: %s", ex.what());
            finished = true;
            break;
        } catch (...) {
            // Left uncaught, the entry would stay marked running and could never be stepped or
            // freed again.
            Log::Error("a routine failed and was stopped");
            finished = true;
            break;
        }
        // Comes before the result is used, so a routine that stopped itself neither sets a wait
        // nor lets its awaiter go on.
        if (e.killRequested) break;
        if (!more) {
            if (--e.depth == 0) {
                finished = true;
                break;
            }
            continue;  // the routine that waited on it goes on at once
        }
        Yield y = top->Current();
        // A nested wait without a routine is a plain "next frame"; as a wait of its own it would
        // never end.
        if (y.kind == Yield::Kind::Nested && !y.nested) y = Yield::NextFrame();
        if (y.kind == Yield::Kind::Nested) {
            if (e.depth == kMaxDepth) {
                Log::Error("routines nested deeper than %d; the innermost was stopped", kMaxDepth);
                finished = true;
                break;
            }
            e.stack[e.depth++] = y.nested;
            continue;
        }
        SetWait(e, y);
        break;
    }
    e.running = false;
    // Released only now that no Step is on the stack; destroying a coroutine frame while it
    // executes is undefined.
    if (finished || e.killRequested) Release(index);
}

void Scheduler::RunFixedStep() {
    ++_fixedSteps;
    if (_running == 0) return;
    const std::size_t n = _entries.size();
    for (std::uint32_t i = NextAlive(0, n); i < n; i = NextAlive(i + 1, n)) {
        Entry& e = _entries[i];
        // The counter went up before the scan: a wait stamped 4 is due when it reaches 5, while
        // one made during this pass is stamped 5 and is left for the next.
        if (!e.running && e.wait == Yield::Kind::FixedStep && e.stamp < _fixedSteps) StepEntry(i);
    }
}

void Scheduler::RunUpdate(double gameTime, std::uint64_t frame) {
    if (_running == 0) return;
    const std::size_t n = _entries.size();
    for (std::uint32_t i = NextAlive(0, n); i < n; i = NextAlive(i + 1, n)) {
        Entry& e = _entries[i];
        // A wait made in frame 10 is first looked at in frame 11, even a wait of zero seconds or
        // on a routine that has already ended.
        if (e.running || e.stamp >= frame) continue;
        bool ready = false;
        switch (e.wait) {
            case Yield::Kind::NextFrame:
                ready = true;
                break;
            case Yield::Kind::Seconds:
                // Wait lengths and frame times are floats and round either way: without some slack
                // a 0.1 s wait at 50 frames a second would end a frame late every time.
                ready = gameTime + 1e-5 >= e.wakeTime;
                break;
            case Yield::Kind::Handle:
                // A null or stale handle counts as ended, so waiting on one does not hang.
                ready = !IsRunning(e.waitFor);
                break;
            default:
                break;
        }
        if (ready) StepEntry(i);
    }
}

void Scheduler::RunEndOfFrame() {
    ++_endOfFrames;
    if (_running == 0) return;
    const std::size_t n = _entries.size();
    for (std::uint32_t i = NextAlive(0, n); i < n; i = NextAlive(i + 1, n)) {
        Entry& e = _entries[i];
        if (!e.running && e.wait == Yield::Kind::EndOfFrame && e.stamp < _endOfFrames) StepEntry(i);
    }
}

}  // namespace engine
