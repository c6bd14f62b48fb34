// Copies of vectors and colours with one component replaced, and random vectors.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace game::Vector3Extensions {
inline engine::Vector3 X(engine::Vector3 v, float x) {
    return {x, v.y, v.z};
}
inline engine::Vector3 Y(engine::Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline engine::Vector3 MultiplyComponents(const engine::Vector3& v, const engine::Vector3& m) {
    return {v.x * m.x, v.y * m.y, v.z * m.z};
}
// Drawn in the order x, y, z from the shared random source.
inline engine::Vector3 RandomRange(const engine::Vector3& min, const engine::Vector3& max) {
    float x = engine::Random::Range(min.x, max.x);
    float y = engine::Random::Range(min.y, max.y);
    float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}
}  // namespace game::Vector3Extensions

namespace game::Vector2Extensions {
inline engine::Vector2 X(engine::Vector2 v, float x) {
    return {x, v.y};
}
inline engine::Vector2 Y(engine::Vector2 v, float y) {
    return {v.x, y};
}
}  // namespace game::Vector2Extensions

namespace game::ColorExtensions {
inline engine::Color A(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}
}  // namespace game::ColorExtensions
