/*
 * Generates and shapes raw float samples, which MakeClip finally wraps as an AudioClip at the
 * synthesiser's fixed rate. The noise sources, oscillators and filters carry state from sample to
 * sample, so each instance serves one voice and is called once per output sample. The envelope is
 * a pure function of time. The finishing steps work in place on interleaved buffers, and MakeLoop
 * also shortens its buffer.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Correction for a step at phase 0, spread over one sample on either side: it rises from 0 to 1
// just before the wrap and runs from -1 back to 0 after it. With dt 0 neither branch is taken, so
// nothing is divided by zero.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Synth::Noise::Pink() {
    // Paul Kellet's economy filter bank.
    float w = White();
    _p[0] = 0.99886f * _p[0] + w * 0.0555179f;
    _p[1] = 0.99332f * _p[1] + w * 0.0750759f;
    _p[2] = 0.96900f * _p[2] + w * 0.1538520f;
    _p[3] = 0.86650f * _p[3] + w * 0.3104856f;
    _p[4] = 0.55000f * _p[4] + w * 0.5329522f;
    _p[5] = -0.7616f * _p[5] - w * 0.0168980f;
    // _p[6] still holds the previous sample's share of white noise here; it is renewed only after
    // the sum.
    float out = _p[0] + _p[1] + _p[2] + _p[3] + _p[4] + _p[5] + _p[6] + w * 0.5362f;
    _p[6] = w * 0.115926f;
    return out * 0.11f;
}

float Synth::Noise::Brown() {
    // The division leaks a little each step, so the sum cannot wander off: from within [-1, 1] it
    // stays there.
    _brown = (_brown + 0.02f * White()) / 1.02f;
    return _brown * 3.5f;
}

float Synth::Osc::Saw(float hz) {
    float dt = std::min(0.5f, std::fabs(hz) / Rate);
    float v = 2.0f * _phase - 1.0f - PolyBlep(_phase, dt);
    Advance(hz);
    return v;
}

float Synth::Osc::Square(float hz, float width) {
    float dt = std::min(0.5f, std::fabs(hz) / Rate);
    float v = _phase < width ? 1.0f : -1.0f;
    v += PolyBlep(_phase, dt);
    // Moves the falling edge to phase 0, where PolyBlep expects a step: with width 0.25, phase
    // 0.25 becomes 1.0 and wraps to 0.
    float shifted = _phase + (1.0f - width);
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    Advance(hz);
    return v;
}

float Synth::Osc::Triangle(float hz) {
    float v = _phase < 0.5f ? 4.0f * _phase - 1.0f : 3.0f - 4.0f * _phase;
    Advance(hz);
    return v;
}

void Synth::Svf::Process(float x, float cutoffHz, float q) {
    // The clamp tops out at 7680 Hz, which keeps f below 1.
    float f = 2.0f * std::sin(Pi * std::clamp(cutoffHz, 10.0f, Rate * 0.16f) / Rate);
    float damp = 1.0f / std::max(q, 0.5f);
    // Two passes per sample keep the filter stable up to higher cutoffs.
    for (int i = 0; i < 2; ++i) {
        _low += f * 0.5f * _band;
        _high = x - _low - damp * _band;
        _band += f * 0.5f * _high;
    }
}

float Synth::Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0.0f) return 0.0f;
    float level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0f + (sustain - 1.0f) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    // The inner call passes a length beyond its own time, so it never enters this branch and the
    // recursion stops after one level. A note released halfway through its attack therefore fades
    // from 0.5, not from the sustain level.
    if (t > length) {
        float r = (t - length) / std::max(release, 1e-4f);
        if (r >= 1.0f) return 0.0f;
        // Release from the level reached at note-off.
        float atOff = Adsr(length, length + 1.0f, attack, decay, sustain, release);
        return atOff * (1.0f - r) * (1.0f - r);
    }
    return level;
}

float Synth::Peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float p = Peak(samples);
    // Silence has no peak to scale by and is left alone.
    if (p <= 0.0f) return;
    float g = peak / p;
    for (float& s : samples) s *= g;
}

void Synth::Fade(std::vector<float>& samples, int channels, float inSeconds, float outSeconds) {
    int frames = static_cast<int>(samples.size()) / channels;
    int in = std::min(frames, Frames(inSeconds));
    int out = std::min(frames, Frames(outSeconds));
    for (int i = 0; i < in; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i * channels + c)] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>((frames - 1 - i) * channels + c)] *=
                static_cast<float>(i) / out;
}

void Synth::MakeLoop(std::vector<float>& samples, int channels, float seconds) {
    int frames = static_cast<int>(samples.size()) / channels;
    // At most half the clip, so the head being written never overlaps the tail being read.
    int n = std::min(frames / 2, Frames(seconds));
    if (n <= 0) return;
    int keep = frames - n;
    for (int i = 0; i < n; ++i) {
        // Equal-power cross-fade: the tail fades out over the head fading in.
        float t = (static_cast<float>(i) + 0.5f) / n;
        float gin = std::sin(0.5f * Pi * t), gout = std::cos(0.5f * Pi * t);
        for (int c = 0; c < channels; ++c) {
            auto head = static_cast<std::size_t>(i * channels + c);
            auto tail = static_cast<std::size_t>((keep + i) * channels + c);
            samples[head] = samples[head] * gin + samples[tail] * gout;
        }
    }
    // The last kept frame is now followed, on looping, by a start that is almost purely the old
    // frame `keep`, its natural successor. A 10 s clip with a 1 s fade ends up 9 s long.
    samples.resize(static_cast<std::size_t>(keep * channels));
}

std::unique_ptr<AudioClip> Synth::MakeClip(const std::string& name, int channels,
                                           std::vector<float> samples) {
    return std::make_unique<AudioClip>(name, channels, std::move(samples), static_cast<int>(Rate));
}

}  // namespace engine
