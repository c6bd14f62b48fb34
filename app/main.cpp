// The command line of the game: windowed or headless play, recordings, traces and summaries.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <string>

#include "app/Application.h"
#include "app/Options.h"

namespace {

// WIDTHxHEIGHT, each 2 to 5 digits.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto digits = [](const std::string& s) {
        return s.size() >= 2 && s.size() <= 5 &&
               s.find_first_not_of("0123456789") == std::string::npos;
    };
    std::string a = text.substr(0, x), b = text.substr(x + 1);
    if (!digits(a) || !digits(b)) return false;
    w = std::stoi(a);
    h = std::stoi(b);
    return w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Swellbound: ride the swell on a raft."};
    app.set_version_flag("--version", SWELLBOUND_VERSION);
    std::string screen, window;
    std::vector<std::string> screenshots;
    std::uint64_t seed = 0;
    float duration = 0.0f;

    app.add_flag("--headless", o.headless,
                 "no window, no GL, no audio device; frame time exactly 1/--fps");
    auto* seedOpt = app.add_option("--seed", seed,
                                   "seed of the shared random source (default: from the clock)");
    auto* durationOpt =
        app.add_option("--duration", duration,
                       "stop after S seconds of unscaled time (headless default 60)")
            ->check(CLI::PositiveNumber);
    app.add_option("--fps", o.fps, "frames per second of a headless run")
        ->check(CLI::Range(1, 1000));
    app.add_option("--input", o.input, "play a recorded input script");
    app.add_option("--record", o.record, "write the input of this session as an input script");
    app.add_option("--trace", o.trace,
                   "JSON Lines: every event fired on any bus, and periodic samples");
    app.add_option("--summary", o.summary, "one JSON object at exit (- for standard output)");
    app.add_option("--store", o.store, "settings store file");
    app.add_option("--data", o.data, "designer data folder");
    app.add_option("--screen", screen, "screen size WxH (headless default 1280x720)");
    app.add_option("--dpi", o.dpi, "screen density (headless default 96)")
        ->check(CLI::Range(0.0f, 2000.0f));
    app.add_option("--screenshot-at", screenshots,
                   "save a PNG of the frame at S seconds (S:FILE, repeatable)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    app.add_option("--window", window, "window size WxH");
    app.add_option("--export-audio", o.exportAudio,
                   "write every synthesised clip and music track as WAV, then exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "swellbound: %s (see swellbound --help)\n", e.what());
        return 2;
    }

    if (*seedOpt) o.seed = seed;
    if (*durationOpt) o.duration = duration;
    if (!screen.empty() && !ParseSize(screen, o.screenWidth, o.screenHeight)) {
        std::fprintf(stderr,
                     "swellbound: --screen takes WIDTHxHEIGHT, for example 1280x720 (see "
                     "swellbound --help)\n");
        return 2;
    }
    if (!window.empty() && !ParseSize(window, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr,
                     "swellbound: --window takes WIDTHxHEIGHT, for example 1280x720 (see "
                     "swellbound --help)\n");
        return 2;
    }
    for (const std::string& s : screenshots) {
        auto colon = s.find(':');
        float at = 0.0f;
        try {
            if (colon == std::string::npos || colon + 1 == s.size()) throw std::invalid_argument(s);
            std::size_t used = 0;
            at = std::stof(s.substr(0, colon), &used);
            if (used != colon || at < 0.0f) throw std::invalid_argument(s);
        } catch (const std::exception&) {
            std::fprintf(
                stderr, "swellbound: --screenshot-at takes SECONDS:FILE, for example 6:shot.png\n");
            return 2;
        }
        o.screenshots.emplace_back(at, s.substr(colon + 1));
    }

    try {
        return RunApplication(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swellbound: %s\n", e.what());
        return 1;
    }
}
