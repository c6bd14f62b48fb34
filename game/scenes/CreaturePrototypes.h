// The pooled bomb, bird and fish: each a prototype with its model, its trigger, its judging, the
// components that react to a contact, an animator and the scroll movement that carries it with
// the world.
#pragma once

#include <memory>

#include "game/player/WaterEffect.h"

namespace engine {
class AnimatorController;
}

namespace game {

struct CreatureData;
struct RewardTextSettings;

class CreaturePrototypes {
public:
    // One "Prototypes" template per kind; before the ComponentManager is made.
    static void RegisterPrototypes(const CreatureData& data);
    // Makes and parks each kind's Prewarm copies (needs the registry).
    static void Prewarm(const CreatureData& data);

    // The controllers behind the animators: the bomb's "Attacked" blast, the bird's wing beat
    // blended by its "Velocity", the fish's swim. Model scale is the scale of the "Model" child.
    static std::shared_ptr<const engine::AnimatorController> BombController(float modelScale);
    static std::shared_ptr<const engine::AnimatorController> BirdController(float maxVelocity,
                                                                            float flapRate);
    static std::shared_ptr<const engine::AnimatorController> FishController();
};

// Throws engine::DataError when a pickup names a burst that no water effect provides or a label
// other than the reward label.
void CheckCreatureKeys(const CreatureData& data, const WaterEffectData& effects,
                       const RewardTextSettings& label);

}  // namespace game
