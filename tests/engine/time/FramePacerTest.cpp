/*
 * Checks the arithmetic that picks the next frame's due time on chosen time points, then the real
 * waiting against the clock.
 */
#include <gtest/gtest.h>

#include "engine/time/FramePacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, KeepsTheRhythmAndStartsAfreshWhenFarBehind) {
    const Clock::time_point t0 = Clock::now();
    const Clock::duration period = 10ms;
    struct Case {
        const char* what;
        Clock::time_point due;
        Clock::time_point now;
        Clock::time_point expected;
    };
    // Lateness is measured from the new due time. With due at t0, that is t0 + 10 ms: a frame at
    // 20 ms is one period behind and keeps the rhythm, one at 35 ms starts afresh from now.
    for (const Case& c : {
             Case{"first frame", Clock::time_point{}, t0, t0},
             Case{"early", t0, t0 + 3ms, t0 + 10ms},
             Case{"a little late", t0, t0 + 14ms, t0 + 10ms},
             Case{"exactly a period behind", t0, t0 + 20ms, t0 + 10ms},
             Case{"more than a period behind", t0, t0 + 35ms, t0 + 35ms},
         })
        EXPECT_EQ(FramePacer::NextDue(c.due, c.now, period), c.expected) << c.what;
}

TEST(FramePacer, WaitsForTheTargetRateAndNotWithoutOne) {
    FramePacer pacer;
    FramePacer::SetTargetFrameRate(200);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 11; ++i) pacer.Wait();
    // Ten periods of 5 ms after the first frame; a sleep never ends early.
    EXPECT_GE(Clock::now() - start, 50ms);

    // The rate is set through the class, not the object, so this also leaves no limit behind for
    // later tests.
    FramePacer::SetTargetFrameRate(0);
    const Clock::time_point free = Clock::now();
    for (int i = 0; i < 1000; ++i) pacer.Wait();
    EXPECT_LT(Clock::now() - free, 50ms);
}

}  // namespace
