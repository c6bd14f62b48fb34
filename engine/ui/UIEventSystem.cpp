/*
 * Turns one pointer per frame into enter, exit, down, up and click calls. OnUpdate reads the input
 * and Process casts it through the canvases, resolves the front hit to a handler and compares that
 * with the handlers remembered from earlier frames. Those are plain pointers, so PointerHandler's
 * destructor calls Forget to clear them from every system.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Lists disabled systems too, because they can still hold handler pointers that Forget has to
// clear.
std::vector<UIEventSystem*>& Systems() {
    static std::vector<UIEventSystem*> systems;
    return systems;
}
// Enabled systems, most recently enabled last.
std::vector<UIEventSystem*>& EnabledSystems() {
    static std::vector<UIEventSystem*> systems;
    return systems;
}

void CastNode(GameObject& go, const UINodeState& parent, bool root, Canvas* canvas,
              const Vector2& pos, std::vector<UIHit>& results) {
    // An inactive object hides its whole subtree from the cast.
    if (!go.ActiveSelf()) return;
    UINodeState s = root ? parent : UILayout::Child(go, parent);
    const Transform& t = go.transform();
    // Children go in before their parent and later siblings before earlier ones, which puts the
    // results in front-to-back order.
    for (int i = t.ChildCount() - 1; i >= 0; --i)
        CastNode(t.GetChild(i)->gameObject(), s, false, canvas, pos, results);
    if (!s.blocksRaycasts) return;
    Graphic* g = go.GetComponent<Graphic>();
    if (!g || !g->Enabled() || !g->RaycastTarget) return;
    // Tested after the recursion, so a child that sticks out of its parent's rectangle can still
    // be hit.
    if (!s.ScreenRect().Contains(pos)) return;
    results.push_back({&go, g, canvas, pos, s.interactable});
}

}  // namespace

PointerHandler::~PointerHandler() {
    UIEventSystem::Forget(this);
}

UIEventSystem::UIEventSystem() {
    _hits.reserve(kHitCapacity);
    Systems().push_back(this);
}

UIEventSystem::~UIEventSystem() {
    std::erase(Systems(), this);
    std::erase(EnabledSystems(), this);
}

void UIEventSystem::OnEnabled() {
    // Removing first avoids a duplicate entry and moves a re-enabled system to the end, where
    // Current looks first.
    std::erase(EnabledSystems(), this);
    EnabledSystems().push_back(this);
}

void UIEventSystem::OnDisabled() {
    std::erase(EnabledSystems(), this);
}

UIEventSystem* UIEventSystem::Current() {
    auto& s = EnabledSystems();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

void UIEventSystem::Forget(PointerHandler* handler) {
    for (UIEventSystem* s : Systems()) {
        // Only compares addresses and sends no exit or up event, since the handler is already
        // being destroyed.
        if (s->_entered == handler) s->_entered = nullptr;
        if (s->_pressed == handler) s->_pressed = nullptr;
        if (s->_over == handler) s->_over = nullptr;
    }
}

void UIEventSystem::RaycastAll(const Vector2& screenPosition, std::vector<UIHit>& results) {
    results.clear();
    Canvas* canvases[Canvas::kMaxCanvases];
    int n = Canvas::SortedRootCanvases(canvases, Canvas::kMaxCanvases);
    // Canvases are walked from last to first, so the front-most one fills the list first.
    for (int i = n - 1; i >= 0; --i) {
        Canvas* c = canvases[i];
        CastNode(c->gameObject(), UILayout::Root(*c), true, c, screenPosition, results);
    }
}

PointerHandler* UIEventSystem::HandlerFor(const UIHit& hit) const {
    // A hit that isn't interactable gives no handler, yet it still blocks what lies behind it
    // because Process looks at the front hit alone.
    if (!hit.interactable || !hit.gameObject) return nullptr;
    // Climbs towards the root, so a hit on a label inside a button reaches the button's handler.
    // Disabled handlers are passed over and the search goes on.
    for (const Transform* t = &hit.gameObject->transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
                if (c->IsActiveAndEnabled()) return h;
    return nullptr;
}

bool UIEventSystem::Alive(PointerHandler* handler) const {
    // A handler that isn't also a Component counts as not alive. The pointer itself must still be
    // valid, which Forget takes care of.
    auto* c = dynamic_cast<Component*>(handler);
    return c && c->IsActiveAndEnabled();
}

PointerFrame UIEventSystem::ReadPointer() {
    PointerFrame p;
    // Any touch takes precedence over the mouse, and only the first touch is followed. For the
    // mouse, pointerId keeps its default of -1.
    if (InputState::TouchCount() > 0) {
        const Touch& t = InputState::GetTouch(0);
        p.position = t.position;
        p.present = true;
        p.isTouch = true;
        p.pointerId = t.fingerId;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return p;
    }
    p.position = InputState::MousePosition();
    p.present = true;
    p.pressed = InputState::GetMouseButtonDown(0);
    p.released = InputState::GetMouseButtonUp(0);
    return p;
}

void UIEventSystem::OnUpdate() {
    Process(ReadPointer());
}

void UIEventSystem::Process(const PointerFrame& pointer) {
    // Handlers disabled since the last frame are dropped before any event goes out, so they get no
    // exit or up call.
    if (_entered && !Alive(_entered)) _entered = nullptr;
    if (_pressed && !Alive(_pressed)) _pressed = nullptr;
    if (_over && !Alive(_over)) _over = nullptr;

    _data.position = pointer.position;
    _data.pointerId = pointer.pointerId;
    _data.isTouch = pointer.isTouch;

    // The screens are cast into again only when the pointer moves, goes down or comes up: a
    // pointer that stays where it is stays over the same thing, and casting every frame walks
    // every screen's tree.
    if (!pointer.present) {
        _over = nullptr;
        // Makes the pointer's return trigger a new cast even at the same position.
        _cast = false;
    } else if (!_cast || pointer.position != _castPosition || pointer.pressed || pointer.released) {
        RaycastAll(pointer.position, _hits);
        _over = _hits.empty() ? nullptr : HandlerFor(_hits.front());
        _castPosition = pointer.position;
        _cast = true;
    }
    PointerHandler* over = _over;
    if (over != _entered) {
        // The old handler hears its exit before the new one hears its enter, and Hovered changes
        // between the two calls.
        if (_entered) _entered->OnPointerExit(_data);
        _entered = over;
        if (_entered) _entered->OnPointerEnter(_data);
    }
    if (pointer.pressed) {
        _data.pressPosition = pointer.position;
        // Pressing over nothing stores null, so the matching release sends neither up nor click.
        _pressed = over;
        auto* pressedComponent = dynamic_cast<Component*>(_pressed);
        _data.pointerPress = pressedComponent ? &pressedComponent->gameObject() : nullptr;
        if (_pressed) _pressed->OnPointerDown(_data);
    }
    if (pointer.released) {
        PointerHandler* pressed = _pressed;
        // Cleared before the callbacks, so Pressed already returns null inside OnPointerUp.
        _pressed = nullptr;
        if (pressed) {
            pressed->OnPointerUp(_data);
            // A click needs the release over the handler that was pressed; wandering off and back
            // still counts. Alive is asked again because OnPointerUp may have disabled it.
            if (pressed == over && Alive(pressed)) pressed->OnPointerClick(_data);
        }
        _data.pointerPress = nullptr;
        // A finger that lifts leaves whatever it was over.
        if (pointer.isTouch && _entered) {
            PointerHandler* entered = _entered;
            _entered = nullptr;
            entered->OnPointerExit(_data);
        }
    }
}

}  // namespace engine
