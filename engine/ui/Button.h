// A pressable element that calls back on pointer down, up, exit and click.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Keeps a pressed flag and forwards pointer events to callbacks, which may each be left empty. The
// flag changes before the callback runs, so IsPressed is already up to date inside OnDown and
// OnUp. A pointer exit leaves the flag as it is; pointer up clears it.
class Button : public Component, public PointerHandler {
public:
    std::function<void()> OnDown;
    std::function<void()> OnUp;
    std::function<void()> OnExit;
    std::function<void()> OnClick;

    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData&) override {
        _pressed = true;
        if (OnDown) OnDown();
    }
    void OnPointerUp(const PointerEventData&) override {
        _pressed = false;
        if (OnUp) OnUp();
    }
    void OnPointerExit(const PointerEventData&) override {
        if (OnExit) OnExit();
    }
    void OnPointerClick(const PointerEventData&) override {
        if (OnClick) OnClick();
    }

private:
    bool _pressed = false;
};

}  // namespace engine
