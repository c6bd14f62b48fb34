// A worker thread beside the frame: a component hands it a piece of its frame's work, and the
// frame takes the results back before it draws.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace engine {

class FrameWorker {
public:
    using Step = void (*)(void* context);
    static constexpr std::size_t kMaxJobs = 16;

    // The one the frame loop and the renderer finish; off until the application switches it on.
    static FrameWorker& Shared();

    FrameWorker() = default;
    FrameWorker(const FrameWorker&) = delete;
    FrameWorker& operator=(const FrameWorker&) = delete;
    ~FrameWorker();

    // Off (the default), Start does the work and its finish at once on the calling thread, so a
    // tool or a test sees the results as soon as it asks for them.
    void SetThreaded(bool threaded);
    bool Threaded() const { return _threaded; }

    // Hands work(context) to the worker; finish(context) runs later on this thread, once the work
    // is done, when FinishAll or Finish(context) is called. A context with a job still out has
    // that one finished first. With every slot taken the work is done at once.
    void Start(Step work, Step finish, void* context);
    // Finishes every job out, in the order they were started: a job the worker has not begun is
    // done here instead of waited for.
    void FinishAll();
    // Finishes the one job of this context, if it has one out (its owner is going away, or
    // needs the results now).
    void Finish(void* context);
    // Waits for the work of this context's job without running its finish: its owner is being
    // destroyed.
    void Forget(void* context);
    std::size_t Outstanding() const { return _count; }

private:
    enum State : int { Free, Queued, Running, Done };
    struct Job {
        Step work = nullptr;
        Step finish = nullptr;
        void* context = nullptr;
        std::atomic<int> state{Free};
    };
    void EnsureThread();
    void Loop();
    void Complete(Job& job, bool runFinish);
    Job* Find(void* context);
    void Compact();

    bool _threaded = false;
    std::array<Job, kMaxJobs> _jobs;
    // Jobs started since the last FinishAll; only the starting thread changes it.
    std::size_t _count = 0;
    std::atomic<std::size_t> _published{0};
    std::mutex _lock;
    std::condition_variable _wake;
    // Counts the jobs started, so that the worker sees new ones without the lock while it looks
    // out for the next frame's.
    std::atomic<unsigned> _posted{0};
    bool _sleeping = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
