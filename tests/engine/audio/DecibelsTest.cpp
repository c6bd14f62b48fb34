/*
 * Checks the conversion between decibels and linear gain in both directions, with -80 dB as the
 * floor where gain becomes exactly zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Decibels.h"

using engine::Decibels;

TEST(Decibels, ConvertsBothWays) {
    struct Case {
        float db, gain;
    } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Decibels::ToGain(c.db), c.gain, 1e-4f) << c.db;
        EXPECT_NEAR(Decibels::FromGain(c.gain), c.db, 1e-3f) << c.gain;
    }
}

TEST(Decibels, MuteLevelAndBelowIsSilence) {
    EXPECT_EQ(Decibels::ToGain(-80.0f), 0.0f);
    EXPECT_EQ(Decibels::ToGain(-200.0f), 0.0f);
    // NaN compares false with every number, so a plain "at or below the floor" test would miss it.
    EXPECT_EQ(Decibels::ToGain(NAN), 0.0f);
    EXPECT_EQ(Decibels::FromGain(0.0f), -80.0f);
    EXPECT_EQ(Decibels::FromGain(-1.0f), -80.0f);
    // Just above the mute level the gain is tiny but not zero.
    EXPECT_GT(Decibels::ToGain(-79.0f), 0.0f);
}
