// Waits measured in real time, which keep running while the game's time scale is 0.
#pragma once

#include "engine/routine/Routine.h"

namespace game {

class RealTime {
public:
    // A routine that yields the next frame until `seconds` of real time have passed since its first
    // step. Each call makes a fresh routine, owned by whoever awaits or holds it.
    static engine::Routine Wait(float seconds);
};

}  // namespace game
