// A routine written as a C++20 coroutine: co_await a wait, another routine, or a running routine's
// handle.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/routine/IRoutine.h"
#include "engine/routine/RoutinePool.h"

namespace engine {

// Owns one coroutine frame and turns it into a step object: Step resumes the body until its next
// co_await, the promise records what that co_await asked for, and Current reports it. Nothing here
// waits; whoever steps the routine reads Current and decides when to step again. A nested
// coroutine is not resumed by its awaiter: the promise keeps it and offers it through Yield::Run,
// and it has to be stepped to its end before the outer one goes on. Destroying the Routine
// destroys the frame, and with it a nested one.
class Routine final : public IRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        // Moving onto itself must do nothing, since Destroy would end the very frame being kept.
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    bool Step() override;
    Yield Current() const override;

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle{};
};

struct Routine::promise_type {
    Yield current{};
    Routine nested{};  // a routine this one awaits, owned here until it ends
    std::exception_ptr failure{};

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Staying suspended at the end keeps the frame alive, so that Step can still read `failure`
    // and done(); the owning Routine frees it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    struct WaitAwaiter {
        // Suspends even if the awaited thing is already over; the decision is left to whoever
        // steps the routine.
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        // The finished nested routine's frame goes back to the pool here.
        void await_resume() const noexcept { promise->nested = Routine{}; }
    };

    WaitAwaiter await_transform(Yield y) {
        current = y;
        return {};
    }
    WaitAwaiter await_transform(RoutineHandle h) {
        current = Yield::Until(h);
        return {};
    }
    WaitAwaiter await_transform(IRoutine& borrowed) {
        current = Yield::Run(&borrowed);
        return {};
    }
    NestedAwaiter await_transform(Routine&& owned) {
        nested = std::move(owned);
        // The address holds while the outer Routine is moved, because the promise lives in the
        // frame and only the handle moves.
        current = Yield::Run(&nested);
        return {this};
    }

    static void* operator new(std::size_t size) { return RoutinePool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { RoutinePool::Free(p, size); }
};

inline bool Routine::Step() {
    if (!_handle || _handle.done()) return false;
    // Clears the previous wait, so that a routine that ends does not go on reporting a pointer to
    // a nested one.
    _handle.promise().current = Yield::NextFrame();
    _handle.resume();
    if (auto failure = std::exchange(_handle.promise().failure, nullptr))
        std::rethrow_exception(failure);
    return !_handle.done();
}

inline Yield Routine::Current() const {
    return _handle ? _handle.promise().current : Yield{};
}

}  // namespace engine
