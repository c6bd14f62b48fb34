// The designer records of the themes (data/ThemeManager.json): the manager's values, the colour
// properties blended per shader, the sun and moon models, and each theme's colours per material
// slot, which the scene lays over the materials its themed renderers were built with.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/themes/ShaderProperties.h"
#include "game/themes/ThemeAsset.h"

namespace engine {
class Material;
}

namespace game {

// The colours one theme gives one material slot; a slot with none is empty.
struct ThemeSlotRecord {
    std::vector<std::pair<std::string, engine::Color>> Colors;
};

struct ThemeMappingRecord {
    std::string Key;
    std::vector<ThemeSlotRecord> Slots;
};

struct ThemeRecord {
    std::string Name;
    std::vector<ThemeMappingRecord> Materials;
    engine::Vector3 MoonPosition{};
    engine::Vector3 SunPosition{};
    engine::Vector3 SunScale{1.0f, 1.0f, 1.0f};
    bool Stars = false;
    bool Rain = false;
    bool Snow = false;
    bool Lightning = false;
};

// The low-polygon sun and moon hung in the sky.
struct SkyBodyData {
    int Sides = 12;
    float SunRadius = 10.0f;
    // The glow around the sun, as a multiple of its radius.
    float SunGlowScale = 2.5f;
    float MoonRadius = 7.0f;
};

struct ThemeData {
    float ShiftDuration = 5.0f;
    float ThemeChangeInterval = 60.0f;
    bool DisableWeather = false;
    bool DisableTransition = false;
    // A theme's name, or empty.
    std::string EditorTheme;
    bool UseEditorThemeAsInitialTheme = false;
    float RainVolume = 1.0f;
    float ThunderVolume = 1.0f;
    std::vector<ShaderProperties> Shaders;
    SkyBodyData SkyBodies;
    std::vector<ThemeRecord> Themes;

    // The material a theme's slot starts from before its colours are laid on: what the themed
    // renderers of that key were built with (null when the key has none).
    using BaseMaterial =
        std::function<std::shared_ptr<engine::Material>(const std::string& key, std::size_t slot)>;
    // Every theme as an asset, in order.
    std::vector<std::shared_ptr<const ThemeAsset>> BuildThemes(const BaseMaterial& base) const;
    // The asset of EditorTheme among `themes`, or null.
    static std::shared_ptr<const ThemeAsset> Find(
        const std::vector<std::shared_ptr<const ThemeAsset>>& themes, const std::string& name);
};

// Reads data/ThemeManager.json from `folder`; throws engine::DataError with one line naming the
// record and field on a missing, unknown or mistyped field, a value out of range, an unknown
// shader, or themes that do not list the same material keys in the same order.
ThemeData LoadThemeData(const std::filesystem::path& folder);

}  // namespace game
