/*
 * Holds the shared materials of one theme key and passes them to the object's renderer, if there
 * is one. It registers itself in OnCreate when a theme is already on show; otherwise the manager
 * picks it up in its own sweep of the scene.
 */
#include "game/themes/Themeable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "game/themes/ThemeAsset.h"
#include "game/themes/ThemeManager.h"

namespace game {

Themeable& Themeable::Add(engine::GameObject& object, const char* key) {
    return object.AddComponentWith<Themeable>([&](Themeable& t) { t.ThemeKey = key; });
}

Themeable::~Themeable() {
    // The manager keeps a raw pointer to this object, which would dangle if it were not removed
    // here.
    if (ThemeManager::Instance) ThemeManager::Instance->RemoveThemeable(*this);
}

void Themeable::OnCreate() {
    if (!Renderer) Renderer = gameObject().GetComponent<engine::Renderable>();
    if (ThemeManager::Instance && ThemeManager::Instance->CurrentTheme())
        ThemeManager::Instance->AddThemeable(*this);
}

void Themeable::SetMaterials(const ThemeMaterialMapping& shared) {
    _materials = shared.Materials;
    if (Renderer && !_materials.empty()) Renderer->SetSharedMaterials(_materials);
}

engine::Material* Themeable::Material(std::size_t slot) const {
    return slot < _materials.size() ? _materials[slot].get() : nullptr;
}

}  // namespace game
