/*
 * Launches the real game binary as a child process and judges it from outside, by its exit status,
 * its merged output and the files it leaves behind. A test builds an argument string, RunGame
 * hands it to a shell, and the JSON of the summary, the trace or the analytics file is then parsed
 * and compared. The fixture gives each test a folder of its own, holding the settings store, and
 * removes it afterwards. Launches that name the same store see each other's progress, so their
 * order inside a test matters. The bad-input fixture adds obstacles such as a FIFO and a plain
 * file, and moves the default store into that folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    // Stays -1 when the shell cannot be started or does not exit normally, so a check against 0, 1
    // or 2 fails in those cases too.
    int status = -1;
    std::string out;
};

// Runs the game binary with arguments, `env` set for it; standard error is folded into the
// output.
Result RunGame(const std::string& args, const std::string& env = "") {
    // `env` takes NAME=value pairs as well as its own options, such as -u to unset a variable. A
    // shell splits the whole string, which is how a case can pass an empty argument as ''.
    std::string command =
        "env " + env + " " + std::string(SWELLBOUND_BINARY) + " " + args + " 2>&1";
    Result r;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    // A line longer than 4095 characters arrives in several pieces; appending them joins it again,
    // so the buffer size does not limit the output.
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    // Comes after reading to the end, so the child has closed its output by the time it is waited
    // for. The exit code may only be taken from the raw status if WIFEXITED holds.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side in different
        // folders.
        dir = fs::temp_directory_path() /
              ("swellbound-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Drops what an earlier process with the same id may have left, so the store starts out
        // absent.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Holds the flag together with the path, ready to paste into an argument string. Because
        // the path comes last, appending "-b" names another store beside this one.
        store = "--store " + (dir / "settings.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string store;
};

// Covers a plain run with no player: 20 s with both a summary on standard output and a trace file.
TEST_F(CommandLineTest, HeadlessRunWritesSummaryAndTrace) {
    fs::path trace = dir / "t.jsonl";
    Result r = RunGame("--headless --duration 20 --seed 7 " + store + " --trace " + trace.string() +
                       " --summary -");
    ASSERT_EQ(r.status, 0) << r.out;
    // Finds the summary wherever it stands in the output: from the "seed" key back to the nearest
    // opening brace, then on to the end of that line. Warnings printed before or after it are left
    // out.
    auto line = r.out.substr(r.out.rfind('{', r.out.find("\"seed\"")));
    nlohmann::json summary = nlohmann::json::parse(line.substr(0, line.find('\n')));
    EXPECT_EQ(summary["seed"], 7);
    // 20 s at 60 frames a second make 1200 frames, with one fixed step for each.
    EXPECT_EQ(summary["frames"], 1200);
    EXPECT_EQ(summary["fixedSteps"], 1200);
    EXPECT_EQ(summary["allocationsAfterWarmup"], 0);
    EXPECT_TRUE(summary["frameMicros"].contains("p99"));
    // Headless frames draw nothing: no render time and no triangles.
    EXPECT_EQ(summary["renderMicros"]["max"], 0.0);
    EXPECT_EQ(summary["triangles"], 0.0);
    EXPECT_GT(summary["firstFrameMillis"], 0.0);

    std::ifstream in(trace);
    std::string text;
    // The expected count comes from the summary's game time, not from the 20 s asked for, since
    // slowed time yields fewer samples: 18.5 s of game time would want 185, give or take 2.
    int samples = 0;
    while (std::getline(in, text)) {
        nlohmann::json j = nlohmann::json::parse(text);  // every line is valid JSON
        if (j["kind"] == "sample") ++samples;
    }
    // One sample per 0.1 s of game time; a new player's first lesson slows the game down.
    EXPECT_NEAR(samples, summary["gameTime"].get<double>() * 10.0, 2);
}

// A new player's first runs: the pilot follows every lesson in order, the whale first comes out
// once the wave lessons are learned, and the next launch on that store teaches nothing again.
TEST_F(CommandLineTest, AutoplayLearnsEveryLessonOnceOnAFreshStore) {
    // A time of -1 means not seen yet; real times are never negative, so the checks below can tell
    // the two apart.
    struct Seen {
        std::vector<std::string> lessons;
        double lastJump = -1.0, firstWhale = -1.0;
    };
    // Uses the same store for each call, so a later call meets the progress an earlier one saved.
    // Only the trace file differs.
    auto play = [&](const std::string& name, int seconds) {
        fs::path trace = dir / name;
        Result r = RunGame("--headless --autoplay --seed 2 --duration " + std::to_string(seconds) +
                           " " + store + " --trace " + trace.string());
        EXPECT_EQ(r.status, 0) << r.out;
        std::ifstream in(trace);
        std::string text;
        Seen seen;
        std::string shown;
        double started = -1.0;
        while (std::getline(in, text)) {
            nlohmann::json j = nlohmann::json::parse(text);
            if (j["kind"] == "event" && j["name"] == "Game.Start") started = j["time"];
            if (j["kind"] != "sample") continue;
            // The field is not a string while no lesson is shown; that becomes the empty string
            // here.
            const std::string lesson = j["lesson"].is_string() ? j["lesson"] : "";
            // A lesson spans many samples but is noted only when it differs from the sample
            // before. After a gap `shown` is empty, so the same lesson coming back is noted again.
            if (!lesson.empty() && lesson != shown) seen.lessons.push_back(lesson);
            shown = lesson;
            // Overwritten by each such sample, so it ends as the time of the last one, while
            // firstWhale below keeps its first value.
            if (lesson == "JumpGlide") seen.lastJump = j["time"];
            // The whale is out while the scene loads; a run on a fresh store sends it down.
            if (j["whale"] == true && started >= 0.0 && j["time"] > started + 1.0 &&
                seen.firstWhale < 0.0)
                seen.firstWhale = j["time"];
        }
        return seen;
    };
    const Seen first = play("first.jsonl", 240);
    // The lessons in their order, each rise and tip aside (a rise may come whenever the raft is
    // under water).
    std::vector<std::string> waves;
    // Folds JumpGlide entries that become neighbours once rises and tips are dropped: JumpGlide,
    // Rise, JumpGlide gives one entry. A repeat of another lesson is kept and makes the comparison
    // fail.
    for (const std::string& l : first.lessons)
        if (l != "Rise" && l != "FishTip" && l != "BirdTip" &&
            (waves.empty() || waves.back() != l || l != "JumpGlide"))
            waves.push_back(l);
    const std::vector<std::string> expected = {"Tap",       "Slide",     "Tap",
                                               "HintedTap", "JumpGlide", "Dive"};
    EXPECT_EQ(waves, expected);
    // The rise lesson follows the dive.
    auto dive = std::find(first.lessons.begin(), first.lessons.end(), "Dive");
    // The search starts at the first Dive, so a Rise before it does not count. Without a Dive the
    // range is empty and the check fails as well.
    EXPECT_NE(std::find(dive, first.lessons.end(), "Rise"), first.lessons.end());
    EXPECT_GT(first.firstWhale, first.lastJump);
    // Needed beside the check above: with no JumpGlide at all lastJump would still be -1, and a
    // whale at any time would pass as later.
    EXPECT_GT(first.lastJump, 0.0);

    // Must follow the first launch, as it relies on the lessons that launch stored as learned.
    const Seen second = play("second.jsonl", 40);
    // Only a tip the first launch never reached may still come once.
    for (const std::string& l : second.lessons) {
        // A tip is accepted only if the first launch did not show it; a wave, dive or rise lesson
        // fails here whatever happened before.
        const bool tip = l == "FishTip" || l == "BirdTip";
        EXPECT_TRUE(tip &&
                    std::find(first.lessons.begin(), first.lessons.end(), l) == first.lessons.end())
            << l << " shown again";
    }
    EXPECT_GT(second.firstWhale, 0.0);
}

// The built-in player sails the real raft: the samples carry it, it glides, and the same seed
// plays the same game.
TEST_F(CommandLineTest, AutoplaySailsTheRaftTheSameWayForASeed) {
    // Each call gets its own fresh store, named after its trace file. With a shared one the second
    // run would begin from the first run's progress and could not match it.
    auto play = [&](const std::string& name) {
        fs::path trace = dir / name;
        Result r = RunGame("--headless --autoplay --duration 40 --seed 3 " + store + "-" + name +
                           " --trace " + trace.string() + " --summary -");
        EXPECT_EQ(r.status, 0) << r.out;
        std::ifstream in(trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = play("a.jsonl");
    // Compares the two traces as raw text, so a change in the order of lines or in one digit of a
    // number is enough to fail.
    EXPECT_EQ(play("b.jsonl"), first);

    std::istringstream lines(first);
    std::string text;
    int alive = 0, gliding = 0;
    double start = -1.0, sceneStart = -1.0;
    while (std::getline(lines, text)) {
        nlohmann::json j = nlohmann::json::parse(text);
        // Keeps the latest start, unlike sceneStart, which keeps the first. The 4 s check below
        // therefore also relies on there being no second start within the 40 s.
        if (j["kind"] == "event" && j["name"] == "Game.Start") start = j["time"];
        // The game scene tells the cameras the screen's shape on its first frame.
        if (j["kind"] == "event" && j["name"] == "UI.AspectRatio" && sceneStart < 0.0)
            sceneStart = j["time"];
        if (j["kind"] != "sample" || j["state"] != "Playing") continue;
        const nlohmann::json& raft = j["raft"];
        // Stops the test before the fields are looked up, since a sample taken while playing must
        // carry a raft object.
        ASSERT_TRUE(raft.is_object()) << text;
        for (const char* key : {"y", "velocity", "angle", "depth"})
            EXPECT_TRUE(raft[key].is_number()) << key;
        // Each comparison adds 0 or 1, so these are counts of samples.
        alive += raft["state"] == "Alive";
        gliding += raft["gliding"] == true;
    }
    // The loader fades the title in for 2 s and builds the game scene; the run starts 4 s into it.
    EXPECT_GE(sceneStart, 2.0);
    EXPECT_LT(sceneStart, 2.5);
    EXPECT_NEAR(start - sceneStart, 4.0, 0.05);
    // At ten samples per second of game time, more than 100 means over 10 s alive, and more than
    // 10 gliding means over a second in the glide.
    EXPECT_GT(alive, 100);
    EXPECT_GT(gliding, 10);
}

// Every analytics line of a file, parsed.
std::vector<nlohmann::json> AnalyticsEvents(const fs::path& file) {
    // A file that cannot be opened gives an empty list, which is why callers check for emptiness.
    // A line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) events.push_back(nlohmann::json::parse(text));
    return events;
}

// A fresh store's first launch restarts and ends runs; with a checkpoint stored (as passing a
// milestone stores it), the next launch continues from it. Each event goes to analytics.jsonl
// beside the store, and the game stays allocation-free.
TEST_F(CommandLineTest, AutoplayWritesEveryRunEventToTheAnalyticsFile) {
    const fs::path file = dir / "analytics.jsonl";
    // Gathers the kinds over both launches, since a single launch is not expected to show all
    // three.
    std::set<std::string> kinds;
    for (int launch = 0; launch < 2; ++launch) {
        if (launch == 1) {
            // Done between the launches, because the first one has to begin without a checkpoint.
            // The values are flushed and the handle leaves scope before the game opens the same
            // file.
            auto prefs = engine::SettingsStore::Open(dir / "settings.sqlite3");
            ASSERT_TRUE(prefs && prefs->IsPersistent());
            prefs->SetInt("FurthestMilestoneIndex", 0);
            prefs->SetInt("Checkpoint", 0);
            ASSERT_TRUE(prefs->Flush());
        }
        Result r =
            RunGame("--headless --autoplay --duration 120 --seed 1 " + store + " --summary -");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("\"allocationsAfterWarmup\":0"), std::string::npos) << r.out;
        const auto events = AnalyticsEvents(file);
        ASSERT_FALSE(events.empty());
        // Only the launch without a stored checkpoint must open with Restart.
        if (launch == 0) {
            EXPECT_EQ(events.front()["event"], "Restart");
        }
        for (const auto& e : events) {
            kinds.insert(e["event"].get<std::string>());
            EXPECT_TRUE(e["values"]["FurthestDistance"].is_number_integer()) << e.dump();
            const nlohmann::json& values = e["values"];
            if (e["event"] == "GameOver") {
                EXPECT_TRUE(values["DefeatReason"].is_string()) << e.dump();
            } else if (e["event"] == "Continue") {
                // The event carries text here, although the store holds the checkpoint as an
                // integer.
                EXPECT_TRUE(values["Checkpoint"].is_string()) << e.dump();
            }
        }
    }
    // Set equality works both ways: a kind that never came fails, and so does one that is not
    // listed.
    EXPECT_EQ(kinds, (std::set<std::string>{"Restart", "Continue", "GameOver"}));

    // --analytics picks another file; one that cannot be opened costs a warning, not the run.
    const fs::path other = dir / "other.jsonl";
    // The "-b" suffix gives this launch a store of its own, with no checkpoint in it.
    Result r = RunGame("--headless --autoplay --duration 30 --seed 1 " + store + "-b --analytics " +
                       other.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(AnalyticsEvents(other).empty());
    // Puts a folder where the default analytics file beside s.db would go, so opening that file
    // for writing must fail.
    fs::create_directories(dir / "c" / "analytics.jsonl");
    r = RunGame("--headless --duration 6 --seed 1 --store " + (dir / "c" / "s.db").string());
    EXPECT_EQ(r.status, 0) << r.out;
    // No summary is asked for, so the single line of output has to be the warning itself.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("warning: analytics: cannot write"), std::string::npos) << r.out;
}

// Escape as a desktop player means it: during a run it pauses and goes on, on the title it ends
// the session.
TEST_F(CommandLineTest, EscapePausesARunAndLeavesFromTheTitle) {
    // A player past the lessons, so that no lesson slows the run's time.
    {
        // The flags must be on disk before the first launch below; the block ends the use of the
        // store ahead of it.
        auto prefs = engine::SettingsStore::Open(dir / "settings.sqlite3");
        ASSERT_TRUE(prefs && prefs->IsPersistent());
        for (const char* key :
             {"WaveTutorialComplete", "DiveTutorialComplete", "RiseTutorialComplete"})
            prefs->SetInt(key, 1);
        ASSERT_TRUE(prefs->Flush());
    }
    auto summary = [&](const std::string& script) {
        const fs::path input = dir / "keys.txt";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the game reads it. Each call overwrites the previous script.
        std::ofstream(input) << script;
        Result r = RunGame("--headless --duration 14 --seed 5 " + store + " --input " +
                           input.string() + " --summary -");
        EXPECT_EQ(r.status, 0) << r.out;
        auto line = r.out.substr(r.out.rfind('{', r.out.find("\"seed\"")));
        return nlohmann::json::parse(line.substr(0, line.find('\n')));
    };
    // The run starts about 6 s in; paused from 9 s to 11 s.
    nlohmann::json paused = summary("9 key escape\n11 key escape\n");
    // Unscaled time runs on through the pause while game time stands still: 14 s less the 2 s
    // between the key presses leaves 12 s.
    EXPECT_NEAR(paused["unscaledTime"].get<double>(), 14.0, 0.02);
    EXPECT_NEAR(paused["gameTime"].get<double>(), 12.0, 0.05);
    EXPECT_EQ(paused["events"]["Keys.Back"], 2);
    // At 3 s the title is still up, so the session ends there instead of at 14 s, and no start
    // event is ever counted.
    nlohmann::json left = summary("3 key escape\n");
    EXPECT_NEAR(left["unscaledTime"].get<double>(), 3.0, 0.05);
    EXPECT_FALSE(left["events"].contains("Game.Start"));
}

TEST_F(CommandLineTest, WindowedSummaryReportsRenderTimeAndTriangles) {
    const char* display = std::getenv("DISPLAY");
    // Counts an empty DISPLAY as none, and skips rather than fails on a machine without a screen.
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    // Past the loader (which waits for the sounds being made), into the game scene.
    Result r = RunGame("--duration 8 --seed 7 --window 640x360 " + store + " --summary -");
    ASSERT_EQ(r.status, 0) << r.out;
    auto line = r.out.substr(r.out.rfind('{', r.out.find("\"seed\"")));
    nlohmann::json summary = nlohmann::json::parse(line.substr(0, line.find('\n')));
    const auto& render = summary["renderMicros"];
    // A drawn frame must take measurable time, in contrast to the headless run, and the three
    // figures must rise in order from median to p99 to max.
    EXPECT_GT(render["median"], 0.0);
    EXPECT_GE(render["p99"], render["median"]);
    EXPECT_GE(render["max"], render["p99"]);
    // The sea alone is thousands of triangles.
    EXPECT_GT(summary["triangles"], 1000.0);
}

// Every file under the test's folder, so that a refusal can be shown to have made nothing.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
    // Directory iteration has no fixed order, so two listings can be compared only once sorted.
    // Only paths are listed, not contents.
    std::sort(names.begin(), names.end());
    return names;
}

bool OneLine(const std::string& out) {
    // Asks for exactly one newline and for the program's prefix; rfind with position 0 tests only
    // the very start of the text.
    return std::count(out.begin(), out.end(), '\n') == 1 && out.rfind("swellbound: ", 0) == 0;
}

// A folder holding the files the bad-input cases point at; the default store lives in it too.
class BadInputTest : public CommandLineTest {
protected:
    void SetUp() override {
        // Comes first, because the base empties and recreates the folder that the files below go
        // into.
        CommandLineTest::SetUp();
        fs::create_directories(dir / "folder");
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        // The fault sits on the second line, after a valid one, so the expected message can prove
        // that the line number is right. good.txt holds only the valid line.
        std::ofstream(dir / "script.txt") << "0 move 10 10\n1 key spacebar\n";
        std::ofstream(dir / "good.txt") << "0 move 10 10\n";
        std::ofstream(dir / "plain") << "x";
    }
    Result Run(const std::string& args, const std::string& env = "") {
        // `env` wants its options ahead of the assignments, so a case's -u flags go in front. The
        // variable moves the default store into the test's folder, where Listing would show it.
        return RunGame(args, env + " XDG_DATA_HOME=" + (dir / "xdg").string());
    }
    std::string P(const char* name) const { return (dir / name).string(); }
};

TEST_F(BadInputTest, EachBadInputIsOneLineAndExitTwoAndMakesNothing) {
    // `says` need only occur somewhere in the message. `env` is empty except where a case takes
    // the display away.
    struct Case {
        std::string args;
        std::string says;
        std::string env = "";
    };
    const std::string d = dir.string();
    // The numbers sit at the edges of their types: 1e309 is beyond the range of a double, and the
    // long seed is beyond the 64-bit maximum. "folder/../a" and "a" are the same file under two
    // spellings, so comparing the paths as plain text would not catch that collision.
    const Case cases[] = {
        // Flags and their values.
        {"--no-such-flag", "--help"},
        {"--headless --fps 0", "--fps"},
        {"--headless --duration nan",
         "--duration: 'nan' is not a number of seconds from 0.001 to 1000000"},
        {"--headless --duration inf", "--duration: 'inf' is not a number"},
        {"--headless --duration 1e309", "--duration: '1e309' is not a number"},
        {"--headless --duration -3", "--duration: '-3'"},
        {"--headless --dpi nan", "--dpi: 'nan' is not a number of dots per inch from 1 to 2000"},
        {"--headless --seed -5",
         "--seed: '-5' is not a whole number from 0 to 9223372036854775807"},
        {"--headless --seed 99999999999999999999999", "--seed: '99999999999999999999999'"},
        {"--headless --seed 1.5", "--seed: '1.5'"},
        {"--headless --screen 12by7", "--screen takes WIDTHxHEIGHT"},
        {"--window 1x1", "--window takes WIDTHxHEIGHT"},
        {"--headless --autoplay --input " + P("script.txt"), "--autoplay and --input"},
        // Screenshots: when and where.
        {"--screenshot-at nope", "--screenshot-at takes SECONDS:FILE"},
        {"--screenshot-at abc:" + P("s.png"), "--screenshot-at: 'abc' is not a number"},
        {"--screenshot-at nan:" + P("s.png"), "--screenshot-at: 'nan' is not a number"},
        {"--duration 5 --screenshot-at 6:" + P("s.png"),
         "--screenshot-at: 6 s is after the run ends (--duration 5)"},
        {"--headless --duration 5 --screenshot-at 1:" + P("s.png"),
         "--screenshot-at needs a window"},
        {"--duration 5 --screenshot-at 1:/dev/full",
         "cannot write /dev/full: it is a device, not a regular file"},
        {"--duration 5 --screenshot-at 1:" + P("folder"), "it is a folder, not a regular file"},
        {"--duration 5 --screenshot-at 1:" + P("fifo"), "it is a FIFO, not a regular file"},
        {"--duration 5 --screenshot-at 1:" + P("missing/s.png"),
         "its folder " + d + "/missing does not exist"},
        // Outputs that cannot be opened, or that collide.
        {"--headless --trace " + P("missing/t.jsonl"),
         "--trace: cannot write " + d + "/missing/t.jsonl: its folder"},
        {"--headless --trace " + P("folder"),
         "--trace: cannot write " + d + "/folder: it is a folder"},
        {"--headless --summary " + P("missing/s.json"), "--summary: cannot write"},
        {"--headless --record " + P("folder"), "--record: cannot write"},
        {"--headless --trace " + P("a") + " --summary " + P("a"),
         "--trace and --summary name the same file"},
        {"--headless --input " + P("good.txt") + " --record " + P("good.txt"),
         "--input and --record name the same file"},
        {"--headless --store " + P("a") + " --trace " + P("folder/../a"),
         "--trace and --store name the same file"},
        {"--headless --analytics " + P("missing/a.jsonl"),
         "--analytics: cannot write " + d + "/missing/a.jsonl: its folder"},
        {"--headless --analytics " + P("folder"), "--analytics: cannot write"},
        {"--headless --analytics -", "--analytics takes a FILE"},
        {"--headless --store " + P("a") + " --analytics " + P("a"),
         "--store and --analytics name the same file"},
        {"--headless --store /dev/null", "--store: cannot use /dev/null: it is a device"},
        {"--headless --store " + P("fifo"), "it is a FIFO"},
        {"--headless --store " + P("folder"), "it is a folder"},
        {"--headless --games-service 127.0.0.1:6379",
         "--games-service: '127.0.0.1:6379' is neither local nor redis://HOST:PORT"},
        {"--headless --games-service redis://localhost",
         "--games-service: 'redis://localhost' has no port"},
        {"--headless --games-service redis://host:99999", "has no valid port"},
        // Input scripts and designer data.
        {"--headless --input " + P("script.txt"), d + "/script.txt:2: unknown key name 'spacebar'"},
        {"--headless --input " + P("none.txt"), "cannot open the input script"},
        {"--headless --data /nonexistent", "/nonexistent"},
        // Audio export.
        {"--export-audio ''", "--export-audio needs a folder name"},
        {"--export-audio /proc/no/such",
         "cannot create folder /proc/no/such: No such file or directory"},
        {"--export-audio " + P("plain"), "cannot create folder"},
        // No display: refused before the default store is made.
        {"--duration 1", "no display to open a window on", "-u DISPLAY -u WAYLAND_DISPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Taken anew for each case, so a file left by one case is not blamed on the next.
        const std::vector<std::string> before = Listing(dir);
        // A trace is asked for too, so that one made before the refusal would show.
        std::string args = c.args;
        // Cases that bring their own trace, and the audio export ones, go unchanged. For the
        // others a t.jsonl appearing in the listing gives away an output opened too early.
        if (args.find("--trace") == std::string::npos && args.find("--export") == std::string::npos)
            args += " --trace " + P("t.jsonl");
        Result r = Run(args, c.env);
        // Exit 2 stands for a refusal before the run; a write that fails during the run gives 1,
        // as tested further down.
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_TRUE(OneLine(r.out)) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(Listing(dir), before) << "a refusal made or removed files";
        // The listing compares names only, so a FIFO replaced by a regular file of the same name
        // would slip past it without this check.
        EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    }
}

TEST_F(BadInputTest, BadDesignerDataNamesFileRecordAndField) {
    // `from` is text expected in the shipped file and `to` replaces it, leaving the rest of the
    // data valid, so that the edit is the one fault to report.
    struct Case {
        const char* file;
        std::string from;
        std::string to;
        std::string says;
    };
    // 1e400 does not fit a double and is reported as too large, while 1e30 fits and fails the
    // range check instead. Raising FishMinInterval to 13 is reported against FishMaxInterval, the
    // field checked against it. The clip name of 1048576 letters shows that a long value is cut
    // short in the message.
    const Case cases[] = {
        {"WorldConfig", "\"MaxVelocity\"", "\"MaxVelocty\"",
         "data/WorldConfig.json: WorldConfig: MaxVelocity: missing"},
        {"LevelConfig", "\"FishMinInterval\": 6.0", "\"FishMinInterval\": 1e400",
         "data/LevelConfig.json: LevelConfig: FishMinInterval: the number is too large"},
        {"SoundConfig", "\"HitVolume\": 1.0", "\"HitVolume\": 1e400",
         "data/SoundConfig.json: Raft: HitVolume: the number is too large"},
        {"LevelConfig", "\"FishMinInterval\": 6.0", "\"FishMinInterval\": 13",
         "data/LevelConfig.json: LevelConfig: FishMaxInterval: must not be below FishMinInterval"},
        {"LevelConfig", "\"IcebergMinOffsetFactor\": 0.3", "\"IcebergMinOffsetFactor\": 0.9",
         "IcebergMaxOffsetFactor: must not be below IcebergMinOffsetFactor"},
        {"SceneLook", "\"CameraPosition\": [6.0", "\"CameraPosition\": [1e30",
         "data/SceneLook.json: SceneLook: CameraPosition: [1e+30,10.0,-46.0] is out of range "
         "[-10000, 10000]"},
        {"OceanPlacement", "[0.0, 0.0, 8.0]", "[0.0, 1e30, 8.0]",
         "data/OceanPlacement.json: OceanPlacement: Position: [0.0,1e+30,8.0] is out of range"},
        {"WaveManager", "\"WaveSound\"", "\"WaveSnd\"",
         "data/WaveManager.json: WaveManager: WaveSoundKey: no sound pool has the key "
         "\"WaveSnd\""},
        {"SoundClips", "\"shark_growl\"", "\"shark_roar\"",
         "data/SoundClips.json: Shark: GrowlSound: unknown sound clip \"shark_roar\""},
        {"AdManager", "\"5e1f0a3c\"", "\"5e1f0a3\"",
         "data/AdManager.json: AdManager: iOSAppKey: not 8 hexadecimal digits"},
        {"GamesService", "\"Goal\": 100", "\"Goal\": -1",
         "data/GamesService.json: GamesService: Achievements[0].Goal: -1 is out of range"},
        {"Sound", "\"ui_button\"", "\"" + std::string(1 << 20, 'n') + "\"",
         "data/Sound.json: Sound: UISounds.Button: unknown sound clip \"nnnn"},
        {"IntroLayer", "\"Text\": \"Swellbound\"", "\"Text\": \"\"",
         "data/IntroLayer.json: IntroLayer: Title.Text: must not be empty"},
        {"PauseOverlay", "\"AutoPause\": true", "\"AutoPause\": 1",
         "data/PauseOverlay.json: PauseOverlay: AutoPause:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        fs::path data = dir / "data";
        // Starts from an unedited copy each time. Without the removal the previous edit would
        // remain, and the copy would fail on files that already exist.
        fs::remove_all(data);
        fs::copy(SWELLBOUND_DATA_DIR, data, fs::copy_options::recursive);
        fs::path file = data / (std::string(c.file) + ".json");
        std::ifstream in(file);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        // Protects the replace below, which throws when given npos, and tells whoever edits the
        // data that this table depends on its exact text.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::ofstream(file) << text;
        Result r = Run("--headless --duration 1 --data " + data.string());
        // Keeps a failure report readable if the message was not cut and holds the million-letter
        // name.
        const std::string shown = r.out.substr(0, 300);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_TRUE(OneLine(r.out)) << shown;
        EXPECT_LT(r.out.size(), 300u);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << shown;
        // No --store is passed, so a store made too early would appear under this folder.
        EXPECT_FALSE(fs::exists(dir / "xdg")) << "no store is made before the data is known good";
    }
}

TEST_F(BadInputTest, WritesThatFailEndTheRunWithExitOne) {
    struct Case {
        std::string args;
        std::string says;
    };
    // /dev/full opens normally and then fails each write for lack of space, so the fault cannot be
    // refused up front and shows only once the game writes.
    const Case cases[] = {
        {"--trace /dev/full", "--trace: cannot write /dev/full: No space left on device"},
        {"--summary /dev/full", "--summary: cannot write /dev/full: No space left on device"},
        {"--record /dev/full", "--record: cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = Run("--headless --duration 2 " + store + " " + c.args);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

TEST_F(BadInputTest, WindowedScreenshotIsSavedAsAPng) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // Half a second lies inside the 1 s run; a time after the end would be refused.
    Result r = Run("--duration 1 " + store + " --screenshot-at 0.5:" + P("shot.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(dir / "shot.png", std::ios::binary);
    // Zeroed, so a file that is absent or too short fails the comparison. A PNG starts with one
    // non-text byte and then the letters, hence the offset of 1 below.
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // Only the finished picture may remain, with no temporary file beside it.
    EXPECT_FALSE(fs::exists(dir / "shot.png.tmp"));
}

}  // namespace
