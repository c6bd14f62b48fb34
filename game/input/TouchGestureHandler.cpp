/*
 * Turns the platform's touches into gesture records by looking up fingers 0 and 1 on each query.
 * GetTouchStart stores the press position and real time on which GetTap and GetTapHold depend, so
 * it has to be polled on the frame the finger lands. One finger moves, two zoom: the move query
 * gives nothing while a second finger is down.
 */
#include "game/input/TouchGestureHandler.h"

#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "game/input/GestureConstants.h"
#include "game/input/UIHelper.h"

namespace game {

namespace {
using engine::InputState;
using engine::TouchPhase;

const engine::Touch* First() {
    return InputState::FindTouch(0);
}
const engine::Touch* Second() {
    return InputState::FindTouch(1);
}
float RealTime() {
    return static_cast<float>(engine::Time::RealTimeSinceStartup());
}
}  // namespace

// Touch reports need not come at the frame rate, so the movement is rescaled: 10 pixels reported
// over 0.02 s become 5 in a frame of 0.01 s.
engine::Vector2 TouchGestureHandler::FrameMovement(const engine::Touch& touch) {
    if (touch.deltaTime <= 0.0f) return {};
    return touch.deltaPosition * (engine::Time::UnscaledDeltaTime() / touch.deltaTime);
}

bool TouchGestureHandler::IsTouching() {
    return First() != nullptr;
}

TouchData* TouchGestureHandler::GetTouchStart() {
    const engine::Touch* t = First();
    if (!t || t->phase != TouchPhase::Began) return nullptr;
    _touchStart.Position = t->position;
    _touchStart.Time = RealTime();
    return &_touchStart;
}

SwipeGestureData* TouchGestureHandler::GetTouchMove() {
    const engine::Touch* t = First();
    if (!t || Second() || t->phase != TouchPhase::Moved) return nullptr;
    _move.SwipeDelta = FrameMovement(*t);
    _move.Duration = t->deltaTime;
    return &_move;
}

TouchData* TouchGestureHandler::GetTouchEnd() {
    const engine::Touch* t = First();
    if (!t) return nullptr;
    const engine::Touch* second = Second();
    // A second finger landing ends the first gesture.
    if (t->phase != TouchPhase::Ended && !(second && second->phase == TouchPhase::Began))
        return nullptr;
    _touchEnd.Position = t->position;
    return &_touchEnd;
}

TouchData* TouchGestureHandler::GetTap() {
    const engine::Touch* t = First();
    if (!t || t->phase != TouchPhase::Ended) return nullptr;
    if (engine::Vector2::Distance(t->position, _touchStart.Position) >= UIHelper::SwipeDistance())
        return nullptr;
    if (RealTime() - _touchStart.Time > Constants::UI::MaxTapDuration) return nullptr;
    _tap.Position = t->position;
    return &_tap;
}

TouchData* TouchGestureHandler::GetTapHold() {
    const engine::Touch* t = First();
    if (!t) return nullptr;
    if (engine::Vector2::Distance(t->position, _touchStart.Position) >= UIHelper::SwipeDistance())
        return nullptr;
    // A tap is allowed up to 0.25 s and a hold begins past 0.3 s, so a press released between them
    // is neither.
    if (RealTime() - _touchStart.Time <= Constants::UI::HoldMinimumDuration) return nullptr;
    return &_touchStart;
}

ZoomGestureData* TouchGestureHandler::GetZoom() {
    const engine::Touch* a = First();
    const engine::Touch* b = Second();
    if (!a || !b) return nullptr;
    // A pinch with one finger resting still counts; nothing is reported only when neither finger
    // moved.
    if (a->phase != TouchPhase::Moved && b->phase != TouchPhase::Moved) return nullptr;
    const float now = engine::Vector2::Distance(a->position, b->position);
    // Steps both fingers back by their movement to get the earlier gap: going from 200 to 240
    // pixels apart gives (200 - 240) * -3 = 120, so spreading is positive and closing negative.
    const float before =
        engine::Vector2::Distance(a->position - FrameMovement(*a), b->position - FrameMovement(*b));
    _zoom.ZoomDelta = (before - now) * Constants::Camera::TouchZoomFactor;
    return &_zoom;
}

engine::Vector3 TouchGestureHandler::GetTouchPosition() {
    const engine::Touch* t = First();
    if (!t) return {};
    return {t->position.x, t->position.y, 0.0f};
}

}  // namespace game
