#include "game/models/WhaleModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The body runs from the root of the tail to the snout, around an axis at kAxisY.
constexpr float kTailX = -5.8f;
constexpr float kSnoutX = 5.4f;
constexpr float kHingeX = 0.4f;
constexpr float kAxisY = 0.0f;
// Everything above is drawn at one size and scaled by this at the end.
constexpr float kSize = 1.5f;

const Color kBack = Color::Hex(0x2B4260);
const Color kFlank = Color::Hex(0x3C5977);
const Color kBelly = Color::Hex(0xDCE4E9);
const Color kGroove = Color::Hex(0xA9B8C2);
const Color kPalate = Color::Hex(0xB44B5F);
const Color kMouth = Color::Hex(0xC85D6E);
const Color kThroat = Color::Hex(0x6A2231);
const Color kFlipper = Color::Hex(0xE6ECEF);

// A small, repeatable brightness change per face, so that flat colours do not look printed.
Color Mottle(const Color& c, const Vector3& p, float amount) {
    const float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.547f;
    const float k = 1.0f + (2.0f * (h - std::floor(h)) - 1.0f) * amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// How wide the body is at x, from 0 (snout) to 1 (behind the flippers), down to a thin stock at
// the tail.
float Girth(float x) {
    if (x >= 0.0f) return std::sqrt(std::max(0.0f, 1.0f - std::pow(x / kSnoutX, 2.4f)));
    const float s = x / kTailX;
    return 0.16f + 0.84f * std::pow(std::max(0.0f, 1.0f - s * s), 0.8f);
}

// The cross-section's half extents: above the axis, below it (the throat pouch hangs deeper),
// and across.
float RadiusUp(float x) {
    const float flatSnout = x > 2.0f ? 1.0f - 0.35f * (x - 2.0f) / (kSnoutX - 2.0f) : 1.0f;
    return 1.85f * Girth(x) * flatSnout;
}
float RadiusDown(float x) {
    return (x > -1.5f ? 2.1f : 1.8f + 0.2f * (x - kTailX) / (-1.5f - kTailX)) * Girth(x);
}
float RadiusAcross(float x) {
    return 1.7f * Girth(x);
}

// A point on the skin: x along the body, angle 0 on the near side (−z), pi/2 on top.
Vector3 Skin(float x, float angle) {
    const float s = std::sin(angle);
    const float ry = s >= 0.0f ? RadiusUp(x) : RadiusDown(x);
    return {x, kAxisY + ry * s, -RadiusAcross(x) * std::cos(angle)};
}

// Skin on the outside, by how far round the body a face sits; mouth colours inside.
Color SkinColor(const Vector3& c, const Vector3& n, const Color& inside) {
    const Vector3 out{0.0f, c.y - kAxisY, c.z};
    if (Vector3::Dot(n, out) < 0.0f) return Mottle(inside, c, 0.05f);
    const float up = (c.y - kAxisY) / std::max(0.05f, RadiusUp(c.x));
    if (up > 0.45f) return Mottle(kBack, c, 0.06f);
    if (up > -0.35f) return Mottle(kFlank, c, 0.06f);
    return Mottle(kBelly, c, 0.04f);
}

void Fin(MeshBuilder& b, const std::vector<Vector2>& outline, float halfThickness,
         const Vector3& at, const Quaternion& turn, const Color& color) {
    b.SetTransform(at, turn);
    b.Extrude(outline, -halfThickness, halfThickness, color, color, &color);
    b.ResetTransform();
}

std::shared_ptr<engine::Mesh> Finish(MeshBuilder& b, const char* name) {
    b.Deform([](const Vector3& p) { return p * kSize; });
    return b.Build(name);
}

}  // namespace

WhaleModel WhaleModel::Build() {
    WhaleModel m;
    m.JawPosition = Vector3{kHingeX, kAxisY, 0.0f} * kSize;
    m.TailPosition = Vector3{kTailX + 0.15f, kAxisY, 0.0f} * kSize;
    m.MouthCenter = Vector3{0.5f * (kHingeX + kSnoutX), kAxisY, 0.0f} * kSize;

    // The body, from the tail's root to the hinge, open at the front: seen through the open
    // mouth, its inside is the throat.
    MeshBuilder body;
    body.Surface(
        [](float u, float v) {
            return Skin(kTailX + (kHingeX + 0.25f - kTailX) * u, 2.0f * kPi * v);
        },
        16, 14, kFlank, kThroat);
    body.Recolor([](const Vector3& c, const Vector3& n) { return SkinColor(c, n, kThroat); });
    // The upper head with the palate under it.
    MeshBuilder head;
    head.Surface([](float u, float v) { return Skin(kHingeX + (kSnoutX - kHingeX) * u, kPi * v); },
                 10, 7, kBack, kPalate);
    head.Recolor([](const Vector3& c, const Vector3& n) { return SkinColor(c, n, kPalate); });
    body.Append(head);
    // Baleen hanging from the rim of the upper jaw, seen when the mouth is open.
    for (float x = kHingeX + 0.5f; x < kSnoutX - 0.6f; x += 0.42f)
        for (float side : {-1.0f, 1.0f})
            body.Box({x, kAxisY - 0.22f, side * RadiusAcross(x) * 0.9f}, {0.3f, 0.44f, 0.06f},
                     Color::Hex(0xD8CFB8));
    // Eyes just above the corner of the mouth, and a small dorsal fin far back.
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * (RadiusAcross(0.9f) * 0.96f);
        body.Icosphere({0.9f, kAxisY + 0.4f, z}, {0.16f, 0.13f, 0.08f}, 1, Color::Hex(0xF2F4F5));
        body.Icosphere({0.95f, kAxisY + 0.4f, z * 1.02f}, {0.09f, 0.09f, 0.06f}, 0,
                       Color::Hex(0x111418));
    }
    const float top = kAxisY + RadiusUp(-3.3f);
    Fin(body, {{-2.7f, top - 0.1f}, {-3.5f, top + 0.6f}, {-3.9f, top + 0.55f}, {-3.8f, top - 0.1f}},
        0.1f, {}, {}, kBack);
    // Long white flippers, trailing down and back from behind the mouth.
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<Vector2> flipper = {{0.35f, 0.05f},   {-0.1f, -0.9f},  {-0.4f, -1.9f},
                                              {-0.7f, -2.75f},  {-1.0f, -2.65f}, {-0.8f, -1.7f},
                                              {-0.55f, -0.65f}, {-0.3f, 0.05f}};
        Fin(body, flipper, 0.07f, {0.2f, kAxisY - 1.0f, side * 1.45f},
            Quaternion::Euler(side * 28.0f, 0.0f, -20.0f), kFlipper);
    }
    m.Body = Finish(body, "WhaleBody");

    // The lower jaw, built round its hinge: pale grooves outside, the mouth inside, a tongue.
    MeshBuilder jaw;
    jaw.Surface(
        [](float u, float v) {
            const Vector3 p = Skin(kHingeX + (kSnoutX - kHingeX) * u, kPi + kPi * v);
            return Vector3{p.x - kHingeX, p.y - kAxisY, p.z};
        },
        10, 9, kBelly, kMouth);
    jaw.Recolor([](const Vector3& c, const Vector3& n) {
        const Vector3 out{0.0f, c.y, c.z};
        if (Vector3::Dot(n, out) < 0.0f) return Mottle(kMouth, c, 0.05f);
        const float around = std::atan2(c.y, c.z);
        const bool groove = static_cast<int>(std::floor(around * 9.0f / kPi)) % 2 == 0;
        if (c.y > -0.45f * RadiusDown(c.x + kHingeX)) return Mottle(kFlank, c, 0.05f);
        return Mottle(groove ? kGroove : kBelly, c, 0.03f);
    });
    jaw.Icosphere({2.0f, -0.55f, 0.0f}, {1.7f, 0.35f, 1.0f}, 1, Color::Hex(0xDE7888));
    m.Jaw = Finish(jaw, "WhaleJaw");

    // The tail: a tapering stock and broad flukes lying flat, tipped up a little at the ends.
    MeshBuilder tail;
    tail.Surface(
        [](float u, float v) {
            const float a = 2.0f * kPi * v;
            const float r = 0.34f - 0.16f * u;
            return Vector3{-2.0f * u, r * 1.15f * std::sin(a), -r * std::cos(a)};
        },
        4, 8, kFlank, kFlank);
    tail.Recolor([](const Vector3& c, const Vector3&) {
        return Mottle(c.y > 0.0f ? kBack : kFlank, c, 0.06f);
    });
    const std::vector<Vector2> fluke = {{0.1f, 0.0f},   {-0.4f, 1.1f},  {-0.95f, 2.5f},
                                        {-1.45f, 2.4f}, {-1.2f, 1.25f}, {-1.45f, 0.25f},
                                        {-1.35f, 0.0f}};
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector2> half = fluke;
        for (Vector2& p : half) p.y *= side;
        if (side < 0.0f) std::reverse(half.begin(), half.end());
        // Drawn in the x-y plane, laid flat: its y becomes the tail's z.
        Fin(tail, half, 0.07f, {-1.85f, 0.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f), kBack);
    }
    tail.Recolor([](const Vector3& c, const Vector3& n) {
        if (c.x > -1.8f) return Mottle(c.y > 0.0f ? kBack : kFlank, c, 0.06f);
        return Mottle(n.y < -0.5f ? kBelly : kBack, c, 0.05f);
    });
    m.Tail = Finish(tail, "WhaleTail");
    m.Length = (kSnoutX - (kTailX + 0.15f - 1.85f - 1.45f)) * kSize;
    return m;
}

}  // namespace game
