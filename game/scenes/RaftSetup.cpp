/*
 * Assembles the raft from its models: a hierarchy of body, sails, sailor and cloak, then
 * animators, trigger, particles and sound loops, then the Raft component that receives pointers to
 * them all. The flag comes last because it needs the finished raft. Many configs are handed over
 * by address into the game data, so that data must outlive the raft.
 */
#include "game/scenes/RaftSetup.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/render/MeshRenderer.h"
#include "game/models/Models.h"
#include "game/player/CloakMesh.h"
#include "game/player/Flag.h"
#include "game/player/FlagModel.h"
#include "game/player/FloatableParticles.h"
#include "game/player/Raft.h"
#include "game/player/RaftAnimations.h"
#include "game/player/WaterEffects.h"

namespace game {

using engine::Vector3;

namespace {

// A loop that waits silent at its least volume until the raft turns it up.
engine::AudioSource* AddLoop(engine::GameObject& object, const SoundConfig* sound,
                             const SoundClipRef SoundConfig::*clip) {
    // With no record or no bound clip no source is added, and the raft gets null for that loop.
    // The clip is chosen by a pointer to member, so one function serves both the glide and the
    // slide sound.
    if (!sound || !(sound->*clip).Clip) return nullptr;
    return &object.AddComponentWith<engine::AudioSource>([&](engine::AudioSource& s) {
        s.Clip = (sound->*clip).Clip;
        s.Loop = true;
        s.Volume = sound->SlideMinVolume;
        s.OutputAudioMixerGroup = sound->AudioGroup.Group;
        // The loop runs from the moment it is enabled, so the raft has only its volume to change.
        s.PlayOnEnable = true;
    });
}

}  // namespace

Raft& CreateRaft(engine::Scene& scene, const GameData& data) {
    const FloatableRecords records = FindFloatableRecords(data.Floatable, data.Sound, RaftRecords);
    const RaftSettings& settings = data.RaftObject;
    // The model is built for the flag's segment count; FlagModel::Create gets the same flag data
    // below, so the two agree.
    const RaftModel model = Models::Raft(data.Flag.Segments);
    const std::shared_ptr<engine::Material> material = Models::VertexColorMaterial();

    engine::GameObject& object = scene.CreateObject("Raft");
    engine::GameObject& body = object.CreateChild("Body");
    const float scale = data.Look.RaftScale;
    // The scale sits on the body and not on the raft object, so the trigger and the bubbles, which
    // belong to the object itself, are not scaled. At a scale of 2 a sailor placed 1 unit out
    // stands 2 units out, while a trigger 1 unit wide stays 1 unit wide.
    body.transform().SetLocalScale({scale, scale, scale});
    // The crash throws the raft body (with its rig) and the sailor apart, so they are siblings.
    engine::GameObject& raftBody = Models::CreateModel(body, "RaftBody", model.Raft, material);
    // Both sails and the flag's mount hang from this pivot, so one rotation turns them together
    // about the sail's position on the model.
    engine::GameObject& pivot = raftBody.CreateChild("SailPivot");
    pivot.transform().SetLocalPosition(model.SailPosition);
    engine::GameObject& baseSail = Models::CreateModel(pivot, "Sail", model.Sail, material);
    // Stands in the same place as the base sail. The raft gets the two in separate lists, and
    // nothing here decides which is shown.
    engine::GameObject& masterSail =
        Models::CreateModel(pivot, "MasterSail", model.MasterSail, material);
    engine::GameObject& diverKit =
        Models::CreateModel(raftBody, "DiverKit", model.DiverKit, material);
    engine::GameObject& flagScale = pivot.CreateChild("FlagScale");
    flagScale.transform().SetLocalPosition(model.FlagPosition);
    engine::GameObject& sailor = Models::CreateModel(body, "Sailor", model.Sailor, material);
    sailor.transform().SetLocalPosition(model.SailorPosition);
    engine::GameObject& cloakObject = sailor.CreateChild("Cloak");
    cloakObject.transform().SetLocalPosition(settings.CloakPosition);
    // The sheet hangs in its local x-y plane; turned partly about y it drapes across the back and
    // still shows its face to the side-on camera.
    cloakObject.transform().SetLocalRotation(
        engine::Quaternion::Euler(0.0f, settings.CloakYaw, 0.0f));
    // The settings' width and length become the cloth's width and height, and the wind is applied
    // as an acceleration.
    engine::Cloth& cloak = cloakObject.AddComponentWith<engine::Cloth>([&](engine::Cloth& c) {
        c.Columns = settings.CloakColumns;
        c.Rows = settings.CloakRows;
        c.Width = settings.CloakSize.x;
        c.Height = settings.CloakSize.y;
        c.Damping = settings.CloakDamping;
        c.ExternalAcceleration = settings.CloakWind;
    });
    // The renderer starts with no mesh, since no model is made for the cloak.
    cloakObject.AddComponent<engine::MeshRenderer>(nullptr, material);
    cloakObject.AddComponent<CloakMesh>();

    // The animators get the same sailor position that was set on the sailor's transform above, so
    // change both together. Only the x angle of the glide pose goes in here; the raft component
    // receives the whole rotation.
    const RaftAnimators animators =
        RaftAnimations::Build(model.SailorPosition, Vector3{}, settings.FloatSailPivotRotation.x);
    engine::Animator& sailorAnimator = sailor.AddComponent<engine::Animator>(animators.Sailor);
    engine::Animator& raftAnimator = raftBody.AddComponent<engine::Animator>(animators.Raft);

    object.AddComponentWith<engine::BoxCollider>([&](engine::BoxCollider& c) {
        c.IsTrigger = true;
        c.Center = settings.ColliderCenter;
        c.Size = settings.ColliderSize;
    });
    FloatableParticles& particles = object.AddComponent<FloatableParticles>();
    engine::GameObject& breathe = object.CreateChild("Breathe");
    breathe.transform().SetLocalPosition(settings.BreathePosition);
    engine::ParticleSystem& bubbles = WaterEffects::AddEmitter(
        breathe, *WaterEffects::Find(data.WaterEffects, WaterEffects::BubbleKey));
    // Sound clips are bound before this only when there is a mixer, and both loops start at the
    // record's SlideMinVolume.
    engine::AudioSource* glide = AddLoop(object, records.Sound, &SoundConfig::GlideSound);
    engine::AudioSource* slide = AddLoop(object, records.Sound, &SoundConfig::WaterSlideSound);

    // Made at the top of the scene and not under the raft, so what hangs from it does not inherit
    // the raft's movement.
    engine::GameObject& flagBodies = scene.CreateObject("FlagBodies");
    Raft& raft = object.AddComponentWith<Raft>([&](Raft& r) {
        r.MotionConfig = records.Motion;
        r.GravityConfig = records.Gravity;
        r.SurfaceTensionConfig = records.SurfaceTension;
        r.BuoyancyConfig = records.Buoyancy;
        r.RotationConfig = records.Rotation;
        r.VelocityConfig = records.Velocity;
        r.ParticleConfig = records.Particles;
        // Without a mixer the clips and groups are not bound: the raft is silent.
        r.SoundConfig = records.Sound && records.Sound->AudioGroup.Group ? records.Sound : nullptr;
        r.GlideSound = glide;
        r.WaterSlideSound = slide;
        r.Particles = &particles;
        r.Body = &body.transform();
        r.ControlConfig = &FindControlConfig(data.Raft, RaftRecords);
        r.CharacterConfig = &FindCharacterConfig(data.Raft, RaftRecords);
        // The master velocity and gravity are handed over beside the base ones, under their own
        // record key, so the raft holds both sets at once.
        r.MasterVelocityConfig = &data.Floatable.Velocity.find(MasterRaftRecords)->second;
        r.MasterGravityConfig = &data.Floatable.Gravity.find(MasterRaftRecords)->second;
        r.BreatheParticles = &bubbles;
        r.GlideMasteryParticlesKey = WaterEffects::GlideMasteryKey;
        r.DiveMasteryParticlesKey = WaterEffects::DiveMasteryKey;
        r.SailPivot = &pivot.transform();
        r.FloatSailPivotRotation = settings.FloatSailPivotRotation;
        r.PivotRotationSpeed = settings.PivotRotationSpeed;
        r.MasteryParticlePosition = settings.MasteryParticlePosition;
        r.MilestoneVelocity = settings.MilestoneVelocity;
        r.ForceNoobMode = settings.ForceNoobMode;
        r.SlipAngle = settings.SlipAngle;
        r.SlipStart = settings.SlipStart;
        r.SlipEnd = settings.SlipEnd;
        // Held to a rising face, the raft can be launched off it by a hold.
        r.SnapOnRise = true;
        r.FlagBodies = &flagBodies.transform();
        r.SailorAnimator = &sailorAnimator;
        r.RaftAnimator = &raftAnimator;
        r.Cloak = &cloak;
        // Each kit is a list of objects. The diver kit has no base counterpart, so it stands
        // alone.
        r.BaseGliderObjects = {&baseSail};
        r.MasterGliderObjects = {&masterSail};
        r.MasterDiverObjects = {&diverKit};
    });
    // The flag is created on the raft object, its mount follows the sail pivot and its bodies go
    // under the separate root. Its links to the raft and the pivot are set right after.
    Flag& flag = FlagModel::Create(object, flagScale, flagBodies, data.Flag, material);
    flag.Character = &raft;
    flag.SailPivot = &pivot.transform();
    // The raft's milestones and whale are still unset here; the scene builder fills them in once
    // those objects exist.
    return raft;
}

}  // namespace game
