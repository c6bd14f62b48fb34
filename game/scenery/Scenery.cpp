/*
 * Registers how mountains and icebergs are built and fills their pools ahead of play.
 * RegisterPrototypes stores one lambda per key under the component manager's prototype folder, and
 * each lambda assembles a game object from the meshes and settings it captured. Prewarm then
 * requests copies by those same keys, so registration has to come first.
 */
#include "game/scenery/Scenery.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/creatures/Collidable.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/Models.h"
#include "game/models/SceneryModels.h"
#include "game/player/Moveable.h"
#include "game/scenery/Iceberg.h"
#include "game/scenery/Mountain.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/Themeable.h"

namespace game {

namespace {

using Meshes = std::vector<std::shared_ptr<engine::Mesh>>;

// The list must hold at least one mesh, because front() on an empty vector is undefined.
engine::MeshRenderer& AddRenderer(engine::GameObject& o, const Meshes& shapes) {
    return o.AddComponent<engine::MeshRenderer>(shapes.front(), Models::VertexColorMaterial());
}

void RegisterMountains(std::string_view key, const MountainRecord& row, const char* themeKey) {
    Meshes shapes;
    for (int shape : row.Shapes)
        shapes.push_back(SceneryModels::Mountain(shape, row.Haze, row.HazeColor));
    // The lambda outlives this call, so it captures by value: the key view becomes an owned
    // string, the row is copied and the meshes are shared. Only the pointer of themeKey is copied,
    // so its text must live as long as the prototype.
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, key,
        [key = std::string(key), row, shapes, themeKey](engine::GameObject& o) {
            engine::MeshRenderer& renderer = AddRenderer(o, shapes);
            Themeable::Add(o, themeKey);
            // The spawner sets its share of the world's speed per row.
            o.AddComponent<Moveable>();
            o.AddComponentWith<Mountain>([&](Mountain& m) {
                m.PoolableType = PoolableType::Keyed;
                m.SetUniqueKey(key);
                m.Renderer = &renderer;
                m.MinScale = row.MinScale;
                m.MaxScale = row.MaxScale;
                m.Shapes.Shapes = shapes;
            });
        });
}

// Takes all the copies before giving any back. Returning each one at once could let the next
// request receive the same object, so asking for 3 might build only 1. With 0 copies both loops do
// nothing.
template <class Poolable>
void PrewarmKey(std::string_view key, int copies) {
    std::vector<Poolable*> taken;
    const int id = PoolableKeyFactory::Get(key);
    for (int i = 0; i < copies; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(id));
    for (Poolable* p : taken) p->Deactivate();
}

}  // namespace

void Scenery::RegisterPrototypes(const SceneryData& data) {
    // Both rows share one recipe and differ only in key, record and theme key.
    RegisterMountains(MountainKey, data.Mountain, ThemeKeys::Mountain);
    RegisterMountains(BackMountainKey, data.BackMountain, ThemeKeys::BackMountain);

    Meshes bergs;
    for (int shape = 0; shape < SceneryModels::IcebergShapes; ++shape)
        bergs.push_back(SceneryModels::Iceberg(shape));
    // Copied out so that the lambda does not depend on the caller's data still being there.
    const IcebergRecord ice = data.Iceberg;
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, IcebergKey, [ice, bergs](engine::GameObject& o) {
            engine::MeshRenderer& renderer = AddRenderer(o, bergs);
            Themeable::Add(o, ThemeKeys::Iceberg);
            o.AddComponentWith<engine::BoxCollider>(
                [&](engine::BoxCollider& b) { b.Size = ice.ColliderSize; });
            o.AddComponentWith<Collidable>([&](Collidable& c) {
                ApplyCollidableRecord(ice.Judging, Enums::CollidableType::Iceberg, c);
            });
            o.AddComponent<Moveable>();
            o.AddComponentWith<Iceberg>([&](Iceberg& i) {
                i.PoolableType = PoolableType::Keyed;
                i.SetUniqueKey(std::string(IcebergKey));
                i.SinkVelocity = ice.SinkVelocity;
                i.Renderer = &renderer;
                i.Shapes.Shapes = bergs;
            });
        });
}

void Scenery::Prewarm(const SceneryData& data) {
    // The pools are reached through the manager, so without it there is nothing to fill.
    if (!ComponentManager::Instance) return;
    PrewarmKey<Mountain>(MountainKey, data.Mountain.Prewarm);
    PrewarmKey<Mountain>(BackMountainKey, data.BackMountain.Prewarm);
    PrewarmKey<Iceberg>(IcebergKey, data.Iceberg.Prewarm);
}

}  // namespace game
