/*
 * Keeps one shared set of material copies for the themed objects to draw with and recolours it in
 * place when the theme changes. The first ApplyTheme builds the set at once through
 * BuildSharedTheme; later ones start the Shift routine, which stores the colours on show in _from
 * and blends towards the next theme frame by frame. OnUpdate asks for changes by key or by timer,
 * and SetWeather switches particles, lightning and sounds. Themeables are held as raw pointers, so
 * each must be removed before it is destroyed.
 */
#include "game/themes/ThemeManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "game/themes/Themeable.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunLightning.h"

namespace game {

namespace {

std::vector<std::shared_ptr<engine::Material>> CopySlots(const ThemeMaterialMapping& mapping,
                                                         const std::string& prefix) {
    std::vector<std::shared_ptr<engine::Material>> copies;
    for (std::size_t j = 0; j < mapping.Materials.size(); ++j) {
        // Slot fills gaps from a neighbour, so slots A, null, C give copies of A, A, C. It returns
        // null only when the whole mapping is unfilled, so the result is either full length or
        // empty and never holds a null, which Blend and Shift rely on.
        const engine::Material* source = mapping.Slot(j);
        if (!source) continue;
        auto copy = engine::Material::CopyOf(*source);
        copy->SetName(prefix + mapping.Key + " " + std::to_string(j));
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

ThemeManager::~ThemeManager() {
    // A manager that has already been replaced by a newer one must not clear the newer one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void ThemeManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    Themeables.reserve(20);
    if (UseEditorThemeAsInitialTheme && EditorTheme) InitialTheme = EditorTheme;
    if (Themes.empty()) return;
    const int count = static_cast<int>(Themes.size());
    int index = -1;
    // Names are compared rather than pointers, because InitialTheme is static and can outlive the
    // asset list it came from. A name that is not in the list leaves index at -1, and a random
    // theme is drawn instead.
    if (InitialTheme)
        for (int i = 0; i < count && index < 0; ++i)
            if (Themes[static_cast<std::size_t>(i)]->Name == InitialTheme->Name) index = i;
    if (index < 0) {
        index = std::min(engine::Random::Range(0, count), count - 1);
        InitialTheme = Themes[static_cast<std::size_t>(index)];
    }
    // The shared set must exist before the sweep below, since AddThemeable hands out materials
    // from it. Themeables created before this point did not register themselves, as there was no
    // current theme yet.
    ApplyTheme(index);
    // Themed renderers made before the manager (the pools' parked copies among them).
    for (const auto& object : scene().Objects())
        if (Themeable* t = object->GetComponent<Themeable>())
            if (std::find(Themeables.begin(), Themeables.end(), t) == Themeables.end())
                AddThemeable(*t);
}

bool ThemeManager::Shifting() const {
    return IsRunning(_shift);
}

void ThemeManager::AddThemeable(Themeable& themeable) {
    // SetMaterials passes the materials on only if the renderer is set, so it is looked up before
    // the hand-over.
    if (!themeable.Renderer)
        themeable.Renderer = themeable.gameObject().GetComponent<engine::Renderable>();
    // The same object must not be added twice, because RemoveThemeable erases a single entry; the
    // sweep in OnCreate checks for this before calling.
    Themeables.push_back(&themeable);
    if (const ThemeMaterialMapping* shared = _shared.GetMaterials(themeable.ThemeKey))
        themeable.SetMaterials(*shared);
}

void ThemeManager::RemoveThemeable(Themeable& themeable) {
    auto it = std::find(Themeables.begin(), Themeables.end(), &themeable);
    // A themeable destroyed before it was ever registered is not in the list and is ignored.
    if (it != Themeables.end()) Themeables.erase(it);
}

void ThemeManager::ApplyTheme(int index) {
    if (index < 0 || index >= static_cast<int>(Themes.size())) return;
    CurrentThemeIndex = index;
    const std::shared_ptr<const ThemeAsset>& theme = Themes[static_cast<std::size_t>(index)];
    // With nothing on show yet there are no colours to blend from, so the first theme is put up
    // whole.
    if (!_current) {
        BuildSharedTheme(theme);
        return;
    }
    if (theme->Name == _shared.Name) return;
    // A change asked for during another starts from the colours on show.
    StopRoutine(_shift);
    // Shift reads its target from _current, so this must be set before the routine starts.
    _current = theme;
    _shift = StartRoutine(Shift());
}

void ThemeManager::NextTheme() {
    if (Themes.empty()) return;
    // Wraps at the end: with three themes, index 2 leads to (2 + 1) % 3 = 0. With a single theme
    // the name matches the one on show and ApplyTheme returns early.
    ApplyTheme((CurrentThemeIndex + 1) % static_cast<int>(Themes.size()));
}

void ThemeManager::BuildSharedTheme(const std::shared_ptr<const ThemeAsset>& theme) {
    _current = theme;
    _shared.Name = theme->Name;
    _shared.Materials.clear();
    _from.Materials.clear();
    for (const ThemeMaterialMapping& mapping : theme->Materials) {
        // Both sets are copied from the same mapping and so have equal slot counts, which lets
        // Shift index them with the same i and j.
        _shared.Materials.push_back({mapping.Key, CopySlots(mapping, "Shared ")});
        _from.Materials.push_back({mapping.Key, CopySlots(mapping, "From ")});
    }
    SetWeather(*theme);
    if (Moon) Moon->SetLocalPosition(theme->MoonPosition);
    if (Sun) {
        Sun->SetLocalPosition(theme->SunPosition);
        Sun->SetLocalScale(theme->SunScale);
    }
}

const game::ShaderProperties* ThemeManager::PropertiesFor(const engine::Material& material) const {
    const std::string& shader = material.shader().Name();
    for (const game::ShaderProperties& p : ShaderProperties)
        if (p.Name == shader) return &p;
    return nullptr;
}

void ThemeManager::Blend(const ThemeAsset& to, float t) {
    // Mappings are matched by position: every theme lists the same keys in the same order.
    const std::size_t mappings = std::min(to.Materials.size(), _shared.Materials.size());
    for (std::size_t i = 0; i < mappings; ++i) {
        const ThemeMaterialMapping& shared = _shared.Materials[i];
        for (std::size_t j = 0; j < shared.Materials.size(); ++j) {
            engine::Material& target = *shared.Materials[j];
            const engine::Material* from = _from.Materials[i].Slot(j);
            // The goal may have fewer slots than the shared set; Slot then gives its last filled
            // one, so slot 2 of a two-slot goal reads slot 1.
            const engine::Material* goal = to.Materials[i].Slot(j);
            const game::ShaderProperties* properties = PropertiesFor(target);
            if (!from || !goal || !properties) continue;
            // A colour moves only when both ends have it; otherwise the target keeps its value.
            // From 0.2 to 0.6 at t = 0.25, a channel becomes 0.3.
            for (const std::string& name : properties->Properties)
                if (from->HasColor(name) && goal->HasColor(name))
                    target.SetColor(
                        name, engine::Color::Lerp(from->GetColor(name), goal->GetColor(name), t));
        }
    }
    if (Moon) Moon->SetLocalPosition(engine::Vector3::Lerp(_moonFrom, to.MoonPosition, t));
    if (Sun) {
        Sun->SetLocalPosition(engine::Vector3::Lerp(_sunFrom, to.SunPosition, t));
        Sun->SetLocalScale(engine::Vector3::Lerp(_sunScaleFrom, to.SunScale, t));
    }
}

engine::Routine ThemeManager::Shift() {
    // This copy keeps the asset alive across the yields and fixes the target even if _current is
    // replaced meanwhile.
    const std::shared_ptr<const ThemeAsset> next = _current;
    _shared.Name = next->Name;
    // The start colours are frozen here because Blend writes to the shared materials each frame;
    // blending from those would shift the starting point at every step.
    for (std::size_t i = 0; i < _shared.Materials.size(); ++i)
        for (std::size_t j = 0; j < _shared.Materials[i].Materials.size(); ++j)
            _from.Materials[i].Materials[j]->CopyPropertiesFrom(*_shared.Materials[i].Materials[j]);
    if (Moon) _moonFrom = Moon->LocalPosition();
    if (Sun) {
        _sunFrom = Sun->LocalPosition();
        _sunScaleFrom = Sun->LocalScale();
    }
    SetWeather(*next);
    float elapsed = 0.0f;
    while (elapsed < ShiftDuration) {
        elapsed += engine::Time::DeltaTime();
        // With a duration of 5 seconds, 1.25 elapsed gives t = 0.25; a last frame that overshoots
        // to 5.1 is held at 1.
        Blend(*next, ShiftDuration > 0.0f ? std::min(elapsed / ShiftDuration, 1.0f) : 1.0f);
        co_await engine::Yield::NextFrame();
    }
    // With a zero duration the loop never runs, and this call alone applies the theme.
    Blend(*next, 1.0f);
}

void ThemeManager::SetEffect(engine::ParticleSystem* particles, bool on) {
    if (!particles) return;
    if (on && !particles->IsPlaying()) particles->Play();
    // The drops already falling finish their fall.
    if (!on && particles->IsPlaying()) particles->Stop(false);
}

void ThemeManager::SetWeather(const ThemeAsset& theme) {
    // Returning here leaves the weather as it stands; it does not switch off effects already
    // running.
    if (DisableWeather) return;
    SetEffect(RainParticles, theme.Rain);
    Fade(RainSounds, _rainFade, theme.Rain, RainVolume);
    SetEffect(SnowParticles, theme.Snow);
    SetEffect(StarParticles, theme.Stars);
    if (Lightning) Lightning->SetEnabled(theme.Lightning);
    Fade(ThunderSounds, _thunderFade, theme.Lightning, ThunderVolume);
}

void ThemeManager::Fade(engine::AudioSource* source, engine::RoutineHandle& handle, bool in,
                        float volume) {
    if (!source) return;
    // A fade the other way stops where it is, so the two never pull against each other.
    StopRoutine(handle);
    handle = StartRoutine(in ? FadeIn(source, volume) : FadeOut(source));
}

// Volume rises by 1 per second from wherever it is, so silence to 0.4 takes 0.4 seconds, and a
// fade-out cut short is picked up at its current level. A source already louder than the target is
// left as it is.
engine::Routine ThemeManager::FadeIn(engine::AudioSource* source, float volume) {
    if (!source->IsPlaying()) source->Play();
    while (source->GetVolume() < volume) {
        source->SetVolume(std::min(volume, source->GetVolume() + engine::Time::DeltaTime()));
        co_await engine::Yield::NextFrame();
    }
}

engine::Routine ThemeManager::FadeOut(engine::AudioSource* source) {
    // The source stops only once it is silent; if it already is, the loop is skipped and it stops
    // at once.
    while (source->GetVolume() > 0.0f) {
        source->SetVolume(std::max(0.0f, source->GetVolume() - engine::Time::DeltaTime()));
        co_await engine::Yield::NextFrame();
    }
    if (source->IsPlaying()) source->Stop();
}

void ThemeManager::OnUpdate() {
    if (DisableTransition || Themes.empty()) return;
    // A change by key leaves LastThemeChange alone, so the timed change still comes when it was
    // due.
    if (engine::InputState::GetKeyUp("t")) {
        NextTheme();
        return;
    }
    if (!Character || Character->RunCharacterState() != Enums::CharacterState::Alive) return;
    const float now = static_cast<float>(engine::Time::GameTime());
    // With an interval of 60 and a change at 60.02, the next comes once the time passes 120.02:
    // the count restarts from the actual change, not from a multiple of the interval.
    if (now > LastThemeChange + ThemeChangeInterval) {
        LastThemeChange = now;
        NextTheme();
    }
}

}  // namespace game
