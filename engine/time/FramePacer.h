// The frame rate the game asks of the platform, and the wait that holds a windowed loop to it where
// the display does not pace the frames (no vsync, or a faster screen).
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or below: as fast as the display allows.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Sleeps until the next frame is due at the target rate; returns at once without a target or
    // when the frame is already late.
    void Wait();

    // When the frame after the one due at `due` may start, seen at `now`: one period later, keeping
    // the rhythm after a slightly late frame; a loop more than a period behind starts afresh at
    // `now` rather than rushing frames to catch up. A default `due` (the first frame) is `now`.
    static Clock::time_point NextDue(Clock::time_point due, Clock::time_point now,
                                     Clock::duration period);

private:
    static int _targetFrameRate;
    Clock::time_point _due{};
};

}  // namespace engine
