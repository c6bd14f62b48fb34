// Waits measured in real time, which keep running while the game's time scale is 0.
#pragma once

#include <cstddef>

#include "game/framework/CustomEnumerator.h"

namespace game {

class RealTime {
public:
    // A step object that yields the next frame until `seconds` of real time have passed since its
    // first step. It comes from a pool: it is handed out again once it has finished or has not been
    // stepped for its ExpireTime, so start it (or await it) right away.
    static CustomEnumerator& Wait(float seconds);

    // Wait objects made so far.
    static std::size_t PoolSize();
};

}  // namespace game
