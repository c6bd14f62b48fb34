// Marks a renderer as themed: it draws with the theme manager's shared materials of its key, so
// it follows every theme change without being touched again. An object with no renderer (the sky)
// reads the shared materials it was given instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Material;
class Renderable;
}  // namespace engine

namespace game {

struct ThemeMaterialMapping;

class Themeable : public engine::Component {
public:
    // Designer-set.
    std::string ThemeKey;
    // Found on this object when it is created (may stay null).
    engine::Renderable* Renderer = nullptr;

    // Adds one with this key to an object (after its renderer).
    static Themeable& Add(engine::GameObject& object, const char* key);

    ~Themeable() override;

    // Finds the renderer and registers with the theme manager once it has a theme on show.
    void OnCreate() override;
    // Takes the shared materials of its key (the theme manager's call).
    void SetMaterials(const ThemeMaterialMapping& shared);
    // The shared material of a slot, or null before the first theme or past the last slot.
    engine::Material* Material(std::size_t slot = 0) const;
    bool Themed() const { return !_materials.empty(); }

private:
    std::vector<std::shared_ptr<engine::Material>> _materials;
};

}  // namespace game
