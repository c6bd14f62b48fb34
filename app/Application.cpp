#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AllocCounter.h"
#include "app/RunStats.h"
#include "app/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/input/InputScripting.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRenderer.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"

namespace {

constexpr double kWarmupSeconds = 10.0;

Trace* g_trace = nullptr;
RunStats* g_stats = nullptr;

void ObserveFire(const game::EventManager& bus, int eventName, const game::Payload& data) {
    if (g_stats) g_stats->OnFire(eventName, data);
    if (g_trace) g_trace->OnFire(bus, eventName, data);
}

bool WriteSummary(const std::string& target, const std::string& json) {
    if (target == "-") {
        std::printf("%s\n", json.c_str());
        std::fflush(stdout);
        return true;
    }
    std::FILE* f = std::fopen(target.c_str(), "w");
    if (!f) {
        engine::Log::Error("cannot write the summary file %s", target.c_str());
        return false;
    }
    std::fprintf(f, "%s\n", json.c_str());
    std::fclose(f);
    return true;
}

// Marks the start and end of the renderer's work, so frame times can leave the GPU submission out.
class RenderClock : public engine::FrameHooks {
public:
    explicit RenderClock(bool start, std::chrono::steady_clock::time_point* mark)
        : _start(start), _mark(mark) {}
    void Render() override {
        auto now = std::chrono::steady_clock::now();
        if (_start)
            *_mark = now;
        else
            spent += std::chrono::duration<float, std::micro>(now - *_mark).count();
    }
    float spent = 0.0f;

private:
    bool _start;
    std::chrono::steady_clock::time_point* _mark;
};

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000007ull;
}

}  // namespace

int RunApplication(const Options& options) {
    const std::string dataDir =
        options.data.empty() ? std::string(SWELLBOUND_SOURCE_DATA_DIR) : options.data;
    if (!options.exportAudio.empty()) {
        std::string error;
        if (!game::ExportAllAudio(dataDir, options.exportAudio, error)) {
            std::fprintf(stderr, "swellbound: %s\n", error.c_str());
            return error.rfind("data/", 0) == 0 ? 2 : 1;
        }
        return 0;
    }
    game::GameData data;
    try {
        data = game::LoadGameData(dataDir);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "swellbound: %s\n", e.what());
        return 2;
    }

    std::unique_ptr<engine::SettingsStore> store =
        engine::SettingsStore::Open(options.store.empty() ? engine::DataFolder::DefaultStorePath()
                                                          : std::filesystem::path(options.store));
    game::CachedPrefs::SetStore(store.get());
    // Whatever way the session ends, nothing is left pointing at its store, trace or counters.
    struct Detach {
        ~Detach() {
            game::EventManager::SetFireObserver(nullptr);
            g_trace = nullptr;
            g_stats = nullptr;
            game::CachedPrefs::SetStore(nullptr);
        }
    } detach;

    const std::uint64_t seed = options.seed.value_or(SeedFromClock());
    engine::Random::Seed(seed);
    engine::Time::Reset();

    Trace trace;
    RunStats stats;
    if (!options.trace.empty()) {
        std::string error;
        if (!trace.Open(options.trace, error)) {
            std::fprintf(stderr, "swellbound: %s\n", error.c_str());
            return 2;
        }
    }
    g_trace = trace.IsOpen() ? &trace : nullptr;
    g_stats = &stats;
    game::EventManager::SetFireObserver(&ObserveFire);

    int status = 0;
    {
        // A window first: without a display there is nothing to play in.
        engine::Window window;
        if (!options.headless) {
            engine::WindowOptions wo;
            wo.width = options.windowWidth;
            wo.height = options.windowHeight;
            wo.fullscreen = options.fullscreen || game::CachedPrefs::GetBool("Fullscreen", false);
            if (!window.Open(wo)) {
                game::EventManager::SetFireObserver(nullptr);
                return 2;
            }
            window.SetFullscreenChanged([](bool fullscreen) {
                game::CachedPrefs::SetBool("Fullscreen", fullscreen);
                game::CachedPrefs::Flush();
            });
        } else {
            engine::InputState::SetScreen(options.screenWidth, options.screenHeight, options.dpi);
        }
        std::unique_ptr<engine::Renderer> renderer =
            options.headless
                ? engine::Renderer::CreateHeadless(options.screenWidth, options.screenHeight)
                : engine::Renderer::CreateForWindow(window);

        // The audio system outlives the scene whose sources play through it.
        engine::AudioSystem audio;
        audio.Start(options.headless, engine::AudioSystem::DeviceOpen::InBackground);
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        if (!options.headless)
            window.SetFocusChanged([&scene](bool focused) { scene.SendFocus(focused); });
        engine::UIRenderer ui;
        std::chrono::steady_clock::time_point renderMark;
        RenderClock renderStart(true, &renderMark), renderEnd(false, &renderMark);
        if (!options.headless) loop.AddHooks(window);
        loop.AddHooks(audio);
        if (trace.IsOpen()) loop.AddHooks(trace);
        std::string scriptError;
        if ((!options.input.empty() &&
             !engine::InputScripting::PlayScript(loop, options.input, scriptError)) ||
            (!options.record.empty() &&
             !engine::InputScripting::Record(loop, options.record, scriptError))) {
            engine::InputScripting::Stop(loop);
            std::fprintf(stderr, "swellbound: %s\n", scriptError.c_str());
            game::EventManager::SetFireObserver(nullptr);
            return 2;
        }
        loop.AddHooks(ui);
        loop.AddHooks(renderStart);
        loop.AddHooks(*renderer);
        loop.AddHooks(renderEnd);
        game::BuildGameScene(scene, data);
        // Headless frames outrun the music being made in the background: wait for it, so that its
        // allocations end before the warm-up does.
        if (options.headless) game::GameAudio::WaitForClips();

        std::vector<std::pair<float, std::string>> shots = options.screenshots;
        const float duration = options.duration.value_or(options.headless ? 60.0f : 0.0f);
        const float frameTime = 1.0f / static_cast<float>(options.fps);
        auto last = std::chrono::steady_clock::now();
        for (;;) {
            if (duration > 0.0f && engine::Time::UnscaledTime() >= duration - 1e-6) break;
            if (!options.headless && window.QuitRequested()) break;
            float dt = frameTime;
            if (!options.headless) {
                auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
                if (engine::Time::FrameCount() == 0) dt = frameTime;
            }
            // A screenshot is taken of the first frame that reaches its time.
            for (auto& [at, file] : shots)
                if (!file.empty() && engine::Time::UnscaledTime() + dt >= at) {
                    renderer->RequestScreenshot(file);
                    file.clear();
                }
            renderStart.spent = renderEnd.spent = 0.0f;
            auto start = std::chrono::steady_clock::now();
            loop.RunFrame(dt);
            auto end = std::chrono::steady_clock::now();
            stats.AddFrameMicros(std::chrono::duration<float, std::micro>(end - start).count() -
                                 renderEnd.spent);
            if (!options.headless) stats.AddRenderMicros(renderEnd.spent);
            stats.AddTriangles(renderer->Stats().triangles);
            stats.MarkFirstFrame();
            if (!stats.Warm() && engine::Time::UnscaledTime() >= kWarmupSeconds - 1e-6)
                stats.MarkWarm(AllocCounter::Count());
        }
        const long long allocations = AllocCounter::Count();
        if (!engine::InputScripting::Stop(loop)) status = 1;
        game::CachedPrefs::Flush();
        if (!options.summary.empty() &&
            !WriteSummary(options.summary, stats.SummaryJson(seed, allocations, audio.Underruns())))
            status = 1;
    }
    game::EventManager::SetFireObserver(nullptr);
    g_trace = nullptr;
    g_stats = nullptr;
    trace.Close();
    return status;
}
