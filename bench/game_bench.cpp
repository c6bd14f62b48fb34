// Cost of the game scene with the raft sailing under the autopilot: one fixed step of the raft and
// its floating body, and one whole headless frame (median and p99 of the frames, allocations).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/KeyedPoolable.h"
#include "game/player/Raft.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/world/WorldManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped scene, warmed past the start of the first run with the pilot at the helm.
struct SailingScene {
    game::GameData data = game::LoadGameData(SWELLBOUND_SOURCE_DATA_DIR);
    engine::Scene scene;
    engine::FrameLoop loop{scene};

    SailingScene() {
        engine::Random::Seed(3);
        engine::InputState::Reset();
        engine::InputState::SetScreen(1280, 720, 96);
        game::CachedPrefs::SetStore(nullptr);
        game::BuildGameScene(scene, data);
        loop.AddHooks(game::AddAutopilot(scene, 3));
        loop.RunFor(12.0f);
        game::GameAudio::WaitForClips();
    }
};

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_GameFrame(benchmark::State& state) {
    SailingScene s;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    const long long before = AllocCounter::Count();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.loop.RunFrame(kFrame);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    Percentiles(state, micros);
}
BENCHMARK(BM_GameFrame)->Iterations(3600);

// Frames far into a run, where the difficulty is full and every schedule is at work.
void BM_GameFrameFullDifficulty(benchmark::State& state) {
    SailingScene s;
    game::WorldManager* world = game::WorldManager::Instance;
    world->SetDistance(world->LevelConfig.MaxDifficultyDistance);
    s.loop.RunFor(10.0f);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    const long long before = AllocCounter::Count();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.loop.RunFrame(kFrame);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    state.counters["tracked"] = static_cast<double>(world->TrackedObjects.size());
    Percentiles(state, micros);
}
BENCHMARK(BM_GameFrameFullDifficulty)->Iterations(1800);

// How a frame grows with the objects on the course: bombs laid out ahead of the raft, far enough
// that none reaches it while measured.
void BM_GameFrameTracked(benchmark::State& state) {
    SailingScene s;
    game::WorldManager* world = game::WorldManager::Instance;
    const int extra = static_cast<int>(state.range(0));
    for (int i = 0; i < extra; ++i) {
        game::KeyedPoolable* bomb = world->TakePooled(world->BombKey);
        if (!bomb) break;
        bomb->transform().SetLocalPosition(
            {300.0f + 4.0f * static_cast<float>(i), 0.0f, 30.0f + static_cast<float>(i % 5)});
        world->TrackObject(bomb);
    }
    s.loop.RunFor(1.0f);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.loop.RunFrame(kFrame);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["tracked"] = static_cast<double>(world->TrackedObjects.size());
    Percentiles(state, micros);
}
BENCHMARK(BM_GameFrameTracked)->Arg(10)->Arg(50)->Arg(200)->Iterations(600);

void BM_RaftFixedStep(benchmark::State& state) {
    SailingScene s;
    game::Raft* raft = s.scene.FindComponent<game::Raft>();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    const long long before = AllocCounter::Count();
    // The sea stands still between the raft's steps: only the raft and its floating body run.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        raft->OnFixedStep();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    Percentiles(state, micros);
}
BENCHMARK(BM_RaftFixedStep)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
