/*
 * Turns the interface's solid and bitmap rectangles into quads for a QuadBatch, scaling them from
 * input screen pixels to drawable pixels. Each bitmap carries its own texture in its painter
 * fields, so the painter keeps no texture table. In upload-only mode solids are skipped and
 * bitmaps only get their textures made or refreshed.
 */
#include "engine/ui/QuadBatchPainter.h"

#include "engine/input/InputState.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIBitmap.h"

namespace engine {

namespace {

// Kept in the bitmap's painterRelease, so the texture can be deleted through a void pointer.
void ReleaseTexture(void* p) {
    delete static_cast<Texture*>(p);
}

}  // namespace

QuadBatchPainter::QuadBatchPainter() : _batch(&QuadBatch::Main()) {}

Rect QuadBatchPainter::ToDrawable(const Rect& r, float& scale) const {
    float sx = static_cast<float>(Renderer::ScreenWidth()) / static_cast<float>(Screen::Width());
    float sy = static_cast<float>(Renderer::ScreenHeight()) / static_cast<float>(Screen::Height());
    // A corner radius takes a single scale, the vertical one: a drawable 1200 high over a screen
    // 600 high gives 2.
    scale = sy;
    if (sx == 1.0f && sy == 1.0f) return r;
    return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

void QuadBatchPainter::DrawSolid(const Rect& screen, const Color& color, float cornerRadius) {
    if (_uploadOnly) return;
    float scale = 1;
    Rect r = ToDrawable(screen, scale);
    _batch->DrawRect(r, color, cornerRadius * scale);
}

void QuadBatchPainter::DrawBitmap(const UIBitmap& bitmap, const Rect& screen, const Rect& uv,
                                  const Color& tint) {
    auto& b = const_cast<UIBitmap&>(bitmap);
    auto* texture = static_cast<Texture*>(b.painterData);
    if (!texture) {
        // The bitmap keeps the pixels (and drops the texture when it reallocates them).
        texture = new Texture();
        if (b.PixelChannels() == UIBitmap::Channels::Alpha)
            texture->BorrowAlpha(b.CapacityWidth(), b.CapacityHeight(), b.Pixels());
        else
            texture->Borrow(b.CapacityWidth(), b.CapacityHeight(), b.Pixels());
        b.painterData = texture;
        b.painterRelease = &ReleaseTexture;
        b.painterVersion = b.Version();
    } else if (b.painterVersion != b.Version()) {
        texture->Update(b.Pixels());
        // Recording the version keeps an unchanged bitmap from being uploaded again at every draw.
        b.painterVersion = b.Version();
    }
    if (_uploadOnly) return;
    float scale = 1;
    _batch->DrawTexture(*texture, ToDrawable(screen, scale), uv, tint);
}

}  // namespace engine
