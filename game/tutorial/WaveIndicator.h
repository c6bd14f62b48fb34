// One pooled dot of the wave trail: it fades by its own copy of the dot material, and its pool
// holds the prototype and the copies made before the first run.
#pragma once

#include "game/framework/KeyedPoolable.h"

namespace engine {
class Material;
}

namespace game {

struct TutorialSettings;

class WaveIndicator : public KeyedPoolable {
public:
    // Drawn after the blended sea, so the water never veils the trail.
    static constexpr int SortingOrder = 10;

    // This dot's own material, taken from its renderer when created.
    engine::Material* DotMaterial = nullptr;

    void OnCreate() override;
    void SetAlpha(float alpha);
    float Alpha() const { return _alpha; }

    // One prototype under the settings' key (before the registry is made), and its parked copies
    // (needs the registry).
    static void RegisterPrototypes(const TutorialSettings& settings);
    static void Prewarm(const TutorialSettings& settings);

private:
    float _alpha = 1.0f;
};

}  // namespace game
