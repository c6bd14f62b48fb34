// Plays the game scene on the autopilot at a fixed 60 frames per second against a crew of sailors
// kept in memory: their scores fill the boards and their distances come as ghosts. Our leaderboard
// and achievement screens open at the times given, so a screenshot can show them over the run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "CrewGamesService.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRenderer.h"
#include "examples/common/ExampleOptions.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/screens/AchievementsOverlay.h"
#include "game/screens/LeaderboardOverlay.h"
#include "game/social/SocialManager.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays the game on the autopilot against a crew kept in memory"};
    bool headless = false;
    float duration = 30.0f;
    float leaderboardAt = -1.0f, achievementsAt = -1.0f, closeAt = -1.0f;
    int furthest = 0;
    unsigned long long seed = 1;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--duration", duration, "stop after this many seconds");
    app.add_option("--leaderboard-at", leaderboardAt, "open the leaderboard screen at S seconds");
    app.add_option("--achievements-at", achievementsAt,
                   "open the achievements screen at S seconds");
    app.add_option("--close-at", closeAt, "close both screens at S seconds");
    app.add_option("--furthest", furthest, "the stored furthest distance to start from");
    app.add_option("--screenshot-at", shots,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--seed", seed, "seed of the random source and the pilot");
    app.add_option("--data", dataDir, "designer data folder");
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    if (!pending.Parse(shots, "social") || !examples::ParseWindowSize(windowSize, ww, wh, "social"))
        return 2;
    game::GameData data;
    try {
        data = game::LoadGameData(dataDir);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "social: %s\n", e.what());
        return 2;
    }

    engine::Window window;
    std::unique_ptr<engine::Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound social", ww, wh);
    if (!renderer) return 1;
    if (headless) engine::InputState::SetScreen(ww, wh, 96.0f);

    game::CachedPrefs::SetStore(nullptr);
    engine::Random::Seed(seed);
    engine::Time::Reset();
    examples::CrewGamesService service;
    engine::GamesService::SetCurrent(&service);

    engine::Scene scene;
    engine::FrameLoop loop(scene);
    if (!headless) loop.AddHooks(window);
    engine::UIRenderer ui;
    loop.AddHooks(ui);
    loop.AddHooks(*renderer);
    game::BuildGameScene(scene, data);
    ui.Prepare();
    game::LocalDataHelper::SetFurthestDistance(furthest);
    loop.AddHooks(game::AddAutopilot(scene, seed));

    const float dt = 1.0f / 60.0f;
    bool boardsOpened = false, achievementsOpened = false, closed = false;
    while (engine::Time::UnscaledTime() < duration - 1e-6) {
        const double now = engine::Time::UnscaledTime();
        game::SocialManager* social = game::SocialManager::Instance;
        if (social && !boardsOpened && leaderboardAt >= 0.0f && now >= leaderboardAt) {
            social->ShowLeaderboard();
            boardsOpened = true;
        }
        if (social && !achievementsOpened && achievementsAt >= 0.0f && now >= achievementsAt) {
            social->ShowAchievements();
            achievementsOpened = true;
        }
        if (!closed && closeAt >= 0.0f && now >= closeAt) {
            if (game::LeaderboardOverlay::Instance) game::LeaderboardOverlay::Instance->Hide();
            if (game::AchievementsOverlay::Instance) game::AchievementsOverlay::Instance->Hide();
            closed = true;
        }
        pending.RequestDue(*renderer, now + dt);
        service.Update();
        loop.RunFrame(dt);
        if (!headless && window.QuitRequested()) break;
    }
    engine::GamesService::SetCurrent(nullptr);
    return 0;
}
