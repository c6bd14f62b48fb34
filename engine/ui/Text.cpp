#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

namespace engine {

namespace {

HorizontalAlign Horizontal(TextAnchor a) {
    return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}
int Vertical(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::Refresh(const UINodeState& state) {
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(FontSize) * state.canvasScale));
    int maxWidth =
        Wrap ? static_cast<int>(std::floor(state.rect.width * state.canvasScale + 0.5f)) : 0;
    _block.Update(*_fonts, pixelSize, maxWidth, LineSpacing, Han, Horizontal(Alignment));
}

float Text::PreferredWidth() {
    UINodeState s = UILayout::Of(gameObject());
    Refresh(s);
    return static_cast<float>(_block.PreferredWidthPx()) / s.canvasScale;
}

float Text::PreferredHeight() {
    UINodeState s = UILayout::Of(gameObject());
    Refresh(s);
    return static_cast<float>(_block.HeightPx()) / s.canvasScale;
}

FontFace Text::Face() {
    Refresh(UILayout::Of(gameObject()));
    return _block.Face();
}

const TextLayout& Text::Layout() {
    Refresh(UILayout::Of(gameObject()));
    return _block.Layout();
}

const UIBitmap& Text::Bitmap() {
    Refresh(UILayout::Of(gameObject()));
    return _block.Bitmap(*_fonts);
}

void Text::Paint(UIPainter& painter, const UINodeState& state, float screenHeight) {
    Color tint = color;
    tint.a *= state.alpha;
    if (tint.a <= 0.0f || _block.Text().empty()) return;
    Refresh(state);
    const UIBitmap& bitmap = _block.Bitmap(*_fonts);
    if (bitmap.ContentWidth() <= 0) return;

    UIRect r = state.ScreenRect();
    float sx = state.ElementScaleX(), sy = state.ElementScaleY();
    float w = static_cast<float>(bitmap.ContentWidth()) * sx;
    float h = static_cast<float>(bitmap.ContentHeight()) * sy;
    HorizontalAlign ha = Horizontal(Alignment);
    float x =
        ha == HorizontalAlign::Left
            ? r.x
            : (ha == HorizontalAlign::Center ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
    int va = Vertical(Alignment);
    float y = va == 0 ? r.y + r.height - h : (va == 1 ? r.y + (r.height - h) * 0.5f : r.y);
    float top = screenHeight - y - h;
    if (sx == 1.0f && sy == 1.0f) {
        // Whole pixels keep unscaled text crisp.
        x = std::round(x);
        top = std::round(top);
    }
    Rect uv{
        0, 0,
        static_cast<float>(bitmap.ContentWidth()) / static_cast<float>(bitmap.CapacityWidth()),
        static_cast<float>(bitmap.ContentHeight()) / static_cast<float>(bitmap.CapacityHeight())};
    painter.DrawBitmap(bitmap, {x, top, w, h}, uv, tint);
}

}  // namespace engine
