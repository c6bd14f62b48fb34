// The sea's per-frame cost (animation, waves, render buffers) by grid size, and the height query.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/ocean/OceanData.h"
#include "game/ocean/OceanMesh.h"
#include "game/ocean/StandInWaveReaders.h"
#include "game/ocean/WaveManager.h"

namespace {

struct Sea {
    explicit Sea(int xCount, int zCount, bool withRenderer) {
        engine::Time::Reset();
        engine::Random::Seed(1);
        data = game::LoadOceanData(SWELLBOUND_SOURCE_DATA_DIR);
        scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
        engine::GameObject& go = scene.CreateObject("Ocean");
        go.transform().SetLocalPosition(data.Position);
        if (withRenderer)
            go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(data.Look.CreateMaterial());
        ocean = &go.AddComponent<game::OceanMesh>();
        ocean->Config = data.Ocean;
        ocean->Config.Size.x = ocean->Config.VertexSpacing.x * static_cast<float>(xCount);
        ocean->Config.Size.z = ocean->Config.VertexSpacing.z * static_cast<float>(zCount);
        ocean->Readers = &readers;
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        waves->Ocean = ocean;
        waves->Readers = &readers;
        waves->Config = data.Waves;
        ocean->Waves = waves;
        // Six live waves across the sea; they hold their place and the spawner rests.
        readers.Alive = false;
        readers.Velocity = 14.0f;
        float left = -0.5f * ocean->Config.Size.x;
        for (int i = 0; i < 6; ++i) {
            game::WaveData w;
            w.WaveType = game::Enums::WaveType::Swell;
            w.WaveDimension = {30.0f, 5.0f, data.Ocean.WaveDepth};
            w.WavePeakPosition = {left + (i + 0.5f) * ocean->Config.Size.x / 6.0f, 0.0f,
                                  data.Ocean.WaveOffsetPosition.z};
            w.WaveProfile = 0.55f;
            waves->AddWave(w);
        }
        ocean->Build();
    }
    engine::Scene scene;
    game::OceanData data;
    game::StandInWaveReaders readers;
    game::OceanMesh* ocean = nullptr;
    game::WaveManager* waves = nullptr;
};

void RunFrames(benchmark::State& state, bool withRenderer) {
    Sea sea(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), withRenderer);
    for (int i = 0; i < 60; ++i) sea.ocean->AnimateFrame(1.0f / 60.0f);
    long long before = AllocCounter::Count();
    for (auto _ : state) {
        sea.ocean->AnimateFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(sea.ocean->Vertices.data());
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocCounter::Count() - before) /
                                         static_cast<double>(state.iterations());
    state.counters["vertex_points"] = static_cast<double>(sea.ocean->VertexPoints.size());
    state.counters["render_vertices"] = static_cast<double>(sea.ocean->Vertices.size());
}

// One frame of Animate: flow, six waves, bobbing, wave lift and the render buffers (CPU only).
void BM_OceanFrame(benchmark::State& state) {
    RunFrames(state, false);
}
// The same with the upload into a headless renderer's mesh: face colours, positions, normals.
void BM_OceanFrameWithMeshUpload(benchmark::State& state) {
    RunFrames(state, true);
}

void GridSizes(benchmark::internal::Benchmark* b) {
    // xCount, zCount: the shipped grid is 50 x 32 (9 207 render vertices); 54 x 32 all but fills
    // the 10 000-entry buffers (9 951).
    b->Args({20, 8})->Args({30, 12})->Args({40, 20})->Args({50, 32})->Args({54, 32});
}
BENCHMARK(BM_OceanFrame)->Apply(GridSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OceanFrameWithMeshUpload)->Args({50, 32})->Unit(benchmark::kMicrosecond);

// The sea height at a point with six live waves (the query every floating body makes).
void BM_HeightQuery(benchmark::State& state) {
    Sea sea(50, 32, false);
    float x = -60.0f;
    long long before = AllocCounter::Count();
    for (auto _ : state) {
        x = x > 60.0f ? -60.0f : x + 0.37f;
        benchmark::DoNotOptimize(
            sea.waves->GetWaveOffsetAtAbsolutePosition(engine::Vector3{x, 0.0f, 0.0f}));
    }
    state.counters["allocs"] = static_cast<double>(AllocCounter::Count() - before);
}
BENCHMARK(BM_HeightQuery);

}  // namespace

BENCHMARK_MAIN();
