// Easing curves for animation keyframes: how a value travels from one key to the next.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    EaseIn,     // slow start (quadratic)
    EaseOut,    // slow end (quadratic)
    EaseInOut,  // slow start and end (smoothstep)
    Constant,   // holds the previous key's value until this key
};

// Maps a fraction 0..1 of a segment to the eased fraction.
constexpr float EaseFraction(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Ease::Constant:
            return t < 1.0f ? 0.0f : 1.0f;
    }
    return t;
}

}  // namespace engine
