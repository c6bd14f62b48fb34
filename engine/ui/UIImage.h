// An image element: a solid or rounded rectangle, a code-drawn shape, or a bitmap, tinted by its
// colour.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ShapeTextures.h"

namespace engine {

enum class ImageShape { Rectangle = 0, RoundedRectangle, Circle, Star, Tick, Bitmap };

class UIImage : public Graphic {
public:
    ImageShape Shape = ImageShape::Rectangle;
    // Corner radius of a rounded rectangle, canvas units.
    float CornerRadius = 16.0f;
    // Shown when Shape is Bitmap; owned elsewhere and must outlive the image.
    const UIBitmap* Source = nullptr;
    // Shapes and bitmaps keep their aspect ratio, centred in the rectangle.
    bool PreserveAspect = true;

    void Paint(UIPainter& painter, const UINodeState& state, float screenHeight) override;
};

}  // namespace engine
