// The pooled water effects of the sea: their prototypes, by pool key, and the parked copies made
// before the first run.
#pragma once

#include <string_view>

#include "game/player/WaterEffect.h"

namespace engine {
class GameObject;
}

namespace game {

class WaterEffects {
public:
    // Pool keys of the effects the raft plays for its bubbles and on mastery.
    static constexpr std::string_view BubbleKey = "Bubble";
    static constexpr std::string_view GlideMasteryKey = "GlideMastery";
    static constexpr std::string_view DiveMasteryKey = "DiveMastery";

    // Registers one prototype per effect (a ParticleAnimator over a configured particle system);
    // call it before the scene's registry is made, as the registry copies the prototypes then.
    static void RegisterPrototypes(const WaterEffectData& effects);
    // Makes and parks each effect's Prewarm copies (needs the registry).
    static void Prewarm(const WaterEffectData& effects);
    // A looping emitter of the effect's look on `object` that waits to be started (the raft's
    // breathing bubbles).
    static engine::ParticleSystem& AddEmitter(engine::GameObject& object,
                                              const WaterEffect& effect);
    static const WaterEffect* Find(const WaterEffectData& effects, std::string_view key);
};

}  // namespace game
