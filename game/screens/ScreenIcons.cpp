/*
 * Draws small icons from formulas instead of image files. Inside decides whether a shape covers
 * one point, Draw samples it at several points per pixel and stores the share of hits as alpha,
 * and ScreenIconBitmap runs Draw once per icon and keeps the result. Images made by AddScreenIcon
 * point at those shared bitmaps and supply the colour.
 */
#include "game/screens/ScreenIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "engine/ui/UIBitmap.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"

namespace game {

namespace {

constexpr int kSize = 128;
// Samples along each side of a pixel: 4 by 4 makes 16, so an edge pixel takes one of 17 alpha
// levels.
constexpr int kSub = 4;
constexpr float kPi = std::numbers::pi_v<float>;

// Whether a point of the icon's box ([-1, 1] both ways, y up) is inside the icon.
bool Inside(ScreenIcon icon, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x);
    switch (icon) {
        case ScreenIcon::Gear: {
            // Eight square teeth around a ring.
            const float tooth = std::cos(8.0f * a) > 0.2f ? 0.92f : 0.72f;
            // The cosine peaks eight times in a turn, so the outline jumps between radius 0.92 on
            // a tooth and 0.72 between teeth. At angle 0 it is 1, which is a tooth. Radius 0.3 and
            // below is the hole.
            return r < tooth && r > 0.3f;
        }
        case ScreenIcon::Replay: {
            // A ring turning anticlockwise from its open end to the arrowhead, around the tapped
            // dot in the middle.
            if (r < 0.2f) return true;
            const float deg = a * 180.0f / kPi;
            if (r > 0.5f && r < 0.74f && !(deg > 50.0f && deg < 120.0f)) return true;
            // The arrowhead sits on the ring's 50 degree end. Its base is 0.54 wide, centred on
            // radius 0.62, the middle of the band from 0.5 to 0.74, and it narrows to a point 0.34
            // further along, inside the gap.
            const float ca = std::cos(50.0f * kPi / 180.0f), sa = std::sin(50.0f * kPi / 180.0f);
            const float out = x * ca + y * sa;     // away from the centre
            const float along = -x * sa + y * ca;  // anticlockwise along the ring
            return along > -0.02f && along < 0.34f &&
                   std::fabs(out - 0.62f) < 0.27f * (1.0f - along / 0.34f);
        }
        case ScreenIcon::Previous:
            // A triangle with its tip at x = -0.55; at the right edge, x = 0.45, it reaches 0.75
            // above and below the middle.
            return x > -0.55f && x < 0.45f && std::fabs(y) < 0.75f * (x + 0.55f);
        case ScreenIcon::Next:
            return x < 0.55f && x > -0.45f && std::fabs(y) < 0.75f * (0.55f - x);
        case ScreenIcon::Podium: {
            // Three steps, the winner's in the middle.
            if (y < -0.8f || std::fabs(x) > 0.82f) return false;
            // The strip between 0.26 and 0.32 on either side belongs to no step and shows as a
            // gap.
            if (std::fabs(x) < 0.26f) return y < 0.55f;
            return y < (x < 0.0f ? 0.1f : -0.2f) && std::fabs(x) > 0.32f;
        }
        case ScreenIcon::Medal: {
            // A five-pointed star inside a ring.
            if (r > 0.74f && r < 0.9f) return true;
            // Measured from straight up, so one point of the star faces up. At a point k is 1 and
            // the radius 0.26 + 0.34 = 0.6; where k is zero or less it stays at 0.26.
            const float k = std::cos(5.0f * (a - 0.5f * kPi));
            return r < 0.26f + 0.34f * std::max(0.0f, k) * std::max(0.0f, k);
        }
        case ScreenIcon::Count:
            break;
    }
    return false;
}

void Draw(ScreenIcon icon, engine::UIBitmap& bitmap) {
    bitmap.Reserve(kSize, kSize);
    bitmap.Clear(bitmap.CapacityWidth(), bitmap.CapacityHeight(), 255, 255, 255, 0);
    for (int py = 0; py < kSize; ++py) {
        std::uint8_t* row = bitmap.Pixels() + static_cast<std::size_t>(py) *
                                                  static_cast<std::size_t>(bitmap.Stride());
        for (int px = 0; px < kSize; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) / kSize *
                            2.0f -
                        1.0f;
                    // Rows run downwards but Inside has y up, hence the flip: the first sample of
                    // row 0 lies at 1 - 0.125 / 128 * 2, about 0.998.
                    const float y =
                        1.0f - (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) /
                                   kSize * 2.0f;
                    if (Inside(icon, x, y)) ++hits;
                }
            // Writes the last byte of the pixel, which in a bitmap of one byte a pixel is the
            // whole pixel. Half coverage gives 8 * 255 / 16 = 127 in whole numbers.
            row[px * bitmap.BytesPerPixel() + bitmap.BytesPerPixel() - 1] =
                static_cast<std::uint8_t>(hits * 255 / (kSub * kSub));
        }
    }
    bitmap.SetContentSize(kSize, kSize);
    bitmap.MarkChanged();
}

}  // namespace

// The bitmaps are static, so images can keep pointing at the returned one until the program ends.
// Count is the array's size and not a valid argument.
const engine::UIBitmap& ScreenIconBitmap(ScreenIcon icon) {
    static std::array<std::unique_ptr<engine::UIBitmap>,
                      static_cast<std::size_t>(ScreenIcon::Count)>
        bitmaps;
    auto& slot = bitmaps[static_cast<std::size_t>(icon)];
    if (!slot) {
        // White icons: their coverage alone, a byte a pixel.
        slot = std::make_unique<engine::UIBitmap>(engine::UIBitmap::Channels::Alpha);
        Draw(icon, *slot);
    }
    return *slot;
}

engine::UIImage& AddScreenIcon(engine::GameObject& parent, ScreenIcon icon, engine::Vector2 size,
                               engine::Color color) {
    engine::UIImage& image = engine::UIFactory::CreateImage(
        parent, "Icon", engine::ImageShape::Bitmap, {0, 0}, size, color);
    image.Source = &ScreenIconBitmap(icon);
    image.RaycastTarget = false;
    return image;
}

}  // namespace game
