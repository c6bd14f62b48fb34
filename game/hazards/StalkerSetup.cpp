/*
 * Builds the shark and the eagle as scene objects, with their models, colliders, generated
 * animations and sounds, from the loaded settings. For each creature the children and the animator
 * come first, and the component that steers it is added afterwards with pointers to them. The
 * shark's routines move the root object in a straight line while the clips move its Body child, so
 * the height of the leap comes from the animation. Clip length and event times are worked out from
 * the same settings as the movement and must stay in step with it.
 */
#include "game/hazards/StalkerSetup.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/GameAudio.h"
#include "game/creatures/Collidable.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"
#include "game/hazards/SharkEvents.h"
#include "game/hazards/StalkerSteps.h"
#include "game/models/EagleModel.h"
#include "game/models/Models.h"
#include "game/models/SharkModel.h"
#include "game/player/FloatableParticles.h"

namespace game {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Ease;
using engine::Vector3;

namespace {

// The shark's swim: a slow sweep of the tail and a gentle rise and fall of the body.
constexpr float kSwimPeriod = 1.1f;
// Degrees to either side, so the tail swings through 44 in half a period.
constexpr float kTailSweep = 22.0f;
constexpr float kSwimBob = 0.08f;
// The body's pitch at the start of the leap (nose up) and, mirrored, at its end.
constexpr float kLeapPitch = 42.0f;
// Steps between keys, not keys: the loop includes both ends and writes 13.
constexpr int kLeapKeys = 12;
// The eagle's wing beat, and the wings' pose while it swoops.
constexpr float kFlapPeriod = 0.75f;
// Degrees above and below level; a full beat covers 60.
constexpr float kFlapUp = 38.0f;
constexpr float kFlapDown = 22.0f;
constexpr float kFoldBack = 55.0f;
constexpr float kFoldUp = 18.0f;

// The clip a creature's clip set names in one field, and that set's mixer group.
struct ClipSetSounds {
    const engine::AudioMixerGroup* Group = nullptr;
    const SoundClipSet* Set = nullptr;

    // Gives the first clip listed under the field, and null when there is no set, no such field or
    // an empty list.
    const engine::AudioClip* Clip(std::string_view field) const {
        if (!Set) return nullptr;
        for (const auto& [name, clips] : Set->Clips)
            if (name == field && !clips.empty()) return GameAudio::Clip(clips.front());
        return nullptr;
    }
};

// Without a mixer or loaded sound data both pointers stay null, so the lookups give no clip and no
// group. When several sets carry the name, the last one counts. Set points to an entry of the
// loaded data and is meant for use while the creature is being built.
ClipSetSounds FindSounds(std::string_view creature, engine::AudioMixer* mixer) {
    ClipSetSounds s;
    if (!mixer || !GameAudio::Loaded()) return s;
    for (const SoundClipSet& set : GameAudio::Data().ClipSets)
        if (set.Name == creature) s.Set = &set;
    if (s.Set) s.Group = GameAudio::Group(*mixer, s.Set->MixerGroup);
    return s;
}

Collidable& AddCollidable(engine::GameObject& object, const StalkerSettings& settings,
                          Enums::CollidableType type) {
    // The box is made first because the Collidable keeps a pointer to it.
    engine::BoxCollider& box = object.AddComponentWith<engine::BoxCollider>([&](auto& c) {
        c.Center = settings.ColliderCenter;
        c.Size = settings.ColliderSize;
    });
    return object.AddComponentWith<Collidable>([&](Collidable& c) {
        c.CollidableType = type;
        c.Collider = &box;
        ApplyCollidableSettings(settings, c);
    });
}

// The fractions of the leap at which the body crosses the still water on its way up and down:
// the body arcs to `height` above the shark from `depth` below it, while the shark itself goes
// down or up in a straight line from the attack's start to its end. A leap that never gets out
// raises both events at its top.
std::pair<float, float> SurfaceCrossings(const SharkSettings& s) {
    // The arc 4u(1 - u) times height plus depth, added to the shark's straight path, gives a
    // quadratic in u. Its zeros are the crossings, with still water at y = 0. The loader's rule
    // that the leap height exceeds the swim depth keeps rise above zero for the division.
    const float rise = 4.0f * (s.LeapHeight + s.SwimDepth);
    const float a0 = s.AttackStartPosition.y - s.SwimDepth;
    const float a1 = s.AttackEndPosition.y - s.AttackStartPosition.y + rise;
    // The body's height over the leap: a0 + a1 u - rise u^2.
    const float root = std::sqrt(std::max(a1 * a1 + 4.0f * rise * a0, 0.0f));
    // With height 2, depth 1 and a level path at y = 0, rise is 12, a0 is -1 and a1 is 12. The
    // root is about 9.8, giving crossings near 0.09 and 0.91. The clamp keeps the events inside
    // the clip: a body that starts above the water would otherwise get a negative first crossing.
    return {std::clamp((a1 - root) / (2.0f * rise), 0.0f, 1.0f),
            std::clamp((a1 + root) / (2.0f * rise), 0.0f, 1.0f)};
}

}  // namespace

std::shared_ptr<const AnimatorController> SharkAnimation(const SharkSettings& s) {
    // Position keys replace the body's local position, so each includes the swim depth.
    // CreateShark places the body at the same depth.
    const Vector3 rest{0.0f, -s.SwimDepth, 0.0f};
    auto swim = std::make_shared<AnimationClip>("Swim", kSwimPeriod, true);
    swim->AddPositionKey("", 0.0f, rest)
        .AddPositionKey("", kSwimPeriod * 0.5f, rest + Vector3{0.0f, kSwimBob, 0.0f},
                        Ease::EaseInOut)
        .AddPositionKey("", kSwimPeriod, rest, Ease::EaseInOut);
    // Paths start at the object with the animator, here Body. They must match the child names
    // CreateShark gives, while the empty path is Body itself.
    swim->AddRotationKey("Model/Tail", 0.0f, {0.0f, -kTailSweep, 0.0f})
        .AddRotationKey("Model/Tail", kSwimPeriod * 0.5f, {0.0f, kTailSweep, 0.0f}, Ease::EaseInOut)
        .AddRotationKey("Model/Tail", kSwimPeriod, {0.0f, -kTailSweep, 0.0f}, Ease::EaseInOut);

    // The leap lasts as long as the shark takes from the attack's start to its end.
    const float length =
        StalkerSteps::Duration(s.AttackStartPosition, s.AttackEndPosition, s.AttackVelocity);
    auto leap = std::make_shared<AnimationClip>("Leap", length, false);
    for (int i = 0; i <= kLeapKeys; ++i) {
        const float u = static_cast<float>(i) / kLeapKeys;
        // The arc is 0 at both ends, 0.75 at a quarter of the leap and 1 halfway. With depth 1 and
        // height 2, the quarter point is 2.25 above rest, or 1.25 above the shark. The pitch there
        // is 21 degrees; it is 0 at the top and -42 at the end.
        const float arc = 4.0f * u * (1.0f - u);
        leap->AddPositionKey("", u * length,
                             rest + Vector3{0.0f, (s.LeapHeight + s.SwimDepth) * arc, 0.0f});
        leap->AddRotationKey("", u * length, {0.0f, 0.0f, kLeapPitch * (1.0f - 2.0f * u)});
        // Even and odd keys alternate between -13.2 and 13.2 degrees, a narrower and quicker beat
        // than in the swim.
        leap->AddRotationKey("Model/Tail", u * length,
                             {0.0f, (i % 2 == 0 ? -0.6f : 0.6f) * kTailSweep, 0.0f});
    }
    const auto [out, in] = SurfaceCrossings(s);
    // Fractions become seconds here: 0.09 of a 2 s leap is 0.18 s. The names must be the ones
    // SharkEvents registers, or the splashes and sounds are lost.
    leap->AddEvent(out * length, "OnExitWater");
    leap->AddEvent(in * length, "OnEnterWater");

    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(Shark::AttackParameter);
    const int swimState = c->AddState("Swim", swim);
    const int leapState = c->AddState("Leap", leap);
    // The trigger starts the leap from whichever state is playing. The way back needs no
    // parameter: it is taken when the clip has played to its end.
    c->AddAnyStateTransition(leapState).When(Shark::AttackParameter);
    c->AddTransition(leapState, swimState).ExitTime(1.0f).Duration(0.2f);
    return c;
}

// Takes no settings because neither clip depends on the path. Both loop, and a bool picks between
// them, so the dive pose lasts for as long as the swoop keeps the flag set.
std::shared_ptr<const AnimatorController> EagleAnimation() {
    auto fly = std::make_shared<AnimationClip>("Fly", kFlapPeriod, true);
    auto dive = std::make_shared<AnimationClip>("Dive", 1.0f, true);
    // Each wing turns about x: up is towards -x rotation for the wing along +z, and back about y.
    for (const auto& [path, side] : {std::pair{"RightWing", 1.0f}, std::pair{"LeftWing", -1.0f}}) {
        // The side factor mirrors the wings. The right one goes from -38 to 22 degrees in 0.45 of
        // the period, about 0.34 s, and takes the remaining 0.41 s to rise; the left one has the
        // signs turned round.
        fly->AddRotationKey(path, 0.0f, {-kFlapUp * side, 0.0f, 0.0f})
            .AddRotationKey(path, kFlapPeriod * 0.45f, {kFlapDown * side, 0.0f, 0.0f},
                            Ease::EaseInOut)
            .AddRotationKey(path, kFlapPeriod, {-kFlapUp * side, 0.0f, 0.0f}, Ease::EaseInOut);
        // Folded wings are 18 degrees up and 55 back, with a small flutter to 22 up at half a
        // second.
        const Vector3 folded{-kFoldUp * side, -kFoldBack * side, 0.0f};
        dive->AddRotationKey(path, 0.0f, folded)
            .AddRotationKey(path, 0.5f, folded + Vector3{-4.0f * side, 0.0f, 0.0f}, Ease::EaseInOut)
            .AddRotationKey(path, 1.0f, folded, Ease::EaseInOut);
    }
    // The body lifts a little on each down-stroke.
    fly->AddPositionKey("", 0.0f, {})
        .AddPositionKey("", kFlapPeriod * 0.45f, {0.0f, 0.12f, 0.0f}, Ease::EaseInOut)
        .AddPositionKey("", kFlapPeriod, {}, Ease::EaseInOut);
    dive->AddPositionKey("", 0.0f, {}).AddPositionKey("", 1.0f, {});

    auto c = std::make_shared<AnimatorController>();
    c->AddBool(Eagle::AttackingParameter);
    const int flyState = c->AddState("Fly", fly);
    const int diveState = c->AddState("Dive", dive);
    c->AddTransition(flyState, diveState).When(Eagle::AttackingParameter).Duration(0.15f);
    c->AddTransition(diveState, flyState).WhenNot(Eagle::AttackingParameter).Duration(0.3f);
    return c;
}

Shark& CreateShark(engine::Scene& scene, const SharkSettings& settings, engine::AudioMixer* mixer) {
    const SharkModel model = SharkModel::Build();
    const auto material = Models::VertexColorMaterial();
    const ClipSetSounds sounds = FindSounds("Shark", mixer);

    engine::GameObject& object = scene.CreateObject("Shark");
    FloatableParticles& particles = object.AddComponentWith<FloatableParticles>([&](auto& p) {
        p.SplashParticleKey = settings.SplashParticleKey;
        p.RippleParticleKey = settings.RippleParticleKey;
    });
    // Body carries the collider, the animator and the event receiver, so the judged box follows
    // the leap's arc and not just the root's straight path.
    engine::GameObject& body = object.CreateChild("Body");
    body.transform().SetLocalPosition({0.0f, -settings.SwimDepth, 0.0f});
    engine::GameObject& look = Models::CreateModel(body, "Model", model.Body, material);
    // The scale goes on the model below Body, which leaves the swim depth, the leap and the
    // collider box in world units. The tail hangs under the scaled model, so its position scales
    // too.
    look.transform().SetLocalScale(Vector3::One() * settings.Scale);
    Models::CreateModel(look, "Tail", model.Tail, material)
        .transform()
        .SetLocalPosition(model.TailPosition);
    Collidable& collidable = AddCollidable(body, settings, Enums::CollidableType::Shark);
    engine::Animator& animator = body.AddComponent<engine::Animator>(SharkAnimation(settings));
    SharkEvents& events = body.AddComponent<SharkEvents>();

    // The fields are filled in the callback because Shark::OnCreate uses the spawn position and
    // the animator.
    Shark& shark = object.AddComponentWith<Shark>([&](Shark& s) {
        s.SetUniqueKey("Shark");
        ApplySharkSettings(settings, s);
        s.Animator = &animator;
        s.Particles = &particles;
        s.Collidable = &collidable;
        s.AudioGroup = sounds.Group;
        s.GrowlSound = sounds.Clip("GrowlSound");
        s.SplashSound = sounds.Clip("SplashSound");
    });
    // The receiver was added before the shark existed, so it gets its pointer now.
    events.Shark = &shark;
    // OnCreate places the shark but does not turn it; DoSpawn sets the same rotation again for
    // each appearance.
    object.transform().SetLocalEulerAngles(settings.SpawnRotation);
    return shark;
}

Eagle& CreateEagle(engine::Scene& scene, const EagleSettings& settings, engine::AudioMixer* mixer) {
    const EagleModel model = EagleModel::Build();
    const auto material = Models::VertexColorMaterial();
    const ClipSetSounds sounds = FindSounds("Eagle", mixer);

    engine::GameObject& object = scene.CreateObject("Eagle");
    // Here the box sits on the root, so the body's lift in the flying clip does not move it.
    Collidable& collidable = AddCollidable(object, settings, Enums::CollidableType::Eagle);
    engine::GameObject& body = Models::CreateModel(object, "Body", model.Body, material);
    body.transform().SetLocalScale(Vector3::One() * settings.Scale);
    // The wings are direct children of the animated body, which is why the clip paths are the bare
    // wing names.
    Models::CreateModel(body, "LeftWing", model.LeftWing, material)
        .transform()
        .SetLocalPosition(model.LeftWingPosition);
    Models::CreateModel(body, "RightWing", model.RightWing, material)
        .transform()
        .SetLocalPosition(model.RightWingPosition);
    engine::Animator& animator = body.AddComponent<engine::Animator>(EagleAnimation());

    Eagle& eagle = object.AddComponentWith<Eagle>([&](Eagle& e) {
        e.SetUniqueKey("Eagle");
        ApplyEagleSettings(settings, e);
        e.Animator = &animator;
        e.Collidable = &collidable;
        e.AudioGroup = sounds.Group;
        e.AttackSound = sounds.Clip("AttackSound");
    });
    object.transform().SetLocalEulerAngles(settings.SpawnRotation);
    return eagle;
}

Stalkers CreateStalkers(engine::Scene& scene, const StalkerData& data, engine::AudioMixer* mixer) {
    // The braces evaluate in order, so the shark is built before the eagle. The pointers are to
    // components on the scene's objects and are not the caller's to delete.
    return {&CreateShark(scene, data.Shark, mixer), &CreateEagle(scene, data.Eagle, mixer)};
}

}  // namespace game
