// The painter that hands the interface's rectangles to the renderer's batched 2D quads.
#pragma once

#include "engine/ui/UIPainter.h"

namespace engine {

class QuadBatch;

// The interface lays out in the input's screen pixels; the batch takes drawable pixels. When the
// two differ (a HiDPI window) rectangles are scaled by the ratio. Bitmaps get a texture each, made
// on first draw and updated when the bitmap changes.
class QuadBatchPainter : public UIPainter {
public:
    QuadBatchPainter();
    explicit QuadBatchPainter(QuadBatch& batch) : _batch(&batch) {}

    void DrawSolid(const Rect& screen, const Color& color, float cornerRadius) override;
    void DrawBitmap(const UIBitmap& bitmap, const Rect& screen, const Rect& uv,
                    const Color& tint) override;
    void SetUploadOnly(bool uploadOnly) override { _uploadOnly = uploadOnly; }

private:
    bool _uploadOnly = false;
    Rect ToDrawable(const Rect& r, float& scale) const;
    QuadBatch* _batch;
};

}  // namespace engine
