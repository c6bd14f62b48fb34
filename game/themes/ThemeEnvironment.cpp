/*
 * Copies colours from the first material of up to three themed objects into the static render
 * settings, the camera background and the sun light. Each group is skipped on its own when its
 * object or material is missing, which leaves the earlier values standing.
 */
#include "game/themes/ThemeEnvironment.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/themes/Themeable.h"

namespace game {

void ThemeEnvironment::OnLateUpdate() {
    Push();
}

void ThemeEnvironment::Push() const {
    using engine::RenderSettings;
    // Material() is null until a theme has handed its materials over, so an early Push changes
    // nothing here.
    if (const engine::Material* sky = Sky ? Sky->Material() : nullptr) {
        RenderSettings::SkyTopColor = sky->GetColor(SkyTopColorName);
        RenderSettings::SkyHorizonColor = sky->GetColor(SkyHorizonColorName);
        RenderSettings::SkyBottomColor = sky->GetColor(SkyBottomColorName);
        if (Camera) Camera->BackgroundColor = RenderSettings::SkyHorizonColor;
    }
    if (const engine::Material* fog = Fog ? Fog->Material() : nullptr)
        RenderSettings::FogColor = fog->GetColor(ColorName);
    if (const engine::Material* light = Light ? Light->Material() : nullptr) {
        RenderSettings::AmbientColor = light->GetColor(AmbientColorName);
        if (SunLight) SunLight->color = light->GetColor(ColorName);
    }
}

}  // namespace game
