/*
 * Checks the easing and range functions and the small list helpers against fixed results,
 * including out-of-range input and empty lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/ListExtensions.h"
#include "game/framework/MathfExtensions.h"

namespace {

namespace M = game::MathfExtensions;
namespace L = game::ListExtensions;

TEST(MathfExtensions, EasingAndRanges) {
    struct Case {
        float got;
        float want;
    };
    // Inputs of 1.5 and -1 are held to the ends of the range, 10 and 0. EaseOut at 0.5 with power
    // 2 gives 1 - 0.5 * 0.5 = 0.75 of the way, which is 7.5.
    for (Case c : {Case{M::EaseIn(0, 10, 1.5f, 2), 10}, Case{M::EaseOut(0, 10, 0.5f, 2), 7.5f},
                   Case{M::EaseInOut(1, 0, 0.25f, 0.5f, 2, 2), 0.875f},
                   Case{M::LerpBetween(0, 10, 15, 0, 10), 10},
                   Case{M::LerpBetween(0, 5, 10, 7, 0, 5, 10), 7}, Case{M::EaseIn(0, 10, -1, 2), 0},
                   Case{M::Normalize(-3), -1}, Case{M::Normalize(0), 0}})
        EXPECT_FLOAT_EQ(c.got, c.want);
}

TEST(ListExtensions, RemoveFirstMatchOnlyAndEmptyValues) {
    std::vector<int> list = {1, 2, 3, 2};
    // A value that is not in the list leaves it unchanged.
    L::QRemove(list, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 2}));
    L::QRemove(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    std::vector<int*> empty;
    EXPECT_EQ(L::QLast(empty), nullptr);
    EXPECT_EQ(L::QFirst(empty), nullptr);
    // Removing from an empty list must do nothing.
    L::QRemoveLast(empty);
    EXPECT_TRUE(L::QAny(list, [](int v) { return v == 3; }));
    EXPECT_FALSE(L::QContains(list, 7));
}

}  // namespace
