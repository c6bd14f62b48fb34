// Touch thresholds (group UI) and zoom factors (group Camera) of the shared constants.
#pragma once

namespace game::Constants::UI {
// Travel at which a press stops being a tap or hold, in inches of screen.
inline constexpr float SwipeDistanceInch = 0.15f;
// Lower bound of that travel, in pixels.
inline constexpr float DefaultSwipeDistance = 15.0f;
// Longest press that is still a tap; also when a still mouse press becomes a hold.
inline constexpr float MaxTapDuration = 0.25f;
// Press time after which a still touch is a hold.
inline constexpr float HoldMinimumDuration = 0.3f;
// Density assumed for inch conversions when the platform reports none.
inline constexpr float FallbackDpi = 200.0f;
}  // namespace game::Constants::UI

namespace game::Constants::Camera {
inline constexpr float TouchZoomFactor = -3.0f;
inline constexpr float MouseZoomFactor = 2.0f;
inline constexpr float ScrollWheelZoomFactor = 200.0f;
}  // namespace game::Constants::Camera
