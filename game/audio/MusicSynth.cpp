#include "game/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/Resampling.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Synth;
constexpr float R = Synth::Rate;

// A stereo buffer being arranged; notes are added one by one over their own span only.
struct Track {
    std::vector<float> l, r;
    float beat;
    explicit Track(float seconds, float beatSeconds)
        : l(static_cast<std::size_t>(Synth::Frames(seconds)), 0.0f),
          r(l.size(), 0.0f),
          beat(beatSeconds) {}

    template <typename F>
    void Note(float start, float length, float pan, F&& voice) {
        std::size_t s0 = static_cast<std::size_t>(start * R);
        std::size_t n = static_cast<std::size_t>(length * R);
        float gl = std::min(1.0f, 1.0f - pan), gr = std::min(1.0f, 1.0f + pan);
        for (std::size_t i = 0; i < n && s0 + i < l.size(); ++i) {
            float x = voice(static_cast<float>(i) / R);
            l[s0 + i] += x * gl;
            r[s0 + i] += x * gr;
        }
    }
};

// D major: I vi IV V I vi ii V. Each chord: root (for the bass) and three tones.
struct Chord {
    float root, a, b, c;
};
const Chord kProgression[8] = {{50, 62, 66, 69}, {47, 59, 62, 66}, {43, 59, 62, 67},
                               {45, 57, 61, 64}, {50, 62, 66, 69}, {47, 59, 62, 66},
                               {40, 59, 64, 67}, {45, 57, 61, 64}};

void Pad(Track& t, int bars, float level) {
    float bar = 4.0f * t.beat;
    for (int k = 0; k < bars; ++k) {
        const Chord& c = kProgression[k % 8];
        float tones[3] = {c.a, c.b, c.c};
        for (int v = 0; v < 3; ++v) {
            float hz = Synth::MidiToHz(tones[v] - 12.0f);
            Synth::Osc o1(0.1f * static_cast<float>(v)), o2(0.37f + 0.1f * static_cast<float>(v));
            Synth::OnePole lp1, lp2;
            float pan = (static_cast<float>(v) - 1.0f) * 0.4f;
            t.Note(static_cast<float>(k) * bar, bar + 1.2f, pan, [&](float s) {
                float x = 0.5f * (o1.Saw(hz * 1.0035f) + o2.Saw(hz * 0.9965f));
                float env = Synth::Adsr(s, bar - 0.1f, 0.5f, 0.6f, 0.75f, 1.0f);
                return level * lp2.LowPass(lp1.LowPass(x, 1400.0f), 1400.0f) * env;
            });
        }
    }
}

// Plucked arpeggio of the chord tones, an octave up, in eighths (or sixteenths when driving).
void Arpeggio(Track& t, int bars, int perBeat, float level, float brightness) {
    float step = t.beat / static_cast<float>(perBeat);
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 1};
    for (int k = 0; k < bars; ++k) {
        const Chord& c = kProgression[k % 8];
        float tones[4] = {c.a, c.b, c.c, c.a + 12.0f};
        int steps = 4 * perBeat;
        for (int s = 0; s < steps; ++s) {
            float hz = Synth::MidiToHz(tones[pattern[s % 8]] + 12.0f);
            float accent = s % perBeat == 0 ? 1.0f : 0.7f;
            Synth::Osc o;
            Synth::Svf f;
            float pan = ((s % 4) - 1.5f) * 0.25f;
            t.Note(static_cast<float>(k) * 4.0f * t.beat + static_cast<float>(s) * step, 0.9f, pan,
                   [&](float x) {
                       float env = Synth::Perc(x, 0.003f, 0.18f);
                       f.Process(o.Saw(hz) * 0.6f + 0.4f * o.Triangle(0.0f),
                                 600.0f + brightness * env, 1.2f);
                       return level * accent * f.Low() * env;
                   });
        }
    }
}

void Bass(Track& t, int bars, bool eighths, float level) {
    float bar = 4.0f * t.beat;
    for (int k = 0; k < bars; ++k) {
        const Chord& c = kProgression[k % 8];
        int notes = eighths ? 8 : 2;
        float len = bar / static_cast<float>(notes);
        for (int s = 0; s < notes; ++s) {
            float note = c.root - 12.0f + ((eighths && s % 2 == 1) ? 12.0f : 0.0f);
            float hz = Synth::MidiToHz(note);
            Synth::Osc sine, saw;
            Synth::OnePole lp;
            t.Note(static_cast<float>(k) * bar + static_cast<float>(s) * len, len + 0.3f, 0.0f,
                   [&](float x) {
                       float env = Synth::Adsr(x, len * 0.85f, 0.005f, 0.08f, 0.7f, 0.06f);
                       float body =
                           sine.Sine(hz) + 0.5f * lp.LowPass(saw.Saw(hz), 500.0f + 900.0f * env);
                       return level * body * env;
                   });
        }
    }
}

void Kick(Track& t, float at, float level) {
    Synth::Osc o;
    t.Note(at, 0.5f, 0.0f, [&](float x) {
        float hz = 45.0f + 95.0f * std::exp(-x / 0.035f);
        return level * std::tanh(1.5f * o.Sine(hz) * Synth::Perc(x, 0.001f, 0.16f));
    });
}

void Snare(Track& t, float at, float level, std::uint32_t seed) {
    Synth::Noise n(seed);
    Synth::Osc o;
    Synth::Svf f;
    t.Note(at, 0.4f, 0.05f, [&](float x) {
        f.Process(n.White(), 2200.0f, 0.8f);
        return level * (0.8f * f.Band() * Synth::Perc(x, 0.001f, 0.09f) +
                        0.5f * o.Sine(190.0f) * Synth::Perc(x, 0.001f, 0.05f));
    });
}

void Hat(Track& t, float at, float level, float decay, float pan, std::uint32_t seed) {
    Synth::Noise n(seed);
    Synth::OnePole hp1, hp2;
    t.Note(at, decay * 8.0f, pan, [&](float x) {
        return level * hp2.HighPass(hp1.HighPass(n.White(), 6000.0f), 6000.0f) *
               Synth::Perc(x, 0.0005f, decay);
    });
}

void Drums(Track& t, int bars, int intensity) {
    float b = t.beat;
    std::uint32_t seed = 7;
    for (int k = 0; k < bars; ++k) {
        float bar = static_cast<float>(k) * 4.0f * b;
        for (int beat = 0; beat < 4; ++beat) {
            float at = bar + static_cast<float>(beat) * b;
            if (intensity >= 2 || beat % 2 == 0) Kick(t, at, intensity >= 2 ? 0.9f : 0.6f);
            if (intensity >= 2 && beat % 2 == 1) Snare(t, at, 0.55f, ++seed);
            // Shaker or hats on every eighth; the off-beats lighter.
            for (int e = 0; e < 2; ++e) {
                float level = (e == 1 ? 0.22f : 0.14f) * (intensity >= 2 ? 1.3f : 1.0f);
                bool open = intensity >= 2 && beat == 3 && e == 1;
                Hat(t, at + static_cast<float>(e) * 0.5f * b, level, open ? 0.12f : 0.03f, 0.3f,
                    ++seed);
            }
        }
        // A small fill into every fourth bar.
        if (intensity >= 2 && k % 4 == 3)
            for (int s = 0; s < 4; ++s)
                Snare(t, bar + 3.0f * b + static_cast<float>(s) * 0.25f * b,
                      0.2f + 0.08f * static_cast<float>(s), ++seed);
    }
}

std::vector<float> Arrange(int intensity, float bpm, int bars) {
    float beat = 60.0f / bpm;
    float bar = 4.0f * beat;
    // One extra bar at the end: no new notes, only what rings on over the next copy's start.
    Track t((static_cast<float>(bars) + 1.0f) * bar, beat);
    Pad(t, bars, intensity == 0 ? 0.32f : 0.22f);
    Arpeggio(t, bars, intensity >= 2 ? 4 : 2, intensity == 0 ? 0.16f : 0.13f,
             intensity >= 2 ? 3500.0f : 1800.0f);
    if (intensity == 0) {
        Bass(t, bars, false, 0.22f);
    } else {
        Bass(t, bars, true, intensity >= 2 ? 0.34f : 0.28f);
        Drums(t, bars, intensity);
    }
    engine::Reverb rv(0.7f, 0.5f);
    float wet = intensity == 0 ? 0.5f : 0.3f;
    const std::size_t frames = t.l.size();
    for (std::size_t i = 0; i < frames; ++i) {
        float l = t.l[i], r = t.r[i];
        rv.Process(t.l[i], t.r[i], wet, l, r);
        t.l[i] = std::tanh(l);
        t.r[i] = std::tanh(r);
    }
    // The very end fades to silence; the start must not fade, it lands on the bar.
    Synth::Fade(t.l, 1, 0.0f, 0.4f);
    Synth::Fade(t.r, 1, 0.0f, 0.4f);
    // Loudness rises with the intensity, so a cross-fade upwards sounds like a lift, never a dip;
    // a soft limit keeps the peaks below full scale.
    double sum = 0.0;
    for (const auto* channel : {&t.l, &t.r})
        for (float x : *channel) sum += static_cast<double>(x) * x;
    float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(2 * frames)));
    const float targets[] = {0.17f, 0.2f, 0.235f};
    float gain = rms > 0.0f ? targets[intensity] / rms : 1.0f;
    for (auto* channel : {&t.l, &t.r})
        for (float& x : *channel) x = 0.95f * std::tanh(x * gain / 0.95f);
    // Each channel drops to the stored rate in place, and the two interleave into the left one's
    // block, from the end so that no frame is overwritten before it is read: the track's buffers
    // are the largest the game makes, and no third one is ever made beside them.
    engine::Resampling::HalveRateInPlace(t.l);
    engine::Resampling::HalveRateInPlace(t.r);
    const std::size_t half = t.l.size();
    std::vector<float> out = std::move(t.l);
    out.resize(2 * half);
    for (std::size_t i = half; i-- > 0;) {
        out[2 * i + 1] = t.r[i];
        out[2 * i] = out[i];
    }
    std::vector<float>().swap(t.r);
    return out;
}

}  // namespace

const std::vector<std::string>& MusicSynth::Names() {
    static const std::vector<std::string> names = {"music_calm", "music_cruise", "music_drive"};
    return names;
}

bool MusicSynth::GridInRange(float bpm, int bars) {
    return bpm >= 40.0f && bpm <= 240.0f && bars >= 1 && bars <= 64;
}

std::vector<float> MusicSynth::MakeSamples(const std::string& name, float bpm, int bars) {
    if (!GridInRange(bpm, bars)) return {};
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Arrange(static_cast<int>(i), bpm, bars);
    return {};
}

std::unique_ptr<engine::AudioClip> MusicSynth::Make(const std::string& name, float bpm, int bars) {
    std::vector<float> samples = MakeSamples(name, bpm, bars);
    if (samples.empty()) return nullptr;
    return std::make_unique<engine::AudioClip>(name, 2, std::move(samples), StoreRate);
}

}  // namespace game
