/*
 * Loads the theme data and builds themes from it, first from the shipped ThemeManager.json and
 * then from copies with one text changed. Variant writes such a copy and returns its folder, which
 * takes the place of the data folder in LoadThemeData. The shipped file must give themes that
 * extend the scene's own materials; a changed one must throw a DataError whose message holds the
 * name of the bad field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/DataError.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/themes/ThemeData.h"

namespace {

// The shipped file with one text replaced, in a folder of its own.
std::filesystem::path Variant(const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(SWELLBOUND_DATA_DIR) / "ThemeManager.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    auto dir = std::filesystem::temp_directory_path() / "swellbound-theme-data";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads it. The folder is the same for all calls, so load one variant before making the
    // next.
    std::ofstream(dir / "ThemeManager.json") << s;
    return dir;
}

TEST(ThemeData, TheShippedThemesBuildOnTheScenesOwnMaterials) {
    const game::ThemeData d = game::LoadThemeData(SWELLBOUND_DATA_DIR);
    ASSERT_GE(d.Themes.size(), 6u);
    auto ocean = engine::Material::Create(&engine::Shader::Lit(), "Ocean");
    // The themes are expected to leave this property alone, so finding 14 again in a theme's
    // material shows that the value came over from the scene's.
    ocean->SetFloat("_CrestHeight", 14.0f);
    ocean->SetTransparent(true);
    const auto themes = d.BuildThemes(
        [&](const std::string& key, std::size_t) { return key == "Ocean" ? ocean : nullptr; });
    ASSERT_EQ(themes.size(), d.Themes.size());
    for (const auto& t : themes) {
        SCOPED_TRACE(t->Name);
        const game::ThemeMaterialMapping* sea = t->GetMaterials("Ocean");
        ASSERT_NE(sea, nullptr);
        // A copy of the scene's material with the theme's colours laid on.
        const engine::Material& m = *sea->Materials[0];
        EXPECT_NE(&m, ocean.get());
        EXPECT_TRUE(m.Transparent());
        EXPECT_FLOAT_EQ(m.GetFloat("_CrestHeight"), 14.0f);
        EXPECT_TRUE(m.HasColor("_DeepColor"));
        EXPECT_EQ(t->Materials.size(), themes.front()->Materials.size());
    }
    EXPECT_EQ(game::ThemeData::Find(themes, "Snow"), themes.back());
    EXPECT_EQ(game::ThemeData::Find(themes, "Hail"), nullptr);
}

TEST(ThemeData, BadThemesAreRefusedWithTheirField) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // The first text must match the shipped file to the letter, line breaks and indentation
    // included, or Variant fails the test.
    const Case cases[] = {
        {"\"EditorTheme\": \"\"", "\"EditorTheme\": \"Hail\"", "EditorTheme"},
        {"{\"Name\": \"Unlit\"", "{\"Name\": \"Glass\"", "Name"},
        {"\"Name\": \"Day\",\n      \"Materials\": {\n        \"Sky\"",
         "\"Name\": \"Day\",\n      \"Materials\": {\n        \"Skies\"", "Materials"},
        {"\"Fog\": [{\"_Color\": \"#CFE6F2\"}]", "\"Fog\": [{\"_Color\": \"blue\"}]", "_Color"},
        {"\"Fog\": [{\"_Color\": \"#CFE6F2\"}]", "\"Fog\": []", "Fog"},
        {"\"ShiftDuration\": 6.0", "\"ShiftDuration\": -1.0", "ShiftDuration"},
        {"\"RainVolume\": 0.55", "\"RainVolume\": 0.55, \"HailVolume\": 1.0", "HailVolume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            game::LoadThemeData(Variant(c.from, c.to));
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
