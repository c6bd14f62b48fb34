// The decorative world items (driftwood, buoys, the leafy islet, rocks, kelp): their pooled
// prototypes, by pool key, and the parked copies made before the first run.
#pragma once

#include "game/weather/WeatherData.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class WorldItems {
public:
    // One "Prototypes" template per item: a keyed poolable (the islet's is its Everfall) that
    // scrolls with the world, its model, and for floating items a SeaRider. Before the registry is
    // made.
    static void RegisterPrototypes(const WeatherData& data);
    // Makes and parks each item's Prewarm copies (needs the registry).
    static void Prewarm(const WeatherData& data);
    // Sets up a looping particle system of a weather or leaf look, starting in a box.
    static void ConfigureLoop(engine::ParticleSystem& particles, const WaterEffect& look,
                              const engine::Vector3& boxSize);
};

}  // namespace game
