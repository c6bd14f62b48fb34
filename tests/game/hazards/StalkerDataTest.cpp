/*
 * Checks that the shark and eagle records load with usable positions and that a bad field is
 * refused with an error naming it. CopyWith reads both records through ReadText, rewrites one
 * piece of text and saves them to a temporary folder. The rejection test loads that folder,
 * inspects the DataError and deletes the folder before the next case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/DataError.h"
#include "game/hazards/StalkerData.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's two records with one field of one file rewritten.
fs::path CopyWith(const std::string& file, const std::string& from, const std::string& to) {
    // One folder per process: the presets' test runs may overlap.
    const fs::path dir = fs::temp_directory_path() / ("stalker-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"Shark.json", "Eagle.json"}) {
        std::string text = ReadText(fs::path(SWELLBOUND_DATA_DIR) / name);
        if (file == name) {
            // The match is on exact text, spacing included, and just the first hit is replaced. If
            // a record is reformatted, the expectation fails here and the file is copied
            // unchanged.
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a loader opens the file.
        std::ofstream(dir / name) << text;
    }
    return dir;
}

TEST(StalkerDataTest, TheGameRecordsLoad) {
    const game::StalkerData d = game::LoadStalkerData(SWELLBOUND_DATA_DIR);
    // The leap crosses the raft's lane at z 0 and the swoop ends near the raft.
    EXPECT_GT(d.Shark.AttackStartPosition.z, 0.0f);
    EXPECT_LT(d.Shark.AttackEndPosition.z, 0.0f);
    EXPECT_GT(d.Eagle.AttackStartPosition.x, d.Eagle.AttackEndPosition.x);
}

TEST(StalkerDataTest, RejectsALeapThatCannotBeTimedOrNeverLeavesTheWater) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* field;
    };
    // Each case spoils one field. An end z of 10 instead of -10, for example, keeps the leap on
    // the side of the lane where it starts.
    for (const Case& c :
         {Case{"Shark.json", "\"AttackEndPosition\": [-9.0, -3.0, -10.0]",
               "\"AttackEndPosition\": [-9.0, -3.0, 10.0]", "AttackEndPosition"},
          Case{"Shark.json", "\"LeapHeight\": 3.6", "\"LeapHeight\": 1.0", "LeapHeight"},
          Case{"Eagle.json", "\"AttackVelocity\": 12.0", "\"AttackVelocity\": 0.0",
               "AttackVelocity"}}) {
        const fs::path dir = CopyWith(c.file, c.from, c.to);
        try {
            game::LoadStalkerData(dir);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const engine::DataError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find(c.file), std::string::npos) << line;
            EXPECT_NE(line.find(c.field), std::string::npos) << line;
        }
        fs::remove_all(dir);
    }
}

}  // namespace
