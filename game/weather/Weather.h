// The weather of the game scene: the lightning's pooled segments, the rain, snow and star emitters
// under the camera and the lightning, all idle until a theme switches them on.
#pragma once

#include "game/weather/WeatherData.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Lightning;
class WeatherParticles;
class WorldManager;

struct WeatherObjects {
    Lightning* Storm = nullptr;
    WeatherParticles* Rain = nullptr;
    WeatherParticles* Snow = nullptr;
    WeatherParticles* Stars = nullptr;
};

class Weather {
public:
    // The lightning segment's template and every world item's (before the registry is made).
    static void RegisterPrototypes(const WeatherData& data);
    // Parks the segments' and the world items' Prewarm copies (needs the registry).
    static void Prewarm(const WeatherData& data);
    // Builds the emitters under the camera (stopped) and the lightning (off), hands them to the
    // run controller, and prewarms.
    static WeatherObjects AddToScene(engine::Scene& scene, engine::GameObject& camera,
                                     const WeatherData& data, WorldManager* world);
    // The first clip of a field of a weather sound record ("Weather", "RainSound"), and the mixer
    // group the record plays through; null when the sound is not there.
    static const engine::AudioClip* SoundClip(const char* set, const char* field);
    static const engine::AudioMixerGroup* SoundGroup(const char* set);
    // Runs a playing emitter ahead, so weather that is there from the start does not begin empty.
    static void WarmUp(WeatherParticles* emitter, float seconds);
};

}  // namespace game
