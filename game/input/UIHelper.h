// Screen queries for input: the travel that ends a tap, and the interface elements under a point.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/UIHit.h"

namespace game {

class UIHelper {
public:
    // max(density x SwipeDistanceInch, DefaultSwipeDistance) pixels; computed on first use and
    // kept (recomputed only while it is 0).
    static float SwipeDistance();
    // Forgets the kept value (tests that change the screen density).
    static void ResetSwipeDistance();

    // The interface elements under a screen position (pixels, origin bottom-left), front-most
    // first. One shared list serves every call: read it before the next call. Without an interface
    // event system the list stays as the previous call left it.
    static const std::vector<engine::UIHit>& UIObjectsAtScreenPosition(
        const engine::Vector2& position);
};

}  // namespace game
