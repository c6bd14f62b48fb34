// A text element: UTF-8 text with size, colour, alignment and wrapping to its rectangle's width.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextBlock.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Sizes are canvas units; the text is rasterised at the canvas's pixel scale, so it stays sharp on
// any screen. Scaling the element (its Transform) scales the drawn bitmap without rasterising
// again.
class Text : public Graphic {
public:
    int FontSize = 36;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    // Break lines at the rectangle's width; otherwise only at the text's own line breaks.
    bool Wrap = true;
    float LineSpacing = 1.0f;
    // Regional forms for Han characters; Auto follows the text (kana, hangul) and the library's
    // preference.
    HanRegion Han = HanRegion::Auto;
    // A drop shadow under the glyphs, in canvas units (x right, y up); none while its alpha is 0.
    Color ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 ShadowOffset{2.0f, -2.0f};

    Text() : _fonts(&FontLibrary::Shared()) {}

    void SetText(std::string_view text) { _block.SetText(text); }
    const std::string& GetText() const { return _block.Text(); }

    // The width the text takes on one line, and its height as wrapped, canvas units.
    float PreferredWidth();
    float PreferredHeight();

    // Lays the sample out at this element's size (wrapped to its box) and puts its text back: the
    // sample's glyphs are rasterised and the layout has room for it, so later texts made of those
    // glyphs cost no allocation.
    void Prewarm(std::string_view sample);

    void SetFontLibrary(FontLibrary& fonts) { _fonts = &fonts; }
    FontFace Face();
    // The text as rasterised for the current screen (lays it out first).
    const UIBitmap& Bitmap();
    const TextLayout& Layout();
    int Rasterisations() const { return _block.Rasterisations(); }

    void Paint(UIPainter& painter, const UINodeState& state, float screenHeight) override;

private:
    void Refresh(const UINodeState& state);

    TextBlock _block;
    FontLibrary* _fonts;
};

}  // namespace engine
