// Shapes drawn by code into bitmaps once (star, tick, circle) for images to show.
#pragma once

#include "engine/ui/UIBitmap.h"

namespace engine {

enum class ShapeKind { Star = 0, Tick = 1, Circle = 2 };

class ShapeTextures {
public:
    static constexpr int kSize = 128;
    // A white shape on transparent pixels, kSize x kSize, anti-aliased; made on first use.
    static const UIBitmap& Get(ShapeKind kind);
    // Fills a bitmap with the shape at any size (tests and custom sizes).
    static void Draw(ShapeKind kind, UIBitmap& bitmap, int size);
};

}  // namespace engine
