// The small helpers every model builder shares: turning one direction onto another, and shading
// faces so that neighbours differ a little and flat colours do not look printed.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace game::kit {

inline constexpr float kPi = std::numbers::pi_v<float>;

// The rotation that turns `from` onto `to`.
inline engine::Quaternion FromTo(const engine::Vector3& from, const engine::Vector3& to) {
    engine::Vector3 a = from.Normalized(), b = to.Normalized();
    float d = engine::Vector3::Dot(a, b);
    if (d > 0.9999f) return {};
    if (d < -0.9999f) return engine::Quaternion::AngleAxis(180.0f, {1, 0, 0});
    return engine::Quaternion::AngleAxis(std::acos(d) * 180.0f / kPi,
                                         engine::Vector3::Cross(a, b).Normalized());
}

inline engine::Color Shade(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A repeatable value in [-1, 1] for a point, so shared vertices shade alike.
inline float Noise(unsigned seed, const engine::Vector3& p) {
    unsigned h = seed * 0x9E3779B1u ^
                 static_cast<unsigned>(std::lround(p.x * 997.0f)) * 0x85EBCA77u ^
                 static_cast<unsigned>(std::lround(p.y * 991.0f)) * 0xC2B2AE3Du ^
                 static_cast<unsigned>(std::lround(p.z * 983.0f)) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
}

// Light variation between neighbouring faces.
inline engine::Color Vary(const engine::Color& c, const engine::Vector3& p, float amount,
                          unsigned seed = 3) {
    return Shade(c, 1.0f + Noise(seed, p * 7.0f) * amount);
}

// A second, coarser pattern of the same kind (larger patches), for rock and timber.
inline float Hash(unsigned seed, const engine::Vector3& p) {
    unsigned h = seed * 0x9E3779B1u;
    for (float v : {p.x, p.y, p.z}) {
        h ^= static_cast<unsigned>(std::lround(v * 613.0f)) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
    }
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

inline engine::Color Mottle(const engine::Color& c, const engine::Vector3& p, float amount,
                            unsigned seed = 5) {
    return Shade(c, 1.0f + Hash(seed, p * 3.0f) * amount);
}

}  // namespace game::kit
