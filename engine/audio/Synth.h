// Building blocks of the clip synthesiser: seeded noise, band-limited oscillators, envelopes,
// one-pole filters and clip finishing (normalise, fades, seamless loops). Deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class Synth {
public:
    static constexpr float Rate = 48000.0f;
    static constexpr float Pi = 3.14159265358979f;
    static constexpr float TwoPi = 6.28318530717959f;

    static int Frames(float seconds) { return static_cast<int>(seconds * Rate + 0.5f); }
    static float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

    // Seeded noise: white in [-1, 1], pink (-3 dB/octave) and brown (-6 dB/octave).
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : _s(seed ? seed : 0x9e3779b9u) {}
        std::uint32_t Next() {
            _s ^= _s << 13;
            _s ^= _s >> 17;
            _s ^= _s << 5;
            return _s;
        }
        float White() { return static_cast<float>(Next()) * (2.0f / 4294967295.0f) - 1.0f; }
        float Uniform(float a, float b) {
            return a + (b - a) * (static_cast<float>(Next()) / 4294967295.0f);
        }
        float Pink();
        float Brown();

    private:
        std::uint32_t _s;
        float _p[7]{};
        float _brown = 0.0f;
    };

    // Phase-accumulating oscillator; saw and square are band-limited (PolyBLEP).
    class Osc {
    public:
        explicit Osc(float phase = 0.0f) : _phase(phase) {}
        float Sine(float hz) {
            float v = std::sin(TwoPi * _phase);
            Advance(hz);
            return v;
        }
        float Saw(float hz);
        float Square(float hz, float width = 0.5f);
        float Triangle(float hz);
        // Sine with phase modulation (FM synthesis): `mod` in radians.
        float PhaseMod(float hz, float mod) {
            float v = std::sin(TwoPi * _phase + mod);
            Advance(hz);
            return v;
        }
        float Phase() const { return _phase; }

    private:
        void Advance(float hz) {
            _phase += hz / Rate;
            _phase -= std::floor(_phase);
        }
        float _phase;
    };

    // One-pole smoothing low-pass / high-pass.
    class OnePole {
    public:
        float LowPass(float x, float cutoffHz) {
            float a = 1.0f - std::exp(-TwoPi * cutoffHz / Rate);
            _z += (x - _z) * a;
            return _z;
        }
        float HighPass(float x, float cutoffHz) { return x - LowPass(x, cutoffHz); }

    private:
        float _z = 0.0f;
    };

    // State-variable filter (Chamberlin) for swept band-pass and low-pass noise.
    class Svf {
    public:
        void Process(float x, float cutoffHz, float q);
        float Low() const { return _low; }
        float Band() const { return _band; }
        float High() const { return _high; }

    private:
        float _low = 0.0f, _band = 0.0f, _high = 0.0f;
    };

    // Linear attack to 1, then exponential decay with time constant `decay`.
    static float Perc(float t, float attack, float decay) {
        if (t < 0.0f) return 0.0f;
        if (t < attack) return t / attack;
        return std::exp(-(t - attack) / decay);
    }
    // Attack, decay to `sustain`, hold until `length`, release.
    static float Adsr(float t, float length, float attack, float decay, float sustain,
                      float release);

    static float Peak(const std::vector<float>& samples);
    // Scales so the highest peak is `peak` (linear).
    static void Normalize(std::vector<float>& samples, float peak);
    static void Fade(std::vector<float>& samples, int channels, float inSeconds, float outSeconds);
    // Cross-fades the last `seconds` into the start and drops them, so the clip loops without a
    // seam.
    static void MakeLoop(std::vector<float>& samples, int channels, float seconds);
    static std::unique_ptr<AudioClip> MakeClip(const std::string& name, int channels,
                                               std::vector<float> samples);
};

}  // namespace engine
