// What a component implements to receive pointer events from the interface event system.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{};                  // screen pixels, origin bottom-left
    Vector2 pressPosition{};             // where the press began
    GameObject* pointerPress = nullptr;  // the object that received the pointer down
    long long pointerId = -1;            // finger id, or -1 for the mouse
    bool isTouch = false;
};

// Mix into a component; the event system delivers to the first handler on the front-most element
// hit or on one of its parents. Up goes to the handler that received the down, wherever the pointer
// is then.
class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    virtual ~PointerHandler();

    virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // The pointer left the element, or a touch that was over it ended.
    virtual void OnPointerExit(const PointerEventData& /*data*/) {}
    // Down and up on the same handler.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine
