// Conversions between decibels and linear gain; -80 dB and below is silence.
#pragma once

#include <cmath>

namespace engine {

struct Decibels {
    static constexpr float Mute = -80.0f;

    static float ToGain(float db) {
        if (!(db > Mute)) return 0.0f;  // also catches NaN
        return std::pow(10.0f, db / 20.0f);
    }
    static float FromGain(float gain) {
        if (!(gain > 1e-4f)) return Mute;
        return 20.0f * std::log10(gain);
    }
};

}  // namespace engine
