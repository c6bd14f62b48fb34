// Plays the game scene on the autopilot at a fixed 60 frames per second, with the wave lessons
// learned so that the whale hunts from the first run: a windowed run is frame for frame the
// headless one, so a screenshot can be aimed at a moment the headless run reported (an attack, a
// catch, a missed strike).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "examples/common/GameExample.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/Autopilot.h"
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
    examples::GameExample ex;
    ex.duration = 60.0f;
    ex.AddOptions(app, "seed of the random source and the pilot");
    CLI11_PARSE(app, argc, argv);
    if (const int failed = ex.Open("whale", "Swellbound whale")) return failed;
    game::EventManager::SetFireObserver(&Report);

    engine::Scene scene;
    engine::FrameLoop loop(scene);
    if (!ex.headless) loop.AddHooks(ex.window);
    loop.AddHooks(*ex.renderer);
    game::BuildGameScene(scene, ex.data);
    // Settings in memory (the scene starts from fresh ones), with the lessons that keep the whale
    // away already learned.
    game::LocalDataHelper::SetWaveTutorialComplete(true);
    loop.AddHooks(game::AddAutopilot(scene, ex.seed));

    const float dt = 1.0f / 60.0f;
    while (engine::Time::UnscaledTime() < ex.duration - 1e-6) {
        ex.pending.RequestDue(*ex.renderer, engine::Time::UnscaledTime() + dt);
        loop.RunFrame(dt);
        if (!ex.headless && ex.window.QuitRequested()) break;
    }
    game::EventManager::SetFireObserver(nullptr);
    return 0;
}
