#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/DiscoverySynth.h"

namespace {

using game::DiscoverySynth;

// RMS of one channel over [from, to) seconds.
float Level(const engine::AudioClip& c, int channel, float from, float to) {
    const auto& d = c.Samples();
    double sum = 0.0;
    int n = 0;
    for (int f = static_cast<int>(from * 48000.0f); f < static_cast<int>(to * 48000.0f); ++f, ++n)
        sum += d[static_cast<std::size_t>(2 * f + channel)] *
               d[static_cast<std::size_t>(2 * f + channel)];
    return static_cast<float>(std::sqrt(sum / n));
}

TEST(DiscoverySynth, AStereoCallThatSoundsAtOnceAndDiesAway) {
    auto clip = DiscoverySynth::MilestoneDiscover("milestone_discover");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "milestone_discover");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(clip->Length(), DiscoverySynth::Length, 1e-3f);
    float peak = 0.0f;
    for (float v : clip->Samples()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.85f, 1e-3f);
    // The first bell rings within half a second; the call is loudest in its first two seconds;
    // the end is silent; both sides carry it, not as one copy.
    EXPECT_GT(Level(*clip, 0, 0.3f, 0.5f), 0.02f);
    EXPECT_GT(Level(*clip, 0, 0.3f, 2.0f), 3.0f * Level(*clip, 0, 3.0f, 3.5f));
    EXPECT_LT(std::fabs(clip->Samples().back()), 1e-3f);
    EXPECT_GT(Level(*clip, 1, 0.3f, 2.0f), 0.02f);
    // Samples() converts the stored clip each call: take it once.
    const std::vector<float> samples = clip->Samples();
    float diff = 0.0f;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        diff = std::max(diff, std::fabs(samples[i] - samples[i + 1]));
    EXPECT_GT(diff, 0.01f);
    // The same samples on every run.
    EXPECT_EQ(DiscoverySynth::MilestoneDiscover("again")->Samples(), samples);
}

}  // namespace
