#include "game/framework/RealTime.h"

#include "engine/time/Time.h"

namespace game {

engine::Routine RealTime::Wait(float seconds) {
    // The body starts on the first step, so that is when the clock starts.
    const double start = engine::Time::RealTimeSinceStartup();
    while (static_cast<double>(seconds) > engine::Time::RealTimeSinceStartup() - start)
        co_await engine::Yield::NextFrame();
}

}  // namespace game
