/*
 * Checks how the sea's height is read from a set of waves, with the waves placed by hand through
 * AddWave so that their shapes and places are known exactly. A query works in the waves' own
 * coordinates, finds the waves that cover a point and adds up their lifts; the absolute variants
 * first take off the ocean's position and flow offset. The list of covering waves is one shared
 * buffer, while the height queries leave it alone. The last test covers the separate function that
 * turns a screen size into a factor from 0 to 1.
 */
#include <gtest/gtest.h>

#include "app/AllocCounter.h"
#include "engine/core/Transform.h"
#include "tests/game/ocean/OceanTestScene.h"

namespace {

using engine::Vector3;
using game::WaveData;
using game::WaveManager;
using game::Enums::WaveType;

// The profile is the share of the width that lies left of the crest. The depth of 20 equals the
// scene's WaveDepth.
WaveData MakeWave(float crestX, float width, float height, float profile, float crestZ = 0.0f) {
    WaveData w;
    w.WavePeakPosition = {crestX, 0.0f, crestZ};
    w.WaveDimension = {width, height, 20.0f};
    w.WaveProfile = profile;
    w.WaveType = WaveType::Swell;
    return w;
}

// The expected values fit 1 - 2t² up to 0.5 and 2(1 - t)² after it: t = 0.25 gives 1 - 0.125 =
// 0.875, t = 0.75 gives 0.125. Beyond 1 the result stays 0, where the second formula would rise
// again.
TEST(WaveBell, FallsFromOneToZeroWithAContinuousSlope) {
    struct Case {
        float t, expected;
    } cases[] = {{0.0f, 1.0f},    {0.25f, 0.875f}, {0.5f, 0.5f},
                 {0.75f, 0.125f}, {1.0f, 0.0f},    {3.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(WaveManager::Bell(c.t), c.expected, 1e-6f) << "t=" << c.t;
    // Both halves meet at 0.5 with the same value and slope (-2).
    float h = 1e-3f;
    // One-sided differences look at each half by itself; with h = 0.001 they are about 0.002 off
    // the true slope, well inside the tolerance.
    EXPECT_NEAR((WaveManager::Bell(0.5f) - WaveManager::Bell(0.5f - h)) / h, -2.0f, 1e-2f);
    EXPECT_NEAR((WaveManager::Bell(0.5f + h) - WaveManager::Bell(0.5f)) / h, -2.0f, 1e-2f);
}

TEST(WaveManagerQuery, FlatSeaWithoutWaves) {
    oceantest::OceanScene s;
    // The sea spans -50 to 50, so the first and last points lie outside it.
    for (float x : {-60.0f, -3.0f, 0.0f, 12.5f, 80.0f}) {
        EXPECT_TRUE(s.waves->GetWavesAtPosition({x, 0, 0}).empty());
        EXPECT_EQ(s.waves->GetWaveOffsetAtPosition(Vector3{x, 0, 0}), Vector3{});
        EXPECT_EQ(s.waves->GetWaveOffsetAtAbsolutePosition(Vector3{x, 0, 0}), Vector3{});
    }
}

TEST(WaveManagerQuery, CoverageIncludesBothEdgesWhereTheBumpIsZero) {
    oceantest::OceanScene s;
    // Width 10, 30 % of it left of the crest at 5: covers [2, 12].
    s.waves->AddWave(MakeWave(5.0f, 10.0f, 4.0f, 0.3f));
    struct Case {
        float x;
        bool covered;
        float height;
    } cases[] = {
        {1.99f, false, 0.0f},  {2.0f, true, 0.0f},
        {3.5f, true, 2.0f},  // half way up the short side
        {5.0f, true, 4.0f},    {8.5f, true, 2.0f},
        {12.0f, true, 0.0f},  // half way down the long side
        {12.01f, false, 0.0f},
    };
    // Each side is measured against its own length. At 3.5 the distance is 1.5 of 3, at 8.5 it is
    // 3.5 of 7; both give t = 0.5 and half of the height 4.
    for (const Case& c : cases) {
        EXPECT_EQ(s.waves->GetWavesAtPosition({c.x, 0, 0}).size(), c.covered ? 1u : 0u)
            << "x=" << c.x;
        EXPECT_NEAR(s.waves->GetWaveOffsetAtPosition(Vector3{c.x, 0, 0}).y, c.height, 1e-5f)
            << "x=" << c.x;
    }
}

// Across the depth the lift falls off on both sides of the crest's z: 10 of 20 away gives
// Bell(0.5) = 0.5, so 4 becomes 2. At 20 it reaches zero and stays there.
TEST(WaveManagerQuery, DepthBellScalesTheLift) {
    oceantest::OceanScene s;
    WaveData& w = *s.waves->AddWave(MakeWave(0.0f, 10.0f, 4.0f, 0.5f, 3.0f));
    EXPECT_NEAR(WaveManager::GetWaveOffsetAtPosition({0, 0, 3.0f + 10.0f}, w).y, 2.0f,
                1e-5f);  // half the depth
    EXPECT_NEAR(WaveManager::GetWaveOffsetAtPosition({0, 0, 3.0f - 20.0f}, w).y, 0.0f, 1e-6f);
    EXPECT_NEAR(WaveManager::GetWaveOffsetAtPosition({0, 0, 3.0f - 25.0f}, w).y, 0.0f, 1e-6f);
}

TEST(WaveManagerQuery, OverlappingWavesAdd) {
    oceantest::OceanScene s;
    WaveData& a = *s.waves->AddWave(MakeWave(0.0f, 20.0f, 3.0f, 0.5f));
    WaveData& b = *s.waves->AddWave(MakeWave(6.0f, 12.0f, 5.0f, 0.4f));
    // The first wave covers [-10, 10] and the second [1.2, 13.2], so -4 and 1 test a single wave
    // and 3 and 5.5 test the sum.
    for (float x : {-4.0f, 1.0f, 3.0f, 5.5f}) {
        Vector3 p{x, 0, 0};
        float expected = WaveManager::GetWaveOffsetAtPosition(p, a).y +
                         WaveManager::GetWaveOffsetAtPosition(p, b).y;
        EXPECT_NEAR(s.waves->GetWaveOffsetAtPosition(p).y, expected, 1e-5f);
    }
    // Both cover x = 3, in spawn order.
    const auto& at3 = s.waves->GetWavesAtPosition({3, 0, 0});
    ASSERT_EQ(at3.size(), 2u);
    // Comparing addresses shows that the list points at the stored records, and that adding the
    // second wave did not move the first.
    EXPECT_EQ(at3[0], &a);
    EXPECT_EQ(at3[1], &b);
}

TEST(WaveManagerQuery, ASecondQueryReplacesTheSharedList) {
    oceantest::OceanScene s;
    WaveData* left = s.waves->AddWave(MakeWave(-20.0f, 10.0f, 1.0f, 0.5f));
    WaveData* right = s.waves->AddWave(MakeWave(20.0f, 10.0f, 1.0f, 0.5f));
    const auto& first = s.waves->GetWavesAtPosition({-20, 0, 0});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], left);
    const auto& second = s.waves->GetWavesAtPosition({20, 0, 0});
    // Both calls return the same list, so a caller who needs the first answer after a second query
    // has to copy it.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], right);
    // The height query reads the waves without the list, so what a caller holds stays.
    s.waves->GetWaveOffsetAtPosition(Vector3{-20, 0, 0});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], right);
}

TEST(WaveManagerQuery, AbsolutePositionsFollowTheOceanAndItsFlow) {
    oceantest::OceanScene s;
    s.ocean->transform().SetLocalPosition({3.0f, -1.0f, 2.0f});
    s.ocean->SetFlowOffset({-1.5f, 0.0f, 0.0f});
    // The shift is the ocean's position plus its flow offset: 3 - 1.5 = 1.5 in x. The absolute
    // point (7, 4, 9) therefore becomes (5.5, 5, 7).
    Vector3 shift{1.5f, -1.0f, 2.0f};
    Vector3 abs{7.0f, 4.0f, 9.0f};
    EXPECT_EQ(s.waves->GetPositionFromAbsolutePosition(abs), abs - shift);
    EXPECT_EQ(s.waves->GetAbsolutePositionFromPosition(abs - shift), abs);

    WaveData& w = *s.waves->AddWave(MakeWave(4.0f, 10.0f, 3.0f, 0.5f, 2.0f));
    Vector3 crestAbs = w.WavePeakPosition + shift;
    EXPECT_NEAR(s.waves->GetWaveOffsetAtAbsolutePosition(crestAbs).y, 3.0f, 1e-5f);
    EXPECT_NEAR(s.waves->GetWaveOffsetAtAbsolutePosition(crestAbs, &w).y, 3.0f, 1e-5f);
    // A null wave yields no lift, even at a point where the sea is raised by 3.
    EXPECT_EQ(s.waves->GetWaveOffsetAtAbsolutePosition(crestAbs, nullptr), Vector3{});
    EXPECT_EQ(s.waves->GetWavesAtAbsolutePosition(crestAbs).size(), 1u);
    // This absolute x of 4 - 6.6 = -2.6 becomes -4.1 after the shift, left of the wave's edge at 4
    // - 5 = -1.
    EXPECT_TRUE(s.waves->GetWavesAtAbsolutePosition(w.WavePeakPosition - Vector3{5.1f + 1.5f, 0, 0})
                    .empty());
}

TEST(WaveManagerQuery, OffsetWavesMovesEveryCrest) {
    oceantest::OceanScene s;
    WaveData* a = s.waves->AddWave(MakeWave(-10.0f, 10.0f, 1.0f, 0.5f));
    WaveData* b = s.waves->AddWave(MakeWave(10.0f, 10.0f, 1.0f, 0.5f));
    s.waves->OffsetWaves({-4.0f, 0.0f, 0.0f});
    EXPECT_EQ(a->WavePeakPosition.x, -14.0f);
    EXPECT_EQ(b->WavePeakPosition.x, 6.0f);
}

TEST(WaveManagerQuery, HeightQueriesDoNotAllocate) {
    oceantest::OceanScene s;
    for (int i = 0; i < 6; ++i) s.waves->AddWave(MakeWave(-30.0f + 10.0f * i, 14.0f, 2.0f, 0.5f));
    // An uncounted query first, so that one-time setup does not show up in the count.
    s.waves->GetWaveOffsetAtPosition(Vector3{0, 0, 0});
    long long before = AllocCounter::Count();
    float sum = 0.0f;
    for (int i = 0; i < 1000; ++i)
        sum += s.waves->GetWaveOffsetAtAbsolutePosition(Vector3{i * 0.05f - 25.0f, 0, 0}).y;
    EXPECT_EQ(AllocCounter::Count(), before);
    // The sum proves that the loop really crossed raised water and not just a flat sea.
    EXPECT_GT(sum, 0.0f);
}

// The factor is 0 from 16:9 upwards and 1 from 4:3 downwards, linear in between. 1600 / 1080 =
// 1.481 lies 0.296 below 1.778, out of a span of 0.444, which gives 0.667. A height of zero gives
// 0 and must not divide.
TEST(AspectRatioFactor, FromTheScreenSize) {
    struct Case {
        int w, h;
        float expected;
    } cases[] = {{1920, 1080, 0.0f}, {2560, 1080, 0.0f},     {1024, 768, 1.0f},
                 {1080, 1920, 1.0f}, {1600, 1080, 0.66667f}, {1280, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::AspectRatioFactor(c.w, c.h), c.expected, 1e-3f) << c.w << "x" << c.h;
}

}  // namespace
