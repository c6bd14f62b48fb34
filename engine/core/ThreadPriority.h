// Lets work that runs beside the game (sound made in the background) yield the processor to the
// game's own threads.
#pragma once

namespace engine {

class ThreadPriority {
public:
    // Lowers the calling thread's priority, for good: the scheduler then gives it the time the
    // frame loop leaves over. Does nothing where the system has no per-thread priority.
    static void Background();
};

}  // namespace engine
