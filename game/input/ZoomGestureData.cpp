/*
 * Converts zoom travel from pixels to inches; a density of zero or less is replaced, which keeps
 * the division valid.
 */
#include "game/input/ZoomGestureData.h"

#include "engine/input/InputState.h"
#include "game/input/GestureConstants.h"

namespace game {

float ZoomGestureData::RealZoomDelta() const {
    const float dpi = engine::Screen::Dpi();
    return ZoomDelta / (dpi > 0.0f ? dpi : Constants::UI::FallbackDpi);
}

}  // namespace game
