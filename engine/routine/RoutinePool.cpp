/*
 * Serves routine frames from one free list per size class, and turns to the heap when a list is
 * empty or a frame exceeds 16384 bytes. Blocks of a class go back to their list, not to the heap.
 * The lists and the live count are plain globals without a lock, so calls must not overlap across
 * threads.
 */
#include "engine/routine/RoutinePool.h"

#include <new>

namespace engine {

namespace {
constexpr std::size_t kClassSizes[] = {128, 256, 512, 1024, 2048, 4096, 8192, 16384};
constexpr int kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);

// The link is written into the parked block itself, so a list needs no memory of its own.
struct FreeNode {
    FreeNode* next;
};

FreeNode* g_free[kClassCount] = {};
std::size_t g_live = 0;

int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i)
        if (size <= kClassSizes[i]) return i;
    return -1;
}
}  // namespace

void* RoutinePool::Allocate(std::size_t size) {
    ++g_live;
    int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    if (FreeNode* n = g_free[c]) {
        g_free[c] = n->next;
        return n;
    }
    // Takes the full class size, 512 for a 300-byte frame, so the block fits any later frame of
    // that class.
    return ::operator new(kClassSizes[c]);
}

void RoutinePool::Free(void* p, std::size_t size) {
    if (!p) return;
    --g_live;
    int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
}

void RoutinePool::Reserve(std::size_t maxSize, int frames) {
    for (int c = 0; c < kClassCount && kClassSizes[c] <= maxSize; ++c) {
        int parked = 0;
        for (FreeNode* n = g_free[c]; n; n = n->next) ++parked;
        for (; parked < frames; ++parked) {
            auto* n = static_cast<FreeNode*>(::operator new(kClassSizes[c]));
            n->next = g_free[c];
            g_free[c] = n;
        }
    }
}

std::size_t RoutinePool::LiveFrames() {
    return g_live;
}

}  // namespace engine
