/*
 * Draws world-placed strings as screen-space quads. The text is laid out at a fixed raster size,
 * and the projected length of one world-space line gives the scale for the whole block. ScreenRect
 * refreshes the layout and works out that placement; Paint calls it and draws into its result.
 * Constructors and destructors maintain a shared list, which the static methods walk.
 */
#include "engine/ui/Text3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIPainter.h"

namespace engine {

namespace {

// Clip-space position of a world point; w <= 0 is behind the camera.
void Project(const Matrix4& vp, const Vector3& p, float& x, float& y, float& z, float& w) {
    x = vp.At(0, 0) * p.x + vp.At(0, 1) * p.y + vp.At(0, 2) * p.z + vp.At(0, 3);
    y = vp.At(1, 0) * p.x + vp.At(1, 1) * p.y + vp.At(1, 2) * p.z + vp.At(1, 3);
    z = vp.At(2, 0) * p.x + vp.At(2, 1) * p.y + vp.At(2, 2) * p.z + vp.At(2, 3);
    w = vp.At(3, 0) * p.x + vp.At(3, 1) * p.y + vp.At(3, 2) * p.z + vp.At(3, 3);
}

}  // namespace

std::vector<Text3D*>& Text3D::Registry() {
    // Holds plain, non-owning pointers in creation order. As a function-local static it exists by
    // the time the first constructor uses it.
    static std::vector<Text3D*> texts;
    return texts;
}

Text3D::Text3D() : _fonts(&FontLibrary::Shared()) {
    Registry().push_back(this);
}
Text3D::~Text3D() {
    std::erase(Registry(), this);
}

int Text3D::All(Text3D** out, int capacity) {
    int n = 0;
    for (Text3D* t : Registry()) {
        // A full array ends the walk, so later texts are left out without any signal beyond the
        // returned count.
        if (n >= capacity) break;
        if (t->gameObject().Destroyed() || !t->scene().Shown() || !t->IsActiveAndEnabled())
            continue;
        out[n++] = t;
    }
    return n;
}

void Text3D::PrepareAll(UIPainter& painter) {
    const FontLibrary* prepared = nullptr;
    for (Text3D* t : Registry()) {
        // Visibility isn't tested here, so hidden texts count too. Remembering the last library
        // handled lets a run of texts sharing it cost one draw.
        if (t->gameObject().Destroyed() || t->_fonts == prepared) continue;
        t->Refresh();
        const UIBitmap& atlas = t->_fonts->Atlas();
        if (atlas.CapacityWidth() > 0)
            painter.DrawBitmap(atlas, Rect{}, Rect{0, 0, 1, 1}, Color(1, 1, 1, 0));
        prepared = t->_fonts;
    }
}

void Text3D::Refresh() {
    // A width of 0 turns wrapping off. The remainder picks the anchor's column, so an Anchor value
    // of 5 gives 2, which is Right.
    _block.Update(*_fonts, FontSize, 0, LineSpacing, Han,
                  static_cast<HorizontalAlign>(static_cast<int>(Anchor) % 3));
}

FontFace Text3D::Face() {
    Refresh();
    return _block.Face();
}

const TextLayout& Text3D::Layout() {
    Refresh();
    return _block.Layout();
}

bool Text3D::ScreenRect(const Matrix4& vp, float screenWidth, float screenHeight, Rect& out,
                        float& depth) {
    if (_block.Text().empty()) return false;
    Refresh();
    // Also protects Paint, which divides by this height after a successful call.
    if (_block.HeightPx() <= 0) return false;
    Vector3 pos = transform().Position();
    Vector3 up = transform().Up() * (CharacterSize * std::abs(transform().LossyScale().y));
    float x0, y0, z0, w0, x1, y1, z1, w1;
    Project(vp, pos, x0, y0, z0, w0);
    Project(vp, pos + up, x1, y1, z1, w1);
    // Both ends of the line are divided by their w, so both must lie in front of the camera.
    if (w0 <= 1e-6f || w1 <= 1e-6f) return false;
    float sx0 = (x0 / w0 * 0.5f + 0.5f) * screenWidth, sy0 = (0.5f - y0 / w0 * 0.5f) * screenHeight;
    float sx1 = (x1 / w1 * 0.5f + 0.5f) * screenWidth, sy1 = (0.5f - y1 / w1 * 0.5f) * screenHeight;
    // Only the distance between the two projected points is kept, so rolling the object changes
    // the size at most and the text stays level on screen.
    float lineHeightPx = std::sqrt((sx1 - sx0) * (sx1 - sx0) + (sy1 - sy0) * (sy1 - sy0));
    float lineHeightRaster = static_cast<float>(std::max(1, _block.Layout().LineHeight()));
    // If a line projects to 32 pixels and was rasterised 64 high, the scale is 0.5, and a layout
    // 200 wide covers 100 screen pixels.
    float scale = lineHeightPx / lineHeightRaster;
    float w = static_cast<float>(_block.Layout().Width()) * scale;
    float h = static_cast<float>(_block.HeightPx()) * scale;
    int ha = static_cast<int>(Anchor) % 3, va = static_cast<int>(Anchor) / 3;
    // Columns 0, 1 and 2 shift the box left by none, half or all of its width; rows do the same
    // vertically.
    float left = sx0 - w * 0.5f * static_cast<float>(ha);
    float top = sy0 - h * 0.5f * static_cast<float>(va);
    out = {left, top, w, h};
    depth = z0 / w0;
    return true;
}

void Text3D::Paint(UIPainter& painter, const Matrix4& vp, float screenWidth, float screenHeight) {
    if (color.a <= 0.0f) return;
    Rect r;
    float depth = 0;
    if (!ScreenRect(vp, screenWidth, screenHeight, r, depth) || depth > 1.0f) return;
    // Recovers the scale ScreenRect applied, since its height is HeightPx times that scale.
    const float scale = r.height / static_cast<float>(_block.HeightPx());
    _block.DrawGlyphs(painter, r.x, r.y, scale, scale, color);
}

}  // namespace engine
