#include "game/themes/ThemeAsset.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace game {

engine::Material* ThemeMaterialMapping::Slot(std::size_t j) const {
    if (Materials.empty()) return nullptr;
    for (std::size_t i = std::min(j, Materials.size() - 1) + 1; i-- > 0;)
        if (Materials[i]) return Materials[i].get();
    // Leading empty slots have no earlier one: the first filled slot stands in.
    for (const auto& m : Materials)
        if (m) return m.get();
    return nullptr;
}

const ThemeMaterialMapping* ThemeAsset::GetMaterials(std::string_view key) const {
    for (const ThemeMaterialMapping& m : Materials)
        if (m.Key == key) return &m;
    return nullptr;
}

}  // namespace game
