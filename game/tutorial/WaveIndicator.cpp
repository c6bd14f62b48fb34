/*
 * Sets up the dots of the wave trail and fades them one by one. RegisterPrototypes comes first and
 * stores, under the settings' key, a recipe for a dot; Prewarm then draws copies from the pool by
 * the same key and parks them.
 */
#include "game/tutorial/WaveIndicator.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/TrailDotModel.h"
#include "game/tutorial/TutorialSettings.h"

namespace game {

void WaveIndicator::OnCreate() {
    // Without a renderer the material stays null, and SetAlpha then only records the number.
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        DotMaterial = renderer->GetMaterial();
    KeyedPoolable::OnCreate();
}

void WaveIndicator::SetAlpha(float alpha) {
    _alpha = alpha;
    if (DotMaterial) DotMaterial->SetFloat("_Opacity", alpha);
}

void WaveIndicator::RegisterPrototypes(const TutorialSettings& settings) {
    std::shared_ptr<engine::Mesh> mesh = TrailDotModel::Build();
    auto material = engine::Material::Create(&engine::Shader::Unlit(), "TrailDot");
    material->SetColor("_Color", settings.WaveIndicatorColor);
    material->SetFloat("_Opacity", 0.0f);
    material->SetTransparent(true);
    material->SetDepthWrite(false);
    const std::string key = settings.WaveIndicatorKey;
    const float diameter = settings.WaveIndicatorDiameter;
    // The recipe captures copies and not the settings themselves, so it can run after this call
    // has returned; the shared pointers keep the mesh and the material alive for it.
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, key,
        [key, mesh, material, diameter](engine::GameObject& root) {
            root.transform().SetLocalScale({diameter, diameter, diameter});
            root.AddComponentWith<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
                r.SetMesh(mesh);
                r.SetSharedMaterial(material);
                // Over the sea, which is drawn blended too.
                r.SetSortingOrder(SortingOrder);
            });
            root.AddComponentWith<WaveIndicator>([&](WaveIndicator& w) { w.SetUniqueKey(key); });
        });
}

void WaveIndicator::Prewarm(const TutorialSettings& settings) {
    if (!ComponentManager::Instance) return;
    const int id = PoolableKeyFactory::Get(settings.WaveIndicatorKey);
    // The dots are all held before the first goes back. Returning each at once would let the pool
    // hand out the same one again, and 48 rounds could leave a single parked dot.
    std::vector<Poolable*> taken;
    for (int i = 0; i < settings.WaveIndicatorPrewarm; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(id));
    for (Poolable* p : taken) p->Deactivate();
}

}  // namespace game
