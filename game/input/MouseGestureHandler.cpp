/*
 * Turns the mouse state of the current frame into gesture records. GetTouchStart stores the press
 * position and time that GetTap and GetTapHold measure against, and the point that GetTouchMove
 * counts from, so it has to be polled on the frame of the press. Taps and holds are timed in real
 * time, moves in game time.
 */
#include "game/input/MouseGestureHandler.h"

#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "game/input/GestureConstants.h"
#include "game/input/UIHelper.h"

namespace game {

namespace {
using engine::InputState;
constexpr int Primary = 0;
constexpr int Secondary = 1;

float RealTime() {
    return static_cast<float>(engine::Time::RealTimeSinceStartup());
}
float GameTime() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

bool MouseGestureHandler::IsTouching() {
    return InputState::GetMouseButton(Primary);
}

TouchData* MouseGestureHandler::GetTouchStart() {
    if (!InputState::GetMouseButtonDown(Primary)) return nullptr;
    const engine::Vector2 p = InputState::MousePosition();
    _touchStart.Position = p;
    _previousMove.Position = p;
    _touchStart.Time = RealTime();
    _previousMove.Time = GameTime();
    return &_touchStart;
}

SwipeGestureData* MouseGestureHandler::GetTouchMove() {
    if (!InputState::GetMouseButton(Primary)) return nullptr;
    const engine::Vector2 p = InputState::MousePosition();
    const float now = GameTime();
    _move.SwipeDelta = p - _previousMove.Position;
    _move.Duration = now - _previousMove.Time;
    // Advances on a still frame too, while the position waits for a move, so Duration spans the
    // time since the previous poll and not the whole rest before the drag.
    _previousMove.Time = now;
    if (_move.SwipeDelta.Magnitude() <= 0.0f) return nullptr;
    _previousMove.Position = p;
    return &_move;
}

TouchData* MouseGestureHandler::GetTouchEnd() {
    if (!InputState::GetMouseButtonUp(Primary)) return nullptr;
    _touchEnd.Position = InputState::MousePosition();
    return &_touchEnd;
}

TouchData* MouseGestureHandler::GetTap() {
    if (!InputState::GetMouseButtonUp(Primary)) return nullptr;
    const engine::Vector2 p = InputState::MousePosition();
    // Compares end points only: a drag that returns to its start in time still counts as a tap.
    if (engine::Vector2::Distance(p, _touchStart.Position) >= UIHelper::SwipeDistance())
        return nullptr;
    if (RealTime() - _touchStart.Time > Constants::UI::MaxTapDuration) return nullptr;
    _tap.Position = p;
    return &_tap;
}

TouchData* MouseGestureHandler::GetTapHold() {
    if (!InputState::GetMouseButton(Primary)) return nullptr;
    const engine::Vector2 p = InputState::MousePosition();
    if (engine::Vector2::Distance(p, _touchStart.Position) >= UIHelper::SwipeDistance())
        return nullptr;
    // The mouse holds at the tap limit, sooner than a touch screen.
    if (RealTime() - _touchStart.Time <= Constants::UI::MaxTapDuration) return nullptr;
    // Returned on each poll while the hold lasts, and the record is the one GetTouchStart filled,
    // so its position is that of the press.
    return &_touchStart;
}

ZoomGestureData* MouseGestureHandler::GetZoom() {
    const engine::Vector2 p = InputState::MousePosition();
    if (InputState::GetMouseButtonDown(Secondary)) {
        _secondaryPosition = p;
    } else if (InputState::GetMouseButton(Secondary)) {
        // Measured from the previous poll: moving from y 300 to 280 gives (300 - 280) * 2 = 40. A
        // held but still button reports 0 and keeps the wheel from being read.
        _zoom.ZoomDelta = (_secondaryPosition.y - p.y) * Constants::Camera::MouseZoomFactor;
        _secondaryPosition = p;
        return &_zoom;
    }
    const float wheel = InputState::ScrollWheel();
    if (wheel != 0.0f) {
        _zoom.ZoomDelta = wheel * Constants::Camera::ScrollWheelZoomFactor;
        return &_zoom;
    }
    return nullptr;
}

engine::Vector3 MouseGestureHandler::GetTouchPosition() {
    const engine::Vector2 p = InputState::MousePosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace game
