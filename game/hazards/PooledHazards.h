// The pooled hazards the spawner places on the course, the stingray and the pentapus: their
// prototypes (model, animator, collider, collidable, sound) and the copies made before the first
// run.
#pragma once

#include <string_view>

#include "game/hazards/PooledHazardData.h"

namespace game {

struct SoundData;

class PooledHazards {
public:
    static constexpr std::string_view MantarayKey = "Mantaray";
    static constexpr std::string_view PentapusKey = "Pentapus";

    // One prototype per hazard, its attack sound taken from the record of the same name in the
    // sound data; before the scene's registry is made.
    static void RegisterPrototypes(const PooledHazardData& data, const SoundData& sound);
    // Makes and parks each hazard's Prewarm copies (needs the registry).
    static void Prewarm(const PooledHazardData& data);
};

}  // namespace game
