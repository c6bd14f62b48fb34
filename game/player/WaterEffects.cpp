/*
 * Connects the effects' looks to the component pool. RegisterPrototypes stores a recipe for each
 * key, and Prewarm later draws copies by the same keys and parks them, so registering must come
 * first. AddEmitter bypasses the pool and puts a looping system straight on an object.
 */
#include "game/player/WaterEffects.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"

namespace game {

void WaterEffects::RegisterPrototypes(const WaterEffectData& effects) {
    for (const WaterEffect& effect : effects) {
        // The recipe captures its own copy of the effect, as it may run after the caller's list is
        // gone.
        engine::Templates::Register(
            ComponentManager::PrototypeFolder, effect.Key, [effect](engine::GameObject& o) {
                o.AddComponentWith<engine::ParticleSystem>(
                    [&](engine::ParticleSystem& p) { ConfigureWaterEffect(p, effect); });
                o.AddComponentWith<ParticleAnimator>([&](ParticleAnimator& a) {
                    a.PoolableType = PoolableType::Keyed;
                    a.SetUniqueKey(effect.Key);
                    // Parked only once the last particle has faded: parking clears them.
                    a.Duration = effect.PlayTime();
                });
            });
    }
}

// Does nothing without a ComponentManager.
void WaterEffects::Prewarm(const WaterEffectData& effects) {
    if (!ComponentManager::Instance) return;
    std::vector<ParticleAnimator*> taken;
    for (const WaterEffect& effect : effects) {
        taken.clear();
        int key = PoolableKeyFactory::Get(effect.Key);
        // All copies are taken before one is parked. Parking each at once would let the next
        // request get the same copy back, so a Prewarm of 3 could end with a single copy.
        for (int i = 0; i < effect.Prewarm; ++i)
            taken.push_back(ComponentManager::Instance->GetPooledComponent<ParticleAnimator>(key));
        for (ParticleAnimator* a : taken) a->Deactivate();
    }
}

engine::ParticleSystem& WaterEffects::AddEmitter(engine::GameObject& object,
                                                 const WaterEffect& effect) {
    return object.AddComponentWith<engine::ParticleSystem>([&](engine::ParticleSystem& p) {
        ConfigureWaterEffect(p, effect);
        // Must follow ConfigureWaterEffect, which switches looping off.
        p.Main.Loop = true;
    });
}

// Returns the first effect with the key or null; the pointer goes into `effects` and lasts as long
// as that list is unchanged.
const WaterEffect* WaterEffects::Find(const WaterEffectData& effects, std::string_view key) {
    for (const WaterEffect& e : effects)
        if (e.Key == key) return &e;
    return nullptr;
}

}  // namespace game
