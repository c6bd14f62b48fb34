// The step contract every routine follows, and the waits a routine can ask for between steps.
#pragma once

#include "engine/routine/RoutineHandle.h"

namespace engine {

class IRoutine;

// What a routine waits for before its next step.
struct Yield {
    enum class Kind : unsigned char {
        NextFrame,   // step again next rendered frame
        Seconds,     // seconds of scaled game time
        EndOfFrame,  // after the current frame has been rendered
        FixedStep,   // the next fixed physics step
        Nested,      // run another routine to its end first
        Handle,      // wait until another running routine has ended
    };

    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    IRoutine* nested = nullptr;
    RoutineHandle handle{};

    constexpr bool IsNextFrame() const { return kind == Kind::NextFrame; }
    constexpr bool IsPlatformWait() const {
        return kind == Kind::Seconds || kind == Kind::EndOfFrame || kind == Kind::FixedStep ||
               kind == Kind::Handle;
    }

    static constexpr Yield NextFrame() { return {}; }
    static constexpr Yield WaitSeconds(float s) { return {Kind::Seconds, s, nullptr, {}}; }
    static constexpr Yield EndOfFrame() { return {Kind::EndOfFrame, 0.0f, nullptr, {}}; }
    static constexpr Yield NextFixedStep() { return {Kind::FixedStep, 0.0f, nullptr, {}}; }
    static constexpr Yield Run(IRoutine* routine) { return {Kind::Nested, 0.0f, routine, {}}; }
    static constexpr Yield Until(RoutineHandle h) { return {Kind::Handle, 0.0f, nullptr, h}; }
};

// A resumable routine: Step advances it (false once finished); Current is what it waits for.
class IRoutine {
public:
    virtual ~IRoutine() = default;
    virtual bool Step() = 0;
    virtual Yield Current() const = 0;
};

}  // namespace engine
