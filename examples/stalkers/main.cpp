// Shows the shark and the eagle in the game scene: once the run is under way they take turns to
// come in, wait a moment and attack across the raft's path, on a fixed timer rather than timed
// against the waves.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/CachedPrefs.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/world/WorldManager.h"

using namespace engine;
using game::Enums::AttackState;

namespace {

// Plays the part of the schedules: every routine it starts runs on the run controller.
class StalkerShow : public game::BaseComponent {
public:
    game::Shark* Shark = nullptr;
    game::Eagle* Eagle = nullptr;
    float Wait = 1.0f;

    void OnFirstFrame() override { StartRoutine(Show()); }

private:
    static void Say(const char* what) {
        Log::Info("stalkers: %6.2f s %s", Time::UnscaledTime(), what);
    }
    static bool Playing() {
        return game::WorldManager::Instance &&
               game::WorldManager::Instance->GameState == game::Enums::GameState::Playing;
    }
    engine::Routine Until(AttackState state, const AttackState& current) {
        while (current != state) co_await Yield::NextFrame();
    }
    engine::Routine Show() {
        game::WorldManager& world = *game::WorldManager::Instance;
        for (;;) {
            while (!Playing()) co_await Yield::WaitSeconds(0.1f);
            Say("shark enters");
            world.StartRoutine(Shark->DoSpawn());
            co_await Until(AttackState::Entered, Shark->State);
            co_await Yield::WaitSeconds(Wait);
            Say("shark attacks");
            world.StartRoutine(Shark->DoAttack());
            co_await Until(AttackState::Exited, Shark->State);
            Say("shark gone");
            co_await Yield::WaitSeconds(Wait);

            while (!Playing()) co_await Yield::WaitSeconds(0.1f);
            Say("eagle enters");
            world.StartRoutine(Eagle->DoSpawn());
            co_await Until(AttackState::Entered, Eagle->State);
            co_await Yield::WaitSeconds(Wait);
            Say("eagle attacks");
            world.StartRoutine(Eagle->DoAttack({0.0f, 1.5f, 0.0f}));
            co_await Until(AttackState::Exited, Eagle->State);
            Say("eagle gone");
            co_await Yield::WaitSeconds(Wait);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows the shark and the eagle attacking in the game scene"};
    bool headless = false;
    bool autoplay = true;
    float duration = 0.0f;
    unsigned seed = 3;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--autoplay", autoplay, "let the autopilot sail the raft (default true)");
    app.add_option("--duration", duration, "stop after this many seconds (headless default 40)");
    app.add_option("--screenshot-at", shots,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--data", dataDir, "designer data folder");
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    if (!pending.Parse(shots, "stalkers") ||
        !examples::ParseWindowSize(windowSize, ww, wh, "stalkers"))
        return 2;
    if (headless && duration <= 0.0f) duration = 40.0f;

    game::GameData data;
    try {
        data = game::LoadGameData(dataDir);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "stalkers: %s\n", e.what());
        return 2;
    }
    engine::Random::Seed(seed);
    // A store in memory: the shown sharks and eagles count no warnings against the player's own.
    game::CachedPrefs::SetStore(nullptr);

    Window window;
    std::unique_ptr<Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound stalkers", ww, wh);
    if (!renderer) return 1;

    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    if (!headless) loop.AddHooks(window);
    loop.AddHooks(*renderer);
    game::BuildGameScene(scene, data);
    if (autoplay) loop.AddHooks(game::AddAutopilot(scene, seed));
    scene.CreateObject("StalkerShow").AddComponentWith<StalkerShow>([&](StalkerShow& s) {
        s.Shark = scene.FindComponent<game::Shark>();
        s.Eagle = scene.FindComponent<game::Eagle>();
    });

    // Screenshots come from fixed 1/60 s frames, so that a time names the same moment every run.
    examples::FrameClock clock(headless || !shots.empty());
    while (true) {
        float dt = clock.NextDelta();
        pending.RequestDue(*renderer, Time::UnscaledTime() + dt);
        loop.RunFrame(dt);
        if (window.QuitRequested()) break;
        if (duration > 0.0f && Time::UnscaledTime() >= duration) break;
    }
    return 0;
}
