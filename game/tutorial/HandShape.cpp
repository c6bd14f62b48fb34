/*
 * Paints two square RGBA pictures, a pointing hand with a cuff and a ring, from signed distance
 * functions. Paint hands each pixel's centre, in unit coordinates, to a lambda that turns distance
 * into edge coverage and writes the colour through Put. Hand and Ring draw on their first call and
 * return the same static bitmap after that.
 */
#include "game/tutorial/HandShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

// Signed distances in the unit box (y down): negative inside.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    // Finds the nearest point along the segment, 0 at one end and 1 at the other. The ends must
    // differ, or this divides by zero. For the index finger, the point (0.40, 0.325) gives t = 0.5
    // and a distance of -0.075.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + dx * t - x, py = ay + dy * t - y;
    return std::sqrt(px * px + py * py) - r;
}

float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // The half sizes include the rounding: the box shrinks by r here and grows back by r at the
    // end. At the cuff's centre qx is -0.16 and qy -0.04, so the result is -0.04 - 0.03 = -0.07.
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The hand's silhouette: the raised index finger, three curled fingers, the thumb, the palm and
// the cuff of a sleeve.
float HandDistance(float x, float y) {
    // Taking the smallest distance joins the parts into one outline, so overlapping parts show no
    // seam.
    float d = Capsule(x, y, 0.40f, 0.13f, 0.40f, 0.52f, 0.075f);
    d = std::min(d, Capsule(x, y, 0.52f, 0.44f, 0.52f, 0.58f, 0.066f));
    d = std::min(d, Capsule(x, y, 0.63f, 0.47f, 0.63f, 0.60f, 0.064f));
    d = std::min(d, Capsule(x, y, 0.73f, 0.51f, 0.73f, 0.62f, 0.058f));
    d = std::min(d, Capsule(x, y, 0.27f, 0.66f, 0.20f, 0.52f, 0.062f));
    d = std::min(d, RoundBox(x, y, 0.53f, 0.69f, 0.22f, 0.16f, 0.1f));
    return d;
}

float CuffDistance(float x, float y) {
    return RoundBox(x, y, 0.55f, 0.90f, 0.19f, 0.07f, 0.03f);
}

// The lines that part the curled fingers from each other and from the palm.
float CreaseDistance(float x, float y) {
    // A zero radius gives the plain distance to the line; DrawHand decides how thick the crease
    // is.
    float d = Capsule(x, y, 0.575f, 0.50f, 0.575f, 0.60f, 0.0f);
    d = std::min(d, Capsule(x, y, 0.68f, 0.53f, 0.68f, 0.62f, 0.0f));
    return d;
}

void Put(std::uint8_t* px, float r, float g, float b, float a) {
    // Clamping first keeps the product within what a byte can hold; 0.5 becomes 127.5 and rounds
    // to 128.
    px[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
    px[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
    px[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
    px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}

template <class Shade>
void Paint(engine::UIBitmap& bitmap, int size, Shade shade) {
    bitmap.Reserve(size, size);
    // The whole capacity is cleared to transparent, which DrawHand depends on when it returns
    // without writing a pixel.
    bitmap.Clear(bitmap.CapacityWidth(), bitmap.CapacityHeight(), 255, 255, 255, 0);
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        std::uint8_t* row = bitmap.Pixels() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Stride());
        for (int x = 0; x < size; ++x)
            shade(row + x * 4, (static_cast<float>(x) + 0.5f) * inv,
                  (static_cast<float>(y) + 0.5f) * inv, static_cast<float>(size));
    }
    bitmap.SetContentSize(size, size);
    bitmap.MarkChanged();
}

}  // namespace

void HandShape::DrawHand(engine::UIBitmap& bitmap, int size) {
    Paint(bitmap, size, [](std::uint8_t* px, float x, float y, float pixels) {
        const float outline = 0.022f;
        const float hand = HandDistance(x, y), cuff = CuffDistance(x, y);
        const float shape = std::min(hand, cuff);
        // Coverage of the whole figure, outline included.
        const float alpha = std::clamp((outline - shape) * pixels + 0.5f, 0.0f, 1.0f);
        if (alpha <= 0.0f) return;
        const float ink[3] = {0.08f, 0.16f, 0.24f};
        // Inside the outline: the skin (warm white, a touch darker towards the palm's edge) or
        // the sleeve's blue cuff.
        const bool onCuff = cuff < hand;
        // Multiplying by the picture size turns the distance into pixels, so the edge softens over
        // one pixel: 0.5 on the edge itself, 1 from half a pixel inside.
        const float inner = std::clamp((-shape) * pixels + 0.5f, 0.0f, 1.0f);
        // Runs from 0.5 at the edge to 0 about 0.083 inside, so the skin goes from (1, 0.94, 0.88)
        // at the rim to (1, 0.97, 0.92) further in.
        const float shadeDepth = std::clamp(0.5f + 6.0f * shape, 0.0f, 1.0f);
        float fill[3] = {1.0f, 0.97f - 0.06f * shadeDepth, 0.92f - 0.08f * shadeDepth};
        if (onCuff) {
            fill[0] = 0.2f;
            fill[1] = 0.55f;
            fill[2] = 0.9f;
        }
        // The creases are thin ink lines inside the hand.
        const float crease =
            onCuff ? 0.0f : std::clamp((0.008f - CreaseDistance(x, y)) * pixels + 0.5f, 0.0f, 1.0f);
        // Weight of the fill over the ink: it drops to 0 in the outline and along a crease,
        // leaving pure ink there.
        const float t = inner * (1.0f - crease);
        Put(px, ink[0] + (fill[0] - ink[0]) * t, ink[1] + (fill[1] - ink[1]) * t,
            ink[2] + (fill[2] - ink[2]) * t, alpha);
    });
}

void HandShape::DrawRing(engine::UIBitmap& bitmap, int size) {
    Paint(bitmap, size, [](std::uint8_t* px, float x, float y, float pixels) {
        const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
        // The band is centred on radius 0.42 with a half width of 0.05, so it spans 0.37 to 0.47
        // and stays inside the picture's edge at 0.5.
        const float d = std::fabs(r - 0.42f) - 0.05f;
        const float alpha = std::clamp(-d * pixels + 0.5f, 0.0f, 1.0f);
        Put(px, 1.0f, 1.0f, 1.0f, alpha);
    });
}

const engine::UIBitmap& HandShape::Hand() {
    static engine::UIBitmap hand;
    // A content width of zero marks a picture not yet drawn; Paint sets the size once the pixels
    // are written.
    if (hand.ContentWidth() == 0) DrawHand(hand, kSize);
    return hand;
}

const engine::UIBitmap& HandShape::Ring() {
    static engine::UIBitmap ring;
    if (ring.ContentWidth() == 0) DrawRing(ring, kSize);
    return ring;
}

}  // namespace game
