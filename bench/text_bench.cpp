// Interface text that changes every frame, like the HUD's distance: the cost and heap allocations
// of updating one label (new text, laid out and painted), and of 400 such labels in a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

// Counts what the interface draws and sends nothing anywhere.
class CountingPainter : public UIPainter {
public:
    void DrawSolid(const Rect&, const Color&, float) override { ++quads; }
    void DrawBitmap(const UIBitmap&, const Rect&, const Rect&, const Color&) override { ++quads; }
    long long quads = 0;
};

struct Labels {
    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<Text*> texts;
    explicit Labels(int count) {
        canvas = &UIFactory::CreateCanvas(scene, "Canvas");
        for (int i = 0; i < count; ++i)
            texts.push_back(&UIFactory::CreateText(canvas->gameObject(),
                                                   "Label" + std::to_string(i), "0 m", 28,
                                                   {-600.0f + static_cast<float>(i % 20) * 60.0f,
                                                    400.0f - static_cast<float>(i / 20) * 40.0f},
                                                   {200, 40}));
    }
};

// A counter's text written into a fixed buffer, as the HUD does.
const char* CounterText(char (&buffer)[32], long long value) {
    std::snprintf(buffer, sizeof buffer, "%lld m", value);
    return buffer;
}

void BM_ChangingLabels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Labels labels(count);
    CountingPainter painter;
    char buffer[32];
    long long value = 1000;
    // Warm: every digit drawn once.
    for (int i = 0; i < 20; ++i) {
        for (Text* t : labels.texts) t->SetText(CounterText(buffer, value++));
        UIRenderer::DrawCanvas(*labels.canvas, painter);
    }
    const long long before = AllocCounter::Count();
    long long frames = 0;
    for (auto _ : state) {
        for (Text* t : labels.texts) t->SetText(CounterText(buffer, value++));
        UIRenderer::DrawCanvas(*labels.canvas, painter);
        ++frames;
    }
    const double updates = static_cast<double>(frames) * count;
    state.counters["allocs/update"] =
        static_cast<double>(AllocCounter::Count() - before) / (updates > 0 ? updates : 1.0);
    // Seconds per label update.
    state.counters["update"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChangingLabels)->Arg(1)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
