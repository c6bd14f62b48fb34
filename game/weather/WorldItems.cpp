/*
 * Registers one template per world item and fills the pools from them. RegisterPrototypes stores a
 * building function under each item's key; Prewarm later asks the pools for copies by the same
 * key, so it must run second. ConfigureLoop is also used for the weather emitters, which keeps
 * leaves, rain, snow and stars on one setup path.
 */
#include "game/weather/WorldItems.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/Models.h"
#include "game/models/WorldItemModels.h"
#include "game/player/Moveable.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/Themeable.h"
#include "game/weather/Everfall.h"
#include "game/weather/SeaRider.h"

namespace game {

namespace {

engine::ParticleSystem& AddLeaves(engine::GameObject& root, const char* name,
                                  const WaterEffect& look, const engine::Vector3& position,
                                  const engine::Vector3& box) {
    engine::GameObject& o = root.CreateChild(name);
    o.transform().SetLocalPosition(position);
    return o.AddComponentWith<engine::ParticleSystem>(
        [&](engine::ParticleSystem& p) { WorldItems::ConfigureLoop(p, look, box); });
}

}  // namespace

void WorldItems::ConfigureLoop(engine::ParticleSystem& p, const WaterEffect& look,
                               const engine::Vector3& boxSize) {
    // The general effect setup runs first, so that the loop flag and box set after it are the ones
    // that stand.
    ConfigureWaterEffect(p, look);
    p.Main.Loop = true;
    p.Shape.BoxSize = boxSize;
}

void WorldItems::RegisterPrototypes(const WeatherData& data) {
    for (const WorldItemData& item : data.WorldItems) {
        // Built once here and shared by the copies of this item. The lambda takes the item and the
        // leaves by value because it can run after this loop, when the loop's references are gone.
        std::shared_ptr<engine::Mesh> mesh = WorldItemModels::Build(item.Model);
        const EverfallData leaves = data.Everfall;
        engine::Templates::Register(
            ComponentManager::PrototypeFolder, item.Key,
            [item, mesh, leaves](engine::GameObject& root) {
                Themeable::Add(Models::CreateModel(root, item.Model.c_str(), mesh),
                               ThemeKeys::Scenery);
                // An item gets exactly one keyed poolable: Everfall for the islet, a plain
                // KeyedPoolable for the rest. The leaf systems are made first because Everfall is
                // given pointers to both.
                if (item.Key == EverfallKey) {
                    engine::ParticleSystem& tree =
                        AddLeaves(root, "TreeLeaves", leaves.TreeLeaves, leaves.TreeLeavesPosition,
                                  leaves.TreeLeavesBoxSize);
                    engine::ParticleSystem& falling =
                        AddLeaves(root, "FallingLeaves", leaves.FallingLeaves,
                                  leaves.FallingLeavesPosition, leaves.FallingLeavesBoxSize);
                    root.AddComponentWith<Everfall>([&](Everfall& e) {
                        e.SetUniqueKey(item.Key);
                        e.TreeLeaves = &tree;
                        e.FallingLeaves = &falling;
                    });
                } else {
                    root.AddComponentWith<KeyedPoolable>(
                        [&](KeyedPoolable& p) { p.SetUniqueKey(item.Key); });
                }
                root.AddComponent<Moveable>();
                // Fixed items get no SeaRider, so their offset and sway values have no effect.
                if (item.Floats)
                    root.AddComponentWith<SeaRider>([&](SeaRider& r) {
                        r.Offset = item.Offset;
                        r.SwayAngle = item.SwayAngle;
                        r.SwaySpeed = item.SwaySpeed;
                    });
            });
    }
}

void WorldItems::Prewarm(const WeatherData& data) {
    if (!ComponentManager::Instance) return;
    std::vector<Poolable*> taken;
    for (const WorldItemData& item : data.WorldItems) {
        // Emptied for each item, so that copies already parked for the previous one are not
        // deactivated a second time.
        taken.clear();
        const int key = PoolableKeyFactory::Get(item.Key);
        // Takes the full count before parking any, as a copy parked early could be handed straight
        // back by the next request.
        for (int i = 0; i < item.Prewarm; ++i)
            taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(key));
        for (Poolable* p : taken) p->Deactivate();
    }
}

}  // namespace game
