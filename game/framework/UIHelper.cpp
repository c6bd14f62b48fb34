/*
 * Works out the swipe distance from the screen density when first asked and keeps it for later
 * calls.
 */
#include "game/framework/UIHelper.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "game/input/GestureConstants.h"

namespace game {

namespace {
// 0 means not computed yet.
float g_swipeDistance = 0.0f;
}  // namespace

float UIHelper::SwipeDistance() {
    // The default is a floor, so low densities do not shrink the distance below it.
    if (g_swipeDistance == 0.0f)
        g_swipeDistance = std::max(engine::Screen::Dpi() * Constants::UI::SwipeDistanceInch,
                                   Constants::UI::DefaultSwipeDistance);
    return g_swipeDistance;
}

void UIHelper::ResetSwipeDistance() { g_swipeDistance = 0.0f; }

}  // namespace game
