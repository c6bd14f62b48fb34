/*
 * Gathers the materials the scene was built with, lets the theme data derive its themes from them,
 * and hands the result to a ThemeManager together with the sky bodies, sounds and weather
 * emitters. Sky, fog and light have no renderer, so each gets a holder object with a material of
 * its own. ThemeEnvironment reads those holders, and the world spawner gets a reader for the
 * current theme's name. Because renderers are found by scanning the scene, themed objects added
 * after the scan contribute no starting materials.
 */
#include "game/scenes/ThemeSetup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Shader.h"
#include "game/audio/GameAudio.h"
#include "game/scenes/GameData.h"
#include "game/spawning/ISpawnTheme.h"
#include "game/spawning/WorldSpawner.h"
#include "game/themes/SkyBodies.h"
#include "game/themes/ThemeEnvironment.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/ThemeManager.h"
#include "game/themes/Themeable.h"
#include "game/weather/Weather.h"
#include "game/weather/WeatherParticles.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// What the world items' schedule reads: the name of the theme on show.
class ThemeSpawnReader : public engine::Component, public ISpawnTheme {
public:
    // Empty when there is no manager or no current theme. The view points into the theme's own
    // Name, so callers should use it at once and not store it.
    std::string_view CurrentThemeName() const override {
        const ThemeManager* m = ThemeManager::Instance;
        return m && m->CurrentTheme() ? std::string_view(m->CurrentTheme()->Name)
                                      : std::string_view();
    }
};

// A themed object with no renderer, whose shared material another component reads.
Themeable& SettingsHolder(engine::GameObject& parent, const char* key,
                          std::map<std::string, Materials>& bases) {
    engine::GameObject& o = parent.CreateChild(key);
    // The material is entered by hand because the later scan looks for a Renderable, which this
    // object lacks.
    bases[key] = {engine::Material::Create(&engine::Shader::Unlit(), key)};
    return Themeable::Add(o, key);
}

// Gives null for a missing emitter and also for one that is not a WeatherParticles, so both cases
// look the same to the manager.
engine::ParticleSystem* ParticlesOf(IWeatherEmitter* emitter) {
    auto* w = dynamic_cast<WeatherParticles*>(emitter);
    return w ? w->Particles : nullptr;
}

// Makes a looping, non-positional source for one kind of weather. Without a clip no object is
// created and the manager gets null.
engine::AudioSource* WeatherSound(engine::GameObject& holder, const char* name,
                                  const engine::AudioClip* clip) {
    if (!clip) return nullptr;
    engine::GameObject& o = holder.CreateChild(name);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    // Starts silent; the volumes from the theme data go to the manager separately, as RainVolume
    // and ThunderVolume.
    source.SetVolume(0.0f);
    source.SetSpatialBlend(0.0f);
    source.SetOutputAudioMixerGroup(Weather::SoundGroup("Weather"));
    return &source;
}

}  // namespace

ThemeManager& AddThemes(engine::Scene& scene, const GameData& data) {
    const ThemeData& themes = data.Themes;
    std::map<std::string, Materials> bases;

    engine::GameObject& environment = scene.CreateObject("ThemeEnvironment");
    Themeable& sky = SettingsHolder(environment, ThemeKeys::Sky, bases);
    Themeable& fog = SettingsHolder(environment, ThemeKeys::Fog, bases);
    Themeable& light = SettingsHolder(environment, ThemeKeys::Light, bases);
    // Created ahead of the scan below, so that themed renderers among the sky bodies are counted
    // too.
    const SkyBodyObjects bodies = SkyBodies::Create(scene, themes.SkyBodies);

    // Each key's themes start from the materials its renderers were built with.
    for (const auto& object : scene.Objects()) {
        const Themeable* t = object->GetComponent<Themeable>();
        const engine::Renderable* r = object->GetComponent<engine::Renderable>();
        // The first renderer found with a key supplies its materials and later ones are ignored,
        // so objects sharing a key should be built with the same materials in the same slots.
        if (t && r && !bases.count(t->ThemeKey)) bases[t->ThemeKey] = r->SharedMaterials();
    }
    // A slot past the end falls back to the last material: with two materials, slot 5 gives index
    // 1. An unknown key or an empty list gives null. It refers to the local `bases`, so it must
    // not be kept after this function returns.
    auto base = [&](const std::string& key, std::size_t slot) -> std::shared_ptr<engine::Material> {
        auto found = bases.find(key);
        if (found == bases.end() || found->second.empty()) return nullptr;
        return found->second[std::min(slot, found->second.size() - 1)];
    };

    // The sound pools get their stock before a theme's first storm takes thunder from them.
    GameAudio::Prewarm();
    // May be null, in which case the manager gets no particles, lightning or character, and the
    // warm-up is skipped.
    WorldManager* world = WorldManager::Instance;
    engine::GameObject& sounds = scene.CreateObject("WeatherSounds");
    ThemeManager& manager =
        scene.CreateObject("ThemeManager").AddComponentWith<ThemeManager>([&](ThemeManager& m) {
            m.Themes = themes.BuildThemes(base);
            m.DisableWeather = themes.DisableWeather;
            m.DisableTransition = themes.DisableTransition;
            m.ShiftDuration = themes.ShiftDuration;
            m.ThemeChangeInterval = themes.ThemeChangeInterval;
            m.ShaderProperties = themes.Shaders;
            // Searches the manager's own list, so it has to come after Themes is filled.
            m.EditorTheme = ThemeData::Find(m.Themes, themes.EditorTheme);
            m.UseEditorThemeAsInitialTheme = themes.UseEditorThemeAsInitialTheme;
            m.Sun = bodies.Sun;
            m.Moon = bodies.Moon;
            m.RainSounds = WeatherSound(sounds, "Rain", Weather::SoundClip("Weather", "RainSound"));
            m.ThunderSounds =
                WeatherSound(sounds, "Thunder", Weather::SoundClip("Weather", "ThunderSound"));
            m.RainVolume = themes.RainVolume;
            m.ThunderVolume = themes.ThunderVolume;
            if (world) {
                // The pointers are copied once, so the weather must already be attached to the
                // world; an emitter set later would not reach the manager.
                m.RainParticles = ParticlesOf(world->RainParticles);
                m.SnowParticles = ParticlesOf(world->SnowParticles);
                m.StarParticles = ParticlesOf(world->StarParticles);
                m.Lightning = world->Lightning;
                m.Character = world->Character;
            }
        });

    // Weather there from the start does not begin empty.
    if (world) {
        const WeatherData& w = data.Weather;
        // A missing emitter arrives here as null, since the cast passes null through.
        Weather::WarmUp(dynamic_cast<WeatherParticles*>(world->RainParticles), w.Rain.WarmUp);
        Weather::WarmUp(dynamic_cast<WeatherParticles*>(world->SnowParticles), w.Snow.WarmUp);
        Weather::WarmUp(dynamic_cast<WeatherParticles*>(world->StarParticles), w.Stars.WarmUp);
    }

    ThemeEnvironment& look =
        environment.AddComponentWith<ThemeEnvironment>([&](ThemeEnvironment& e) {
            e.Sky = &sky;
            e.Fog = &fog;
            e.Light = &light;
            // Takes a light found by type and a camera found by tag, so BuildSceneView has to run
            // first. With no tagged camera the Camera field is left as it was.
            e.SunLight = scene.FindComponent<engine::Light>();
            if (engine::GameObject* camera = scene.FindWithTag("MainCamera"))
                e.Camera = camera->GetComponent<engine::Camera>();
        });
    // Comes after the theme manager exists and the holders, light and camera are linked, so the
    // first push has them all.
    look.Push();

    // Optional: without a spawner no reader is made. One added after this call would not be given
    // the theme.
    if (auto* spawner = scene.FindComponent<WorldSpawner>())
        spawner->Theme = &environment.AddComponent<ThemeSpawnReader>();
    return manager;
}

}  // namespace game
