/*
 * Registers the warning marker's prototype under its pool key and fills the pool with parked
 * copies ahead of time. RegisterPrototypes has to run first, since Prewarm takes its copies by the
 * same key.
 */
#include "game/spawning/WarningMarker.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Mesh.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/Models.h"
#include "game/models/WarningModel.h"

namespace game {

void WarningMarker::RegisterPrototypes(const std::string& key) {
    // Built once and captured by the builder, so the models share one mesh.
    std::shared_ptr<engine::Mesh> mesh = WarningModel::Build();
    engine::Templates::Register(ComponentManager::PrototypeFolder, key,
                                [key, mesh](engine::GameObject& root) {
                                    root.AddComponent<KeyedPoolable>().SetUniqueKey(key);
                                    Models::CreateModel(root, "Sign", mesh);
                                });
}

void WarningMarker::Prewarm(const std::string& key, int copies) {
    if (!ComponentManager::Instance) return;
    const int id = PoolableKeyFactory::Get(key);
    // Every copy is taken before one is parked. Parking inside the loop would let the pool hand
    // the same copy out again and leave one instead of several.
    std::vector<Poolable*> taken;
    for (int i = 0; i < copies; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(id));
    for (Poolable* p : taken) p->Deactivate();
}

}  // namespace game
