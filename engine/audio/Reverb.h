// A small stereo room (parallel combs into all-passes) for the synthesiser's music and weather.
#pragma once

#include <array>
#include <vector>

namespace engine {

class Reverb {
public:
    // roomSize 0..1 (feedback), damping 0..1 (high-frequency loss per pass).
    Reverb(float roomSize, float damping);
    // Adds the wet signal of (inL, inR) scaled by `wet` to outL and outR.
    void Process(float inL, float inR, float wet, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
        float Process(float x, float feedback, float damp);
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
        float Process(float x);
    };
    std::array<Comb, 6> _combL, _combR;
    std::array<AllPass, 3> _apL, _apR;
    float _feedback;
    float _damp;
};

}  // namespace engine
