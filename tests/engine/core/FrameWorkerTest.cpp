#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FrameWorker.h"

namespace {

using engine::FrameWorker;

// Each job notes where its work and its finish ran, into one shared log.
struct Journal {
    std::vector<std::string> entries;  // finishes only: they run on the test's thread
    std::atomic<int> worked{0};
};

struct Task {
    Task() = default;
    Task(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    Journal* journal = nullptr;
    std::string name;
    std::atomic<bool> workDone{false};
    std::thread::id workThread;
};

void Work(void* p) {
    auto* t = static_cast<Task*>(p);
    t->workThread = std::this_thread::get_id();
    t->workDone = true;
    ++t->journal->worked;
}

void Finish(void* p) {
    auto* t = static_cast<Task*>(p);
    // A finish always sees its own work done.
    t->journal->entries.push_back(t->name + (t->workDone ? " finished" : " finished early"));
}

TEST(FrameWorker, ThreadedJobsFinishInStartOrderOnTheCallersThread) {
    FrameWorker worker;
    worker.SetThreaded(true);
    Journal journal;
    Task a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
    for (Task* t : {&a, &b, &c}) worker.Start(Work, Finish, t);
    EXPECT_TRUE(journal.entries.empty());  // nothing finishes before it is asked for
    worker.FinishAll();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"a finished", "b finished", "c finished"}));
    EXPECT_EQ(journal.worked, 3);
    EXPECT_EQ(worker.Outstanding(), 0u);
    // Run again: the slots are free for the next frame's jobs.
    worker.Start(Work, Finish, &a);
    worker.FinishAll();
    EXPECT_EQ(journal.entries.size(), 4u);
}

TEST(FrameWorker, OneContextsJobIsFinishedAloneOrForgotten) {
    FrameWorker worker;
    worker.SetThreaded(true);
    Journal journal;
    Task a{&journal, "a"}, b{&journal, "b"};
    worker.Start(Work, Finish, &a);
    worker.Start(Work, Finish, &b);
    worker.Finish(&b);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"b finished"}));
    // A second start of a context with a job out finishes the first one before it.
    worker.Start(Work, Finish, &a);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"b finished", "a finished"}));
    // An owner going away waits for its work but runs no finish.
    worker.Forget(&a);
    EXPECT_EQ(journal.worked, 3);
    EXPECT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(worker.Outstanding(), 0u);
    worker.FinishAll();
    EXPECT_EQ(journal.entries.size(), 2u);
}

TEST(FrameWorker, UnthreadedOrFullItDoesTheWorkAtOnce) {
    Journal journal;
    {
        FrameWorker worker;  // off by default
        Task a{&journal, "a"};
        worker.Start(Work, Finish, &a);
        EXPECT_EQ(journal.entries, (std::vector<std::string>{"a finished"}));
        EXPECT_EQ(a.workThread, std::this_thread::get_id());
    }
    journal.entries.clear();
    FrameWorker worker;
    worker.SetThreaded(true);
    std::vector<Task> tasks(FrameWorker::kMaxJobs + 1);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].journal = &journal;
        tasks[i].name = std::to_string(i);
        worker.Start(Work, Finish, &tasks[i]);
    }
    // The one past the slots ran and finished at once; the others wait for FinishAll.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{std::to_string(FrameWorker::kMaxJobs) + " finished"}));
    worker.FinishAll();
    EXPECT_EQ(journal.entries.size(), tasks.size());
    // Switching it off finishes what is out.
    Task last{&journal, "last"};
    worker.Start(Work, Finish, &last);
    worker.SetThreaded(false);
    EXPECT_EQ(journal.entries.back(), "last finished");
}

}  // namespace
