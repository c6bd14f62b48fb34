/*
 * Turns the theme data file into checked records, and those records into the assets the themes are
 * blended from. LoadThemeData reads the manager's settings, shaders and sky bodies, then passes
 * each theme through ReadTheme and CheckKeys, which holds it to the first theme's key layout.
 * BuildThemes later makes one material for each filled slot, starting from a base supplied by the
 * caller. ThemeManager matches mappings by position, so it depends on the order enforced here.
 */
#include "game/themes/ThemeData.h"

#include "engine/data/DataFile.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

using engine::RecordReader;

namespace {

constexpr float kPlace = 10000.0f;

ThemeRecord ReadTheme(const RecordReader& r) {
    ThemeRecord t;
    t.Name = r.String("Name");
    if (t.Name.empty()) r.Fail("Name", "must not be empty");
    const RecordReader materials = r.Object("Materials");
    // The keys are not a fixed list: whatever fields the object has become the mappings, in the
    // order FieldNames gives them, and CheckKeys compares that same order between themes.
    for (const std::string& key : materials.FieldNames()) {
        ThemeMappingRecord mapping{key, {}};
        for (const RecordReader& slot : materials.Array(key)) {
            ThemeSlotRecord s;
            for (const std::string& property : slot.FieldNames())
                s.Colors.emplace_back(property, slot.Color(property));
            // A slot without colours is still stored, so the slots after it keep their index: with
            // the middle one of three empty, the last is still slot 2.
            mapping.Slots.push_back(std::move(s));
        }
        // Only an empty array is refused; an array holding a single empty slot passes.
        if (mapping.Slots.empty()) materials.Fail(key, "needs at least one material slot");
        t.Materials.push_back(std::move(mapping));
    }
    t.MoonPosition = r.Vector3("MoonPosition", -kPlace, kPlace);
    t.SunPosition = r.Vector3("SunPosition", -kPlace, kPlace);
    t.SunScale = r.Vector3("SunScale", 0.0f, 100.0f);
    t.Stars = r.Bool("Stars");
    t.Rain = r.Bool("Rain");
    t.Snow = r.Bool("Snow");
    t.Lightning = r.Bool("Lightning");
    return t;
}

// Every theme lists the keys of the first in the same order, with at least as many slots.
void CheckKeys(const RecordReader& r, const ThemeRecord& first, const ThemeRecord& theme) {
    // Comparing the sizes first keeps the loop from indexing past the shorter list. The first
    // theme alone sets the minimum: if it gives a key 2 slots, another theme may give 2 or 3 but
    // not 1.
    bool same = theme.Materials.size() == first.Materials.size();
    for (std::size_t i = 0; same && i < first.Materials.size(); ++i)
        same = theme.Materials[i].Key == first.Materials[i].Key &&
               theme.Materials[i].Slots.size() >= first.Materials[i].Slots.size();
    if (!same)
        r.Fail("Materials", "must list the keys of theme " + first.Name +
                                " in the same order, each with as many slots");
}

}  // namespace

std::vector<std::shared_ptr<const ThemeAsset>> ThemeData::BuildThemes(
    const BaseMaterial& base) const {
    std::vector<std::shared_ptr<const ThemeAsset>> assets;
    for (const ThemeRecord& record : Themes) {
        auto asset = std::make_shared<ThemeAsset>();
        asset->Name = record.Name;
        asset->MoonPosition = record.MoonPosition;
        asset->SunPosition = record.SunPosition;
        asset->SunScale = record.SunScale;
        asset->Stars = record.Stars;
        asset->Rain = record.Rain;
        asset->Snow = record.Snow;
        asset->Lightning = record.Lightning;
        for (const ThemeMappingRecord& mapping : record.Materials) {
            ThemeMaterialMapping m{mapping.Key, {}};
            for (std::size_t j = 0; j < mapping.Slots.size(); ++j) {
                const ThemeSlotRecord& slot = mapping.Slots[j];
                if (slot.Colors.empty()) {
                    // The null holds the position, and ThemeMaterialMapping::Slot falls back from
                    // it: with slots A, null, C, asking for slot 1 gives A.
                    m.Materials.push_back(nullptr);
                    continue;
                }
                // An empty std::function throws when called, so a missing base is tested for and
                // treated like a key that has no material.
                std::shared_ptr<engine::Material> from = base ? base(mapping.Key, j) : nullptr;
                // Each theme colours its own copy, so the renderers' base material is left
                // unchanged and two themes never write to the same one.
                auto material = from ? engine::Material::CopyOf(*from)
                                     : engine::Material::Create(&engine::Shader::Lit());
                material->SetName(record.Name + " " + mapping.Key + " " + std::to_string(j));
                for (const auto& [name, color] : slot.Colors) material->SetColor(name, color);
                m.Materials.push_back(std::move(material));
            }
            asset->Materials.push_back(std::move(m));
        }
        assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<const ThemeAsset> ThemeData::Find(
    const std::vector<std::shared_ptr<const ThemeAsset>>& themes, const std::string& name) {
    // The first match wins. An empty name finds nothing among loaded themes, because ReadTheme
    // refuses empty names.
    for (const auto& t : themes)
        if (t->Name == name) return t;
    return nullptr;
}

ThemeData LoadThemeData(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "ThemeManager", [](engine::DataFile& f) {
        RecordReader root = f.Record();
        ThemeData d;
        // Zero is allowed and makes a theme change immediate, since Shift then skips its loop and
        // applies the end state.
        d.ShiftDuration = root.Float("ShiftDuration", 0.0f, 600.0f);
        d.ThemeChangeInterval = root.Float("ThemeChangeInterval", 1.0f, 36000.0f);
        d.DisableWeather = root.Bool("DisableWeather");
        d.DisableTransition = root.Bool("DisableTransition");
        d.EditorTheme = root.String("EditorTheme");
        d.UseEditorThemeAsInitialTheme = root.Bool("UseEditorThemeAsInitialTheme");
        d.RainVolume = root.Float("RainVolume", 0.0f, 1.0f);
        d.ThunderVolume = root.Float("ThunderVolume", 0.0f, 1.0f);
        for (const RecordReader& s : root.Array("ShaderProperties")) {
            ShaderProperties p{s.String("Name"), s.StringArray("Properties")};
            // The lookup happens while loading, so the shaders named in the data must be findable
            // before this function is called.
            if (!engine::Shader::Find(p.Name)) s.Fail("Name", "is not a shader: " + p.Name);
            d.Shaders.push_back(std::move(p));
        }
        const RecordReader sky = root.Object("SkyBodies");
        d.SkyBodies.Sides = sky.Int("Sides", 3, 64);
        d.SkyBodies.SunRadius = sky.Float("SunRadius", 0.01f, kPlace);
        d.SkyBodies.SunGlowScale = sky.Float("SunGlowScale", 1.0f, 20.0f);
        d.SkyBodies.MoonRadius = sky.Float("MoonRadius", 0.01f, kPlace);
        std::vector<RecordReader> themes = root.Array("Themes");
        if (themes.empty()) root.Fail("Themes", "needs at least one theme");
        for (const RecordReader& t : themes) {
            d.Themes.push_back(ReadTheme(t));
            // Front and back are taken after the push, because growing the vector can move its
            // records. The first theme is compared with itself and passes.
            CheckKeys(t, d.Themes.front(), d.Themes.back());
        }
        // This has to wait until all themes are read, as the name may belong to any of them.
        if (!d.EditorTheme.empty()) {
            bool found = false;
            for (const ThemeRecord& t : d.Themes) found = found || t.Name == d.EditorTheme;
            if (!found) root.Fail("EditorTheme", "names no theme: " + d.EditorTheme);
        }
        return d;
    });
}

}  // namespace game
