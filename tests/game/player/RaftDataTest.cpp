/*
 * Checks the raft's data loading twice: once on the shipped records, and once on copies that each
 * have a single field spoiled. The spoiled copies go through a temporary directory, and the loader
 * has to refuse them with a message that names both the record kind and the field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataError.h"
#include "game/player/RaftConfigs.h"

namespace {

namespace fs = std::filesystem;

// The build passes this directory in as a macro, so the tests read the project's real data.
const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;

TEST(RaftData, ShippedRecordsLoadForTheRaft) {
    game::RaftData data = game::LoadRaftData(kShipped);
    const game::FloatableControlConfig& control = game::FindControlConfig(data, "Raft");
    const game::CharacterConfig& character = game::FindCharacterConfig(data, "Raft");
    // Strictly greater, because the tap step is graded between the two intervals.
    EXPECT_GT(control.MaxTapInterval, control.MinTapInterval);
    EXPECT_GT(control.FloatHoldTime, 0.0f);
    EXPECT_GT(character.RespawnAcceleration, 0.0f);
    EXPECT_LT(character.DrownDepth, 0.0f);
    // An unknown name is an error, not an empty record.
    EXPECT_THROW(game::FindCharacterConfig(data, "Ghost"), engine::DataError);
}

TEST(RaftData, SpoiledRecordsAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* kind;
        const char* field;
        nlohmann::json value;  // null removes the field
    } cases[] = {
        {"FloatableControlConfig", "MaxTapInterval", 0.1},
        {"FloatableControlConfig", "FloatHoldTime", nullptr},
        {"FloatableControlConfig", "FloatAngleScreenInch", 0.0},
        {"CharacterConfig", "RespawnAcceleration", 0.0},
        {"CharacterConfig", "VulnerableMaxHeight", -5.0},
        {"CharacterConfig", "SpawnPosition", "up"},
    };
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("raft-data-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        fs::create_directories(dir);
        // Both files are copied afresh for each case, so the loader finds a full set and only one
        // field differs from the shipped data.
        for (const char* kind : {"FloatableControlConfig", "CharacterConfig"})
            fs::copy_file(kShipped / (std::string(kind) + ".json"),
                          dir / (std::string(kind) + ".json"),
                          fs::copy_options::overwrite_existing);
        // The ordered variant keeps the keys in file order when the record is written back.
        nlohmann::ordered_json j;
        std::ifstream(dir / (std::string(c.kind) + ".json")) >> j;
        if (c.value.is_null())
            j["Raft"].erase(c.field);
        else
            j["Raft"][c.field] = c.value;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream(dir / (std::string(c.kind) + ".json")) << j.dump(2);
        // Stays empty if nothing is thrown; the searches below then find nothing and the case
        // fails.
        std::string error;
        try {
            game::LoadRaftData(dir);
        } catch (const engine::DataError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.kind), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        fs::remove_all(dir);
    }
}

}  // namespace
