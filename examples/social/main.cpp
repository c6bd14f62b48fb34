// Plays the game scene on the autopilot at a fixed 60 frames per second against a crew of sailors
// kept in memory: their scores fill the boards and their distances come as ghosts. Our leaderboard
// and achievement screens open at the times given, so a screenshot can show them over the run.
#include <CLI/CLI.hpp>
#include <string>

#include "CrewGamesService.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRenderer.h"
#include "examples/common/GameExample.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameScene.h"
#include "game/screens/AchievementsOverlay.h"
#include "game/screens/LeaderboardOverlay.h"
#include "game/social/SocialManager.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays the game on the autopilot against a crew kept in memory"};
    examples::GameExample ex;
    ex.duration = 30.0f;
    // A negative time means the action never happens, which is the default for all three.
    float leaderboardAt = -1.0f, achievementsAt = -1.0f, closeAt = -1.0f;
    int furthest = 0;
    ex.AddOptions(app, "seed of the random source and the pilot");
    app.add_option("--leaderboard-at", leaderboardAt, "open the leaderboard screen at S seconds");
    app.add_option("--achievements-at", achievementsAt,
                   "open the achievements screen at S seconds");
    app.add_option("--close-at", closeAt, "close both screens at S seconds");
    app.add_option("--furthest", furthest, "the stored furthest distance to start from");
    CLI11_PARSE(app, argc, argv);
    // Any nonzero result becomes the exit code, and nothing has been built by then.
    if (const int failed = ex.Open("social", "Swellbound social")) return failed;
    const bool headless = ex.headless;
    const float duration = ex.duration;
    examples::CrewGamesService service;
    // Set before the scene is built, so that code running during the build already finds the
    // crew's service. The pointer is borrowed from a local.
    engine::GamesService::SetCurrent(&service);

    engine::Scene scene;
    engine::FrameLoop loop(scene);
    if (!headless) loop.AddHooks(ex.window);
    engine::UIRenderer ui;
    loop.AddHooks(ui);
    loop.AddHooks(*ex.renderer);
    game::BuildGameScene(scene, ex.data);
    ui.Prepare();
    // Written on every run, even with the default of 0, so the result does not depend on a
    // distance set before.
    game::LocalDataHelper::SetFurthestDistance(furthest);
    loop.AddHooks(game::AddAutopilot(scene, ex.seed));

    // The step is fixed rather than measured, so the game advances equally on fast and slow
    // machines; 30 seconds take 1800 frames.
    const float dt = 1.0f / 60.0f;
    bool boardsOpened = false, achievementsOpened = false, closed = false;
    // Adding 1/60 many times can land just short of the limit. The small margin prevents an extra
    // frame in that case.
    while (engine::Time::UnscaledTime() < duration - 1e-6) {
        const double now = engine::Time::UnscaledTime();
        game::SocialManager* social = game::SocialManager::Instance;
        // Fetched and tested each frame, so a request whose time comes before the manager exists
        // is carried out once it does. The flag then keeps it from repeating.
        if (social && !boardsOpened && leaderboardAt >= 0.0f && now >= leaderboardAt) {
            social->ShowLeaderboard();
            boardsOpened = true;
        }
        if (social && !achievementsOpened && achievementsAt >= 0.0f && now >= achievementsAt) {
            social->ShowAchievements();
            achievementsOpened = true;
        }
        // Happens once and hides only what exists at that moment; a screen whose opening time is
        // later than this stays open.
        if (!closed && closeAt >= 0.0f && now >= closeAt) {
            if (game::LeaderboardOverlay::Instance) game::LeaderboardOverlay::Instance->Hide();
            if (game::AchievementsOverlay::Instance) game::AchievementsOverlay::Instance->Hide();
            closed = true;
        }
        ex.pending.RequestDue(*ex.renderer, now + dt);
        // Runs ahead of the frame, so requests made during one frame complete just before the
        // next.
        service.Update();
        loop.RunFrame(dt);
        if (!headless && ex.window.QuitRequested()) break;
    }
    // Clears the pointer before the locals are destroyed, so the scene is torn down with no
    // current service.
    engine::GamesService::SetCurrent(nullptr);
    return 0;
}
