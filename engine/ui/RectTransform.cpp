/*
 * Resolves anchored rectangles: LocalRect is plain arithmetic on the parent's rectangle, while
 * Size and ScreenRect ask UILayout for the element's resolved state.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 0.5f};
    // In a parent 200 wide at x 0, margins of 10 left and 30 right give SizeDelta.x -40 and
    // AnchoredPosition.x -10; LocalRect then finds width 160, pivot at 90 and left edge at 10.
    SizeDelta = {-(left + right), -(bottom + top)};
    AnchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

UIRect RectTransform::LocalRect(const UIRect& parent) const {
    Vector2 aMin{parent.x + AnchorMin.x * parent.width, parent.y + AnchorMin.y * parent.height};
    Vector2 aMax{parent.x + AnchorMax.x * parent.width, parent.y + AnchorMax.y * parent.height};
    Vector2 size{aMax.x - aMin.x + SizeDelta.x, aMax.y - aMin.y + SizeDelta.y};
    Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * Pivot.x + AnchoredPosition.x,
                     aMin.y + (aMax.y - aMin.y) * Pivot.y + AnchoredPosition.y};
    return {pivotPos.x - size.x * Pivot.x, pivotPos.y - size.y * Pivot.y, size.x, size.y};
}

Vector2 RectTransform::Size() const {
    return UILayout::Of(gameObject()).rect.Size();
}

UIRect RectTransform::ScreenRect() const {
    return UILayout::Of(gameObject()).ScreenRect();
}

}  // namespace engine
