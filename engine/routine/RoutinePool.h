// Size-classed free lists for routine frames, so starting a routine once warm allocates nothing.
#pragma once

#include <cstddef>

namespace engine {

class RoutinePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
    // Frames handed out and not yet returned.
    static std::size_t LiveFrames();
    // Tops each size class's free list up to `frames` parked frames of sizes up to `maxSize`, so
    // that routines first started late (a defeat long after the warm-up) find one waiting.
    static void Reserve(std::size_t maxSize, int frames);
};

}  // namespace engine
