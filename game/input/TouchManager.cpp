/*
 * Turns what the gesture handler reports into global gesture events, once per update. A press
 * counts only if no blocking interface lies under it. That verdict is kept in hasTouchStart across
 * frames and gates the tap, hold and end events, while moves and zooms are fired regardless.
 * blockState holds one frame's answer from the interface, so it has to be cleared before the first
 * query of each update.
 */
#include "game/input/TouchManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Platform.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/input/MouseGestureHandler.h"
#include "game/input/TouchGestureHandler.h"
#include "game/input/UIHelper.h"

namespace game {

TouchManager* TouchManager::Current = nullptr;

TouchManager::~TouchManager() {
    // A newer manager may have taken the slot since; its pointer must survive the destruction of
    // this one.
    if (Current == this) Current = nullptr;
}

void TouchManager::OnCreate() {
    Current = this;
}

void TouchManager::OnFirstFrame() {
    CreateHandler();
}

void TouchManager::CreateHandler() {
    // Keeps a handler that is already there, so one given through SetGestureHandler is not
    // replaced by the platform's choice.
    if (_gestureHandler) return;
    if (engine::Platform::IsMobilePlatform())
        _gestureHandler = std::make_unique<TouchGestureHandler>();
    else
        _gestureHandler = std::make_unique<MouseGestureHandler>();
}

bool TouchManager::IsTouching() const {
    return _gestureHandler && _gestureHandler->IsTouching();
}

engine::Vector3 TouchManager::TouchPosition() const {
    return _gestureHandler ? _gestureHandler->GetTouchPosition() : engine::Vector3{};
}

bool TouchManager::IsUIUnblocked(const engine::Vector3& position) {
    if (blockState == BlockState::Unchecked) {
        // Set before the search, so an empty hit list or one without the tag counts as free.
        blockState = BlockState::NonBlocking;
        const auto& hits = UIHelper::UIObjectsAtScreenPosition({position.x, position.y});
        for (std::size_t i = 0; i < hits.size(); ++i)
            if (hits[i].gameObject && hits[i].gameObject->CompareTag(Constants::Tags::UIBlock)) {
                blockState = BlockState::Blocking;
                break;
            }
    }
    return blockState == BlockState::NonBlocking;
}

void TouchManager::OnUpdate() {
    // Repeated here because the calls below use the handler without a null check.
    CreateHandler();
    IEventManager* bus = EventManager::Global();

    TouchData* start = _gestureHandler->GetTouchStart();
    blockState = BlockState::Unchecked;

    if (start) {
        hasTouchStart = IsUIUnblocked(TouchPosition());
        if (hasTouchStart) {
            TouchStart = start;
            // A new press may fire its own hold even if the last one ended over the interface.
            holding = false;
            bus->Fire(Events::Gestures::TouchStart, Payload(static_cast<const TouchData*>(start)));
            // Cleared after the event, so a TouchStart listener still reads the previous press's
            // total.
            TouchMoveDelta = {};
        }
    }

    if (hasTouchStart) {
        TouchData* tap = _gestureHandler->GetTap();
        if (tap && IsUIUnblocked(TouchPosition()))
            bus->Fire(Events::Gestures::Tap, Payload(static_cast<const TouchData*>(tap)));
    }

    if (SwipeGestureData* move = _gestureHandler->GetTouchMove()) {
        bus->Fire(Events::Gestures::TouchMove, Payload(static_cast<const SwipeGestureData*>(move)));
        // Added after the event: a TouchMove listener reads the travel without the step it is
        // being told about.
        TouchMoveDelta += move->SwipeDelta;
    }

    if (ZoomGestureData* zoom = _gestureHandler->GetZoom())
        bus->Fire(Events::Gestures::Zoom, Payload(static_cast<const ZoomGestureData*>(zoom)));

    // Only an accepted press ends: a press that began over blocking interface fires no end.
    TouchData* end = hasTouchStart ? _gestureHandler->GetTouchEnd() : nullptr;
    if (end && IsUIUnblocked(TouchPosition())) {
        // hasTouchStart falls before the event and TouchStart after it, so listeners can still
        // look up where the press began. With both cleared, the hold check below cannot fire after
        // an end in the same frame.
        hasTouchStart = false;
        bus->Fire(Events::Gestures::TouchEnd, Payload(static_cast<const TouchData*>(end)));
        holding = false;
        TouchStart = nullptr;
    }

    // Likewise a hold belongs to an accepted press, and fires at most once per press.
    if (TouchStart && hasTouchStart && !holding) {
        if (TouchData* hold = _gestureHandler->GetTapHold()) {
            holding = true;
            bus->Fire(Events::Gestures::TapHold, Payload(static_cast<const TouchData*>(hold)));
        }
    }
}

}  // namespace game
