/*
 * Paces a loop by remembering when its next frame is due: Wait moves that moment on by a period
 * and sleeps until it comes. The target rate is shared by all instances, while each keeps its own
 * due time.
 */
#include "engine/time/FramePacer.h"

#include <thread>

namespace engine {

int FramePacer::_targetFrameRate = 0;

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = framesPerSecond;
}

int FramePacer::TargetFrameRate() {
    return _targetFrameRate;
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point due, Clock::time_point now,
                                                  Clock::duration period) {
    if (due == Clock::time_point{}) return now;
    Clock::time_point next = due + period;
    // With a 10 ms period and a frame due at 100, now 115 gives 110 and keeps the rhythm; now 125
    // gives 125.
    return next + period < now ? now : next;
}

void FramePacer::Wait() {
    if (_targetFrameRate <= 0) {
        // Forgets the rhythm, so a target set later starts from that moment.
        _due = {};
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / _targetFrameRate));
    const Clock::time_point now = Clock::now();
    _due = NextDue(_due, now, period);
    if (_due > now) std::this_thread::sleep_until(_due);
}

}  // namespace engine
