// Record of one frame of finger or pointer movement, in pixels, with derived screen and inch
// values.
#pragma once

#include "engine/core/Vector2.h"

namespace game {

struct SwipeGestureData {
    engine::Vector2 SwipeDelta{};  // screen pixels
    float Duration = 0.0f;         // seconds

    // SwipeDelta divided by the screen width and height.
    engine::Vector2 NormalizedSwipeDelta() const;
    // SwipeDelta in inches (density, or 200 dpi when the platform reports none).
    engine::Vector2 RealSwipeDelta() const;
    // NormalizedSwipeDelta per second; zero when Duration is not positive.
    engine::Vector2 Velocity() const;
};

}  // namespace game
