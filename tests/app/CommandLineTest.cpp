#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
};

// Runs the game binary with arguments; standard error is folded into the output.
Result RunGame(const std::string& args) {
    std::string command = std::string(SWELLBOUND_BINARY) + " " + args + " 2>&1";
    Result r;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("swellbound-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = "--store " + (dir / "settings.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string store;
};

TEST_F(CommandLineTest, HeadlessRunWritesSummaryAndTrace) {
    fs::path trace = dir / "t.jsonl";
    Result r = RunGame("--headless --duration 20 --seed 7 " + store + " --trace " + trace.string() +
                       " --summary -");
    ASSERT_EQ(r.status, 0) << r.out;
    auto line = r.out.substr(r.out.rfind('{', r.out.find("\"seed\"")));
    nlohmann::json summary = nlohmann::json::parse(line.substr(0, line.find('\n')));
    EXPECT_EQ(summary["seed"], 7);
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
    int samples = 0;
    while (std::getline(in, text)) {
        nlohmann::json j = nlohmann::json::parse(text);  // every line is valid JSON
        if (j["kind"] == "sample") ++samples;
    }
    EXPECT_NEAR(samples, 200, 2);
}

TEST_F(CommandLineTest, WindowedSummaryReportsRenderTimeAndTriangles) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    Result r = RunGame("--duration 1 --seed 7 --window 640x360 " + store + " --summary -");
    ASSERT_EQ(r.status, 0) << r.out;
    auto line = r.out.substr(r.out.rfind('{', r.out.find("\"seed\"")));
    nlohmann::json summary = nlohmann::json::parse(line.substr(0, line.find('\n')));
    const auto& render = summary["renderMicros"];
    EXPECT_GT(render["median"], 0.0);
    EXPECT_GE(render["p99"], render["median"]);
    EXPECT_GE(render["max"], render["p99"]);
    // The sea alone is thousands of triangles.
    EXPECT_GT(summary["triangles"], 1000.0);
}

TEST_F(CommandLineTest, BadInputExitsWithTwoAndOneLine) {
    struct Case {
        std::string args;
        std::string says;
    };
    for (const Case& c :
         {Case{"--no-such-flag", "--help"}, Case{"--fps 0", "--fps"},
          Case{"--headless --data /nonexistent", "/nonexistent"},
          Case{"--screen 12by7", "--screen"}, Case{"--screenshot-at nope", "--screenshot-at"}}) {
        Result r = RunGame(c.args + " " + store);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST_F(CommandLineTest, DataFileWithAMissingFieldNamesFileRecordAndField) {
    fs::path data = dir / "data";
    fs::copy(SWELLBOUND_DATA_DIR, data, fs::copy_options::recursive);
    std::ifstream in(data / "WorldConfig.json");
    nlohmann::json j = nlohmann::json::parse(in);
    in.close();
    j.erase("MaxVelocity");
    std::ofstream(data / "WorldConfig.json") << j.dump(2);
    Result r = RunGame("--headless --duration 1 " + store + " --data " + data.string());
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("WorldConfig"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("MaxVelocity"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
