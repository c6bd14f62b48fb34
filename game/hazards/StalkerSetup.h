// Putting the shark and the eagle into the game scene: model, animator, collider, collidable,
// effects and sounds, each parked where it enters from.
#pragma once

#include <memory>

#include "game/hazards/StalkerData.h"

namespace engine {
class AnimatorController;
class AudioMixer;
class Scene;
}  // namespace engine

namespace game {

class Eagle;
class Shark;

struct Stalkers {
    game::Shark* Shark = nullptr;
    game::Eagle* Eagle = nullptr;
};

// The shark's body swims (tail sweeping) and, on "Attack", leaps once: it leaves the water and
// re-enters it (the events OnExitWater and OnEnterWater) over exactly the time the leap takes.
std::shared_ptr<const engine::AnimatorController> SharkAnimation(const SharkSettings& settings);
// The eagle beats its wings, and folds them back while "Attacking".
std::shared_ptr<const engine::AnimatorController> EagleAnimation();

// "Shark" (the shark, its water effects) > "Body" (animator, events, collider, collidable) >
// "Model" > "Tail". Without a mixer the shark is silent.
Shark& CreateShark(engine::Scene& scene, const SharkSettings& settings, engine::AudioMixer* mixer);
// "Eagle" (the eagle, collider, collidable) > "Body" (animator) > "LeftWing", "RightWing".
Eagle& CreateEagle(engine::Scene& scene, const EagleSettings& settings, engine::AudioMixer* mixer);
// Both, at their spawn positions and Exited. The registry must exist.
Stalkers CreateStalkers(engine::Scene& scene, const StalkerData& data, engine::AudioMixer* mixer);

}  // namespace game
