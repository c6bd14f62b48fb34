// The sea's material: deep, shallow and crest colours by height, and its opacity.
#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace engine {
class Material;
}

namespace game {

struct OceanLook {
    engine::Color DeepColor{0.05f, 0.25f, 0.45f, 1.0f};
    engine::Color ShallowColor{0.1f, 0.5f, 0.65f, 1.0f};
    engine::Color CrestColor{0.8f, 0.95f, 1.0f, 1.0f};
    float Opacity = 1.0f;
    // Face heights at which the colour reaches ShallowColor and CrestColor.
    float ShallowHeight = 1.0f;
    float CrestHeight = 6.0f;

    // Material property names; themes blend the colours on the material and the sea follows.
    static constexpr const char* DeepColorName = "_DeepColor";
    static constexpr const char* ShallowColorName = "_ShallowColor";
    static constexpr const char* CrestColorName = "_CrestColor";
    static constexpr const char* ShallowHeightName = "_ShallowHeight";
    static constexpr const char* CrestHeightName = "_CrestHeight";

    // A flat-lit material carrying these values (transparent below full opacity).
    std::shared_ptr<engine::Material> CreateMaterial() const;
};

}  // namespace game
