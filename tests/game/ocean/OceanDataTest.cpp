/*
 * Loads the shipped ocean records, then damaged copies of them, and checks both the values and the
 * error messages. Damaged records are made in a scratch folder: one piece of text is replaced,
 * LoadOceanData runs on the folder, and the DataError message is examined. The last test feeds the
 * shipped tuning to a test scene and compares the waves made at the start of a run with those made
 * at the distance of greatest difficulty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/ocean/OceanData.h"
#include "tests/game/ocean/OceanTestScene.h"

namespace {

namespace fs = std::filesystem;
using game::Enums::WaveType;

// The data folder of the source tree, given by a macro from the build. Tests load or copy from it
// and write only to their scratch copies.
const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;

// A copy of the shipped ocean records in a scratch folder, with one file replaced.
class OceanDataFolder {
public:
    // The path is built from the random seed and the test's name, so different tests get different
    // folders. Two objects in one test get the same path, so they must not be alive together: the
    // first destructor would delete the other's files.
    OceanDataFolder() {
        dir = fs::temp_directory_path() /
              ("ocean-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // If LoadOceanData reads a file that this list lacks, its error is about the missing file
        // and hides the fault a test planted.
        for (const char* f : {"OceanMeshConfig.json", "WaveManager.json", "WaveConfig.json",
                              "WaterfallMeshConfig.json", "OceanLook.json", "OceanPlacement.json",
                              "WaterfallScenery.json"})
            fs::copy_file(kShipped / f, dir / f, fs::copy_options::overwrite_existing);
    }
    ~OceanDataFolder() { fs::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // later load reads the file.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    std::string Read(const char* file) {
        std::ifstream in(dir / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Returns the message of the DataError, or an empty string when the folder loads. Other
    // exception types are not caught and fail the test.
    std::string LoadError() {
        try {
            game::LoadOceanData(dir);
        } catch (const engine::DataError& e) {
            return e.what();
        }
        return {};
    }
    fs::path dir;
};

TEST(OceanData, ShippedRecordsLoadAndFitTheLevel) {
    game::OceanData data = game::LoadOceanData(kShipped);
    float profileFactor =
        engine::DataFile::Load(kShipped, "LevelConfig").Record().Float("WaveProfileFactor", 0, 10);
    EXPECT_NO_THROW(game::CheckWaveProfiles(data.Waves, profileFactor));
    // Every type the rules can choose has a record, and the random pool offers the three open-sea
    // types.
    game::WaveManager waves;
    // The manager is used without a scene here: GetWaveConfig needs only the Config assigned on
    // this line.
    waves.Config = data.Waves;
    for (WaveType t :
         {WaveType::Start, WaveType::Tutorial, WaveType::TutorialLaunch, WaveType::Tsunami,
          WaveType::Swell, WaveType::Rolling, WaveType::Launcher, WaveType::Mega})
        EXPECT_NE(waves.GetWaveConfig(t), nullptr) << game::Enums::Name(t);
    for (WaveType t : {WaveType::Rolling, WaveType::Launcher, WaveType::Mega})
        EXPECT_TRUE(waves.GetWaveConfig(t)->RandomPool) << game::Enums::Name(t);
}

TEST(OceanData, FaultsAreOneLineNamingFileRecordAndField) {
    // The find text must match the shipped JSON to the letter, spacing included. After a change to
    // the tuning values, update the matching case as well.
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* expected;  // part of the message
    } cases[] = {
        {"WaveConfig.json", "\"WaveType\": \"Tsunami\"", "\"WaveType\": \"Mega\"",
         "data/WaveConfig.json: no record for the wave type Tsunami"},
        {"WaveConfig.json", "\"MinProfile\": 0.55, \"MaxProfile\": 0.6",
         "\"MinProfile\": 0.55, \"MaxProfile\": 1.2", "MaxProfile"},
        {"WaveConfig.json", "\"WaveType\": \"Swell\"", "\"WaveType\": \"Breaker\"", "WaveType"},
        {"WaveManager.json", "\"MaxHeight\": 16.0", "\"MaxHeight\": 1.0", "MaxHeight"},
        {"OceanMeshConfig.json", "\"WaveDepth\": 22.0,", "", "WaveDepth"},
        {"OceanMeshConfig.json", "\"FlowResetDistance\": 10.0", "\"FlowResetDistance\": 1.0",
         "FlowResetDistance"},
        {"WaterfallMeshConfig.json", "\"FallRadius\": 2.5", "\"FallRadius\": \"wide\"",
         "FallRadius"},
        {"OceanLook.json", "\"CrestColor\": [0.5, 0.8, 0.86, 1.0]", "\"CrestColor\": [0.72, 0.93]",
         "CrestColor"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so every load sees exactly one fault. It is deleted at the
        // end of the pass, before the next one takes the same path.
        OceanDataFolder folder;
        std::string text = folder.Read(c.file);
        std::size_t at = text.find(c.find);
        // Without this check, text that is no longer in the file would give npos to replace, which
        // throws and hides which case is stale.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.find;
        folder.Write(c.file, text.replace(at, std::string(c.find).size(), c.replace));
        std::string error = folder.LoadError();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << " -> " << error;
        // The message must give the path as data/ plus the file name, even though the scratch
        // folder is called something else.
        EXPECT_NE(error.find(std::string("data/") + c.file), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    OceanDataFolder folder;
    fs::remove(folder.dir / "WaveManager.json");
    EXPECT_NE(folder.LoadError().find("data/WaveManager.json"), std::string::npos);
}

TEST(OceanData, ProfileFactorThatCouldFlipACrestIsRefused) {
    game::WaveManagerConfig waves;
    waves.WaveConfigs.push_back(
        oceantest::FixedConfig(WaveType::Launcher, 10.0f, 0.4f, 0.8f, 5.0f));
    // The two factors lie on either side of the limit: 0.8 times 1.2 is 0.96 and passes, 0.8 times
    // 1.3 is 1.04 and is refused.
    EXPECT_NO_THROW(game::CheckWaveProfiles(waves, 1.2f));
    EXPECT_THROW(game::CheckWaveProfiles(waves, 1.3f), engine::DataError);
}

// The shipped tuning: deep into a run the waves are taller, the rare types come up and rows stack.
TEST(OceanData, ShippedWavesGrowHarderWithDistance) {
    game::OceanData data = game::LoadOceanData(kShipped);
    engine::DataFile level = engine::DataFile::Load(kShipped, "LevelConfig");
    engine::RecordReader r = level.Record();
    // Filled by position, so the order spacing, width, height, profile must stay that of the
    // members of WaveFactors.
    game::WaveFactors factors{r.Float("WaveSpacingFactor", 0, 10),
                              r.Float("WaveWidthFactor", 0, 10), r.Float("WaveHeightFactor", 0, 10),
                              r.Float("WaveProfileFactor", 0, 10)};
    float maxDistance = r.Float("MaxDifficultyDistance", 1, 1e9f);
    struct Sample {
        float meanHeight = 0.0f;
        int stacked = 0, total = 0;
        std::map<WaveType, int> types;
    };
    // Makes up to 300 waves in a fresh scene with the distance sailed held fixed, so that all
    // samples share one difficulty. The loop ends early if FramesUntilNextWave stops returning a
    // positive number, and total then shows the shortfall.
    auto sail = [&](float distance) {
        oceantest::OceanScene s;
        s.ocean->Config = data.Ocean;
        s.waves->Config = data.Waves;
        s.readers.Factors = factors;
        s.readers.MaxDifficultyDistance = maxDistance;
        s.readers.DistanceSailed = distance;
        Sample sample;
        float sum = 0.0f;
        for (int i = 0; i < 300 && s.FramesUntilNextWave() > 0; ++i) {
            const game::WaveData& w = *s.waves->GetWaves().back();
            sum += w.WaveDimension.y;
            // A negative spacing means that the wave begins before the one ahead has ended, which
            // is what counts as a stacked row.
            sample.stacked += w.Spacing < 0.0f ? 1 : 0;
            ++sample.types[w.WaveType];
            ++sample.total;
        }
        sample.meanHeight = sum / static_cast<float>(sample.total);
        return sample;
    };
    Sample start = sail(0.0f), late = sail(maxDistance);
    // Both runs must be complete before their means and counts can be compared.
    ASSERT_EQ(start.total, 300);
    ASSERT_EQ(late.total, 300);
    EXPECT_GT(late.meanHeight, 1.3f * start.meanHeight);
    EXPECT_EQ(start.stacked, 0);
    EXPECT_GT(late.stacked, 20);
    // Indexing the map adds a zero for a type that never came up, so an absent type compares as 0.
    EXPECT_GT(late.types[WaveType::Mega], start.types[WaveType::Mega]);
    for (WaveType t : {WaveType::Swell, WaveType::Tsunami, WaveType::Rolling, WaveType::Launcher,
                       WaveType::Mega})
        EXPECT_GT(late.types[t], 0) << game::Enums::Name(t);
}

}  // namespace
