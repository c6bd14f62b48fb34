#include "engine/core/Memory.h"

// Any C library header tells which C library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void Memory::ReturnLargeBlocks() {
#if defined(__GLIBC__)
    // A fixed threshold: by default it rises to the size of each large block freed, after which
    // blocks of that size are pooled and never returned.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void Memory::ReleaseFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
