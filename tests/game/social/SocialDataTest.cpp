/*
 * Checks the validation of the social data records by breaking one field at a time. LoadEdited
 * copies the three JSON files to a temporary directory with a single text replaced, loads them and
 * returns the error text. The table then expects each message to name its problem and to fit on
 * one line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/DataError.h"
#include "game/scenes/SocialSetup.h"

namespace {

namespace fs = std::filesystem;

// The shipped social records with one text of one file replaced, read as the game reads them.
std::string LoadEdited(const char* file, const std::string& from, const std::string& to) {
    // The path is the same on each call, so leftovers of an interrupted run are removed before
    // anything is written.
    const fs::path dir = fs::temp_directory_path() / "swellbound-social-data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"SocialManager.json", "Ghost.json", "SocialScreens.json"}) {
        std::ifstream in(fs::path(SWELLBOUND_DATA_DIR) / name);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (std::string(name) == file) {
            // Only the first occurrence is replaced. If the text is gone from the data, the
            // returned message matches no expected one, so the case fails and prints why.
            const std::size_t at = text.find(from);
            if (at == std::string::npos) return "no \"" + from + "\" in " + name;
            text.replace(at, from.size(), to);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(dir / name) << text;
    }
    std::string error;
    try {
        game::LoadSocialData(dir, "RewardText");
    } catch (const engine::DataError& e) {
        error = e.what();
    }
    fs::remove_all(dir);
    return error;
}

TEST(SocialData, TheShippedRecordsLoadAndBadOnesNameTheFieldInOneLine) {
    EXPECT_EQ(LoadEdited("Ghost.json", "", ""), "");
    struct Case {
        const char* file;
        std::string from, to, says;
    };
    const Case cases[] = {
        // Board ids become table names and keys in the backends.
        {"SocialManager.json", "\"furthest_distance\"", "\"boards; DROP TABLE x\"",
         "DistanceLeaderboardId: must be 1 to 64 of a-z, 0-9 and _"},
        {"SocialManager.json", "\"top_score\"", "\"furthest_distance\"",
         "ScoreLeaderboardId: must differ from DistanceLeaderboardId"},
        {"SocialManager.json", "\"GhostMaxScoreDelta\": 1000", "\"GhostMaxScoreDelta\": 5",
         "GhostMaxScoreDelta: 5 is out of range"},
        {"SocialManager.json", "\"GhostMinScoreDelta\": 20", "\"GhostMinScoreDelta\": 0",
         "GhostMinScoreDelta: 0 is out of range"},
        {"Ghost.json", "\"TextKey\": \"RewardText\"", "\"TextKey\": \"Label\"",
         "data/Ghost.json: TextKey: must be the reward label's key \"RewardText\""},
        {"SocialScreens.json", "\"Russian\"", "\"Klingon\"", "not a language the game has"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadEdited(c.file, c.from, c.to);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
