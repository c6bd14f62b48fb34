/*
 * Checks that the spawn settings and item records in the source data directory load and name the
 * expected pools, and that a bad item record is refused with its index and field in the message.
 * Bad records go through a helper that writes one record to a temporary directory, loads it and
 * returns the error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/world/WorldSpawnData.h"

namespace {

namespace fs = std::filesystem;

TEST(WorldSpawnData, ShippedRecordsNameEveryPoolAndTheDecorativeItems) {
    game::WorldSpawnSettings s;
    engine::DataFile::Read(SWELLBOUND_SOURCE_DATA_DIR, "WorldManager", [&](engine::DataFile& f) {
        engine::RecordReader r = f.Record();
        // The record holds these two fields beside the spawn settings, so they are read here
        // before the reader is passed on.
        r.Float("MetersPerPoint", 0.0f, 100.0f);
        r.Float("MinTrackRange", -1000.0f, 0.0f);
        game::ReadWorldSpawnSettings(r, s);
    });
    EXPECT_EQ(s.BombKey, "Bomb");
    EXPECT_EQ(s.WarningKey, "Warning");
    EXPECT_EQ(s.BackMountainKey, "BackMountain");
    // The back row moves slower than the front one, behind it.
    EXPECT_LT(s.BackMountainWorldVelocityFactor, s.MountainWorldVelocityFactor);
    EXPECT_GT(s.BackMountainSpawnPosition.z, s.MountainSpawnPosition.z);
    EXPECT_GT(s.BombWarnings, 0);

    const std::vector<game::WorldItemConfig> items =
        game::LoadWorldItemConfigs(SWELLBOUND_SOURCE_DATA_DIR);
    for (const char* key : {"WorldItem.Driftwood", "WorldItem.Buoy", "WorldItem.Islet",
                            "WorldItem.Rocks", "WorldItem.Kelp"})
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const game::WorldItemConfig& c) {
            return c.PoolableKey == key;
        })) << key;
}

// The first line a bad record brings.
std::string ItemError(const std::string& record) {
    const fs::path dir = fs::temp_directory_path() / ("world-items-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The brackets make the record the only entry of an array, which is why the expected messages
    // speak of index 0.
    std::ofstream(dir / "WorldItemConfig.json") << "[" << record << "]";
    std::string error;
    try {
        game::LoadWorldItemConfigs(dir);
    } catch (const engine::DataError& e) {
        // If nothing is thrown the text stays empty, and callers take that to mean the record was
        // accepted.
        error = e.what();
    }
    fs::remove_all(dir);
    return error;
}

TEST(WorldSpawnData, BadItemRecordsAreNamed) {
    // Holds the fields the cases have in common, without braces, so that a different head can be
    // put in front.
    const std::string good = R"("MinInterval": 5, "MaxInterval": 9,
        "MinSpacing": [1, 0, 0], "MaxSpacing": [2, 0, 0],
        "MinPosition": [60, 0, 5], "MaxPosition": [70, 0, 9],
        "MinRotation": 0, "MaxRotation": 360, "MinScale": 1, "MaxScale": 2,
        "MinVariance": [1, 1, 1], "MaxVariance": [1, 1.2, 1], "Themes": ["Storm"])";
    // Loading a valid head first proves the shared fields are sound, so the errors below can only
    // come from the heads.
    EXPECT_EQ(ItemError(R"({"PoolableKey": "A", "MinCount": 1, "MaxCount": 2,
        "IntervalType": "Space", )" +
                        good + "}"),
              "");
    struct Case {
        const char* head;
        const char* error;
    };
    for (Case c :
         {Case{R"("PoolableKey": "A", "MinCount": 3, "MaxCount": 2, "IntervalType": "Time")",
               "WorldItemConfig[0]: MaxCount: must not be below MinCount"},
          Case{R"("PoolableKey": "A", "MinCount": 1, "MaxCount": 2, "IntervalType": "Day")",
               "WorldItemConfig[0]: IntervalType"},
          Case{R"("PoolableKey": "", "MinCount": 1, "MaxCount": 2, "IntervalType": "Time")",
               "WorldItemConfig[0]: PoolableKey: must not be empty"}}) {
        const std::string error = ItemError(std::string("{") + c.head + ", " + good + "}");
        // Searches within the message, because the expected text is only a part of it; for the
        // unknown interval type it is just the place and the field.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
