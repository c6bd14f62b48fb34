/*
 * Describes how a stingray and a pentapus are put together, hands those recipes to the template
 * registry and then fills the pool with the first copies. RegisterPrototypes looks up the sound
 * names and stores them, with the creature's record, in a builder function that fills the object
 * it is handed. Prewarm asks the component manager for objects under the same keys, so
 * registration has to come first.
 */
#include "game/hazards/PooledHazards.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/GameAudio.h"
#include "game/audio/SoundData.h"
#include "game/creatures/Collidable.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/hazards/Mantaray.h"
#include "game/hazards/Pentapus.h"
#include "game/models/MantarayModel.h"
#include "game/models/PentapusModel.h"
#include "game/player/Moveable.h"

namespace game {

namespace {

// The clip and mixer group a creature's record in the sound data names for its attack.
struct AttackSoundNames {
    std::string Clip;
    std::string Group;
};

// Goes through the whole list without stopping at a match, so when two sets share a name the later
// one decides the group. A clip from the earlier set stays unless the later set has one too. Both
// names stay empty when no set matches.
AttackSoundNames FindAttackSound(const SoundData& sound, std::string_view creature) {
    AttackSoundNames names;
    for (const SoundClipSet& set : sound.ClipSets) {
        if (set.Name != creature) continue;
        names.Group = set.MixerGroup;
        for (const auto& [field, clips] : set.Clips)
            if (field == "AttackSound" && !clips.empty()) names.Clip = clips.front();
    }
    return names;
}

template <class Creature>
void BindAttackSound(Creature& c, const AttackSoundNames& names) {
    // The names become a clip and a group here, while the object is being built. With no current
    // mixer the group keeps its default and just the clip is bound.
    c.AttackSound = GameAudio::Clip(names.Clip);
    if (engine::AudioMixer* mixer = engine::AudioMixer::Current())
        c.AudioGroup = GameAudio::Group(*mixer, names.Group);
}

Collidable& AddCollidable(engine::GameObject& o, Enums::CollidableType type,
                          const CloseCallRecord& closeCall) {
    return o.AddComponentWith<Collidable>([&](Collidable& c) {
        c.CollidableType = type;
        c.CloseCallDistance = closeCall.CloseCallDistance;
        c.CloseCallTriggerPosition = closeCall.CloseCallTriggerPosition;
    });
}

template <class Poolable>
void PrewarmKey(std::string_view key, int copies) {
    // Holds the objects until the full number has been taken. If each were parked as soon as it
    // was made, the next request could get the same one back, and a count of 3 could end with a
    // single object in the pool.
    std::vector<Poolable*> taken;
    const int id = PoolableKeyFactory::Get(key);
    for (int i = 0; i < copies; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(id));
    for (Poolable* p : taken) p->Deactivate();
}

}  // namespace

void PooledHazards::RegisterPrototypes(const PooledHazardData& data, const SoundData& sound) {
    // The builder captures this copy and the sound names by value, so it does not depend on data
    // or sound still existing when it runs.
    const MantarayRecord ray = data.Mantaray;
    const AttackSoundNames raySound = FindAttackSound(sound, MantarayKey);
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, MantarayKey, [ray, raySound](engine::GameObject& o) {
            o.transform().SetLocalScale(engine::Vector3::One() * ray.Scale);
            MantarayModel::Create(o);
            o.AddComponentWith<engine::BoxCollider>(
                [](engine::BoxCollider& b) { b.Size = MantarayModel::Get().Size; });
            // The collidable and the animator are added before the Mantaray because it is given
            // pointers to both.
            Collidable& collidable =
                AddCollidable(o, Enums::CollidableType::Stingray, ray.CloseCall);
            engine::Animator& animator = o.AddComponent<engine::Animator>(ray.Animator);
            o.AddComponentWith<Mantaray>([&](Mantaray& m) {
                m.PoolableType = PoolableType::Keyed;
                // The key is the text the template is registered under and Prewarm asks for; the
                // three have to stay the same.
                m.SetUniqueKey(std::string(MantarayKey));
                m.Animator = &animator;
                m.Collidable = &collidable;
                m.SpawnLocation = ray.SpawnLocation;
                m.WaitLocation = ray.WaitLocation;
                m.AttackLocation = ray.AttackLocation;
                m.ExitLocation = ray.ExitLocation;
                m.SwimSpeed = ray.SwimSpeed;
                m.AttackSpeed = ray.AttackSpeed;
                BindAttackSound(m, raySound);
            });
        });

    const PentapusRecord pentapus = data.Pentapus;
    const AttackSoundNames pentapusSound = FindAttackSound(sound, PentapusKey);
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, PentapusKey,
        [pentapus, pentapusSound](engine::GameObject& o) {
            o.transform().SetLocalScale(engine::Vector3::One() * pentapus.Scale);
            PentapusModel::Create(o);
            const PentapusModel& model = PentapusModel::Get();
            // The head and the near part of the arms: the drooping tips are not solid enough to
            // crash on.
            o.AddComponentWith<engine::BoxCollider>([&](engine::BoxCollider& b) {
                // With a radius of 2 the box is 2.6 wide, reaching 1.3 from the middle. At full
                // height and centred at 0.4 of it, the box spans from 0.1 of the height below the
                // origin to 0.9 above.
                b.Size = {model.Radius * 1.3f, model.Height, model.Radius * 1.3f};
                b.Center = {0.0f, model.Height * 0.4f, 0.0f};
            });
            Collidable& collidable =
                AddCollidable(o, Enums::CollidableType::Pentapus, pentapus.CloseCall);
            // These two switches come from the pentapus record; the stingray leaves them at the
            // Collidable's defaults.
            collidable.CheckCloseCall = pentapus.CheckCloseCall;
            collidable.FireAvoided = pentapus.FireAvoided;
            // It rides with the world; only its height follows the wave.
            o.AddComponent<Moveable>();
            engine::Animator& animator = o.AddComponent<engine::Animator>(pentapus.Animator);
            o.AddComponentWith<Pentapus>([&](Pentapus& p) {
                p.PoolableType = PoolableType::Keyed;
                p.SetUniqueKey(std::string(PentapusKey));
                p.Animator = &animator;
                BindAttackSound(p, pentapusSound);
            });
        });
}

// Does nothing without a component manager. The number of copies comes from each hazard's record,
// and a count of 0 takes none.
void PooledHazards::Prewarm(const PooledHazardData& data) {
    if (!ComponentManager::Instance) return;
    PrewarmKey<Mantaray>(MantarayKey, data.Mantaray.Prewarm);
    PrewarmKey<Pentapus>(PentapusKey, data.Pentapus.Prewarm);
}

}  // namespace game
