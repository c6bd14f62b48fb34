/*
 * Derives the coefficients of three filter shapes from shared terms and divides them by a0, which
 * Process therefore never needs. Reset clears the history of both channels but keeps the
 * coefficients.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Terms {
    float cosw, alpha;
};

Terms Prepare(float hz, float sampleRate, float q) {
    // Stays below half the sample rate: at 48000 Hz a cutoff of 30000 becomes 23520.
    float f = std::clamp(hz, 1.0f, sampleRate * 0.49f);
    float w = 2.0f * kPi * f / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.01f))};
}

Biquad::Coefficients Normalise(float b0, float b1, float b2, float a0, float a1, float a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

Biquad::Coefficients Biquad::LowPass(float cutoffHz, float sampleRate, float q) {
    Terms t = Prepare(cutoffHz, sampleRate, q);
    // The b terms and the a terms both sum to 2 - 2 * cosw, so a constant signal passes at gain 1.
    float b1 = 1.0f - t.cosw;
    return Normalise(b1 * 0.5f, b1, b1 * 0.5f, 1.0f + t.alpha, -2.0f * t.cosw, 1.0f - t.alpha);
}

Biquad::Coefficients Biquad::HighPass(float cutoffHz, float sampleRate, float q) {
    Terms t = Prepare(cutoffHz, sampleRate, q);
    // Here the b terms sum to zero, which removes a constant signal.
    float b = 1.0f + t.cosw;
    return Normalise(b * 0.5f, -b, b * 0.5f, 1.0f + t.alpha, -2.0f * t.cosw, 1.0f - t.alpha);
}

Biquad::Coefficients Biquad::BandPass(float centerHz, float sampleRate, float q) {
    Terms t = Prepare(centerHz, sampleRate, q);
    return Normalise(t.alpha, 0.0f, -t.alpha, 1.0f + t.alpha, -2.0f * t.cosw, 1.0f - t.alpha);
}

void Biquad::Reset() {
    _s[0] = State{};
    _s[1] = State{};
}

}  // namespace engine
