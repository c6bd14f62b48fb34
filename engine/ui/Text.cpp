/*
 * Lays out text at the screen's pixel scale and paints it as glyph quads. Refresh hands the
 * element's current settings to the text block, and the methods that measure, lay out or paint
 * call it before reading the result, so a changed font size, width or alignment is picked up at
 * the next use.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

namespace engine {

namespace {

// Anchors run row by row, three to a row, so the remainder is the column and the quotient the row:
// MiddleRight (5) gives 2 and 1. Reordering TextAnchor would break both helpers.
HorizontalAlign Horizontal(TextAnchor a) {
    return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}
int Vertical(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::Refresh(const UINodeState& state) {
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(FontSize) * state.canvasScale));
    // Without wrapping the width passed is 0. A box 101 units wide at canvas scale 1.5 gives
    // 151.5, rounded to 152 pixels.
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

void Text::Prewarm(std::string_view sample) {
    // A copy, since the block's own text is replaced by the sample below.
    const std::string kept = _block.Text();
    const bool wrap = Wrap;
    // Forced on so the sample breaks at the box's width even on an element that doesn't wrap.
    Wrap = true;
    SetText(sample);
    Layout();
    Wrap = wrap;
    SetText(kept);
    Layout();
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
    const TextLayout& layout = _block.Layout();
    const int width = layout.Width(), height = layout.Height();
    if (width <= 0 || height <= 0) return;

    UIRect r = state.ScreenRect();
    // Layout pixels already include the canvas scale, so only the element's own scale is applied
    // to them.
    float sx = state.ElementScaleX(), sy = state.ElementScaleY();
    float w = static_cast<float>(width) * sx;
    float h = static_cast<float>(height) * sy;
    HorizontalAlign ha = Horizontal(Alignment);
    float x =
        ha == HorizontalAlign::Left
            ? r.x
            : (ha == HorizontalAlign::Center ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
    int va = Vertical(Alignment);
    // y is the block's bottom edge, measured upwards; the painter needs its top measured
    // downwards, so on a screen 600 high y 100 and h 40 give 460.
    float y = va == 0 ? r.y + r.height - h : (va == 1 ? r.y + (r.height - h) * 0.5f : r.y);
    float top = screenHeight - y - h;
    if (sx == 1.0f && sy == 1.0f) {
        // Whole pixels keep unscaled text crisp.
        x = std::round(x);
        top = std::round(top);
    }
    // Each glyph is one quad from the font library's atlas: a new text costs its layout only.
    if (ShadowColor.a > 0.0f) {
        Color shadow = ShadowColor;
        // The shadow fades along with the text.
        shadow.a *= tint.a;
        // The painter's y runs down the screen.
        _block.DrawGlyphs(painter, x + std::round(ShadowOffset.x * state.canvasScale),
                          top + std::round(-ShadowOffset.y * state.canvasScale), sx, sy, shadow);
    }
    // Drawn last so the glyphs cover their shadow.
    _block.DrawGlyphs(painter, x, top, sx, sy, tint);
}

}  // namespace engine
