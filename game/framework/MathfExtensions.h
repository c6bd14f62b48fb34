// Easing and range mapping of numbers and vectors.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Vector3.h"

namespace game::MathfExtensions {

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Lerps clamp their parameter to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Slow start for factors above 1: from 0 to 10 with factor 2, t = 0.5 gives 10 * 0.25 = 2.5.
inline float EaseIn(float from, float to, float t, float easeFactor) {
    return from + (to - from) * std::fabs(std::pow(Clamp01(t), easeFactor));
}
// Slow finish, the mirror of EaseIn: from 0 to 10 with factor 2, t = 0.5 gives 10 - 10 * 0.25 =
// 7.5. The base of the power is negative below t = 1, so easeFactor has to be a whole number; a
// fractional one makes pow return NaN.
inline float EaseOut(float from, float to, float t, float easeFactor) {
    return to - (to - from) * std::fabs(std::pow(Clamp01(t) - 1.0f, easeFactor));
}
// The second half is divided by split, not by 1 - split; callers pass 0.5.
inline float EaseInOut(float from, float to, float t, float split, float inFactor,
                       float outFactor) {
    // The halves meet at mid. From 0 to 10 with split 0.5 and both factors 2, t = 0.25 gives 1.25
    // and t = 0.75 gives 8.75.
    float mid = (from + to) / 2.0f;
    if (t < split) return EaseIn(from, mid, t / split, inFactor);
    return EaseOut(mid, to, (t - split) / split, outFactor);
}
inline engine::Vector3 EaseIn(const engine::Vector3& from, const engine::Vector3& to, float t,
                              float easeFactor = 2.0f) {
    return {EaseIn(from.x, to.x, t, easeFactor), EaseIn(from.y, to.y, t, easeFactor),
            EaseIn(from.z, to.z, t, easeFactor)};
}
inline engine::Vector3 EaseOut(const engine::Vector3& from, const engine::Vector3& to, float t,
                               float easeFactor = 2.0f) {
    return {EaseOut(from.x, to.x, t, easeFactor), EaseOut(from.y, to.y, t, easeFactor),
            EaseOut(from.z, to.z, t, easeFactor)};
}

// Sign of the value as a float; zero stays 0 instead of counting as positive.
inline float Normalize(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// Maps value from [lower, upper] onto [min, max] and holds it at the ends: for 0 to 100 over 10 to
// 20, 15 gives 50 and 25 gives 100. lower and upper must differ, as their difference is the
// divisor.
inline float LerpBetween(float min, float max, float value, float lower, float upper) {
    return min + (max - min) * Clamp01((value - lower) / (upper - lower));
}
inline engine::Vector3 LerpBetween(const engine::Vector3& min, const engine::Vector3& max,
                                   float value, float lower, float upper) {
    return engine::Vector3::Lerp(min, max, Clamp01((value - lower) / (upper - lower)));
}
// Two ramps joined at middle, where the result is mid; middle must differ from both lower and
// upper.
inline float LerpBetween(float min, float mid, float max, float value, float lower, float middle,
                         float upper) {
    if (value < middle) return LerpBetween(min, mid, value, lower, middle);
    return LerpBetween(mid, max, value, middle, upper);
}

}  // namespace game::MathfExtensions
