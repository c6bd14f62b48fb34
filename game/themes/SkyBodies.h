// The sun and the moon: flat low-polygon discs hung beyond the fog that face the camera, the sun
// with a stepped glow. Themes move both and scale the sun.
#pragma once

#include "game/themes/ThemeData.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

struct SkyBodyObjects {
    engine::Transform* Sun = nullptr;
    engine::Transform* Moon = nullptr;
};

class SkyBodies {
public:
    // Builds both at the origin with their own unlit, fog-free materials and a Themeable each.
    static SkyBodyObjects Create(engine::Scene& scene, const SkyBodyData& data);
};

}  // namespace game
