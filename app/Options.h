// Everything the command line can set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    bool headless = false;
    bool autoplay = false;
    std::optional<std::uint64_t> seed;
    std::optional<float> duration;
    int fps = 60;
    std::string trace;
    std::string summary;
    std::string store;
    // Analytics events as JSON Lines; empty: analytics.jsonl beside the store.
    std::string analytics;
    std::string data;
    std::string input;
    std::string record;
    std::optional<std::string> exportAudio;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    std::vector<std::pair<float, std::string>> screenshots;
    bool fullscreen = false;
    bool unpaced = false;
    bool fixedStep = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    // The shared games service (--games-service redis://HOST:PORT); an empty host keeps the
    // local one.
    std::string gamesServiceHost;
    int gamesServicePort = 0;
};
