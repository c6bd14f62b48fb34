// A text placed in the world: drawn at its object's world position through the camera, facing the
// screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4.h"
#include "engine/render/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class UIPainter;

class Text3D : public Component {
public:
    // Height of one line in world units (scaled by the object's scale); the drawn size follows the
    // distance.
    float CharacterSize = 1.0f;
    // Pixel size the glyphs are rasterised at; they are scaled to the projected size.
    int FontSize = 64;
    Color color = Color::White();
    // Which point of the text sits at the object's position.
    TextAnchor Anchor = TextAnchor::MiddleCenter;
    float LineSpacing = 1.0f;
    HanRegion Han = HanRegion::Auto;

    Text3D();
    ~Text3D() override;

    void SetText(std::string_view text) { _block.SetText(text); }
    const std::string& GetText() const { return _block.Text(); }
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    void SetFontLibrary(FontLibrary& fonts) { _fonts = &fonts; }

    FontFace Face();
    // Lays the text out, rasterising any glyph it needs that the font library lacks.
    const TextLayout& Layout();

    // Where the text lands on screen (y-down painter pixels); false when behind the camera or
    // empty.
    bool ScreenRect(const Matrix4& viewProjection, float screenWidth, float screenHeight, Rect& out,
                    float& depth);
    void Paint(UIPainter& painter, const Matrix4& viewProjection, float screenWidth,
               float screenHeight);

    // Live, active world texts (creation order). Returns how many were written.
    static int All(Text3D** out, int capacity);
    // Gives the glyph atlas the world texts draw from, shown or parked, the painter's copy now,
    // drawing nothing.
    static void PrepareAll(UIPainter& painter);

private:
    void Refresh();
    static std::vector<Text3D*>& Registry();

    TextBlock _block;
    FontLibrary* _fonts;
};

}  // namespace engine
