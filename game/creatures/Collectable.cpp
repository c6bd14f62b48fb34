/*
 * Turns one contact event into a whole pickup. Collect places a pooled burst and a pooled label at
 * the object's position, then updates the tally, the world's velocity, the global bus and the
 * sound. Each of these steps is skipped when its manager or key is absent, except the global
 * event, which is fired regardless. Handing the object back to its pool ends the sequence.
 */
#include "game/creatures/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/IPickupLayer.h"
#include "game/creatures/IRewardLabel.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/world/WorldManager.h"

namespace game {

void Collectable::OnCreate() {
    Poolable = gameObject().GetComponent<game::Poolable>();
    BaseComponent::OnCreate();
}

void Collectable::SubscribeEvents() {
    LocalEventManager()->Subscribe(this, EventTypes);
}

void Collectable::OnEvent(int eventName, const Payload&) {
    if (eventName == Events::Collidable::Collided) Collect();
}

void Collectable::Collect() {
    const engine::Vector3 position = transform().Position();
    ComponentManager* registry = ComponentManager::Instance;
    WorldManager* world = WorldManager::Instance;
    if (registry && !ParticleKey.empty()) {
        auto* burst =
            registry->GetPooledComponent<ParticleAnimator>(PoolableKeyFactory::Get(ParticleKey));
        burst->transform().SetPosition(position);
        if (burst->Particles) {
            // The burst drifts with the world instead of staying behind in the air.
            auto& drift = burst->Particles->VelocityOverLifetime;
            drift.Enabled = true;
            // The burst is pooled, so the drift is written afresh on each pickup; with no world it
            // is 0.
            drift.X = engine::MinMaxCurve(world ? world->WorldVelocity() : 0.0f);
        }
        burst->Play(false);
    }
    if (registry && !TextKey.empty()) {
        game::Poolable* label =
            registry->GetPooledComponent<game::Poolable>(PoolableKeyFactory::Get(TextKey));
        label->transform().SetPosition(position);
        // The pool hands out a plain Poolable, so the cast finds out whether this label can show
        // text.
        if (auto* reward = dynamic_cast<IRewardLabel*>(label)) reward->Animate(RewardText);
    }
    if (IPickupLayer* layer = IPickupLayer::Instance) {
        // Any type other than Fish is tallied as a bird.
        if (CollectableType == Enums::CollectableType::Fish)
            layer->AddFish();
        else
            layer->AddBird();
    }
    if (world) world->ModifyVelocity(Speed);
    EventManager::Global()->Fire(Events::Collidable::Collected,
                                 Payload(static_cast<const Collectable*>(this)));
    if (SoundManager::Instance && SoundManager::Instance->SharedSoundMaker)
        SoundManager::Instance->SharedSoundMaker->Play(Sound, transform().LocalPosition(),
                                                       SoundMakerOptions::Default, AudioGroup);
    // Last, because the steps above still read this object's position and hand out a pointer to
    // it.
    if (Poolable) Poolable->Deactivate();
}

}  // namespace game
