/*
 * Checks that the ocean fade values in the source data directory keep the fade depth below the
 * surface and the opacity limits in order, and that swapped limits are refused with an exact
 * message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataError.h"
#include "game/world/OceanFadeData.h"

namespace {

namespace fs = std::filesystem;

TEST(OceanFadeData, ShippedValuesFadeBelowTheSurfaceWithinTheOpacityLimits) {
    game::OceanFadeData d = game::LoadOceanFadeData(SWELLBOUND_SOURCE_DATA_DIR);
    EXPECT_LT(d.TransparentOceanDepth, 0.0f);
    EXPECT_GT(d.MinOceanOpacity, 0.0f);  // the sea never vanishes altogether
    EXPECT_LT(d.MinOceanOpacity, d.MaxOceanOpacity);
}

TEST(OceanFadeData, ReversedLimitsAreNamed) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("ocean-fade-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the JSON is fully written
    // before the loader opens it.
    std::ofstream(dir / "OceanFade.json")
        << R"({"TransparentOceanDepth": -3, "MinOceanOpacity": 0.8, "MaxOceanOpacity": 0.5})";
    std::string error;
    try {
        game::LoadOceanFadeData(dir);
    } catch (const engine::DataError& e) {
        error = e.what();
    }
    fs::remove_all(dir);
    EXPECT_EQ(error,
              "data/OceanFade.json: OceanFade: MaxOceanOpacity: must not be below "
              "MinOceanOpacity");
}

}  // namespace
