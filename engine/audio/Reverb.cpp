/*
 * Mixes the stereo input down to one signal, sends it through six parallel feedback delays per
 * side, then through three more delays in series, and adds the scaled result to the outputs. Both
 * sides get the same input, so only the longer delays on the right make them differ. Every delay
 * line keeps its state between calls, so samples must arrive in order, one call per frame.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>

namespace engine {

namespace {
// Delay lengths in samples at 48 kHz (mutually prime-ish); the right side is spread a little.
constexpr int kCombs[6] = {1687, 1601, 2053, 1867, 1931, 1759};
constexpr int kAllPasses[3] = {605, 481, 371};
constexpr int kSpread = 37;
}  // namespace

float Reverb::Comb::Process(float x, float feedback, float damp) {
    float y = buffer[index];
    // One-pole low-pass inside the loop: each trip round the buffer loses more treble than bass.
    store = y * (1.0f - damp) + store * damp;
    buffer[index] = x + store * feedback;
    if (++index == buffer.size()) index = 0;
    return y;
}

float Reverb::AllPass::Process(float x) {
    float b = buffer[index];
    float y = -x + b;
    // An impulse of 1 comes out as -1 at once, 1 after one buffer length and 0.5 after two.
    buffer[index] = x + b * 0.5f;
    if (++index == buffer.size()) index = 0;
    return y;
}

Reverb::Reverb(float roomSize, float damping)
    : _feedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      _damp(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
    for (int i = 0; i < 6; ++i) {
        _combL[static_cast<std::size_t>(i)].buffer.assign(static_cast<std::size_t>(kCombs[i]),
                                                          0.0f);
        _combR[static_cast<std::size_t>(i)].buffer.assign(
            static_cast<std::size_t>(kCombs[i] + kSpread), 0.0f);
    }
    for (int i = 0; i < 3; ++i) {
        _apL[static_cast<std::size_t>(i)].buffer.assign(static_cast<std::size_t>(kAllPasses[i]),
                                                        0.0f);
        _apR[static_cast<std::size_t>(i)].buffer.assign(
            static_cast<std::size_t>(kAllPasses[i] + kSpread), 0.0f);
    }
}

void Reverb::Process(float inL, float inR, float wet, float& outL, float& outR) {
    float in = (inL + inR) * 0.015f;
    float l = 0.0f, r = 0.0f;
    for (auto& c : _combL) l += c.Process(in, _feedback, _damp);
    for (auto& c : _combR) r += c.Process(in, _feedback, _damp);
    for (auto& a : _apL) l = a.Process(l);
    for (auto& a : _apR) r = a.Process(r);
    outL += l * wet;
    outR += r * wet;
}

}  // namespace engine
