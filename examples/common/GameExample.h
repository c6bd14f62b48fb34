// The start every example that plays the game scene shares: its common flags, the designer data,
// the window (or none), and a fresh clock, random source and in-memory store.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/framework/CachedPrefs.h"
#include "game/scenes/GameData.h"

namespace examples {

struct GameExample {
    // The common flags, with each example's own defaults.
    bool headless = false;
    float duration = 0.0f;
    unsigned long long seed = 1;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;

    // Made by Open.
    ScreenshotSchedule pending;
    int width = 1280, height = 720;
    game::GameData data;
    engine::Window window;
    std::unique_ptr<engine::Renderer> renderer;

    void AddOptions(CLI::App& app, const char* seedHelp) {
        app.add_flag("--headless", headless, "no window, no GL");
        app.add_option("--duration", duration, "stop after this many seconds");
        app.add_option("--screenshot-at", shots,
                       "S:FILE save a PNG of the frame at S seconds (repeatable)");
        app.add_option("--window", windowSize, "window size WxH");
        app.add_option("--seed", seed, seedHelp);
        app.add_option("--data", dataDir, "designer data folder");
    }

    // After the flags are parsed. Returns 0 when ready; otherwise the exit code (2 for bad input,
    // 1 without a renderer), the reason said in one line.
    int Open(const char* program, const char* title) {
        if (!pending.Parse(shots, program) || !ParseWindowSize(windowSize, width, height, program))
            return 2;
        try {
            data = game::LoadGameData(dataDir);
        } catch (const engine::DataError& e) {
            std::fprintf(stderr, "%s: %s\n", program, e.what());
            return 2;
        }
        renderer = OpenRenderer(window, headless, title, width, height);
        if (!renderer) return 1;
        // The screen a window of this size would give, so that the pilot touches the same places.
        if (headless) engine::InputState::SetScreen(width, height, 96.0f);
        // A store in memory: what an example plays never counts against the player's own.
        game::CachedPrefs::SetStore(nullptr);
        engine::Random::Seed(seed);
        engine::Time::Reset();
        return 0;
    }
};

}  // namespace examples
