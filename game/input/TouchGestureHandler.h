// Gestures from the platform's touch list: finger 0 is the first touch, finger 1 the second.
#pragma once

#include "game/input/GestureHandler.h"

namespace engine {
struct Touch;
}

namespace game {

class TouchGestureHandler : public GestureHandler {
public:
    bool IsTouching() override;
    TouchData* GetTouchStart() override;
    SwipeGestureData* GetTouchMove() override;
    TouchData* GetTouchEnd() override;
    ZoomGestureData* GetZoom() override;
    engine::Vector3 GetTouchPosition() override;
    TouchData* GetTap() override;
    TouchData* GetTapHold() override;

    // The touch's movement scaled to this frame's length (zero when it has no report interval).
    static engine::Vector2 FrameMovement(const engine::Touch& touch);
};

}  // namespace game
