/*
 * Builds the whale as a small tree of objects: a root that holds its place, a swell object under
 * it that follows the sea, and under that the animated body with jaw, tail and mouth. CreateWhale
 * makes the parts first, then the Whale component that points at them, and last the helpers that
 * point back at the whale, so this order has to be kept. The sound helpers look up clips by name
 * and give null for what they can't find.
 */
#include "game/hazards/WhaleSetup.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/GameAudio.h"
#include "game/creatures/Collidable.h"
#include "game/hazards/Whale.h"
#include "game/hazards/WhaleAnimation.h"
#include "game/hazards/WhaleCollider.h"
#include "game/hazards/WhaleData.h"
#include "game/hazards/WhaleEvents.h"
#include "game/hazards/WhaleSwell.h"
#include "game/models/Models.h"
#include "game/models/WhaleModel.h"
#include "game/player/FloatableParticles.h"
#include "game/player/Raft.h"

namespace game {

namespace {

// The clip a field of the whale's sound record names, if any.
const engine::AudioClip* ClipOf(const SoundClipSet* sounds, std::string_view field) {
    if (!sounds) return nullptr;
    // An entry with the right name but no clips is passed over, and only the first clip of a match
    // is used.
    for (const auto& [name, clips] : sounds->Clips)
        if (name == field && !clips.empty()) return GameAudio::Clip(clips.front());
    return nullptr;
}

// Null until the game audio has loaded, or when it has no such record. The pointer leads into the
// clip sets themselves, so it must not be used after they change.
const SoundClipSet* WhaleSounds() {
    if (!GameAudio::Loaded()) return nullptr;
    const auto& sets = GameAudio::Data().ClipSets;
    auto it = std::find_if(sets.begin(), sets.end(),
                           [](const SoundClipSet& s) { return s.Name == "Whale"; });
    return it == sets.end() ? nullptr : &*it;
}

}  // namespace

// The raft, milestones and icebergs are kept as plain pointers, so they must outlive the whale.
Whale& CreateWhale(engine::Scene& scene, const WhaleData& data, const Raft& raft,
                   const IMilestoneProgress* milestones, const IIcebergWatch* icebergs) {
    const WhaleModel model = WhaleModel::Build();
    engine::GameObject& root = scene.CreateObject("Whale");
    root.transform().SetLocalPosition(data.MinVelocityPosition);
    // The body rides the sea on its own object, so the animations play relative to the surface.
    engine::GameObject& swell = root.CreateChild("Swell");
    engine::GameObject& body = swell.CreateChild("Body");
    Models::CreateModel(body, "WhaleBody", model.Body);
    Models::CreateModel(body, WhaleAnimation::JawPath, model.Jaw)
        .transform()
        .SetLocalPosition(model.JawPosition);
    Models::CreateModel(body, WhaleAnimation::TailPath, model.Tail)
        .transform()
        .SetLocalPosition(model.TailPosition);
    engine::Animator& animator = body.AddComponentWith<engine::Animator>(
        [](engine::Animator& a) { a.SetController(WhaleAnimation::Controller()); });

    // The bite: a trigger box in the mouth, carried by the body through the lunge.
    engine::GameObject& mouth = body.CreateChild("Mouth");
    // The offset shifts the bite from the model's mouth: a centre at z 3 with an offset of 0.5
    // puts the box at 3.5.
    mouth.transform().SetLocalPosition(model.MouthCenter + data.MouthColliderOffset);
    engine::BoxCollider& collider =
        mouth.AddComponentWith<engine::BoxCollider>([&](engine::BoxCollider& c) {
            c.IsTrigger = true;
            c.Size = data.MouthColliderSize;
        });
    // The swallowed raft is parented to the mouth: a child made there and moved away leaves its
    // list of children room for one, so that the catch allocates nothing.
    mouth.CreateChild("Gullet").transform().SetParent(&body.transform(), false);
    Collidable& collidable = mouth.AddComponentWith<Collidable>(
        [](Collidable& c) { c.CollidableType = Enums::CollidableType::Whale; });

    FloatableParticles& particles = root.AddComponent<FloatableParticles>();
    const SoundClipSet* sounds = WhaleSounds();
    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    // Animator, collider, collidable and particles already exist here, as the whale takes their
    // addresses.
    Whale& whale = root.AddComponentWith<Whale>([&](Whale& w) {
        w.Particles = &particles;
        w.MinVelocityPosition = data.MinVelocityPosition;
        w.MaxVelocityPosition = data.MaxVelocityPosition;
        w.SwimVelocity = data.SwimVelocity;
        w.MinVelocity = data.MinVelocity;
        w.MaxVelocity = data.MaxVelocity;
        w.Animator = &animator;
        w.SplashParticleKey = data.SplashParticleKey;
        w.RippleParticleKey = data.RippleParticleKey;
        w.SplashParticleOffset = data.SplashParticleOffset;
        w.RippleParticleOffset = data.RippleParticleOffset;
        // The swell object, not the root, since WhaleSwell moves only that one up and down.
        w.SurfacePoint = &swell.transform();
        w.EmergeDelay = data.EmergeDelay;
        w.AvoidIcebergOffset = data.AvoidIcebergOffset;
        w.Collider = &collider;
        w.Collidable = &collidable;
        // Both are needed: the group comes from the mixer, and its name from the record. Otherwise
        // the sound fields keep their defaults.
        if (mixer && sounds) {
            w.AudioGroup = GameAudio::Group(*mixer, sounds->MixerGroup);
            w.GrowlSound = ClipOf(sounds, "GrowlSound");
            w.SplashSound = ClipOf(sounds, "SplashSound");
            w.WhipSound = ClipOf(sounds, "WhipSound");
        }
        w.Character = &raft;
        w.Milestones = milestones;
        w.Icebergs = icebergs;
    });
    body.AddComponentWith<WhaleEvents>([&](WhaleEvents& e) { e.Whale = &whale; });
    swell.AddComponentWith<WhaleSwell>([&](WhaleSwell& s) {
        // Measured from the root, which works because neither the swell nor the body is given an
        // offset of its own here.
        s.HeadOffset = model.MouthCenter;
        s.Animator = &animator;
        s.Target = &raft.transform();
    });
    mouth.AddComponentWith<WhaleCollider>([&](WhaleCollider& c) { c.Whale = &whale; });
    return whale;
}

}  // namespace game
