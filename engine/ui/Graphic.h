// Base of the visible interface elements: a colour, whether it takes ray casts, and how it paints.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class UIPainter;
struct UINodeState;

class Graphic : public Component {
public:
    Color color = Color::White();
    // False: the ray cast passes through this element (its children still count).
    bool RaycastTarget = true;

    void SetColor(const Color& c) { color = c; }
    const Color& GetColor() const { return color; }
    void SetAlpha(float a) { color.a = a; }

    // Paints at the element's state; screenHeight turns y-up screen pixels into the painter's
    // y-down ones.
    virtual void Paint(UIPainter& painter, const UINodeState& state, float screenHeight) = 0;
};

}  // namespace engine
