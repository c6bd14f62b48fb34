#include "app/TimingSpread.h"

#include <algorithm>
#include <cmath>

std::size_t TimingSpread::Bucket(double micros) {
    if (!(micros > kFloorMicros)) return 0;
    double index = std::floor(std::log(micros / kFloorMicros) / std::log(kBucketRatio)) + 1.0;
    return static_cast<std::size_t>(std::min(index, static_cast<double>(kBuckets - 1)));
}

double TimingSpread::Middle(std::size_t bucket) {
    if (bucket == 0) return 0.0;
    // Bucket b holds (floor * ratio^(b-1), floor * ratio^b]; its geometric middle.
    return kFloorMicros * std::pow(kBucketRatio, static_cast<double>(bucket) - 0.5);
}

void TimingSpread::Add(float micros) {
    double v = std::max(0.0, static_cast<double>(micros));
    ++_counts[Bucket(v)];
    ++_count;
    _max = std::max(_max, v);
}

double TimingSpread::Quantile(double q) const {
    if (_count == 0) return 0.0;
    const long long rank =
        static_cast<long long>(std::clamp(q, 0.0, 1.0) * static_cast<double>(_count - 1) + 0.5);
    long long seen = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        seen += _counts[b];
        // The top bucket also holds everything past its range: the max stands for it.
        if (seen > rank) return std::min(b == kBuckets - 1 ? _max : Middle(b), _max);
    }
    return _max;
}
