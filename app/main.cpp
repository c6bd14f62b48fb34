// The command line of the game: windowed or headless play, recordings, traces and summaries.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include "app/AppError.h"
#include "app/Application.h"
#include "app/Options.h"
#include "engine/core/Memory.h"
#include "engine/core/OutputPath.h"
#include "engine/services/RedisGamesService.h"

namespace {

std::string Shown(const std::string& text) {
    return engine::OutputPath::Shown(text, 40);
}

// Ten significant digits without trailing zeros, so the limits in a message read as 0.001 or
// 1000000.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// WIDTHxHEIGHT, each 2 to 5 digits.
void ParseSize(const char* flag, const std::string& text, int& w, int& h) {
    // The first x splits the text. A second one ends up in the height and is refused there, as in
    // 1280x720x2.
    auto x = text.find('x');
    // The limit of five digits also keeps std::stoi below from overflowing, since the largest
    // value is 99999. Signs and spaces are refused because they are not digits.
    auto digits = [](const std::string& s) {
        return s.size() >= 2 && s.size() <= 5 &&
               s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (x != std::string::npos && digits(text.substr(0, x)) && digits(text.substr(x + 1))) {
        w = std::stoi(text.substr(0, x));
        h = std::stoi(text.substr(x + 1));
        // Text such as 00x720 passes the digit test but gives a width of zero, so it falls through
        // to the same message.
        if (w > 0 && h > 0) return;
    }
    throw BadInput(std::string(flag) +
                   " takes WIDTHxHEIGHT, for example 1280x720 (see swellbound --help)");
}

// A finite number in [min, max]; NaN, infinities and anything else are refused.
float ParseFloat(const std::string& flag, const std::string& text, double min, double max,
                 const char* unit) {
    // strtod stops at the first character it cannot use, so the end pointer must reach the end of
    // the text; 5s is refused that way. errno is cleared first because strtod sets it on a range
    // error but does not reset it on success.
    char* end = nullptr;
    errno = 0;
    double v = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    const bool number =
        !text.empty() && end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(v);
    // The range is checked on the double, before it is narrowed to float.
    if (!number || v < min || v > max)
        throw BadInput(flag + ": '" + Shown(text) + "' is not a number of " + unit + " from " +
                       Number(min) + " to " + Number(max));
    return static_cast<float>(v);
}

// Whole numbers from 0 up to what the summary can report.
std::uint64_t ParseSeed(const std::string& text) {
    constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
    char* end = nullptr;
    errno = 0;
    unsigned long long v = 0;
    // strtoull would accept leading spaces and a minus sign, turning -1 into a huge value, so only
    // digits are let through. When this test fails nothing is converted, and errno keeps the 0 set
    // above.
    bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (ok) v = std::strtoull(text.c_str(), &end, 10);
    if (!ok || errno == ERANGE || v > kMax)
        throw BadInput("--seed: '" + Shown(text) + "' is not a whole number from 0 to " +
                       std::to_string(kMax));
    return v;
}

// SECONDS:FILE.
std::pair<float, std::string> ParseScreenshot(const std::string& text) {
    // Only the first colon separates the parts, so the file name may contain more of them:
    // 6:a:b.png means second 6 and the file a:b.png.
    auto colon = text.find(':');
    // A missing colon and an empty file name are caught here; empty seconds are left to
    // ParseFloat, which refuses them.
    if (colon == std::string::npos || colon + 1 == text.size())
        throw BadInput("--screenshot-at takes SECONDS:FILE, for example 6:shot.png");
    float at = ParseFloat("--screenshot-at", text.substr(0, colon), 0.0, 1.0e6, "seconds");
    return {at, text.substr(colon + 1)};
}

// Throws BadInput; help and version end the program here with their own status.
Options ParseCommandLine(int argc, char** argv, int& exitNow) {
    Options o;
    CLI::App app{"Swellbound: ride the swell on a raft."};
    app.set_version_flag("--version", SWELLBOUND_VERSION);
    // These options are taken as plain text and converted after parsing, so that their errors
    // carry the wording and ranges of the helpers above.
    std::string screen, window, seed, duration, dpi, exportAudio, gamesService;
    std::vector<std::string> screenshots;

    app.add_flag("--headless", o.headless,
                 "no window, no GL, no audio device; frame time exactly 1/--fps");
    app.add_flag("--autoplay", o.autoplay,
                 "a built-in player plays the game (demo mode, soak tests)");
    auto* seedOpt = app.add_option("--seed", seed,
                                   "seed of the shared random source (default: from the clock)");
    auto* durationOpt = app.add_option(
        "--duration", duration, "stop after S seconds of unscaled time (headless default 60)");
    // The range is enforced by the parser itself, so a bad value arrives below as a ParseError and
    // becomes BadInput like the rest.
    app.add_option("--fps", o.fps, "frames per second of a headless or --fixed-step run")
        ->check(CLI::Range(1, 1000));
    app.add_option("--input", o.input, "play a recorded input script");
    app.add_option("--record", o.record, "write the input of this session as an input script");
    app.add_option("--trace", o.trace,
                   "JSON Lines: every event fired on any bus, and periodic samples");
    app.add_option("--summary", o.summary, "one JSON object at exit (- for standard output)");
    app.add_option("--store", o.store, "settings store file");
    auto* analyticsOpt = app.add_option(
        "--analytics", o.analytics,
        "append analytics events to FILE as JSON Lines (default analytics.jsonl beside the store)");
    app.add_option("--data", o.data, "designer data folder");
    app.add_option("--screen", screen, "screen size WxH (headless default 1280x720)");
    auto* dpiOpt = app.add_option("--dpi", dpi, "screen density (headless default 96)");
    app.add_option("--screenshot-at", screenshots,
                   "save a PNG of the frame at S seconds (S:FILE, repeatable; windowed)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    app.add_flag("--unpaced", o.unpaced,
                 "draw windowed frames as fast as the display allows (for measuring frame rate)");
    app.add_flag("--fixed-step", o.fixedStep,
                 "windowed frames advance exactly 1/--fps, as headless ones do: the same seed "
                 "plays the same game in both (for screenshots of a moment found in a trace)");
    app.add_option("--window", window, "window size WxH");
    auto* exportOpt =
        app.add_option("--export-audio", exportAudio,
                       "write every synthesised clip and music track as WAV, then exit");

    app.add_option("--games-service", gamesService,
                   "local (the default: boards kept beside the store) or redis://HOST:PORT (boards "
                   "and friends shared through a Redis server)");

    // In CLI11 the help and version requests are themselves kinds of ParseError, so their handlers
    // must come first, or asking for help would be reported as bad input.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // exit prints the text and returns the status for the program. The options returned with
        // it are not converted and must not be used.
        exitNow = app.exit(e);
        return o;
    } catch (const CLI::CallForVersion& e) {
        exitNow = app.exit(e);
        return o;
    } catch (const CLI::ParseError& e) {
        throw BadInput(std::string(e.what()) + " (see swellbound --help)");
    }

    // Asks whether the option was given, not whether its text is empty, so an empty seed reaches
    // ParseSeed and is refused instead of passing for the default.
    if (*seedOpt) o.seed = ParseSeed(seed);
    // Unlike --summary, this option does not take - for standard output.
    if (*analyticsOpt && (o.analytics.empty() || o.analytics == "-"))
        throw BadInput("--analytics takes a FILE (see swellbound --help)");
    if (*durationOpt) o.duration = ParseFloat("--duration", duration, 0.001, 1.0e6, "seconds");
    if (*dpiOpt) o.dpi = ParseFloat("--dpi", dpi, 1.0, 2000.0, "dots per inch");
    if (*exportOpt) o.exportAudio = exportAudio;
    // Here empty text counts as not given, and the sizes in the options stay as they were.
    if (!screen.empty()) ParseSize("--screen", screen, o.screenWidth, o.screenHeight);
    if (!window.empty()) ParseSize("--window", window, o.windowWidth, o.windowHeight);
    for (const std::string& s : screenshots) o.screenshots.push_back(ParseScreenshot(s));
    if (!gamesService.empty() && gamesService != "local") {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (gamesService.rfind("redis://", 0) != 0)
            throw BadInput("--games-service: '" + Shown(gamesService) +
                           "' is neither local nor redis://HOST:PORT (for example "
                           "redis://127.0.0.1:6379)");
        std::string problem;
        auto address = engine::RedisAddress::Parse(gamesService, problem);
        if (!address) throw BadInput("--games-service: " + problem);
        o.gamesServiceHost = address->Host;
        o.gamesServicePort = address->Port;
    }
    return o;
}

// Hands the status back so that a handler in main can print and return in one statement.
int Fail(int status, const char* line) {
    std::fprintf(stderr, "swellbound: %s\n", line);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Memory::ReturnLargeBlocks();
    try {
        // A negative value means carry on. Help and version set the parser's status, which is 0 on
        // success, so the test below must include zero.
        int exitNow = -1;
        Options options = ParseCommandLine(argc, argv, exitNow);
        if (exitNow >= 0) return exitNow;
        // The Application is a temporary, destroyed at the end of this statement, so its
        // destructor has finished before success is returned. The options have been moved from and
        // must not be read afterwards.
        Application(std::move(options)).Run();
        return 0;
    } catch (const BadInput& e) {
        // Status 2 stands for bad input and 1 for a run that failed. The specific handlers stay
        // ahead of std::exception so that it cannot catch their errors first.
        return Fail(2, e.what());
    } catch (const RunFailure& e) {
        return Fail(1, e.what());
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
}
