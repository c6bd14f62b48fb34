// The root of a screen-space interface: scales its elements from a reference resolution to the
// screen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Elements are laid out in canvas units. With ScaleWithScreenSize the canvas is ReferenceResolution
// units large on a screen of that size; on other screens the scale blends between fitting the width
// (MatchWidthOrHeight 0) and fitting the height (1) on a logarithmic scale. Without it, one unit is
// one pixel times ScaleFactorOverride.
class Canvas : public Component {
public:
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    float MatchWidthOrHeight = 0.5f;
    bool ScaleWithScreenSize = true;
    float ScaleFactorOverride = 1.0f;
    // Canvases draw in increasing order; the highest is in front and is ray-cast first.
    int SortOrder = 0;
    // Screen size in pixels; zero means the platform screen (engine::Screen).
    Vector2 ScreenSizeOverride{};

    Canvas();
    ~Canvas() override;

    Vector2 ScreenSize() const;
    float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    Vector2 Size() const;

    // Live, active root canvases (no canvas above them), back to front. Returns how many were
    // written.
    static int SortedRootCanvases(Canvas** out, int capacity);
    static constexpr int kMaxCanvases = 64;

private:
    static std::vector<Canvas*>& Registry();
};

}  // namespace engine
