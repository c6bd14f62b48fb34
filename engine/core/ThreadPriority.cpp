#include "engine/core/ThreadPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void ThreadPriority::Background() {
#if defined(__linux__)
    // On Linux a thread's nice value is its own: naming the thread's id changes only this thread.
    // A failure leaves the thread as it was, which is harmless.
    constexpr int kBackgroundNice = 10;
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    (void)setpriority(PRIO_PROCESS, tid, kBackgroundNice);
#endif
}

}  // namespace engine
