// Screen queries for input: the travel that ends a tap, and the interface elements under a point.
#pragma once

namespace game {

class UIHelper {
public:
    // max(density x SwipeDistanceInch, DefaultSwipeDistance) pixels; computed on first use and
    // kept (recomputed only while it is 0).
    static float SwipeDistance();
    // Forgets the kept value (tests that change the screen density).
    static void ResetSwipeDistance();
};

}  // namespace game
