#include "engine/audio/Resampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Kaiser window shape: about 80 dB of stop-band rejection.
constexpr double kBeta = 8.0;

// Modified Bessel function of the first kind, order 0 (its series converges fast for the window's
// arguments).
double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum) break;
    }
    return sum;
}

}  // namespace

float Resampling::Kernel(float x, float cutoff, float halfWidth) {
    const double d = std::fabs(static_cast<double>(x));
    if (d >= halfWidth) return 0.0f;
    const double arg = 2.0 * std::numbers::pi * cutoff * d;
    const double sinc = d < 1e-9 ? 2.0 * cutoff : std::sin(arg) / (std::numbers::pi * d);
    const double r = d / halfWidth;
    const double window = BesselI0(kBeta * std::sqrt(1.0 - r * r)) / BesselI0(kBeta);
    return static_cast<float>(sinc * window);
}

void Resampling::HalveRateInPlace(std::vector<float>& samples) {
    const long frames = static_cast<long>(samples.size());
    const long out = (frames + 1) / 2;
    // Pass band to 0.23 of the old rate, the transition ending at its quarter (the new Nyquist).
    constexpr float kCutoff = 0.24f;
    constexpr int kTaps = 2 * kHalvingTaps + 1;
    std::array<float, kTaps> taps{};
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
        taps[static_cast<std::size_t>(k)] =
            Kernel(static_cast<float>(k - kHalvingTaps), kCutoff, kHalvingTaps + 1.0f);
        sum += taps[static_cast<std::size_t>(k)];
    }
    for (float& t : taps) t = static_cast<float>(t / sum);  // unity gain at DC

    // Output i lands on sample i and reads from 2i - kHalvingTaps on: past the first outputs every
    // read lies at or after the write. The first ones read the start, kept aside here.
    std::array<float, 3 * kHalvingTaps> head{};
    const long kept = std::min<long>(frames, static_cast<long>(head.size()));
    std::copy(samples.begin(), samples.begin() + kept, head.begin());
    for (long i = 0; i < out; ++i) {
        const long centre = 2 * i;
        const long first = std::max(0L, centre - kHalvingTaps);
        const long last = std::min(frames - 1, centre + kHalvingTaps);
        float acc = 0.0f;
        for (long j = first; j <= last; ++j) {
            const float x =
                j < i ? head[static_cast<std::size_t>(j)] : samples[static_cast<std::size_t>(j)];
            acc += taps[static_cast<std::size_t>(j - centre + kHalvingTaps)] * x;
        }
        samples[static_cast<std::size_t>(i)] = acc;
    }
    samples.resize(static_cast<std::size_t>(out));
}

}  // namespace engine
