// Gestures from the mouse: primary button presses, taps, holds and drags; secondary drag and wheel
// zoom.
#pragma once

#include "game/input/GestureHandler.h"

namespace game {

class MouseGestureHandler : public GestureHandler {
public:
    bool IsTouching() override;
    TouchData* GetTouchStart() override;
    SwipeGestureData* GetTouchMove() override;
    TouchData* GetTouchEnd() override;
    ZoomGestureData* GetZoom() override;
    engine::Vector3 GetTouchPosition() override;
    TouchData* GetTap() override;
    TouchData* GetTapHold() override;

private:
    // Pointer position and game time of the last reported move.
    TouchData _previousMove;
    engine::Vector2 _secondaryPosition{};
};

}  // namespace game
