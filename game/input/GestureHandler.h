// The gesture queries the touch dispatcher polls once a frame; each returns its record or null.
#pragma once

#include "engine/core/Vector3.h"
#include "game/input/SwipeGestureData.h"
#include "game/input/TouchData.h"
#include "game/input/ZoomGestureData.h"

namespace game {

// A returned record is the handler's own and stays valid until the next query of the same kind.
class GestureHandler {
public:
    virtual ~GestureHandler() = default;
    virtual bool IsTouching() = 0;
    virtual TouchData* GetTouchStart() = 0;
    virtual SwipeGestureData* GetTouchMove() = 0;
    virtual TouchData* GetTouchEnd() = 0;
    virtual ZoomGestureData* GetZoom() = 0;
    // Screen x, y and 0.
    virtual engine::Vector3 GetTouchPosition() = 0;
    virtual TouchData* GetTap() = 0;
    virtual TouchData* GetTapHold() = 0;

protected:
    ZoomGestureData _zoom;
    SwipeGestureData _move;
    TouchData _touchStart;
    TouchData _touchEnd;
    TouchData _tap;
};

}  // namespace game
