/*
 * Turns the weather records into templates and scene objects, and looks up the weather's sounds in
 * the loaded audio data. RegisterPrototypes must come before AddToScene, which starts by drawing
 * copies from the pools under the keys registered there. The emitters share their particle setup
 * with WorldItems, and their WeatherParticles component moves them later as the world's speed
 * changes. Missing audio is not an error: the lookups give null and the lightning's sound fields
 * stay as they were.
 */
#include "game/weather/Weather.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/audio/GameAudio.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/weather/FaceCamera.h"
#include "game/weather/Lightning.h"
#include "game/weather/LightningArc.h"
#include "game/weather/WeatherParticles.h"
#include "game/weather/WorldItems.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// One straight segment, ArcLengthPerScale long at scale 1 and centred on its origin: a thin
// bright core, widest in the middle so a bolt reads as jagged, in a faint wider glow.
std::shared_ptr<engine::Mesh> ArcMesh(const LightningData& l) {
    engine::MeshBuilder b;
    const float h = l.ArcLengthPerScale * 0.5f, w = l.ArcWidth * 0.5f;
    // Each pair is a radius and a height. With ArcWidth 0.4 the core's radius grows from 0.12 at
    // the ends to 0.2 in the middle; the glow's grows from 0.44 to 0.64, and it reaches 5% past
    // both ends of the core.
    b.Lathe({{w * 0.6f, -h}, {w, 0.0f}, {w * 0.6f, h}}, 4, engine::Color::White());
    b.Lathe({{w * 2.2f, -h * 1.05f}, {w * 3.2f, 0.0f}, {w * 2.2f, h * 1.05f}}, 5,
            engine::Color(0.55f, 0.62f, 1.0f, 0.22f));
    return b.Build("LightningArc");
}

std::shared_ptr<engine::Material> ArcMaterial(const LightningData& l) {
    auto m = engine::Material::Create(&engine::Shader::Unlit(), "Lightning");
    m->SetColor("_Color", l.ArcColor);
    // Additive blending lets the core and glow brighten each other where they overlap, and without
    // depth writes neither can hide the other.
    m->SetTransparent(true);
    m->SetAdditive(true);
    m->SetDepthWrite(false);
    m->SetDoubleSided(true);
    return m;
}

WeatherParticles& AddEmitter(engine::GameObject& camera, const char* name,
                             const WeatherEmitterData& e) {
    engine::GameObject& o = camera.CreateChild(name);
    o.transform().SetLocalPosition(e.MinVelocityPosition);
    // The particle system goes on before WeatherParticles, whose OnCreate looks for it on this
    // object and records its x velocity range.
    o.AddComponentWith<engine::ParticleSystem>(
        [&](engine::ParticleSystem& p) { WorldItems::ConfigureLoop(p, e.Particles, e.BoxSize); });
    o.AddComponent<FaceCamera>();
    return o.AddComponentWith<WeatherParticles>([&](WeatherParticles& w) {
        w.MinVelocityPosition = e.MinVelocityPosition;
        w.MaxVelocityPosition = e.MaxVelocityPosition;
    });
}

// Gives null both when the audio is not loaded and when no set has this name, so callers need a
// single check.
const SoundClipSet* FindClipSet(const char* name) {
    if (!GameAudio::Loaded()) return nullptr;
    for (const SoundClipSet& set : GameAudio::Data().ClipSets)
        if (set.Name == name) return &set;
    return nullptr;
}

// Returns a pointer to the first match inside `pairs` itself, so it is good only while that
// container lives unchanged.
template <class Pairs>
const auto* FindField(const Pairs& pairs, std::string_view field) {
    for (const auto& [name, value] : pairs)
        if (name == field) return &value;
    // The deduced return type must be the same at both returns, so the null is cast to the type of
    // &value. front() is not evaluated inside decltype, which makes this valid for an empty
    // container too.
    return static_cast<decltype(&pairs.front().second)>(nullptr);
}

// The thunder's clips, pool and group from the lightning's sound record, when the sound is there.
void BindThunder(Lightning& lightning) {
    const SoundClipSet* set = FindClipSet("Lightning");
    if (!set) return;
    // A clip name that does not resolve is skipped, so no null entry gets into ThunderSounds.
    if (const auto* clips = FindField(set->Clips, "ThunderSounds"))
        for (const std::string& clip : *clips)
            if (const engine::AudioClip* c = GameAudio::Clip(clip))
                lightning.ThunderSounds.push_back(c);
    if (const auto* key = FindField(set->SoundKeys, "SoundKey")) lightning.SoundKey = *key;
    if (engine::AudioMixer* mixer = engine::AudioMixer::Current())
        lightning.AudioGroup = GameAudio::Group(*mixer, set->MixerGroup);
}

}  // namespace

void Weather::RegisterPrototypes(const WeatherData& data) {
    std::shared_ptr<engine::Mesh> mesh = ArcMesh(data.Lightning);
    std::shared_ptr<engine::Material> material = ArcMaterial(data.Lightning);
    // The lambda holds the mesh and material by shared pointer, which keeps them alive for as long
    // as the template does; the segments made from it share both instead of building their own.
    engine::Templates::Register(ComponentManager::PrototypeFolder, LightningArcKey,
                                [mesh, material](engine::GameObject& o) {
                                    auto& r = o.AddComponent<engine::MeshRenderer>(mesh, material);
                                    o.AddComponentWith<LightningArc>([&](LightningArc& a) {
                                        a.SetUniqueKey(LightningArcKey);
                                        a.Renderer = &r;
                                    });
                                });
    WorldItems::RegisterPrototypes(data);
}

void Weather::Prewarm(const WeatherData& data) {
    if (!ComponentManager::Instance) return;
    // All copies are taken before the first is given back. Deactivating each one inside the first
    // loop would let the pool hand the same copy out again, leaving one parked segment instead of,
    // say, twenty.
    std::vector<Poolable*> taken;
    const int key = PoolableKeyFactory::Get(LightningArcKey);
    for (int i = 0; i < data.Lightning.Prewarm; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(key));
    for (Poolable* p : taken) p->Deactivate();
    WorldItems::Prewarm(data);
}

WeatherObjects Weather::AddToScene(engine::Scene& scene, engine::GameObject& camera,
                                   const WeatherData& data, WorldManager* world) {
    Prewarm(data);
    WeatherObjects w;
    w.Rain = &AddEmitter(camera, "RainParticles", data.Rain);
    w.Snow = &AddEmitter(camera, "SnowParticles", data.Snow);
    w.Stars = &AddEmitter(camera, "StarParticles", data.Stars);

    engine::GameObject& storm = scene.CreateObject("Lightning");
    storm.transform().SetLocalPosition(data.Lightning.Position);
    // The settings are copied by value, so the storm does not depend on `data` after this call.
    w.Storm = &storm.AddComponentWith<Lightning>([&](Lightning& l) {
        const LightningData& d = data.Lightning;
        l.LightningArcKey = LightningArcKey;
        l.MaxAngle = d.MaxAngle;
        l.ArcLengthPerScale = d.ArcLengthPerScale;
        l.MinArcScale = d.MinArcScale;
        l.MaxArcScale = d.MaxArcScale;
        l.MinX = d.MinX;
        l.MaxX = d.MaxX;
        l.EndHeight = d.EndHeight;
        l.ArcDuration = d.ArcDuration;
        l.MinStrikeInterval = d.MinStrikeInterval;
        l.MaxStrikeInterval = d.MaxStrikeInterval;
        BindThunder(l);
    });

    // Without a world the objects are still built, stopped and returned, but nothing is registered
    // to drive them.
    if (world) {
        // Rain and snow follow the world's speed; the stars stay put in the sky.
        world->Lightning = w.Storm;
        world->RainParticles = w.Rain;
        world->SnowParticles = w.Snow;
        world->StarParticles = w.Stars;
    }
    for (WeatherParticles* e : {w.Rain, w.Snow, w.Stars})
        if (e->Particles) e->Particles->Stop(true);
    return w;
}

// Each step passes null on: no set, no such field or an empty list ends in null, and the empty
// test must come before front().
const engine::AudioClip* Weather::SoundClip(const char* set, const char* field) {
    const SoundClipSet* clips = FindClipSet(set);
    const auto* names = clips ? FindField(clips->Clips, field) : nullptr;
    return names && !names->empty() ? GameAudio::Clip(names->front()) : nullptr;
}

const engine::AudioMixerGroup* Weather::SoundGroup(const char* set) {
    const SoundClipSet* clips = FindClipSet(set);
    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    return clips && mixer ? GameAudio::Group(*mixer, clips->MixerGroup) : nullptr;
}

void Weather::WarmUp(WeatherParticles* emitter, float seconds) {
    if (!emitter || !emitter->Particles || !emitter->Particles->IsPlaying()) return;
    constexpr float kStep = 0.1f;
    for (float t = 0.0f; t < seconds; t += kStep) emitter->Particles->Simulate(kStep);
}

}  // namespace game
