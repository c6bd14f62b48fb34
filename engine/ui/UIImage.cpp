/*
 * Paints one image element from the layout state it is handed. Plain and rounded rectangles go to
 * the painter as solids; the other shapes pick a bitmap, fit it to the rectangle and draw it
 * tinted. Layout is y-up and the painter y-down, so both paths flip y on the way out.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void UIImage::Paint(UIPainter& painter, const UINodeState& state, float screenHeight) {
    UIRect r = state.ScreenRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Group alpha goes into a copy, since scaling the member itself would fade the image further
    // at each paint.
    Color tint = color;
    tint.a *= state.alpha;
    if (tint.a <= 0.0f) return;

    const UIBitmap* bitmap = nullptr;
    switch (Shape) {
        case ImageShape::Rectangle:
        case ImageShape::RoundedRectangle: {
            float radius =
                Shape == ImageShape::RoundedRectangle ? CornerRadius * state.map.scale.y : 0.0f;
            // At most half the shorter side: a radius of 32 pixels on a 100 by 40 rectangle
            // becomes 20.
            radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
            painter.DrawSolid({r.x, screenHeight - r.y - r.height, r.width, r.height}, tint,
                              radius);
            return;
        }
        case ImageShape::Circle:
            bitmap = &ShapeTextures::Get(ShapeKind::Circle);
            break;
        case ImageShape::Star:
            bitmap = &ShapeTextures::Get(ShapeKind::Star);
            break;
        case ImageShape::Tick:
            bitmap = &ShapeTextures::Get(ShapeKind::Tick);
            break;
        case ImageShape::Bitmap:
            bitmap = Source;
            break;
    }
    if (!bitmap || bitmap->ContentWidth() <= 0 || bitmap->ContentHeight() <= 0) return;
    if (PreserveAspect) {
        float aspect = static_cast<float>(bitmap->ContentWidth()) /
                       static_cast<float>(bitmap->ContentHeight());
        // The largest fit: in 200 by 100 with aspect 1, w is min(200, 100) = 100, h is 100, and x
        // moves in by 50.
        float w = std::min(r.width, r.height * aspect);
        float h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    // A bitmap may hold less than its capacity; content 96 wide in 128 shows u from 0 to 0.75.
    Rect uv{
        0, 0,
        static_cast<float>(bitmap->ContentWidth()) / static_cast<float>(bitmap->CapacityWidth()),
        static_cast<float>(bitmap->ContentHeight()) / static_cast<float>(bitmap->CapacityHeight())};
    painter.DrawBitmap(*bitmap, {r.x, screenHeight - r.y - r.height, r.width, r.height}, uv, tint);
}

}  // namespace engine
