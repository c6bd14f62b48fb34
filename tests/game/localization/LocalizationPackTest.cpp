/*
 * Checks the loading of the localization pack and the filling of numbered placeholders in a text.
 * The shipped file is loaded once as it is; after that, copies of it with one fault apiece go
 * through a temporary directory, and the DataError text is compared. As the copies start from the
 * shipped data, a real fault in that file would show up in these cases too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataError.h"
#include "game/localization/LocalizationPack.h"
#include "game/localization/TextFormat.h"

namespace {

namespace fs = std::filesystem;
using game::Localization;
using game::Enums::Languages;
using Json = nlohmann::ordered_json;

TEST(LocalizationPack, TheShippedPackHoldsEveryLanguageOnceWithItsOwnName) {
    const game::LocalizationPack pack = game::LoadLocalizationPack(SWELLBOUND_DATA_DIR);
    // Equal sizes together with a hit for every language rule out duplicates: a repeated record
    // would take the place of one the loop then fails to find.
    ASSERT_EQ(pack.Localizations.size(), Localization::AllLanguages().size());
    EXPECT_EQ(pack.Localizations.front().LocalizationId, Languages::English);
    for (Languages id : Localization::AllLanguages()) {
        const Localization* l = pack.GetByLocalizationId(id);
        ASSERT_NE(l, nullptr) << Name(id);
        EXPECT_EQ(l->LocalizationId, id);
    }
    EXPECT_EQ(pack.GetByLocalizationId(Languages::German)->LocalizationName, "Deutsch");
    EXPECT_EQ(pack.GetByLocalizationId(Languages::TraditionalChinese)->LocalizationName,
              "繁體中文");
    // A number that no language has gives null, not a neighbouring record.
    EXPECT_EQ(pack.GetByLocalizationId(static_cast<Languages>(6)), nullptr);
}

TEST(LocalizationPack, EachFaultInTheFileIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* error;
    };
    // The expected text may stand anywhere in the message. The placeholder cases follow from how
    // many values the game supplies: ChainFormat gets two, so {2} is out of range; LevelFormat
    // gets one and has to use it; Retry gets none, so even {0} is refused.
    const Case cases[] = {
        {"missing text", [](Json& j) { j["German"].erase("Retry"); },
         "data/Localization.json: German: Retry: missing"},
        {"blank text", [](Json& j) { j["Korean"]["Score"] = "  "; },
         "data/Localization.json: Korean: Score: must not be empty"},
        {"not a string", [](Json& j) { j["French"]["On"] = 1; },
         "data/Localization.json: French: On: expected a string, got 1"},
        {"unknown text", [](Json& j) { j["Spanish"]["Retyr"] = "Otra vez"; }, "Retyr"},
        {"unknown language", [](Json& j) { j["Klingon"] = j["English"]; },
         "data/Localization.json: Klingon: not a language the game has"},
        {"missing language", [](Json& j) { j.erase("Russian"); },
         "data/Localization.json: no record for Russian"},
        {"placeholder never filled",
         [](Json& j) { j["Italian"]["ChainFormat"] = "Catena ×{0} +{2}"; },
         "data/Localization.json: Italian: ChainFormat: uses {2}: the game fills in {0} to {1}"},
        {"placeholder left out", [](Json& j) { j["Japanese"]["LevelFormat"] = "レベル"; },
         "data/Localization.json: Japanese: LevelFormat: lacks {0}"},
        {"placeholder in a plain text", [](Json& j) { j["English"]["Retry"] = "RETRY {0}"; },
         "data/Localization.json: English: Retry: uses {0}: the game fills in no placeholder"},
    };
    Json shipped;
    std::ifstream(fs::path(SWELLBOUND_DATA_DIR) / "Localization.json") >> shipped;
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("localization-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults do not add up. ordered_json keeps the languages in
        // file order through the dump.
        Json spoilt = shipped;
        c.spoil(spoilt);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream(dir / "Localization.json") << spoilt.dump(2);
        // Stays empty when nothing is thrown, and then the search below fails and reports the
        // case.
        std::string error;
        try {
            game::LoadLocalizationPack(dir);
        } catch (const engine::DataError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    fs::remove_all(dir);
}

TEST(TextFormat, FillsEachIndexedPlaceholderAndKeepsOtherBraces) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // With the values A and B, {0} and {1} are replaced wherever they stand and however often. {2}
    // has no value, {x} and {} have no index and "{0" is not closed, so these pass through
    // unchanged.
    const Case cases[] = {
        {"{0} IN ONE RUN", "A IN ONE RUN"},
        {"{1}を{0}回キャッチ", "BをA回キャッチ"},
        {"{0}{0}", "AA"},
        {"{2} {x} {} {0", "{2} {x} {} {0"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::FormatText(c.format, {"A", "B"}), c.expected) << c.format;
}

}  // namespace
