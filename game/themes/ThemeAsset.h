// One look of the world: the materials of every themed key, where the sun and the moon stand, and
// the weather that comes with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class Material;
}

namespace game {

struct ThemeMaterialMapping {
    std::string Key;
    // One slot per material of a renderer of this key; a slot may be empty.
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // Slot j, or the nearest earlier filled slot when it is empty (the first filled one when no
    // earlier slot is; null when none is filled).
    engine::Material* Slot(std::size_t j) const;
};

struct ThemeAsset {
    // Two themes with the same name count as the same.
    std::string Name;
    std::vector<ThemeMaterialMapping> Materials;
    engine::Vector3 MoonPosition{};
    engine::Vector3 SunPosition{};
    engine::Vector3 SunScale{1.0f, 1.0f, 1.0f};
    bool Stars = false;
    bool Rain = false;
    bool Snow = false;
    bool Lightning = false;

    // The first mapping with this key, or null.
    const ThemeMaterialMapping* GetMaterials(std::string_view key) const;
};

}  // namespace game
