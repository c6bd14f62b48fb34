/*
 * Checks that a damaged creature record is refused with a message naming the field at fault.
 * LoadEdited makes one text replacement in a temporary copy of the records, loads that copy,
 * cross-checks it against the real water effects and label settings, and hands back the error
 * text, or an empty string when all is accepted. The table test looks for the expected wording in
 * that result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/DataError.h"
#include "game/creatures/CreatureData.h"
#include "game/player/WaterEffect.h"
#include "game/scenes/CreaturePrototypes.h"
#include "game/ui/RewardTextSettings.h"

namespace {

namespace fs = std::filesystem;

// The game's records with one text replaced, read the way the game reads them at start-up.
std::string LoadEdited(const std::string& from, const std::string& to) {
    const fs::path dir = fs::temp_directory_path() / "swellbound-creature-data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ifstream in(fs::path(SWELLBOUND_DATA_DIR) / "Collectables.json");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "no \"" + from + "\" in the records";
    text.replace(at, from.size(), to);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(dir / "Collectables.json") << text;
    try {
        game::CheckCreatureKeys(game::LoadCreatureData(dir),
                                game::LoadWaterEffectData(SWELLBOUND_DATA_DIR),
                                game::LoadRewardTextSettings(SWELLBOUND_DATA_DIR));
    } catch (const engine::DataError& e) {
        fs::remove_all(dir);
        return e.what();
    }
    fs::remove_all(dir);
    return "";
}

TEST(CreatureData, BadRecordsNameTheFieldInOneLine) {
    struct Case {
        std::string from, to, says;
    };
    // The first two edits break a key that points at another table, the last two put a value out
    // of bounds. Each search text must match the records' spelling and spacing exactly, and only
    // its first occurrence is replaced.
    const Case cases[] = {
        {"\"Burst.Feathers\"", "\"Burst.Fethers\"",
         "data/Collectables.json: Collectables: Bird.ParticleKey: no water effect has the key "
         "\"Burst.Fethers\""},
        {"\"Burst.Bubbles\", \"TextKey\": \"RewardText\"",
         "\"Burst.Bubbles\", \"TextKey\": \"Reward\"",
         "data/Collectables.json: Collectables: Fish.TextKey: the reward label's key is not "
         "\"Reward\""},
        {"\"MinVelocity\": -2.5", "\"MinVelocity\": 2.5",
         "Collectables: Bird.Flight.MinVelocity: 2.5 is out of range"},
        {"\"ColliderSize\": [0.62, 0.62, 0.62]", "\"ColliderSize\": [0.62, 0.0, 0.62]",
         "Collectables: Bomb.ColliderSize: every side must be above 0"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadEdited(c.from, c.to);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(LoadEdited("\"ParticleKey\": \"Burst.Bubbles\"", "\"ParticleKey\": \"\""), "")
        << "a pickup may have no burst";
}

}  // namespace
