// Shows the shark and the eagle in the game scene: once the run is under way they take turns to
// come in, wait a moment and attack across the raft's path, on a fixed timer rather than timed
// against the waves.
#include <CLI/CLI.hpp>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "examples/common/GameExample.h"
#include "game/framework/BaseComponent.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"
#include "game/scenes/Autopilot.h"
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
    examples::GameExample ex;
    ex.seed = 3;
    bool autoplay = true;
    ex.AddOptions(app, "seed of the random source");
    app.add_option("--autoplay", autoplay, "let the autopilot sail the raft (default true)");
    CLI11_PARSE(app, argc, argv);
    // Headless, 40 s unless told.
    if (ex.headless && ex.duration <= 0.0f) ex.duration = 40.0f;
    if (const int failed = ex.Open("stalkers", "Swellbound stalkers")) return failed;
    const bool headless = ex.headless;
    const float duration = ex.duration;

    Scene scene;
    FrameLoop loop(scene);
    if (!headless) loop.AddHooks(ex.window);
    loop.AddHooks(*ex.renderer);
    game::BuildGameScene(scene, ex.data);
    if (autoplay) loop.AddHooks(game::AddAutopilot(scene, ex.seed));
    scene.CreateObject("StalkerShow").AddComponentWith<StalkerShow>([&](StalkerShow& s) {
        s.Shark = scene.FindComponent<game::Shark>();
        s.Eagle = scene.FindComponent<game::Eagle>();
    });

    // Screenshots come from fixed 1/60 s frames, so that a time names the same moment every run.
    examples::FrameClock clock(headless || !ex.shots.empty());
    while (true) {
        float dt = clock.NextDelta();
        ex.pending.RequestDue(*ex.renderer, Time::UnscaledTime() + dt);
        loop.RunFrame(dt);
        if (ex.window.QuitRequested()) break;
        if (duration > 0.0f && Time::UnscaledTime() >= duration) break;
    }
    return 0;
}
