/*
 * Converts one pixel movement into screen fractions, inches and a speed, asking for the current
 * screen size or density on each call.
 */
#include "game/input/SwipeGestureData.h"

#include "engine/input/InputState.h"
#include "game/input/GestureConstants.h"

namespace game {

engine::Vector2 SwipeGestureData::NormalizedSwipeDelta() const {
    return {SwipeDelta.x / static_cast<float>(engine::Screen::Width()),
            SwipeDelta.y / static_cast<float>(engine::Screen::Height())};
}

engine::Vector2 SwipeGestureData::RealSwipeDelta() const {
    const float dpi = engine::Screen::Dpi();
    // At the fallback density, 100 pixels come to 0.5 inch.
    return SwipeDelta / (dpi > 0.0f ? dpi : Constants::UI::FallbackDpi);
}

engine::Vector2 SwipeGestureData::Velocity() const {
    return Duration > 0.0f ? NormalizedSwipeDelta() / Duration : engine::Vector2{};
}

}  // namespace game
