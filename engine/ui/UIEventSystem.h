// Casts the pointer into the interface each frame and delivers pointer events to the handlers it
// hits.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIHit.h"

namespace engine {

// The pointer for one frame: the primary touch when there is one, otherwise the mouse.
struct PointerFrame {
    Vector2 position{};
    bool present = false;   // a touch exists or a mouse is there to hover
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool isTouch = false;
    long long pointerId = -1;
};

class UIEventSystem : public Component {
public:
    static constexpr int kHitCapacity = 16;

    UIEventSystem();
    ~UIEventSystem() override;

    // The event system of the running scene (the last one enabled), or nullptr.
    static UIEventSystem* Current();

    // Every element under a screen position (pixels, origin bottom-left), front-most first:
    // canvases from the highest sort order down, and within a canvas later siblings and children
    // before their parents. Skips inactive objects, disabled graphics, graphics that are not
    // ray-cast targets and everything under a group that does not block ray casts. Writes into the
    // caller's list (cleared first); no allocation while it has room.
    static void RaycastAll(const Vector2& screenPosition, std::vector<UIHit>& results);

    // Reads the pointer from the input state and processes it.
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // One frame of pointer input (what OnUpdate does, for tests and other input sources).
    void Process(const PointerFrame& pointer);
    static PointerFrame ReadPointer();

    PointerHandler* Hovered() const { return _entered; }
    PointerHandler* Pressed() const { return _pressed; }

    // A handler going away (called by PointerHandler's destructor).
    static void Forget(PointerHandler* handler);

private:
    PointerHandler* HandlerFor(const UIHit& hit) const;
    bool Alive(PointerHandler* handler) const;

    std::vector<UIHit> _hits;
    PointerHandler* _entered = nullptr;
    PointerHandler* _pressed = nullptr;
    // What the pointer was over when the screen was last cast into, and where it was then.
    PointerHandler* _over = nullptr;
    Vector2 _castPosition{};
    bool _cast = false;
    PointerEventData _data;
};

}  // namespace engine
