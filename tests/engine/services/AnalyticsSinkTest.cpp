/*
 * Runs an AnalyticsSink against a real file in a temporary folder and reads the result back with a
 * JSON parser. The fixture gives each test an empty folder and routes the engine log through
 * Capture, which stores warnings in the fixture's own vector by way of a global pointer. Tests
 * open the sink, send events, then call Lines() to parse what reached the disk. Between them they
 * cover line format and value order, escaping, allocation while sending, and files that refuse to
 * open or to take a write.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/log/Log.h"
#include "engine/services/AnalyticsSink.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsSink;
using engine::AnalyticsValue;

// Points at the running fixture's warnings between SetUp and TearDown and is null otherwise. The
// log sink is a plain function with no context argument, so it needs a global to find the vector.
std::vector<std::string>* g_warnings = nullptr;

void Capture(engine::LogLevel level, const char* line) {
    if (g_warnings && level == engine::LogLevel::Warning) g_warnings->push_back(line);
}

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("swellbound-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared first;
        // an old file would add lines to the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / AnalyticsSink::DefaultFileName).string();
        g_warnings = &warnings;
        engine::Log::SetSink(&Capture);
    }
    void TearDown() override {
        // The log lets go of Capture before the pointer is cleared and before the fixture, which
        // owns the vector, is destroyed.
        engine::Log::SetSink(nullptr);
        g_warnings = nullptr;
        fs::remove_all(dir);
    }
    // Every line of the file, each parsed (a line that is not JSON fails the test).
    std::vector<nlohmann::ordered_json> Lines() const {
        // ordered_json keeps keys as they stand in the text. The default nlohmann::json sorts
        // them, which would hide a wrong order.
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(file);
        std::string text;
        while (std::getline(in, text)) lines.push_back(nlohmann::ordered_json::parse(text));
        return lines;
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> warnings;
};

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineWithItsValuesInOrderAppendedToTheFile) {
    std::ofstream(file) << "{\"event\":\"Earlier\",\"values\":{}}\n";
    AnalyticsSink sink;
    std::string error;
    ASSERT_TRUE(sink.Open(file, error)) << error;
    // Alpha comes last although it sorts first, so sorted output would fail the key check.
    // -9000000000 does not fit in 32 bits, so a narrowed value would show as well.
    const AnalyticsValue values[] = {
        AnalyticsValue::Int("Level", 3), AnalyticsValue::String("Checkpoint", "Lighthouse Point"),
        AnalyticsValue::Int("Distance", -9000000000LL), AnalyticsValue::Int("Alpha", 0)};
    sink.SendCustomEvent("Continue", values);
    sink.SendCustomEvent("PromptReview", {});

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Earlier");
    EXPECT_EQ(lines[1]["event"], "Continue");
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[1]["values"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Level", "Checkpoint", "Distance", "Alpha"}));
    EXPECT_EQ(lines[1]["values"]["Level"], 3);
    EXPECT_EQ(lines[1]["values"]["Checkpoint"], "Lighthouse Point");
    EXPECT_EQ(lines[1]["values"]["Distance"], -9000000000LL);
    const std::string time = lines[1]["time"];
    // A UTC time to the second, such as 2026-01-02T03:04:05Z, has 10 + 1 + 8 + 1 = 20 characters.
    EXPECT_EQ(time.size(), 20u) << time;
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_TRUE(lines[2]["values"].empty());
    EXPECT_TRUE(warnings.empty());
}

// What the parser reads back is what was sent, except bytes that are not UTF-8, which become
// U+FFFD one byte at a time.
TEST_F(AnalyticsSinkTest, TextsAreEscapedSoEveryLineParses) {
    struct Case {
        std::string sent;
        std::string read;
    };
    // The NUL case passes its length, 14, because a plain literal would end at the zero byte. Of
    // the broken sequences, e8 88 lacks its third byte and gives two U+FFFD, c0 af spells a
    // one-byte character in two, ed a0 80 is the surrogate U+D800, and f4 90 80 80 is U+110000,
    // one past the last code point.
    const Case cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r\tand\b\f", "two\nlines\r\tand\b\f"},
        {std::string("nul\0bell\x07 del\x7f", 14), std::string("nul\0bell\x07 del\x7f", 14)},
        {"航行距离 Größe", "航行距离 Größe"},
        {"cut \xe8\x88", "cut \xef\xbf\xbd\xef\xbf\xbd"},
        {"lone \x80 byte", "lone \xef\xbf\xbd byte"},
        {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"past max \xf4\x90\x80\x80", "past max \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    AnalyticsSink sink;
    std::string error;
    ASSERT_TRUE(sink.Open(file, error)) << error;
    for (const Case& c : cases) {
        // The same text serves as event name, key and value, so each of the three places must
        // escape it.
        const AnalyticsValue value = AnalyticsValue::String(c.sent, c.sent);
        sink.SendCustomEvent(c.sent, {&value, 1});
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], cases[i].read) << i;
        EXPECT_EQ(lines[i]["values"][cases[i].read], cases[i].read) << i;
    }
    // Control bytes are written as escapes: the file holds one line per event.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines() would also accept a last line without its newline; counting the newlines requires
    // one after each event.
    EXPECT_EQ(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')), std::size(cases));
}

TEST_F(AnalyticsSinkTest, SendingOnceOpenAllocatesNothing) {
    AnalyticsSink sink;
    std::string error;
    ASSERT_TRUE(sink.Open(file, error)) << error;
    const AnalyticsValue values[] = {AnalyticsValue::Int("FurthestDistance", 1234),
                                     AnalyticsValue::String("DefeatReason", "Drown")};
    // Read after Open and after the values are built, so the difference covers the twenty sends
    // alone. Lines() allocates and therefore runs after the check.
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 20; ++i) sink.SendCustomEvent("GameOver", values);
    EXPECT_EQ(AllocCounter::Count() - before, 0);
    EXPECT_EQ(Lines().size(), 20u);
}

// A file that cannot be opened or written costs one warning line; nothing throws and later
// events are dropped quietly.
TEST_F(AnalyticsSinkTest, AFileThatCannotBeWrittenIsOneWarningLine) {
    AnalyticsSink missing;
    // The parent folders do not exist, so the open fails and gives the one warning; the send that
    // follows must not add a second.
    EXPECT_FALSE(missing.OpenOrWarn((dir / "no" / "such" / "folder.jsonl").string()));
    missing.SendCustomEvent("Restart", {});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no/such/folder.jsonl"), std::string::npos) << warnings[0];

    AnalyticsSink folder;
    std::string error;
    // A folder cannot be opened for writing. Open reports the reason through its error argument,
    // and that text has to name the path.
    EXPECT_FALSE(folder.Open(dir.string(), error));
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;

    warnings.clear();
    AnalyticsSink full;
    // On Linux /dev/full opens normally but fails each write with "no space left", so this reaches
    // the write failure instead of the open failure. After two sends the sink is closed and a
    // single warning has been logged.
    ASSERT_TRUE(full.OpenOrWarn("/dev/full"));
    full.SendCustomEvent("Restart", {});
    full.SendCustomEvent("GameOver", {});
    EXPECT_FALSE(full.IsOpen());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/dev/full"), std::string::npos) << warnings[0];
}

}  // namespace
