/*
 * Rasterises white shapes into bitmaps by computing each pixel's coverage in a 1 x 1 box with y
 * down. The star is sampled at sixteen points a pixel, while the circle and tick turn the distance
 * to their edge into a ramp one pixel wide. Get draws a shape once into a static bitmap and
 * returns that same bitmap afterwards; Draw fills a caller's bitmap at the size asked for.
 */
#include "engine/ui/ShapeTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct P {
    float x, y;
};

// Even-odd test: a ray towards larger x flips the answer at each edge it crosses. An edge counts
// only when its ends lie on different sides of y, which skips horizontal edges and so keeps the
// divisor from being zero.
bool InsidePolygon(const P* pts, int n, float x, float y) {
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside;
}

float SegmentDistance(P a, P b, float x, float y) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // Clamping t keeps the nearest point between the ends, which is what rounds the ends of the
    // strokes. The two points must differ, or this divides 0 by 0.
    float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float px = a.x + dx * t - x, py = a.y + dy * t - y;
    return std::sqrt(px * px + py * py);
}

// Coverage of one pixel (unit square at x, y; y down) by the shape in a 1 x 1 box.
float Coverage(ShapeKind kind, int px, int py, int size) {
    constexpr int kSub = 4;
    const float inv = 1.0f / static_cast<float>(size);
    if (kind == ShapeKind::Star) {
        static const std::array<P, 10> star = [] {
            std::array<P, 10> s{};
            for (int i = 0; i < 10; ++i) {
                // Even points are tips at radius 0.5, odd ones notches at 0.2; starting at -90
                // degrees puts the first tip at the top, at y 0.03.
                float r = (i % 2 == 0) ? 0.5f : 0.2f;
                float a = -std::numbers::pi_v<float> / 2 +
                          static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                s[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(a), 0.53f + r * std::sin(a)};
            }
            return s;
        }();
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
            for (int sx = 0; sx < kSub; ++sx) {
                float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) * inv;
                float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) * inv;
                if (InsidePolygon(star.data(), 10, x, y)) ++hits;
            }
        return static_cast<float>(hits) / (kSub * kSub);
    }
    float x = (static_cast<float>(px) + 0.5f) * inv, y = (static_cast<float>(py) + 0.5f) * inv;
    if (kind == ShapeKind::Circle) {
        float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
        // Distance inside the edge in pixels, plus a half: a pixel centre on the edge gets 0.5,
        // one half a pixel or more inside gets 1.
        return std::clamp((0.5f - d) * static_cast<float>(size) + 0.5f, 0.0f, 1.0f);
    }
    // Tick: two thick strokes with round ends.
    const P a{0.14f, 0.55f}, b{0.40f, 0.80f}, c{0.86f, 0.22f};
    const float halfWidth = 0.085f;
    float d = std::min(SegmentDistance(a, b, x, y), SegmentDistance(b, c, x, y));
    return std::clamp((halfWidth - d) * static_cast<float>(size) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void ShapeTextures::Draw(ShapeKind kind, UIBitmap& bitmap, int size) {
    bitmap.Reserve(size, size);
    bitmap.Clear(bitmap.CapacityWidth(), bitmap.CapacityHeight(), 255, 255, 255, 0);
    const int step = bitmap.BytesPerPixel();
    for (int y = 0; y < size; ++y) {
        std::uint8_t* alpha = bitmap.AlphaAt(0, y);
        for (int x = 0; x < size; ++x)
            alpha[x * step] =
                static_cast<std::uint8_t>(std::lround(Coverage(kind, x, y, size) * 255.0f));
    }
    bitmap.SetContentSize(size, size);
    bitmap.MarkChanged();
}

const UIBitmap& ShapeTextures::Get(ShapeKind kind) {
    // White shapes: their coverage alone, a byte a pixel.
    static std::array<UIBitmap, 3> shapes{UIBitmap(UIBitmap::Channels::Alpha),
                                          UIBitmap(UIBitmap::Channels::Alpha),
                                          UIBitmap(UIBitmap::Channels::Alpha)};
    static std::array<bool, 3> made{};
    auto i = static_cast<std::size_t>(kind);
    if (!made[i]) {
        Draw(kind, shapes[i], kSize);
        made[i] = true;
    }
    return shapes[i];
}

}  // namespace engine
