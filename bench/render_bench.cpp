// Renderer benchmark: 15 000 flat-shaded triangles (a per-frame ocean grid and models), 500
// particles and 40 text elements at 1280x720. Prints the CPU time of preparing the draw lists
// (headless) and, when a display is there, frames per second and heap allocations per frame in a
// real window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRenderer.h"
#include "game/models/Models.h"

using namespace engine;
using game::Models;

namespace {

// A sea grid rebuilt every frame like the game's ocean: unshared triangles, normals recomputed.
class BobbingGrid : public Component {
public:
    static constexpr int kColumns = 100, kRows = 40;  // 8000 triangles
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("grid");
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // Call this once before the mesh is drawn. It reserves 100 x 40 x 6 = 24000 entries, and since
    // Fill clears the vectors without giving up their capacity, later refills do not reallocate
    // them.
    void Build() {
        mesh->MarkDynamic();
        vertices.reserve(kColumns * kRows * 6);
        triangles.reserve(kColumns * kRows * 6);
        Fill(0.0f);
        // Vertices are not shared, so the index list is just 0, 1, 2 and so on. Fill always writes
        // the same number of vertices, which is why this list is made once and stays valid for
        // each refill.
        for (int i = 0; i < static_cast<int>(vertices.size()); ++i) triangles.push_back(i);
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->RecalculateNormals();
        // Set by hand to match the grid: x runs from -40 to 40 and z from -12 to 36, while the
        // waves stay within 0.25 of zero. Changing the spacing, the cell counts or the height in
        // Fill means changing this too.
        mesh->SetBounds(Bounds({0, 0, 12}, {80, 2, 48}));
    }
    // Rewrites all vertices for time t. Height depends only on the grid indices and t, so
    // neighbouring cells compute identical corners and the surface has no cracks although no
    // vertex is shared.
    void Fill(float t) {
        vertices.clear();
        auto h = [&](int i, int j) {
            return 0.25f * std::sin(i * 0.7f + t * 1.3f) * std::cos(j * 0.9f + t);
        };
        auto P = [&](int i, int j) {
            return Vector3{-40.0f + i * 0.8f, h(i, j), -12.0f + j * 1.2f};
        };
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                // Each cell is split along the diagonal from b to c. The order a, c, b makes the
                // cross product of the edges point up, and b, c, d keeps the same winding.
                Vector3 a = P(i, j), b = P(i + 1, j), c = P(i, j + 1), d = P(i + 1, j + 1);
                vertices.insert(vertices.end(), {a, c, b, b, c, d});
            }
    }
    // Repeats the whole rebuild in each update, so a benchmark that runs frames also pays for the
    // sine grid and the normals, not just for drawing.
    void OnUpdate() override {
        Fill(static_cast<float>(Time::GameTime()));
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->RecalculateNormals();
    }
};

struct BenchScene {
    Scene scene;
    Camera* camera = nullptr;
    ParticleSystem* particles = nullptr;

    BenchScene() {
        auto& camObj = scene.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.transform().SetPosition({0, 1.5f, -8});
        camObj.transform().SetLocalEulerAngles({8, 0, 0});
        camera = &camObj.AddComponent<Camera>();
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetLocalEulerAngles(
            {50, 30, 0});

        auto& sea = scene.CreateObject("Sea");
        auto& grid = sea.AddComponent<BobbingGrid>();
        grid.Build();
        auto seaMaterial = Material::Create(&Shader::Lit(), "sea");
        seaMaterial->SetColor("_Color", Color(0.2f, 0.55f, 0.8f, 0.9f));
        seaMaterial->SetTransparent(true);
        sea.AddComponent<MeshRenderer>(grid.mesh, seaMaterial);

        // Models up to 15 000 triangles in all.
        auto& world = scene.CreateObject("World");
        // Running total for the triangle budget. It starts with the 8000 of the sea, then the
        // raft's parts are added, and the loop below fills what is left.
        int triangles = grid.mesh->TriangleCount();
        std::shared_ptr<Mesh> kinds[] = {Models::Mountain(0), Models::Iceberg(),
                                         Models::Bomb(),      Models::Bird(),
                                         Models::Fish(),      Models::Mountain(1)};
        Models::CreateRaft(world);
        // A one-element list, so the body runs once; it only gives the model set a short name. The
        // first flag segment is counted four times.
        for (auto& m : {Models::Raft()})
            triangles += m.Raft->TriangleCount() + m.Sailor->TriangleCount() +
                         m.Sail->TriangleCount() + m.Cloak->TriangleCount() +
                         4 * m.FlagSegments[0]->TriangleCount();
        // Cycles through the six kinds until the total reaches 15000. The index also sets the
        // place, 12 to a row: i = 13 gives x = -9.8, y = 0.3, z = 7.
        for (int i = 0; triangles < 15000; ++i) {
            auto& mesh = kinds[i % 6];
            int n = mesh->TriangleCount();
            // A mesh may overshoot the target by at most 40. From 14990, one of 60 triangles is
            // skipped and one of 50 is placed and ends the loop. A skip moves on to the next kind
            // and leaves a gap in the layout; past i = 64 the first misfit ends the search, so the
            // loop cannot spin forever when nothing fits.
            if (triangles + n > 15000 + 40) {
                if (i > 64) break;
                continue;
            }
            GameObject& o = Models::CreateModel(world, mesh->Name().c_str(), mesh);
            o.transform().SetLocalPosition(
                {-12.0f + (i % 12) * 2.2f, 0.3f * (i % 3), 4.0f + (i / 12) * 3.0f});
            triangles += n;
        }
        std::printf("scene: %d triangles\n", triangles);

        auto& fx = scene.CreateObject("Spray");
        particles = &fx.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
            p.SetMaxParticles(500);
            p.Main.StartLifetime = 2.0f;
            p.Main.StartSpeed = MinMaxCurve(1.0f, 3.0f);
            p.Main.GravityModifier = 0.3f;
            // At 400 a second with a life of 2 seconds, 800 particles would be alive, so the cap
            // of 500 is what limits them.
            p.Emission.RateOverTime = 400.0f;  // keeps the 500 slots full
            p.ColorOverLifetime.Enabled = true;
        });

        Canvas& canvas = UIFactory::CreateCanvas(scene, "Canvas");
        for (int i = 0; i < 40; ++i) {
            std::string label = "Score " + std::to_string(1000 + i * 37);
            UIFactory::CreateText(canvas.gameObject(), "Text" + std::to_string(i), label, 28,
                                  {-800.0f + (i % 8) * 220.0f, 450.0f - (i / 8) * 60.0f},
                                  {210, 50});
        }
    }
};

// Runs one second of frames first, then times only PrepareDrawList. No frame runs inside the timed
// loop, so the scene stands still and each iteration prepares the same content.
void BM_PrepareDrawLists(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1280, 720);
    BenchScene s;
    FrameLoop loop(s.scene);
    loop.AddHooks(*renderer);
    loop.RunFor(1.0f);
    for (auto _ : state) {
        const auto& list = renderer->PrepareDrawList(*s.camera);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(renderer->LastDrawList().size());
}
BENCHMARK(BM_PrepareDrawLists)->Unit(benchmark::kMicrosecond);

// Times whole frames, with component updates, UI and renderer hooks, but no window. Allocations
// are counted from after the warm-up second and divided by the frames run.
void BM_HeadlessFrame(benchmark::State& state) {
    auto renderer = Renderer::CreateHeadless(1280, 720);
    BenchScene s;
    FrameLoop loop(s.scene);
    UIRenderer ui;
    loop.AddHooks(ui);
    loop.AddHooks(*renderer);
    loop.RunFor(1.0f);
    long long before = AllocCounter::Count();
    long long frames = 0;
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(frames);
    state.counters["particles"] = s.particles->ParticleCount();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Measures real frames in a window with vsync off, so the display's refresh does not cap the rate.
// Returns 1 if the window cannot open, and main passes that on as the exit code. The frame count
// must be above zero because the averages divide by it.
int Windowed(int frames) {
    Window window;
    WindowOptions opt;
    opt.vsync = false;
    if (!window.Open(opt)) return 1;
    auto renderer = Renderer::CreateForWindow(window);
    BenchScene s;
    FrameLoop loop(s.scene);
    UIRenderer ui;
    loop.AddHooks(window);
    loop.AddHooks(ui);
    loop.AddHooks(*renderer);
    for (int i = 0; i < 60; ++i) loop.RunFrame(1.0f / 60.0f);
    long long allocs = AllocCounter::Count();
    double prepare = 0.0;
    int drawCalls = 0, tris = 0, quads = 0;
    auto start = std::chrono::steady_clock::now();
    const char* shot = std::getenv("RENDER_BENCH_SCREENSHOT");
    for (int i = 0; i < frames; ++i) {
        // Requested just before the last frame runs, so that frame is the one captured. An empty
        // variable counts as unset. The screenshot's cost falls inside the measured time.
        if (shot && *shot && i == frames - 1) renderer->RequestScreenshot(shot);
        loop.RunFrame(1.0f / 60.0f);
        prepare += renderer->Stats().prepareMicros;
        // Preparation time is summed over the run, but these three are overwritten each time, so
        // the printed draw calls, triangles and quads describe the last frame only.
        drawCalls = renderer->Stats().drawCalls;
        tris = renderer->Stats().triangles;
        quads = renderer->Stats().quads;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "windowed %dx%d: %.1f frames/s over %d frames; draw-list preparation %.1f us/frame; %d "
        "draw calls, "
        "%d triangles, %d particles, %d quads; %.2f heap allocations/frame\n",
        window.DrawableWidth(), window.DrawableHeight(), frames / seconds, frames, prepare / frames,
        drawCalls, tris, s.particles->ParticleCount(), quads,
        static_cast<double>(AllocCounter::Count() - allocs) / frames);
    return 0;
}

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the windowed run has to follow the
// registered benchmarks.
int main(int argc, char** argv) {
    Log::SetLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is treated like a missing one. Having no display is not a failure: the
    // program says so and still exits with 0.
    if (display && *display) return Windowed(600);
    std::printf("no display: windowed frame rate not measured (run under xvfb-run)\n");
    return 0;
}
