#include "game/ocean/OceanLook.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

std::shared_ptr<engine::Material> OceanLook::CreateMaterial() const {
    auto material = engine::Material::Create(&engine::Shader::Lit(), "Ocean");
    material->SetColor(DeepColorName, DeepColor);
    material->SetColor(ShallowColorName, ShallowColor);
    material->SetColor(CrestColorName, CrestColor);
    material->SetFloat(ShallowHeightName, ShallowHeight);
    material->SetFloat(CrestHeightName, CrestHeight);
    material->SetFloat("_Opacity", Opacity);
    // The sea is always blended so that the run's ocean fade can take it down to nothing.
    material->SetTransparent(true);
    return material;
}

}  // namespace game
