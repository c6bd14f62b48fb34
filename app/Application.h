// One session of the game: data, store, scene and frame loop, with trace and summary.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "app/RunStats.h"
#include "app/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/GamesService.h"
#include "engine/services/GamesServiceConfig.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIRenderer.h"
#include "game/scenes/GameData.h"

// Marks the start and end of the renderer's work, so frame times can leave the GPU submission out.
class RenderClock : public engine::FrameHooks {
public:
    RenderClock(bool start, std::chrono::steady_clock::time_point* mark)
        : _start(start), _mark(mark) {}
    void Render() override;
    float spent = 0.0f;

private:
    bool _start;
    std::chrono::steady_clock::time_point* _mark;
};

class Application {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the session to its end. Throws BadInput before anything is written, RunFailure when
    // the run could not do what was asked of it.
    void Run();

private:
    void ExportAudio();
    void CheckOutputs();
    void LoadData();
    void OpenWindowAndLoad();
    void LoadInputScript();
    void OpenWindow();
    void OpenOutputs();
    void OpenStore();
    void OpenGamesService();
    void BuildScene();
    // The game scene has come in from the loader.
    void OnGameScene(engine::Scene& scene);
    void Play();
    void Finish();
    // The first output that failed during the run, as one line; empty while all is well.
    std::string OutputFault() const;

    // Declared first so that it goes last: nothing is left pointing at this session's store,
    // trace or counters.
    struct Detach {
        ~Detach();
    } _detach;
    Options _options;
    std::string _dataDir;
    game::GameData _data;
    engine::InputScript _script;
    std::uint64_t _seed = 0;
    std::FILE* _summary = nullptr;
    Trace _trace;
    RunStats _stats;
    std::unique_ptr<engine::SettingsStore> _store;
    engine::AnalyticsSink _analytics;
    engine::GamesServiceConfig _gamesConfig;
    std::unique_ptr<engine::GamesService> _games;
    // Declared in the order they are made; the audio system outlives the scene whose sources
    // play through it, the loop and scene outlive nothing that points into them.
    engine::Window _window;
    std::unique_ptr<engine::Renderer> _renderer;
    engine::AudioSystem _audio;
    // What the loop runs until the first scene is loaded.
    engine::Scene _noScene{false};
    engine::FrameLoop _loop{_noScene};
    engine::SceneManager _scenes{_loop};
    // Unscaled time at which the game scene came in (negative before).
    double _gameSceneAt = -1.0;
    engine::UIRenderer _ui;
    std::chrono::steady_clock::time_point _renderMark;
    RenderClock _renderStart{true, &_renderMark};
    RenderClock _renderEnd{false, &_renderMark};
};
