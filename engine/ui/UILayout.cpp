/*
 * Computes an element's layout state from the top down: Root starts at a canvas, Child derives one
 * level from the level above, and Of recurses through the parents to do the same for a single
 * object. Each step places the rectangle, composes the scale map and then applies the object's
 * canvas group.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Combines a group with the inherited state: alphas multiply (0.5 under 0.5 gives 0.25) and a flag
// stays true only if both are. A group that ignores its parents replaces all three values; a
// missing or disabled one changes nothing.
void ApplyGroup(const GameObject& object, UINodeState& s) {
    const CanvasGroup* g = object.GetComponent<CanvasGroup>();
    if (!g || !g->Enabled()) return;
    if (g->IgnoreParentGroups) {
        s.alpha = g->Alpha;
        s.blocksRaycasts = g->BlocksRaycasts;
        s.interactable = g->Interactable;
    } else {
        s.alpha *= g->Alpha;
        s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts;
        s.interactable = s.interactable && g->Interactable;
    }
}

}  // namespace

UINodeState UILayout::Root(const Canvas& canvas) {
    UINodeState s;
    float scale = canvas.ScaleFactor();
    Vector2 size = canvas.Size();
    s.rect = {0, 0, size.x, size.y};
    s.map = {{scale, scale}, {0, 0}};
    s.canvasScale = scale;
    ApplyGroup(canvas.gameObject(), s);
    return s;
}

UINodeState UILayout::Child(const GameObject& child, const UINodeState& parent) {
    UINodeState s = parent;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        s.rect = rt->LocalRect(parent.rect);
        Vector2 pivot{s.rect.x + s.rect.width * rt->Pivot.x,
                      s.rect.y + s.rect.height * rt->Pivot.y};
        const Vector3& ls = child.transform().LocalScale();
        // p -> parent.map(pivot + scale * (p - pivot))
        s.map.scale = {parent.map.scale.x * ls.x, parent.map.scale.y * ls.y};
        // Keeps the pivot fixed while scaling. With parent scale 2, offset 0, pivot 100 and local
        // scale 0.5, the new scale is 1 and the offset 2 * 100 * 0.5 = 100, so the pivot still
        // lands on pixel 200.
        s.map.offset = {parent.map.scale.x * pivot.x * (1.0f - ls.x) + parent.map.offset.x,
                        parent.map.scale.y * pivot.y * (1.0f - ls.y) + parent.map.offset.y};
    }
    ApplyGroup(child, s);
    return s;
}

UINodeState UILayout::Of(const GameObject& object) {
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        // A nested canvas is laid out as an element of the one above it.
        const Transform* p = object.transform().Parent();
        if (!p || !p->gameObject().GetComponentInParent<Canvas>()) return Root(*c);
    }
    const Transform* parent = object.transform().Parent();
    if (parent) return Child(object, Of(parent->gameObject()));
    UINodeState screen;
    screen.rect = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return Child(object, screen);
}

}  // namespace engine
