// The weather of the game scene: the lightning's pooled segments, the rain, snow and star emitters
// under the camera, the lightning, and the kind of weather the scene record switches on until the
// themes take over.
#pragma once

#include "game/weather/WeatherData.h"

namespace engine {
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
    // Builds the emitters under the camera and the lightning, hands the emitters to the run
    // controller, prewarms, and starts the chosen kind of weather under its sky.
    static WeatherObjects AddToScene(engine::Scene& scene, engine::GameObject& camera,
                                     const WeatherData& data, WorldManager* world);
    // Switches each effect on or off as the kind asks, and puts up its sky (the scene's own when
    // the kind has none).
    static void Apply(const WeatherObjects& objects, const WeatherKind& kind, engine::Scene& scene);
};

}  // namespace game
