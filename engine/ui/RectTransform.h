// An interface element's anchored rectangle inside its parent's rectangle (canvas units, y up).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

// Anchors are fractions of the parent's rectangle; (0,0) is its bottom-left corner and (1,1) its
// top-right. AnchoredPosition places the pivot relative to the anchors' reference point; SizeDelta
// is the size beyond the anchors' span (the whole size when both anchors coincide). The object's
// Transform local scale scales the element (and its children) about the pivot; its local position
// is not used.
class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{};
    Vector2 SizeDelta{100.0f, 100.0f};

    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
        AnchorMin = anchorMin;
        AnchorMax = anchorMax;
    }
    // Fill the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the parent's layout space (canvas units), before this element's scale.
    UIRect LocalRect(const UIRect& parentRect) const;
    // Width and height in canvas units (what text wraps to).
    Vector2 Size() const;
    // The rectangle on screen, pixels, origin bottom-left, y up (the input's screen coordinates).
    UIRect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screen) const { return ScreenRect().Contains(screen); }
};

}  // namespace engine
