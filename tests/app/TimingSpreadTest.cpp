#include <gtest/gtest.h>

#include <vector>

#include "app/TimingSpread.h"

TEST(TimingSpread, QuantilesFallWithinHalfAPercentOfTheSortedSamples) {
    TimingSpread s;
    // 1..1000 us in a shuffled order: the rank rule is round(q * (n - 1)) of the sorted set.
    for (int i = 0; i < 1000; ++i) s.Add(static_cast<float>((i * 373) % 1000 + 1));
    EXPECT_EQ(s.Count(), 1000);
    EXPECT_NEAR(s.Quantile(0.5), 501.0, 501.0 * 0.005);
    EXPECT_NEAR(s.Quantile(0.99), 990.0, 990.0 * 0.005);
    EXPECT_NEAR(s.Quantile(0.0), 1.0, 0.005);
    EXPECT_DOUBLE_EQ(s.Max(), 1000.0);
    EXPECT_LE(s.Quantile(1.0), s.Max());
}

TEST(TimingSpread, EdgesStayBoundedByWhatWasAdded) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        double median, max;
    };
    const Case cases[] = {
        {"nothing", {}, 0.0, 0.0},
        {"zeros and negatives", {0.0f, -3.0f, 0.0f}, 0.0, 0.0},
        {"one sample", {55.5f}, 55.5, 55.5},
        // Past the table's range the max stands for the top bucket.
        {"beyond the table", {5e8f, 5e8f, 5e8f}, 5e8, 5e8},
    };
    for (const Case& c : cases) {
        TimingSpread s;
        for (float v : c.samples) s.Add(v);
        EXPECT_NEAR(s.Quantile(0.5), c.median, c.median * 0.005) << c.name;
        EXPECT_DOUBLE_EQ(s.Max(), c.max) << c.name;
        EXPECT_LE(s.Quantile(0.99), s.Max()) << c.name;
    }
}
