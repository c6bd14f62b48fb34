// Record of one frame of a zoom gesture (pinch, secondary-button drag or scroll wheel).
#pragma once

namespace game {

struct ZoomGestureData {
    float ZoomDelta = 0.0f;  // pixels; positive when the fingers move apart

    // ZoomDelta in inches (density, or 200 dpi when the platform reports none).
    float RealZoomDelta() const;
};

}  // namespace game
