// Scene-wide lighting, fog and sky colours the renderer reads every frame.
#pragma once

#include "engine/core/Color.h"

namespace engine {

struct RenderSettings {
    // Light that every lit surface receives regardless of its facing.
    static inline Color AmbientColor{0.45f, 0.48f, 0.55f, 1.0f};
    // Linear distance fog from the camera; FogColor's alpha scales its strength.
    static inline bool Fog = true;
    static inline Color FogColor{0.72f, 0.84f, 0.92f, 1.0f};
    static inline float FogStartDistance = 25.0f;
    static inline float FogEndDistance = 120.0f;
    // Sky gradient for cameras that clear to the sky: zenith, horizon and below the horizon.
    static inline Color SkyTopColor{0.30f, 0.55f, 0.85f, 1.0f};
    static inline Color SkyHorizonColor{0.72f, 0.84f, 0.92f, 1.0f};
    static inline Color SkyBottomColor{0.55f, 0.70f, 0.80f, 1.0f};
    // Exponent of the zenith blend (higher keeps the horizon colour further up).
    static inline float SkyGradientPower = 0.6f;
    // Directional light used when the scene has no Light component.
    static inline Color DefaultLightColor{1.0f, 0.97f, 0.9f, 1.0f};
};

}  // namespace engine
