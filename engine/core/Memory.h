// How the process's heap hands memory back to the system.
#pragma once

namespace engine {

class Memory {
public:
    // Large blocks (synthesis buffers, decoded files) come straight from the system and go back to
    // it when freed, instead of staying in the allocator's pools as resident memory for the rest of
    // the run. Call once at start, before any thread starts.
    static void ReturnLargeBlocks();
    // Hands the free pages every thread's heap still holds back to the system: call after a burst
    // of work on other threads (sound synthesis) whose heaps would otherwise stay resident.
    static void ReleaseFreed();
};

}  // namespace engine
