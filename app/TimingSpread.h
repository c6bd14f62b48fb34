// Median, p99 and max of a session's frame timings in a fixed table of buckets, each 1 % wide:
// as small after an hour as after a second, and never full.
#pragma once

#include <array>
#include <cstdint>

class TimingSpread {
public:
    // The smallest timing told apart from zero, and the width of a bucket (relative).
    static constexpr double kFloorMicros = 0.1;
    static constexpr double kBucketRatio = 1.01;
    // Enough buckets to reach past 100 s.
    static constexpr std::size_t kBuckets = 2100;

    void Add(float micros);
    long long Count() const { return _count; }
    // The timing at quantile q in [0, 1]: the middle of the bucket that holds the sample of rank
    // q * (count - 1), so within half a percent; 0 when nothing was added.
    double Quantile(double q) const;
    double Max() const { return _max; }

private:
    static std::size_t Bucket(double micros);
    static double Middle(std::size_t bucket);

    std::array<std::uint32_t, kBuckets> _counts{};
    long long _count = 0;
    double _max = 0.0;
};
