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
};

}  // namespace engine
