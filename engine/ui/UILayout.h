// Walks an interface hierarchy: each element's rectangle, screen mapping, group alpha and input
// flags.
#pragma once

#include "engine/ui/UIGeometry.h"

namespace engine {

class GameObject;
class Canvas;

struct UINodeState {
    UIRect rect;         // the element's rectangle in its layout space, canvas units
    UIMap map;           // layout space -> screen pixels (y up)
    float alpha = 1.0f;  // product of the groups above and on the element
    bool blocksRaycasts = true;
    bool interactable = true;
    float canvasScale = 1.0f;

    UIRect ScreenRect() const { return map.Apply(rect); }
    // The element's own scale relative to the canvas (1 unless it or a parent is scaled).
    float ElementScaleY() const { return canvasScale != 0.0f ? map.scale.y / canvasScale : 1.0f; }
    float ElementScaleX() const { return canvasScale != 0.0f ? map.scale.x / canvasScale : 1.0f; }
};

class UILayout {
public:
    // The state of the canvas object itself (full screen, canvas scale).
    static UINodeState Root(const Canvas& canvas);
    // A child element's state from its parent's.
    static UINodeState Child(const GameObject& child, const UINodeState& parent);
    // Any object's state, walking up to its canvas (or to the screen at scale 1 when there is
    // none).
    static UINodeState Of(const GameObject& object);
};

}  // namespace engine
