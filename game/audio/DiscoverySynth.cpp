#include "game/audio/DiscoverySynth.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Synth;
constexpr float R = Synth::Rate;

// Interleaved stereo frames.
struct Stereo {
    std::vector<float> samples;
    explicit Stereo(float seconds)
        : samples(static_cast<std::size_t>(Synth::Frames(seconds)) * 2, 0.0f) {}
    std::size_t Frames() const { return samples.size() / 2; }
    // pan -1 (left) .. 1 (right), equal power.
    void Add(std::size_t frame, float v, float pan) {
        if (frame >= Frames()) return;
        float a = (pan + 1.0f) * 0.25f * Synth::Pi;
        samples[2 * frame] += v * std::cos(a);
        samples[2 * frame + 1] += v * std::sin(a);
    }
};

float T(std::size_t i) {
    return static_cast<float>(i) / R;
}

// Two detuned saws a fifth apart under a low-pass that opens with the swell: a far horn.
void Horn(Stereo& s) {
    const float notes[] = {50.0f, 57.0f};  // D3, A3
    for (int k = 0; k < 2; ++k) {
        Synth::Osc a, b;
        Synth::Svf filter;
        float hz = Synth::MidiToHz(notes[k]);
        for (std::size_t i = 0; i < s.Frames(); ++i) {
            float t = T(i);
            float env = Synth::Adsr(t, 1.7f, 0.55f, 0.4f, 0.75f, 1.1f);
            if (env <= 0.0f && t > 1.0f) break;
            float raw = 0.5f * (a.Saw(hz * 0.997f) + b.Saw(hz * 1.004f));
            filter.Process(raw, 250.0f + 1300.0f * env, 0.8f);
            s.Add(i, 0.22f * env * filter.Low(), k == 0 ? -0.3f : 0.3f);
        }
    }
}

// A struck bell: a sine phase-modulated at an inharmonic ratio, the brightness dying first.
void Bell(Stereo& s, float start, float note, float amp, float decay, float pan) {
    Synth::Osc carrier, modulator;
    float hz = Synth::MidiToHz(note);
    std::size_t s0 = static_cast<std::size_t>(start * R);
    std::size_t n = static_cast<std::size_t>(decay * 6.0f * R);
    for (std::size_t i = 0; i < n; ++i) {
        float t = T(i);
        float env = Synth::Perc(t, 0.002f, decay);
        float index = 3.0f * Synth::Perc(t, 0.001f, decay * 0.25f);
        s.Add(s0 + i, amp * env * carrier.PhaseMod(hz, index * modulator.Sine(hz * 1.4f)), pan);
    }
}

// The sea washing in: pink noise through a band that rises and falls, wide in the stereo field.
void Wash(Stereo& s) {
    Synth::Noise left(7301), right(7302);
    Synth::Svf fl, fr;
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        float t = T(i);
        float env = Synth::Adsr(t, 1.6f, 0.7f, 0.5f, 0.6f, 1.0f);
        float hz = 450.0f + 1500.0f * env;
        fl.Process(left.Pink(), hz, 1.2f);
        fr.Process(right.Pink(), hz * 1.07f, 1.2f);
        s.samples[2 * i] += 0.12f * env * fl.Band();
        s.samples[2 * i + 1] += 0.12f * env * fr.Band();
    }
}

// The chord the call resolves to, an octave above the bells, with a slow shimmer.
void Chord(Stereo& s) {
    const float notes[] = {86.0f, 90.0f, 93.0f};  // D6 F#6 A6
    for (int k = 0; k < 3; ++k) {
        Synth::Osc o;
        float hz = Synth::MidiToHz(notes[k]);
        std::size_t s0 = static_cast<std::size_t>(1.15f * R);
        float pan = -0.5f + 0.5f * static_cast<float>(k);
        for (std::size_t i = 0; s0 + i < s.Frames(); ++i) {
            float t = T(i);
            float vibrato = 1.0f + 0.0025f * std::sin(Synth::TwoPi * (4.5f + k) * t);
            s.Add(s0 + i,
                  0.06f * o.Sine(hz * vibrato) * Synth::Adsr(t, 1.3f, 0.6f, 0.3f, 0.8f, 1.0f), pan);
        }
    }
}

}  // namespace

std::unique_ptr<engine::AudioClip> DiscoverySynth::MilestoneDiscover(const std::string& name) {
    Stereo s(Length);
    Horn(s);
    Wash(s);
    // The call: a rising pentatonic figure, answered by the high D.
    const float call[] = {74.0f, 76.0f, 81.0f, 86.0f};  // D5 E5 A5 D6
    for (int k = 0; k < 4; ++k)
        Bell(s, 0.3f + 0.2f * static_cast<float>(k), call[k], 0.3f, k == 3 ? 0.9f : 0.45f,
             k % 2 ? 0.35f : -0.35f);
    Bell(s, 1.2f, 86.0f + 12.0f, 0.12f, 0.7f, 0.0f);
    Chord(s);

    engine::Reverb reverb(0.78f, 0.45f);
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        float l = 0.0f, r = 0.0f;
        reverb.Process(s.samples[2 * i], s.samples[2 * i + 1], 0.4f, l, r);
        s.samples[2 * i] += l;
        s.samples[2 * i + 1] += r;
    }
    Synth::Fade(s.samples, 2, 0.002f, 0.35f);
    Synth::Normalize(s.samples, 0.85f);
    return Synth::MakeClip(name, 2, std::move(s.samples));
}

}  // namespace game
