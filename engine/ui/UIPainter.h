// What the interface draws with: solid and bitmap rectangles in screen pixels (top-left origin, y
// down).
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class UIBitmap;

class UIPainter {
public:
    virtual ~UIPainter() = default;
    virtual void DrawSolid(const Rect& screen, const Color& color, float cornerRadius) = 0;
    // uv: the part of the bitmap's capacity to show, (0,0) its top-left and (1,1) its bottom-right.
    virtual void DrawBitmap(const UIBitmap& bitmap, const Rect& screen, const Rect& uv,
                            const Color& tint) = 0;
    // While set, drawing only makes the GPU copies of the bitmaps and queues nothing: a warm-up
    // between frames must leave no quad behind for a bitmap that may be gone by the next one.
    virtual void SetUploadOnly(bool /*uploadOnly*/) {}
};

}  // namespace engine
