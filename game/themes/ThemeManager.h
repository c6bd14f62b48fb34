// Puts one theme on the world when the game starts and moves to the next one at a fixed interval
// while the raft is alive (or at once on the T key), blending the shared themed materials in
// place, moving the sun and the moon, and switching each theme's weather and its sounds.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"
#include "game/themes/ShaderProperties.h"
#include "game/themes/ThemeAsset.h"

namespace engine {
class AudioSource;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class IRunCharacter;
class IRunLightning;
class Themeable;

class ThemeManager : public BaseComponent {
public:
    using ShaderPropertyList = std::vector<game::ShaderProperties>;

    static inline ThemeManager* Instance = nullptr;
    // The first theme of the process: a rebuilt scene starts with it again.
    static inline std::shared_ptr<const ThemeAsset> InitialTheme;

    // Designer-set.
    std::vector<std::shared_ptr<const ThemeAsset>> Themes;
    bool DisableWeather = false;
    bool DisableTransition = false;
    engine::Transform* Moon = nullptr;
    engine::Transform* Sun = nullptr;
    float ShiftDuration = 5.0f;
    float ThemeChangeInterval = 60.0f;
    // Looping weather sounds, faded between silence and their full volume.
    engine::AudioSource* RainSounds = nullptr;
    engine::AudioSource* ThunderSounds = nullptr;
    float RainVolume = 1.0f;
    float ThunderVolume = 1.0f;
    ShaderPropertyList ShaderProperties;
    std::shared_ptr<const ThemeAsset> EditorTheme;
    bool UseEditorThemeAsInitialTheme = false;
    // The run controller's weather: its emitters' particles and its lightning.
    engine::ParticleSystem* RainParticles = nullptr;
    engine::ParticleSystem* SnowParticles = nullptr;
    engine::ParticleSystem* StarParticles = nullptr;
    IRunLightning* Lightning = nullptr;
    // Themes change only while it is alive.
    const IRunCharacter* Character = nullptr;

    // Kept.
    std::vector<Themeable*> Themeables;
    float LastThemeChange = 0.0f;
    int CurrentThemeIndex = 0;

    ~ThemeManager() override;

    // Applies the first theme and hands the shared materials to the themed renderers already in
    // the scene.
    void OnCreate() override;
    void OnUpdate() override;

    // The theme on show or being blended to; null before the first.
    const ThemeAsset* CurrentTheme() const { return _current.get(); }
    // The current theme's name and the shared material copies every themed renderer draws with.
    const ThemeAsset& SharedTheme() const { return _shared; }
    bool Shifting() const;

    // Registers a themed renderer and gives it the shared materials of its key.
    void AddThemeable(Themeable& themeable);
    void RemoveThemeable(Themeable& themeable);
    void ApplyTheme(int index);
    void NextTheme();

private:
    void BuildSharedTheme(const std::shared_ptr<const ThemeAsset>& theme);
    void SetWeather(const ThemeAsset& theme);
    void SetEffect(engine::ParticleSystem* particles, bool on);
    const game::ShaderProperties* PropertiesFor(const engine::Material& material) const;
    void Blend(const ThemeAsset& to, float t);
    engine::Routine Shift();
    engine::Routine FadeIn(engine::AudioSource* source, float volume);
    engine::Routine FadeOut(engine::AudioSource* source);
    void Fade(engine::AudioSource* source, engine::RoutineHandle& handle, bool in, float volume);

    std::shared_ptr<const ThemeAsset> _current;
    ThemeAsset _shared;
    // The shared colours as a change began, blended from (made with the shared set).
    ThemeAsset _from;
    engine::Vector3 _moonFrom{}, _sunFrom{}, _sunScaleFrom{1.0f, 1.0f, 1.0f};
    engine::RoutineHandle _shift{};
    engine::RoutineHandle _rainFade{};
    engine::RoutineHandle _thunderFade{};
};

}  // namespace game
