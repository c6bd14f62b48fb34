/*
 * Synthesises the sound effects sample by sample, looked up by name through a fixed recipe list. A
 * recipe fills a zeroed buffer from seeded noise, oscillators and swept filters, then adds short
 * droplets, thumps or modes on top and shapes, fades and normalises the result before it becomes a
 * clip. Loops that assign samples have to run before the helpers that add to them, or they would
 * wipe the added parts. Noise seeds are constants, and buffers, filters and generators are local
 * to a call, so recipes can run on several threads at once.
 */
#include "game/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Synth.h"
#include "game/audio/DiscoverySynth.h"

namespace game {

namespace {

using engine::Synth;
using Buffer = std::vector<float>;
constexpr float R = Synth::Rate;

// Returns silence of the given length, one float per frame. The zeros matter, because the helpers
// below only add to what is there.
Buffer Make(float seconds) {
    return Buffer(static_cast<std::size_t>(Synth::Frames(seconds)), 0.0f);
}
float T(std::size_t i) {
    return static_cast<float>(i) / R;
}

// Exponential glide from a to b with time constant tau.
float Glide(float a, float b, float t, float tau) {
    // At t = 0 this gives a, and after one tau about 37% of the distance to b is left: Glide(3200,
    // 900, 0.08, 0.08) is 900 + 2300 * 0.368, about 1746. It approaches b without reaching it, and
    // tau must not be zero.
    return b + (a - b) * std::exp(-t / tau);
}

// Soft saturation that keeps small signals linear.
float Soft(float x) {
    // The result stays between -1 and 1: 0.1 stays about 0.1, while 2 comes out as 0.96.
    return std::tanh(x);
}

// A droplet: a short sine whose pitch rises quickly, the sound of a bubble closing.
void Droplet(Buffer& b, float start, float hz, float amp, float length = 0.03f) {
    Synth::Osc o;
    std::size_t s0 = static_cast<std::size_t>(start * R);
    // Three lengths are rendered, 0.09 s for the default, and the loop below also stops at the end
    // of the buffer, so a late droplet is cut short and never written past it.
    std::size_t n = static_cast<std::size_t>(length * 3.0f * R);
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = T(i);
        // The pitch climbs from hz towards 2.2 * hz. A droplet at 820 Hz heads for 1804 Hz and has
        // covered 63% of the way after 0.6 of its length.
        float f = hz * (1.0f + 1.2f * (1.0f - std::exp(-t / (length * 0.6f))));
        b[s0 + i] += amp * o.Sine(f) * Synth::Perc(t, 0.0015f, length);
    }
}

// Modal resonance: a damped sine, for wood and bells.
void Mode(Buffer& b, float start, float hz, float amp, float decay) {
    std::size_t s0 = static_cast<std::size_t>(start * R);
    std::size_t n = static_cast<std::size_t>(decay * 7.0f * R);
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = T(i);
        // The pitch is fixed, so the phase can come straight from t. Droplet and Thump change
        // pitch while sounding and need an Osc, which advances its phase from sample to sample;
        // sin(hz * t) with a moving hz would bend the pitch wrongly.
        b[s0 + i] += amp * std::sin(Synth::TwoPi * hz * t) * Synth::Perc(t, 0.0008f, decay);
    }
}

// A pitch-falling sine thump (impacts, explosions, heavy splashes).
void Thump(Buffer& b, float start, float fromHz, float toHz, float amp, float decay, float glide) {
    Synth::Osc o;
    std::size_t s0 = static_cast<std::size_t>(start * R);
    std::size_t n = static_cast<std::size_t>(decay * 7.0f * R);
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = T(i);
        b[s0 + i] += amp * o.Sine(Glide(fromHz, toHz, t, glide)) * Synth::Perc(t, 0.002f, decay);
    }
}

// Last step of the one-shot sounds. The fades come first so that the peak is set on the faded
// samples; the other way round, a sound loudest at its very start would end up below the wanted
// peak. The looping sounds skip this, since fades would leave a dip at the seam.
Buffer Finish(Buffer b, float peak, float fadeIn = 0.002f, float fadeOut = 0.02f) {
    Synth::Fade(b, 1, fadeIn, fadeOut);
    Synth::Normalize(b, peak);
    return b;
}

// Removes rumble below the audible band so that nothing wastes headroom.
void HighPass(Buffer& b, float hz) {
    // The filter carries state from sample to sample, so a fresh one is made per call and the
    // buffer is run through once, in order.
    engine::Biquad f;
    f.SetCoefficients(engine::Biquad::HighPass(hz, R));
    for (float& x : b) x = f.Process(x);
}

// Feeds the mono signal to both inputs and adds the average of the two outputs to the dry sound in
// place. The buffer does not grow, so a caller has to leave room after its sound for the tail, as
// WhaleGrowl does with 3.2 s for a 2.4 s moan.
void AddReverb(Buffer& b, float room, float damp, float wet) {
    engine::Reverb rv(room, damp);
    for (float& x : b) {
        float l = 0.0f, r = 0.0f;
        rv.Process(x, x, wet, l, r);
        x += 0.5f * (l + r);
    }
}

// The sea: brown and pink noise under a low-pass that opens with each swell, foam hiss on the
// crests.
Buffer Wave() {
    Buffer b = Make(7.0f);
    Synth::Noise n(101);
    Synth::Svf body, foam;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // A sine with a 3 s period, moved into 0 to 1. The next line squares it, for narrow crests
        // and long troughs, and lifts it to 0.35 to 1 so the sea never falls silent: a middle
        // value of 0.5 becomes 0.35 + 0.65 * 0.25, about 0.51.
        float swell = 0.5f + 0.5f * std::sin(Synth::TwoPi * t / 3.0f - 1.2f);
        swell = 0.35f + 0.65f * swell * swell;
        float x = 0.7f * n.Brown() + 0.5f * n.Pink();
        body.Process(x, 250.0f + 1100.0f * swell, 0.7f);
        foam.Process(n.White(), 2800.0f + 1200.0f * swell, 0.8f);
        // The cube keeps the foam to the crests: in a trough its factor is 0.35 cubed, about 0.04,
        // while the body only drops to 0.35.
        b[i] = body.Low() * swell + 0.18f * foam.Band() * swell * swell * swell;
    }
    // Filtering comes before the loop is joined. The filter starts from rest, so running it
    // afterwards would treat the first samples differently from the last and open the seam again.
    // Glide and WaterSlide keep the same order.
    HighPass(b, 40.0f);
    Synth::MakeLoop(b, 1, 1.0f);
    Synth::Normalize(b, 0.7f);
    return b;
}

// A short noise burst whose band falls in pitch as the touch dies away, followed by three droplets
// at uneven times and pitches so that they do not sound like a pattern.
Buffer WaterTouch() {
    Buffer b = Make(0.45f);
    Synth::Noise n(201);
    Synth::Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        f.Process(n.White(), Glide(3200.0f, 900.0f, t, 0.08f), 1.4f);
        b[i] = f.Band() * Synth::Perc(t, 0.003f, 0.06f);
    }
    Droplet(b, 0.035f, 820.0f, 0.35f);
    Droplet(b, 0.10f, 1150.0f, 0.25f);
    Droplet(b, 0.19f, 950.0f, 0.18f, 0.025f);
    return Finish(b, 0.8f);
}

Buffer SplashEnter(std::uint32_t seed, float thumpHz, float brightness, float length, float size) {
    Buffer b = Make(length);
    Synth::Noise n(seed);
    Synth::Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        f.Process(n.White(), Glide(brightness, 500.0f, t, 0.18f * size), 0.8f);
        b[i] = f.Low() * Synth::Perc(t, 0.004f, 0.22f * size) +
               0.35f * f.Band() * Synth::Perc(t, 0.01f, 0.1f);
    }
    Thump(b, 0.0f, thumpHz * 2.2f, thumpHz, 0.9f, 0.11f * size, 0.03f);
    // Bubbles rising after the plunge.
    for (int k = 0; k < 14; ++k) {
        // The bubbles draw from the generator that has just made the noise, so changing the length
        // or the number of draws in the loop above also moves every bubble.
        float at = 0.12f + n.Uniform(0.0f, 0.6f * size);
        // Later bubbles are quieter: at size 1, one starting 0.35 s after the first possible
        // moment has 0.22 * 0.37, about 0.08.
        float amp = 0.22f * std::exp(-(at - 0.12f) / (0.35f * size));
        Droplet(b, at, n.Uniform(450.0f, 1300.0f), amp, n.Uniform(0.015f, 0.035f));
    }
    HighPass(b, 30.0f);
    return Finish(b, 0.9f);
}

// Noise sweeps from 500 to 4000 Hz in the first 0.22 s, then ten droplets fall. The latest starts
// by 0.7 s and lasts 0.06 s, so it ends before the buffer does.
Buffer SplashExit() {
    Buffer b = Make(0.85f);
    Synth::Noise n(401);
    Synth::Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // Water torn upwards: a band of noise sweeping up.
        f.Process(n.White(), 500.0f + 3500.0f * Synth::Clamp01(t / 0.22f), 1.2f);
        // A straight rise over 50 ms, then an exponential fall. Both pieces are 1 at 0.05 s, so
        // the level does not jump where they meet.
        float env = t < 0.05f ? t / 0.05f : std::exp(-(t - 0.05f) / 0.12f);
        b[i] = f.Band() * env;
    }
    // Droplets falling back.
    for (int k = 0; k < 10; ++k)
        Droplet(b, n.Uniform(0.18f, 0.7f), n.Uniform(900.0f, 2100.0f), n.Uniform(0.08f, 0.2f),
                0.02f);
    return Finish(b, 0.85f);
}

Buffer RaftHit() {
    Buffer b = Make(0.75f);
    Synth::Noise n(501);
    // Planks: a few wooden modes, struck twice as the raft breaks up.
    const float modes[][3] = {{185.0f, 1.0f, 0.16f},
                              {410.0f, 0.7f, 0.10f},
                              {735.0f, 0.5f, 0.07f},
                              {1180.0f, 0.35f, 0.05f},
                              {1730.0f, 0.25f, 0.035f}};
    // A row holds frequency, level and decay. The first gives 185 Hz at 0.5 for the first strike,
    // then about 207 Hz at 0.3 with a 0.128 s decay 45 ms later: higher, weaker and shorter, so
    // the ear hears a second plank and not an echo.
    for (const auto& m : modes) {
        Mode(b, 0.0f, m[0], 0.5f * m[1], m[2]);
        Mode(b, 0.045f, m[0] * 1.12f, 0.3f * m[1], m[2] * 0.8f);
    }
    Synth::OnePole hp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float crack = hp.HighPass(n.White(), 1500.0f);
        // Adds to the buffer because the modes are already in it. The second burst falls on the
        // second strike at 0.045 s, and the late bursts count on Perc giving nothing for a
        // negative time.
        b[i] += 0.9f * crack *
                (Synth::Perc(t, 0.0005f, 0.025f) + 0.6f * Synth::Perc(t - 0.045f, 0.0005f, 0.02f) +
                 0.3f * Synth::Perc(t - 0.11f, 0.0005f, 0.03f));
    }
    Thump(b, 0.0f, 140.0f, 70.0f, 0.6f, 0.08f, 0.04f);
    // Saturates the whole mix, not its parts, so that cracks and thump squash each other: a sample
    // of 1 becomes tanh(1.6) = 0.92, while one of 0.1 grows to 0.16.
    for (float& x : b) x = Soft(1.6f * x);
    return Finish(b, 0.9f);
}

// Wind in the sail: band-passed noise whose centre wanders, with a faint flutter.
Buffer Glide() {
    Buffer b = Make(5.5f);
    Synth::Noise n(601);
    Synth::Svf f, low;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float w = n.White();
        // Two slow sines at unrelated rates keep the wander from sounding regular. Together they
        // move the centre by at most 630 Hz, so it stays between 270 and 1530 Hz.
        float centre = 900.0f + 450.0f * std::sin(Synth::TwoPi * 0.31f * t) +
                       180.0f * std::sin(Synth::TwoPi * 0.83f * t + 1.0f);
        f.Process(w, centre, 2.2f);
        low.Process(n.Brown(), 180.0f, 0.7f);
        // The 11 Hz flutter has a depth that itself swells and fades at 0.4 Hz, from nothing up to
        // 22%.
        float flutter = 1.0f + 0.22f * std::sin(Synth::TwoPi * 11.0f * t) *
                                   (0.5f + 0.5f * std::sin(Synth::TwoPi * 0.4f * t));
        b[i] = f.Band() * flutter + 0.35f * low.Low();
    }
    HighPass(b, 60.0f);
    Synth::MakeLoop(b, 1, 1.0f);
    Synth::Normalize(b, 0.7f);
    return b;
}

// Water rushing under the raft: hiss over a gurgling low band, bubbling in slow random pulses.
Buffer WaterSlide() {
    Buffer b = Make(5.0f);
    Synth::Noise n(701);
    Synth::Svf hiss, gurgle;
    Synth::OnePole wobble;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // Low-passing white noise at 7 Hz leaves very little of its level, hence the gain of 9.
        // The same value moves the hiss, the gurgle and the phase of the pulsing, so the three
        // change together like one stream.
        float mod = wobble.LowPass(n.White(), 7.0f) * 9.0f;
        hiss.Process(n.Pink(), 1900.0f + 500.0f * mod, 0.9f);
        gurgle.Process(n.White(), 520.0f + 220.0f * mod, 3.0f);
        b[i] = 0.8f * hiss.Band() +
               0.5f * gurgle.Band() * (0.6f + 0.4f * std::sin(Synth::TwoPi * 5.3f * t + mod));
    }
    HighPass(b, 80.0f);
    Synth::MakeLoop(b, 1, 1.0f);
    Synth::Normalize(b, 0.7f);
    return b;
}

// A blast whose low-pass falls from 9000 towards 160 Hz lies over a rumble with a slower attack
// and twice the decay, so the rumble takes over as the blast dies.
Buffer BombAttack() {
    Buffer b = Make(2.2f);
    Synth::Noise n(801);
    Synth::Svf f, rumble;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        f.Process(n.White(), Glide(9000.0f, 160.0f, t, 0.22f), 0.7f);
        rumble.Process(n.Brown(), 260.0f, 0.9f);
        b[i] = 1.1f * f.Low() * Synth::Perc(t, 0.002f, 0.35f) +
               0.7f * rumble.Low() * Synth::Perc(t, 0.06f, 0.7f);
        if (i < 48) b[i] += n.White();  // the detonation's click
    }
    Thump(b, 0.0f, 75.0f, 28.0f, 1.0f, 0.42f, 0.15f);
    // Saturating an uneven wave can shift its mean away from zero. The high-pass therefore
    // follows, and removes that offset before the peak is set.
    for (float& x : b) x = Soft(2.2f * x);
    HighPass(b, 25.0f);
    // The fade-in is a quarter of the default, so that it does not swallow the click in the first
    // 48 samples.
    return Finish(b, 0.95f, 0.0005f, 0.1f);
}

// A rough growl: a low saw with a jittery pitch, rattled by a fast tremolo, through vocal formants.
Buffer Growl(std::uint32_t seed, float baseHz, float length, float rattleHz, float formant1,
             float formant2) {
    Buffer b = Make(length);
    Synth::Noise n(seed);
    Synth::Osc saw, sub, rattle;
    Synth::OnePole jitter;
    engine::Biquad f1, f2;
    f1.SetCoefficients(engine::Biquad::BandPass(formant1, R, 3.0f));
    f2.SetCoefficients(engine::Biquad::BandPass(formant2, R, 4.0f));
    Synth::Svf breath;
    // Leaves 0.3 s for the 0.25 s release, so the growl ends inside its buffer; length must be
    // well above 0.3. For 1.1 s the hold is 0.8 s.
    float hold = length - 0.3f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // Slow random drift: noise below 9 Hz, scaled back up. It bends the pitch and also the
        // rattle rate, so the roughness never settles into a steady beat.
        float j = jitter.LowPass(n.White(), 9.0f) * 4.0f;
        float hz = baseHz * (1.0f + 0.07f * j) * (1.0f + 0.12f * std::sin(Synth::Pi * t / length));
        float x = saw.Saw(hz) + 0.5f * sub.Sine(hz * 0.5f);
        // The tremolo moves the level between 0.45 and 1, so the voice is rattled but not chopped
        // into silence.
        x *= 0.45f + 0.55f * (0.5f + 0.5f * rattle.Sine(rattleHz + 6.0f * j));
        float voiced = 1.3f * f1.Process(x) + 0.9f * f2.Process(x) + 0.25f * x;
        breath.Process(n.White(), formant1 * 1.5f, 1.5f);
        b[i] = (voiced + 0.25f * breath.Band()) * Synth::Adsr(t, hold, 0.07f, 0.2f, 0.8f, 0.25f);
    }
    for (float& x : b) x = Soft(1.4f * x);
    HighPass(b, 40.0f);
    return Finish(b, 0.9f);
}

// The whale's song: a deep FM moan that rises and falls, under water (reverberant).
Buffer WhaleGrowl() {
    Buffer b = Make(3.2f);
    Synth::Osc car, mod, sub;
    float length = 2.4f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float shape = std::sin(Synth::Pi * Synth::Clamp01(t / length));
        // The pitch starts at 80 Hz, reaches 135 Hz at 1.2 s and sinks to 65 Hz at 2.4 s, because
        // the last term takes off 15 Hz from 1.6 s on. Both clamps then hold it there through the
        // release. The vibrato adds 2% either way.
        float hz = (80.0f + 55.0f * shape - 15.0f * Synth::Clamp01((t - 1.6f) / 0.8f)) *
                   (1.0f + 0.02f * std::sin(Synth::TwoPi * 4.2f * t));
        float env = Synth::Adsr(t, length, 0.35f, 0.4f, 0.8f, 0.6f);
        float index = 1.2f + 1.6f * env;
        // With the modulator at twice the carrier, the side tones fall on odd multiples of hz and
        // the moan stays in tune. The index follows the envelope, so louder also means brighter.
        float x = car.PhaseMod(hz, index * mod.Sine(hz * 2.0f)) + 0.6f * sub.Sine(hz * 0.5f);
        b[i] = x * env;
    }
    engine::Biquad formant;
    formant.SetCoefficients(engine::Biquad::BandPass(480.0f, R, 1.2f));
    for (float& x : b) x = 0.6f * x + 0.9f * formant.Process(x);
    AddReverb(b, 0.75f, 0.7f, 0.6f);
    HighPass(b, 30.0f);
    return Finish(b, 0.9f, 0.005f, 0.2f);
}

Buffer WhaleWhip() {
    Buffer b = Make(0.7f);
    Synth::Noise n(1301);
    Synth::Svf f;
    Synth::OnePole hp;
    // The moment of the strike. The whoosh, the slap, the thump and the droplets are all timed
    // from it, so moving it moves the whole sound.
    const float crack = 0.19f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // The tail cutting the air, faster and higher until it strikes the water.
        float sweep = Synth::Clamp01(t / crack);
        // A power gives equal musical steps in equal times: 350 Hz at the start, about 1212 Hz
        // halfway and 4200 Hz at the strike.
        f.Process(n.White(), 350.0f * std::pow(12.0f, sweep), 3.0f);
        // Reaches 1 exactly at the strike and falls from 1 after it, so there is no step between
        // the two branches.
        float whoosh = t < crack ? sweep * sweep : std::exp(-(t - crack) / 0.03f);
        float slap = hp.HighPass(n.White(), 900.0f) * Synth::Perc(t - crack, 0.0005f, 0.045f);
        b[i] = 0.8f * f.Band() * whoosh + 1.2f * slap;
    }
    Thump(b, crack, 220.0f, 110.0f, 0.7f, 0.07f, 0.03f);
    for (int k = 0; k < 8; ++k)
        Droplet(b, crack + n.Uniform(0.03f, 0.4f), n.Uniform(700.0f, 1800.0f), 0.12f, 0.02f);
    return Finish(b, 0.9f);
}

// A raptor's screech: a bright, slightly harsh FM cry gliding down, with wing noise.
Buffer EagleAttack() {
    Buffer b = Make(1.3f);
    Synth::Noise n(1401);
    Synth::Osc car, mod;
    Synth::Svf wings;
    float length = 0.75f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float hz = Glide(2700.0f, 1650.0f, t, 0.35f) *
                   (1.0f + 0.035f * std::sin(Synth::TwoPi * 33.0f * t));
        float env = Synth::Adsr(t, length, 0.025f, 0.12f, 0.7f, 0.3f);
        // The modulator runs 0.5% above the carrier, so the side tones miss the harmonics slightly
        // and beat: around 1650 Hz the two are about 8 Hz apart. That gives the cry its harsh
        // edge.
        float cry = car.PhaseMod(hz, (1.2f + 1.5f * env) * mod.Sine(hz * 1.005f));
        wings.Process(n.White(), 650.0f, 1.2f);
        float wenv = Synth::Perc(t, 0.25f, 0.3f);
        b[i] = cry * env + 0.5f * wings.Band() * wenv;
    }
    HighPass(b, 300.0f);
    return Finish(b, 0.85f);
}

// The stingray's lash under water: a quick swish of the tail, a soft crack with a glassy ring
// from the barb, a muffled thud and a few bubbles.
Buffer StingrayAttack() {
    Buffer b = Make(0.8f);
    Synth::Noise n(1501);
    Synth::Svf swish;
    Synth::OnePole hp, soften;
    Synth::Osc ring, fifth;
    const float crack = 0.1f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float sweep = Synth::Clamp01(t / crack);
        swish.Process(n.White(), 600.0f * std::pow(5.0f, sweep), 2.0f);
        float whoosh = t < crack ? sweep * sweep : std::exp(-(t - crack) / 0.025f);
        float snap = hp.HighPass(n.White(), 1500.0f) * Synth::Perc(t - crack, 0.0005f, 0.018f);
        float barb = Synth::Perc(t - crack, 0.002f, 0.09f) *
                     (0.25f * ring.Sine(1320.0f * (1.0f + 0.004f * std::sin(40.0f * t))) +
                      0.12f * fifth.Sine(1980.0f));
        // Only the swish and the snap go through the low-pass, which dulls them as water would.
        // The barb's ring is added after it and keeps its clear tone.
        b[i] = soften.LowPass(0.7f * swish.Band() * whoosh + 0.8f * snap, 6500.0f) + barb;
    }
    Thump(b, crack, 160.0f, 70.0f, 0.6f, 0.08f, 0.03f);
    for (int k = 0; k < 5; ++k)
        Droplet(b, crack + n.Uniform(0.05f, 0.35f), n.Uniform(600.0f, 1200.0f), 0.12f, 0.02f);
    AddReverb(b, 0.5f, 0.5f, 0.25f);
    HighPass(b, 40.0f);
    return Finish(b, 0.85f);
}

// The pentapus's strike: a round, wet splat, a squelch as the arms let go and three little
// bloops.
Buffer PentapusAttack() {
    Buffer b = Make(0.9f);
    Synth::Noise n(1601);
    Synth::Svf body, squelch;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        body.Process(n.White(), Glide(2400.0f, 350.0f, t, 0.06f), 0.9f);
        // Runs from 0 to 1 between 0.06 and 0.26 s and pulls the narrow squelch band down from
        // 1600 to 400 Hz, starting with the squelch's own envelope.
        float s = Synth::Clamp01((t - 0.06f) / 0.2f);
        squelch.Process(n.White(), 1600.0f - 1200.0f * s, 6.0f);
        b[i] = 0.9f * body.Low() * Synth::Perc(t, 0.002f, 0.07f) +
               0.45f * squelch.Band() * Synth::Perc(t - 0.06f, 0.01f, 0.08f);
    }
    Thump(b, 0.0f, 260.0f, 70.0f, 0.9f, 0.12f, 0.04f);
    Droplet(b, 0.24f, 520.0f, 0.35f);
    Droplet(b, 0.31f, 700.0f, 0.28f);
    Droplet(b, 0.36f, 610.0f, 0.2f);
    AddReverb(b, 0.4f, 0.6f, 0.2f);
    HighPass(b, 35.0f);
    return Finish(b, 0.85f);
}

// A small bell: a few inharmonic modes, for the pick-up chimes.
void Bell(Buffer& b, float start, float hz, float amp, float decay) {
    // The upper modes are not whole multiples of the first, which is what makes it sound like
    // metal, and they are weaker and die sooner. For 1568 Hz they lie near 4328 and 8467 Hz.
    Mode(b, start, hz, amp, decay);
    Mode(b, start, hz * 2.76f, amp * 0.35f, decay * 0.5f);
    Mode(b, start, hz * 5.4f, amp * 0.15f, decay * 0.25f);
}

Buffer BirdPickup() {
    Buffer b = Make(0.6f);
    for (int k = 0; k < 2; ++k) {
        Synth::Osc o;
        float start = 0.075f * static_cast<float>(k);
        std::size_t s0 = static_cast<std::size_t>(start * R);
        // There is no check against the buffer's end here: the second chirp stops at 0.135 s of
        // 0.6 s. Keep it inside when changing the times.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.06f * R); ++i) {
            float t = T(i);
            b[s0 + i] +=
                0.5f * o.Sine(2000.0f + 1400.0f * t / 0.06f) * Synth::Perc(t, 0.004f, 0.02f);
        }
    }
    Bell(b, 0.13f, 1568.0f, 0.45f, 0.12f);  // G6
    Bell(b, 0.19f, 2093.0f, 0.4f, 0.14f);   // C7
    return Finish(b, 0.8f);
}

// A blip rising from 300 towards 950 Hz, two droplets and two bells a fifth apart. The blip's loop
// is not checked against the buffer and relies on 0.2 s being shorter than 0.6 s.
Buffer FishPickup() {
    Buffer b = Make(0.6f);
    Synth::Osc o;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.2f * R); ++i) {
        float t = T(i);
        b[i] += 0.7f * o.Sine(Glide(300.0f, 950.0f, t, 0.05f)) * Synth::Perc(t, 0.004f, 0.08f);
    }
    Droplet(b, 0.05f, 900.0f, 0.3f, 0.02f);
    Droplet(b, 0.09f, 1300.0f, 0.25f, 0.02f);
    Bell(b, 0.11f, 1319.0f, 0.4f, 0.13f);   // E6
    Bell(b, 0.17f, 1976.0f, 0.35f, 0.15f);  // B6
    return Finish(b, 0.8f);
}

// Thunder: crackles for a close strike, then a low rumble of random rolls, in a wide space.
Buffer Thunder(std::uint32_t seed, float closeness, float length) {
    Buffer b = Make(length);
    Synth::Noise n(seed);
    struct Roll {
        float at, amp, width;
    };
    // The main roll follows the flash at once for a close strike, later for a distant one.
    std::vector<Roll> rolls = {{0.1f + 0.5f * (1.0f - closeness), 1.0f, 0.45f}};
    // The cast drops the fraction, so a draw of 3.7 gives 10 further rolls besides the main one.
    int count = 7 + static_cast<int>(n.Uniform(0.0f, 5.0f));
    for (int k = 0; k < count; ++k) {
        float at = 0.05f + n.Uniform(0.0f, 0.45f * length);
        rolls.push_back(
            {at, n.Uniform(0.4f, 1.0f) * std::exp(-at / (0.35f * length)), n.Uniform(0.15f, 0.6f)});
    }
    std::vector<float> cracks;
    // Truncated as well: a closeness of 1 gives 6 cracks, 0.6 gives 3 and 0.15 none, so a distant
    // strike only rumbles.
    int crackCount = static_cast<int>(closeness * 6.0f);
    for (int k = 0; k < crackCount; ++k) cracks.push_back(n.Uniform(0.0f, 0.25f));
    Synth::Svf low, mid;
    Synth::OnePole hp;
    float cutoff = 120.0f + 260.0f * closeness;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float env = 0.0f;
        for (const auto& r : rolls) {
            // Time is measured in widths from the roll's peak. Before it the level rises as a bell
            // curve, after it falls as a slower exponential, and both are 1 at the peak; half a
            // width early it is exp(-2), about 0.14. Rolls add up, so the sum may pass 1 and is
            // tamed by the saturation below.
            float d = (t - r.at) / r.width;
            env += r.amp * (d < 0.0f ? std::exp(-d * d * 8.0f) : std::exp(-d));
        }
        low.Process(n.Brown(), cutoff, 0.8f);
        mid.Process(n.White(), cutoff * 3.0f, 1.0f);
        float x = env * (low.Low() + 0.25f * mid.Band());
        float c = 0.0f;
        for (float at : cracks) c += Synth::Perc(t - at, 0.0008f, 0.035f);
        x += closeness * hp.HighPass(n.White(), 1800.0f) * c * 0.6f;
        b[i] = x;
    }
    for (float& x : b) x = Soft(1.5f * x);
    // The reverb follows the saturation, so the tail stays smooth. The half-second fade at the end
    // then closes whatever still rings when the buffer runs out.
    AddReverb(b, 0.85f, 0.6f, 0.5f);
    HighPass(b, 25.0f);
    return Finish(b, 0.95f, 0.002f, 0.5f);
}

// Rain: a soft hiss, dense tiny drops and a few heavier ones; stereo, with each side its own drops.
std::vector<float> Rain() {
    const float seconds = 7.0f;
    std::size_t frames = static_cast<std::size_t>(Synth::Frames(seconds));
    std::vector<float> out(frames * 2, 0.0f);
    for (int ch = 0; ch < 2; ++ch) {
        // Each side is made in its own mono buffer, because Mode and Droplet write to consecutive
        // samples; it is interleaved into the output afterwards. The seeds differ by 17, so the
        // sides do not share their drops.
        Buffer b(frames, 0.0f);
        Synth::Noise n(static_cast<std::uint32_t>(1801 + ch * 17));
        Synth::Svf hiss;
        for (std::size_t i = 0; i < frames; ++i) {
            hiss.Process(n.White(), 4500.0f, 0.6f);
            b[i] = 0.35f * hiss.Band();
        }
        // 7 s at 220 a second makes 1540 tiny drops for a side, and the heavy ones below come to
        // 63. Starts are kept clear of the end so that no drop is cut off.
        int drops = static_cast<int>(seconds * 220.0f);
        for (int k = 0; k < drops; ++k)
            Mode(b, n.Uniform(0.0f, seconds - 0.05f), n.Uniform(2200.0f, 6500.0f),
                 n.Uniform(0.05f, 0.25f), 0.0025f);
        int heavy = static_cast<int>(seconds * 9.0f);
        for (int k = 0; k < heavy; ++k)
            Droplet(b, n.Uniform(0.0f, seconds - 0.1f), n.Uniform(700.0f, 1400.0f),
                    n.Uniform(0.08f, 0.2f), 0.012f);
        for (std::size_t i = 0; i < frames; ++i) out[2 * i + static_cast<std::size_t>(ch)] = b[i];
    }
    // Both channels are looped and levelled together, which keeps their balance; doing it side by
    // side could give them different gains.
    Synth::MakeLoop(out, 2, 1.5f);
    Synth::Normalize(out, 0.6f);
    return out;
}

// Two short tones, the lower one lasting longer, with a few milliseconds of noise as the click.
// The fade-in of 0.3 ms is far shorter than the default so that the press still feels immediate.
Buffer UiButton() {
    Buffer b = Make(0.15f);
    Synth::Noise n(1901);
    Synth::Osc hi, lo;
    Synth::OnePole hp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        b[i] = 0.6f * hi.Sine(1500.0f) * Synth::Perc(t, 0.0005f, 0.016f) +
               0.5f * lo.Sine(880.0f) * Synth::Perc(t, 0.001f, 0.032f) +
               0.3f * hp.HighPass(n.White(), 3000.0f) * Synth::Perc(t, 0.0003f, 0.004f);
    }
    return Finish(b, 0.7f, 0.0003f, 0.02f);
}

// Pairs a lookup name with a function that makes the clip only when called, so listing the names
// costs no synthesis.
struct Recipe {
    const char* name;
    std::function<std::unique_ptr<engine::AudioClip>()> make;
};

// Takes the samples by value and moves them on, so a recipe's buffer is handed over without
// another copy.
std::unique_ptr<engine::AudioClip> MonoClip(const char* name, Buffer b) {
    return Synth::MakeClip(name, 1, std::move(b));
}

// The list is built on first use, which C++ guarantees to happen once even when worker threads
// arrive together, and is only read afterwards. Its order is the order of Names(). An entry's name
// is written twice, for the lookup and for the clip, and the two must agree.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"wave", [] { return MonoClip("wave", Wave()); }},
        {"water_touch", [] { return MonoClip("water_touch", WaterTouch()); }},
        {"splash_enter",
         [] { return MonoClip("splash_enter", SplashEnter(301, 55.0f, 7000.0f, 1.0f, 1.0f)); }},
        {"splash_exit", [] { return MonoClip("splash_exit", SplashExit()); }},
        {"raft_hit", [] { return MonoClip("raft_hit", RaftHit()); }},
        {"glide", [] { return MonoClip("glide", Glide()); }},
        {"water_slide", [] { return MonoClip("water_slide", WaterSlide()); }},
        {"bomb_attack", [] { return MonoClip("bomb_attack", BombAttack()); }},
        {"shark_growl",
         [] { return MonoClip("shark_growl", Growl(901, 68.0f, 1.1f, 27.0f, 380.0f, 950.0f)); }},
        {"shark_splash",
         [] { return MonoClip("shark_splash", SplashEnter(1001, 70.0f, 9000.0f, 0.9f, 0.8f)); }},
        {"whale_growl", [] { return MonoClip("whale_growl", WhaleGrowl()); }},
        {"whale_splash",
         [] { return MonoClip("whale_splash", SplashEnter(1201, 38.0f, 5000.0f, 1.9f, 1.8f)); }},
        {"whale_whip", [] { return MonoClip("whale_whip", WhaleWhip()); }},
        {"eagle_attack", [] { return MonoClip("eagle_attack", EagleAttack()); }},
        {"stingray_attack", [] { return MonoClip("stingray_attack", StingrayAttack()); }},
        {"pentapus_attack", [] { return MonoClip("pentapus_attack", PentapusAttack()); }},
        {"bird_pickup", [] { return MonoClip("bird_pickup", BirdPickup()); }},
        {"fish_pickup", [] { return MonoClip("fish_pickup", FishPickup()); }},
        {"thunder_1", [] { return MonoClip("thunder_1", Thunder(2101, 1.0f, 6.0f)); }},
        {"thunder_2", [] { return MonoClip("thunder_2", Thunder(2202, 0.6f, 6.5f)); }},
        {"thunder_3", [] { return MonoClip("thunder_3", Thunder(2303, 0.15f, 7.0f)); }},
        {"rain", [] { return Synth::MakeClip("rain", 2, Rain()); }},
        {"ui_button", [] { return MonoClip("ui_button", UiButton()); }},
        {"milestone_discover",
         [] { return DiscoverySynth::MilestoneDiscover("milestone_discover"); }},
    };
    return recipes;
}

}  // namespace

// Copies the names out of the recipes once, so a new recipe appears here by itself. The reference
// stays valid until the program ends.
const std::vector<std::string>& EffectSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& r : Recipes()) n.emplace_back(r.name);
        return n;
    }();
    return names;
}

// Searches the list in order and synthesises afresh on every call; nothing is cached, so the
// caller owns the clip and should keep it. FillEffects dereferences the result directly, which
// holds because its names come from Names().
std::unique_ptr<engine::AudioClip> EffectSynth::Make(const std::string& name) {
    for (const auto& r : Recipes())
        if (name == r.name) return r.make();
    return nullptr;
}

}  // namespace game
