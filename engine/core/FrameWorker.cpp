/*
 * Runs jobs on one background thread while the thread that started them may still do them itself.
 * Start puts a job in a slot as Queued; whichever side first swaps that to Running does the work,
 * so it happens once. Complete then frees the slot and, unless told not to, runs the finish step
 * on the calling thread. Starting and finishing belong to one thread, because _count and the slot
 * fields change without the lock.
 */
#include "engine/core/FrameWorker.h"

#include <chrono>

namespace engine {

FrameWorker& FrameWorker::Shared() {
    static FrameWorker worker;
    return worker;
}

FrameWorker::~FrameWorker() {
    FinishAll();
    // No thread exists if no job was ever queued.
    if (!_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void FrameWorker::SetThreaded(bool threaded) {
    if (!threaded) FinishAll();
    _threaded = threaded;
}

void FrameWorker::EnsureThread() {
    if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
}

void FrameWorker::Loop() {
    // Frames that follow each other quickly (a headless run) hand over their next job within this
    // long: the worker looks out for it instead of falling asleep and being woken late.
    constexpr auto kLookOut = std::chrono::microseconds(250);
    unsigned seen = 0;
    for (;;) {
        const auto idleSince = std::chrono::steady_clock::now();
        while (_posted.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() - idleSince < kLookOut)
            std::this_thread::yield();
        if (_posted.load(std::memory_order_acquire) == seen) {
            std::unique_lock<std::mutex> guard(_lock);
            _sleeping = true;
            // Start raises _posted under this same lock, so a new job is either seen by this test
            // or finds _sleeping set and sends a wake-up.
            _wake.wait(guard, [&] { return _stop || _posted.load() != seen; });
            _sleeping = false;
            if (_stop) return;
        }
        seen = _posted.load(std::memory_order_acquire);
        // Start publishes the slot count before it raises _posted, so a job seen through _posted
        // is not missed here.
        const std::size_t n = _published.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < n; ++i) {
            Job& job = _jobs[i];
            int expected = Queued;
            // Fails for slots that are done, free or taken by the frame's thread; acquire makes
            // the job's fields visible.
            if (!job.state.compare_exchange_strong(expected, Running, std::memory_order_acquire))
                continue;
            job.work(job.context);
            job.state.store(Done, std::memory_order_release);
            job.state.notify_all();
        }
    }
}

void FrameWorker::Start(Step work, Step finish, void* context) {
    Finish(context);
    // _count includes freed slots below the last one in use, so this can happen with fewer than 16
    // jobs out.
    if (!_threaded || _count == kMaxJobs) {
        work(context);
        finish(context);
        return;
    }
    EnsureThread();
    Job& job = _jobs[_count++];
    job.work = work;
    job.finish = finish;
    job.context = context;
    job.state.store(Queued, std::memory_order_release);
    _published.store(_count, std::memory_order_release);
    bool sleeping;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _posted.fetch_add(1, std::memory_order_release);
        sleeping = _sleeping;
    }
    if (sleeping) _wake.notify_one();
}

void FrameWorker::Complete(Job& job, bool runFinish) {
    int expected = Queued;
    if (job.state.compare_exchange_strong(expected, Running, std::memory_order_acquire)) {
        job.work(job.context);
    } else {
        // The worker has it: wait for it to be done.
        for (int s = job.state.load(std::memory_order_acquire); s != Done;
             s = job.state.load(std::memory_order_acquire))
            job.state.wait(s, std::memory_order_acquire);
    }
    // Freed before the finish runs, so that a finish may start its own context again: Find would
    // otherwise return this job, and a state left at Running would be waited on forever.
    job.state.store(Free, std::memory_order_relaxed);
    if (runFinish) job.finish(job.context);
}

void FrameWorker::FinishAll() {
    // A finish may start another job; it is finished in the same call.
    for (std::size_t i = 0; i < _count; ++i)
        if (_jobs[i].state.load(std::memory_order_relaxed) != Free) Complete(_jobs[i], true);
    _count = 0;
    _published.store(0, std::memory_order_release);
}

FrameWorker::Job* FrameWorker::Find(void* context) {
    for (std::size_t i = 0; i < _count; ++i)
        if (_jobs[i].context == context && _jobs[i].state.load(std::memory_order_relaxed) != Free)
            return &_jobs[i];
    return nullptr;
}

void FrameWorker::Finish(void* context) {
    if (Job* job = Find(context)) {
        Complete(*job, true);
        Compact();
    }
}

void FrameWorker::Forget(void* context) {
    if (Job* job = Find(context)) {
        Complete(*job, false);
        Compact();
    }
}

// With slots 0 to 2 in use, finishing 1 leaves _count at 3; finishing 2 then lowers it to 1.
void FrameWorker::Compact() {
    // Only the last slots can be given back: the worker may be reading the ones before them.
    while (_count > 0 && _jobs[_count - 1].state.load(std::memory_order_relaxed) == Free) --_count;
    _published.store(_count, std::memory_order_release);
}

}  // namespace engine
