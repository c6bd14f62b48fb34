// Cost of sending one game-over analytics event to the sink's file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AllocCounter.h"
#include "engine/services/AnalyticsSink.h"

namespace {

void BM_SendGameOverEvent(benchmark::State& state) {
    // The process id in the name keeps benchmarks running at the same time from writing to one
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("swellbound-bench-" + std::to_string(::getpid()) + ".jsonl");
    engine::AnalyticsSink sink;
    std::string error;
    if (!sink.Open(file.string(), error)) {
        // Without an open file there is nothing to measure, so the benchmark is marked as failed
        // and returns before its timed loop.
        state.SkipWithError(error.c_str());
        return;
    }
    using V = engine::AnalyticsValue;
    // Built once outside the loop, so the timing and the allocation counter cover sending the
    // event, not assembling its nine values.
    const V values[] = {V::Int("FurthestDistance", 812),
                        V::Int("TopScore", 4021),
                        V::Int("Level", 3),
                        V::Int("QuestProgress1", 350),
                        V::Int("QuestProgress2", 0),
                        V::Int("QuestProgress3", 1299),
                        V::String("DefeatReason", "Drown"),
                        V::Int("Distance", 302),
                        V::Int("Score", 977)};
    // One event goes out before the count starts, which keeps first-use allocations out of the
    // figure.
    sink.SendCustomEvent("GameOver", values);
    const long long before = AllocCounter::Count();
    for (auto _ : state) sink.SendCustomEvent("GameOver", values);
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    // Close comes before the remove, so the sink is finished with the file when it is deleted.
    sink.Close();
    std::filesystem::remove(file);
}
BENCHMARK(BM_SendGameOverEvent);

}  // namespace

BENCHMARK_MAIN();
