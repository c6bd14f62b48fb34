#include "app/Application.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#include "app/AllocCounter.h"
#include "app/AppError.h"
#include "app/RunStats.h"
#include "app/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameWorker.h"
#include "engine/core/OutputPath.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScripting.h"
#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/log/Log.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/RedisGamesService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "engine/ui/FontLibrary.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/hazards/Whale.h"
#include "game/player/Raft.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/screens/LoaderOverlay.h"
#include "game/screens/PauseOverlay.h"

namespace {

constexpr double kWarmupSeconds = 10.0;
constexpr int kLoaderScene = 0;

Trace* g_trace = nullptr;
RunStats* g_stats = nullptr;

void ObserveFire(const game::EventManager& bus, int eventName, const game::Payload& data) {
    if (g_stats) g_stats->OnFire(eventName, data);
    if (g_trace) g_trace->OnFire(bus, eventName, data);
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000007ull;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string Shown(const std::string& path) {
    return engine::OutputPath::Shown(path, 200);
}

}  // namespace

void RenderClock::Render() {
    auto now = std::chrono::steady_clock::now();
    if (_start)
        *_mark = now;
    else
        spent += std::chrono::duration<float, std::micro>(now - *_mark).count();
}

Application::Detach::~Detach() {
    game::EventManager::SetFireObserver(nullptr);
    g_trace = nullptr;
    g_stats = nullptr;
    game::CachedPrefs::SetStore(nullptr);
    engine::AnalyticsSink::SetCurrent(nullptr);
    engine::GamesService::SetCurrent(nullptr);
}

Application::Application(Options options) : _options(std::move(options)) {
    _dataDir = _options.data.empty() ? std::string(SWELLBOUND_SOURCE_DATA_DIR) : _options.data;
}

Application::~Application() {
    engine::GamesService::SetCurrent(nullptr);
    engine::InputScripting::Stop(_loop);
    game::EventManager::SetFireObserver(nullptr);
    g_trace = nullptr;
    g_stats = nullptr;
    if (_summary && _summary != stdout) std::fclose(_summary);
}

void Application::Run() {
    if (_options.exportAudio) return ExportAudio();
    CheckOutputs();
    OpenWindowAndLoad();
    LoadInputScript();
    OpenOutputs();
    OpenStore();
    OpenGamesService();
    BuildScene();
    Play();
    Finish();
}

void Application::ExportAudio() {
    std::string error;
    // The folder is the player's choice: one that cannot be made or written is bad input.
    if (!game::ExportAllAudio(_dataDir, *_options.exportAudio, error)) throw BadInput(error);
}

void Application::CheckOutputs() {
    if (_options.autoplay && !_options.input.empty())
        throw BadInput("--autoplay and --input both play the game: choose one");
    // Two flags naming one file would have one overwrite the other (or the script being read).
    const std::pair<const char*, const std::string*> files[] = {
        {"--input", &_options.input}, {"--record", &_options.record},
        {"--trace", &_options.trace}, {"--summary", &_options.summary},
        {"--store", &_options.store}, {"--analytics", &_options.analytics},
    };
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (*files[i].second != "-" && *files[j].second != "-" &&
                engine::OutputPath::Same(*files[i].second, *files[j].second))
                throw BadInput(std::string(files[i].first) + " and " + files[j].first +
                               " name the same file " + Shown(*files[i].second));

    for (auto [flag, path] :
         {std::pair{"--record", &_options.record}, std::pair{"--trace", &_options.trace},
          std::pair{"--summary", &_options.summary},
          std::pair{"--analytics", &_options.analytics}}) {
        if (path->empty() || *path == "-") continue;
        std::string problem = engine::OutputPath::StreamProblem(*path);
        if (!problem.empty())
            throw BadInput(std::string(flag) + ": cannot write " + Shown(*path) + ": " + problem);
    }
    if (!_options.store.empty()) {
        // The store's file is written through a journal beside it: it must be a plain file.
        std::string problem = engine::OutputPath::ReplaceProblem(_options.store);
        if (!problem.empty())
            throw BadInput("--store: cannot use " + Shown(_options.store) + ": " + problem);
    }

    const float end = _options.duration.value_or(_options.headless ? 60.0f : 0.0f);
    for (const auto& [at, file] : _options.screenshots) {
        if (_options.headless)
            throw BadInput("--screenshot-at needs a window: run without --headless");
        if (end > 0.0f && at > end)
            throw BadInput("--screenshot-at: " + Number(at) +
                           " s is after the run ends (--duration " + Number(end) + ")");
        std::string problem = engine::OutputPath::ReplaceProblem(file);
        if (!problem.empty())
            throw BadInput("--screenshot-at: cannot write " + Shown(file) + ": " + problem);
        for (const auto& [flag, other] :
             {std::pair{"--input", &_options.input}, std::pair{"--record", &_options.record},
              std::pair{"--trace", &_options.trace}, std::pair{"--summary", &_options.summary},
              std::pair{"--store", &_options.store}, std::pair{"--analytics", &_options.analytics}})
            if (engine::OutputPath::Same(file, *other))
                throw BadInput(std::string("--screenshot-at and ") + flag + " name the same file " +
                               Shown(file));
    }
}

void Application::LoadData() {
    try {
        _data = game::LoadGameData(_dataDir);
        _gamesConfig = engine::GamesServiceConfig::Read(_dataDir);
    } catch (const engine::DataError& e) {
        throw BadInput(e.what());
    }
}

void Application::OpenWindowAndLoad() {
    // Opening a window is mostly waiting on the display, so the data files are read and
    // fontconfig started beside it. Bad data is still the error reported when both fail.
    std::exception_ptr dataError;
    {
        std::jthread loader([this, &dataError] {
            try {
                LoadData();
            } catch (...) {
                dataError = std::current_exception();
            }
            engine::FontLibrary::Shared().Preload();
        });
        try {
            OpenWindow();
        } catch (const BadInput&) {
            loader.join();
            if (dataError) std::rethrow_exception(dataError);
            throw;
        }
    }
    if (dataError) std::rethrow_exception(dataError);
}

void Application::LoadInputScript() {
    std::string error;
    if (!_options.input.empty() && !engine::InputScript::Load(_options.input, _script, error))
        throw BadInput(error);
}

void Application::OpenWindow() {
    if (_options.headless) {
        engine::InputState::SetScreen(_options.screenWidth, _options.screenHeight, _options.dpi);
        _renderer = engine::Renderer::CreateHeadless(_options.screenWidth, _options.screenHeight);
        return;
    }
    // Without a display there is nothing to play in; the window says why in one line.
    engine::WindowOptions wo;
    wo.width = _options.windowWidth;
    wo.height = _options.windowHeight;
    wo.fullscreen = _options.fullscreen;
    _window.SetLogOpenError(false);
    if (!_window.Open(wo)) throw BadInput(_window.OpenError());
    _renderer = engine::Renderer::CreateForWindow(_window);
}

void Application::OpenOutputs() {
    std::string error;
    if (!_options.trace.empty() && !_trace.Open(_options.trace, error)) throw BadInput(error);
    if (!_options.summary.empty()) {
        _summary = _options.summary == "-" ? stdout : std::fopen(_options.summary.c_str(), "w");
        if (!_summary)
            throw BadInput("--summary: cannot write " + Shown(_options.summary) + ": " +
                           std::strerror(errno));
    }
    if (!_options.record.empty() && !engine::InputScripting::Record(_loop, _options.record, error))
        throw BadInput(error);
    if (!_options.input.empty() &&
        !engine::InputScripting::Play(_loop, std::move(_script), _options.input, error))
        throw BadInput(error);
}

void Application::OpenStore() {
    const std::filesystem::path storePath = _options.store.empty()
                                                ? engine::DataFolder::DefaultStorePath()
                                                : std::filesystem::path(_options.store);
    _store = engine::SettingsStore::Open(storePath);
    game::CachedPrefs::SetStore(_store.get());
    // The player's analytics are no part of the session's outputs: a file that cannot be opened
    // costs one warning line and the game plays on unrecorded.
    _analytics.OpenOrWarn(
        _options.analytics.empty()
            ? (storePath.parent_path() / engine::AnalyticsSink::DefaultFileName).string()
            : _options.analytics);
    engine::AnalyticsSink::SetCurrent(&_analytics);
    if (!_options.headless) {
        if (!_options.fullscreen && game::CachedPrefs::GetBool("Fullscreen", false))
            _window.SetFullscreen(true);
        _window.SetFullscreenChanged([](bool fullscreen) {
            game::CachedPrefs::SetBool("Fullscreen", fullscreen);
            game::CachedPrefs::Flush();
        });
    }
}

void Application::OpenGamesService() {
    // Kept beside the settings store; a shared server builds on it for the times it is away.
    auto local = engine::LocalGamesService::Open(
        engine::LocalGamesService::PathBeside(
            _store->Path().empty() ? engine::DataFolder::DefaultStorePath() : _store->Path()),
        std::move(_gamesConfig));
    if (_options.gamesServiceHost.empty())
        _games = std::move(local);
    else
        _games = std::make_unique<engine::RedisGamesService>(
            engine::RedisAddress{_options.gamesServiceHost, _options.gamesServicePort},
            std::move(local));
    engine::GamesService::SetCurrent(_games.get());
}

void Application::BuildScene() {
    _seed = _options.seed.value_or(SeedFromClock());
    engine::Random::Seed(_seed);
    engine::Time::Reset();
    g_trace = _trace.IsOpen() ? &_trace : nullptr;
    g_stats = &_stats;
    game::EventManager::SetFireObserver(&ObserveFire);

    _audio.Start(_options.headless, engine::AudioSystem::DeviceOpen::InBackground);
    // The sea's faces are made beside the rest of each frame.
    engine::FrameWorker::Shared().SetThreaded(true);
    // The scenes change hands at the edges of frames: first in, last out.
    _loop.AddHooks(_scenes);
    if (!_options.headless) {
        _window.SetFocusChanged([this](bool focused) { _loop.scene().SendFocus(focused); });
        _window.SetMinimizedChanged(
            [this](bool minimized) { _loop.scene().SendAppPause(minimized); });
        _loop.AddHooks(_window);
    }
    _loop.AddHooks(_audio);
    if (_trace.IsOpen()) _loop.AddHooks(_trace);
    _loop.AddHooks(_ui);
    _loop.AddHooks(_renderStart);
    _loop.AddHooks(*_renderer);
    _loop.AddHooks(_renderEnd);

    _scenes.Register(kLoaderScene, [this](engine::Scene& scene) {
        return std::vector<engine::SceneManager::WeightedStep>{{1.0f, [this, &scene] {
                                                                    game::BuildLoaderScene(scene,
                                                                                           _data);
                                                                    _ui.Prepare();
                                                                    return 1.0f;
                                                                }}};
    });
    _scenes.Register(game::LoaderOverlay::GameSceneIndex, [this](engine::Scene& scene) {
        auto steps = game::GameSceneSteps(scene, _data);
        // The glyphs of the scene's 3D texts, once they are all there.
        steps.insert(steps.begin() + 1, {0.25f, [this] {
                                             _ui.Prepare();
                                             return 1.0f;
                                         }});
        return steps;
    });
    _scenes.Activated = [this](int index, engine::Scene& scene) {
        if (index == game::LoaderOverlay::GameSceneIndex) OnGameScene(scene);
    };
    // Headless frames outrun the sounds being made in the background: wait for them, so that the
    // loader takes the same frames on every run and their allocations end before the warm-up does.
    if (_options.headless || _options.fixedStep) game::GameAudio::WaitForClips();
    _scenes.LoadScene(kLoaderScene);
}

void Application::OnGameScene(engine::Scene& scene) {
    _gameSceneAt = engine::Time::UnscaledTime();
    _renderer->FitDrawItemLimit();
    _renderer->UploadMeshes();
    // Canvases of a scene still loading are hidden, so their pictures are made now it shows.
    _ui.Prepare();
    // After the window's hooks: the pilot's touches join the frame's platform input.
    if (_options.autoplay) {
        _loop.AddHooks(game::AddAutopilot(scene, _seed));
        // The pilot plays on when the window loses its focus; it has no one to press Continue.
        if (auto* pause = scene.FindComponent<game::PauseOverlay>()) pause->AutoPause = false;
        // The pilot may rate the game; a demo opens nothing on the desktop.
        engine::UrlLauncher::SetLogOnly(true);
    }
    _trace.Raft = scene.FindComponent<game::Raft>();
    _trace.Whale = scene.FindComponent<game::Whale>();
}

void Application::Play() {
    std::vector<std::pair<float, std::string>> shots = _options.screenshots;
    const float duration = _options.duration.value_or(_options.headless ? 60.0f : 0.0f);
    const float frameTime = 1.0f / static_cast<float>(_options.fps);
    auto last = std::chrono::steady_clock::now();
    engine::FramePacer pacer;
    for (;;) {
        if (duration > 0.0f && engine::Time::UnscaledTime() >= duration - 1e-6) break;
        if (!_options.headless && _window.QuitRequested()) break;
        if (engine::Platform::QuitRequested()) break;
        // A run whose output stopped reaching its file stops here rather than run on unrecorded.
        if (std::string fault = OutputFault(); !fault.empty()) throw RunFailure(fault);
        float dt = frameTime;
        if (!_options.headless) {
            // Holds the rate the game asked for where the display does not pace the swap.
            if (!_options.unpaced) pacer.Wait();
            auto now = std::chrono::steady_clock::now();
            if (!_options.fixedStep) dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (engine::Time::FrameCount() == 0) dt = frameTime;
        }
        // A screenshot is taken of the first frame that reaches its time.
        for (auto& [at, file] : shots)
            if (!file.empty() && engine::Time::UnscaledTime() + dt >= at) {
                _renderer->RequestScreenshot(file);
                file.clear();
            }
        _renderStart.spent = _renderEnd.spent = 0.0f;
        auto start = std::chrono::steady_clock::now();
        _games->Update();
        _loop.RunFrame(dt);
        auto end = std::chrono::steady_clock::now();
        _stats.AddFrameMicros(std::chrono::duration<float, std::micro>(end - start).count() -
                              _renderEnd.spent);
        if (!_options.headless) _stats.AddRenderMicros(_renderEnd.spent);
        _stats.AddTriangles(_renderer->Stats().triangles);
        _stats.MarkFirstFrame();
        // The warm-up is the game scene's first seconds.
        if (!_stats.Warm() && _gameSceneAt >= 0.0 &&
            engine::Time::UnscaledTime() - _gameSceneAt >= kWarmupSeconds - 1e-6)
            _stats.MarkWarm(AllocCounter::Count());
    }
}

std::string Application::OutputFault() const {
    if (_trace.Failed()) return _trace.Fault();
    if (const engine::InputRecorder* recorder = engine::InputScripting::Recorder();
        recorder && recorder->Failed())
        return "--record: cannot write " + Shown(_options.record) + ": " +
               std::strerror(recorder->Error());
    return {};
}

void Application::Finish() {
    const long long allocations = AllocCounter::Count();
    // Closed here so that the reason of a failed last write can still be asked.
    engine::InputRecorder* recorder = engine::InputScripting::Recorder();
    const bool recorded = !recorder || recorder->Close();
    const int recordError = recorder ? recorder->Error() : 0;
    engine::InputScripting::Stop(_loop);
    game::CachedPrefs::Flush();
    _trace.Close();
    if (_trace.Failed()) throw RunFailure(_trace.Fault());
    if (!recorded)
        throw RunFailure("--record: cannot write " + Shown(_options.record) + ": " +
                         std::strerror(recordError ? recordError : EIO));
    if (_summary) {
        std::string json = _stats.SummaryJson(_seed, allocations, _audio.Underruns());
        std::FILE* f = _summary;
        _summary = nullptr;
        errno = 0;
        bool ok = std::fprintf(f, "%s\n", json.c_str()) >= 0;
        ok = std::fflush(f) == 0 && ok;
        if (f != stdout) ok = std::fclose(f) == 0 && ok;
        const int error = errno ? errno : EIO;
        if (!ok) {
            const std::string target = f == stdout ? "standard output" : Shown(_options.summary);
            throw RunFailure("--summary: cannot write " + target + ": " + std::strerror(error));
        }
    }
    if (int failed = _renderer->FailedScreenshots(); failed > 0)
        throw RunFailure(std::to_string(failed) + " screenshot(s) could not be saved");
}
