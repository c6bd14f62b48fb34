// Sample-rate changes done properly: the windowed-sinc kernel, and halving a clip's rate (a clip
// with nothing above a quarter of its rate keeps all of it in half the memory).
#pragma once

#include <vector>

namespace engine {

class Resampling {
public:
    // Taps on each side of the kernel's centre when halving a rate.
    static constexpr int kHalvingTaps = 48;

    // Kaiser-windowed sinc at distance x (in input samples) from the centre: a low-pass at
    // `cutoff` (a fraction of the input rate, below 0.5), zero from `halfWidth` samples on.
    static float Kernel(float x, float cutoff, float halfWidth);
    // One channel's samples at half the rate, in place (the vector shrinks, keeping its block),
    // low-passed first so that nothing folds back: what is below 0.23 of the old rate passes, what
    // is above a quarter of it is gone.
    static void HalveRateInPlace(std::vector<float>& samples);
};

}  // namespace engine
