// Plays the game scene on the autopilot at a fixed 60 frames per second, with the wave lessons
// learned so that the whale hunts from the first run: a windowed run is frame for frame the
// headless one, so a screenshot can be aimed at a moment the headless run reported (an attack, a
// catch, a missed strike).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"

namespace {

// Prints the whale's moments and the run's defeats as they are fired, with the game time.
void Report(const game::EventManager& bus, int eventName, const game::Payload& data) {
    if (!bus.IsGlobal) return;
    namespace Events = game::Events;
    switch (eventName) {
        case Events::Game::Defeat:
            std::printf("%8.2f defeat %s\n", engine::Time::GameTime(),
                        game::Enums::Name(data.Get<game::Enums::DefeatReason>()));
            break;
        case Events::Collidable::CloseCall:
            if (data.Get<game::Enums::CollidableType>() == game::Enums::CollidableType::Whale)
                std::printf("%8.2f the whale missed\n", engine::Time::GameTime());
            break;
        case Events::Game::Spawned:
            std::printf("%8.2f spawned\n", engine::Time::GameTime());
            break;
        default:
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the game on the autopilot at a fixed frame rate, reporting the whale"};
    bool headless = false;
    float duration = 60.0f;
    unsigned long long seed = 1;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--duration", duration, "stop after this many seconds");
    app.add_option("--screenshot-at", shots,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--seed", seed, "seed of the random source and the pilot");
    app.add_option("--data", dataDir, "designer data folder");
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    if (!pending.Parse(shots, "whale") || !examples::ParseWindowSize(windowSize, ww, wh, "whale"))
        return 2;
    game::GameData data;
    try {
        data = game::LoadGameData(dataDir);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "whale: %s\n", e.what());
        return 2;
    }

    engine::Window window;
    std::unique_ptr<engine::Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound whale", ww, wh);
    if (!renderer) return 1;
    // The screen a window of this size would give, so that the pilot touches the same places.
    if (headless) engine::InputState::SetScreen(ww, wh, 96.0f);

    game::CachedPrefs::SetStore(nullptr);
    engine::Random::Seed(seed);
    engine::Time::Reset();
    game::EventManager::SetFireObserver(&Report);

    engine::Scene scene;
    engine::FrameLoop loop(scene);
    if (!headless) loop.AddHooks(window);
    loop.AddHooks(*renderer);
    game::BuildGameScene(scene, data);
    // Settings in memory (the scene starts from fresh ones), with the lessons that keep the whale
    // away already learned.
    game::LocalDataHelper::SetWaveTutorialComplete(true);
    loop.AddHooks(game::AddAutopilot(scene, seed));

    const float dt = 1.0f / 60.0f;
    while (engine::Time::UnscaledTime() < duration - 1e-6) {
        pending.RequestDue(*renderer, engine::Time::UnscaledTime() + dt);
        loop.RunFrame(dt);
        if (!headless && window.QuitRequested()) break;
    }
    game::EventManager::SetFireObserver(nullptr);
    return 0;
}
