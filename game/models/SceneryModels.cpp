/*
 * Shapes mountains and icebergs in code: each starts as plain lathed, conical or rounded solids,
 * is roughened by noise, then coloured face by face from its height and slope. Colour comes last
 * because it reads the finished shape. Haze changes only a mountain's colours, by fading the
 * palette before any face is painted.
 */
#include "game/models/SceneryModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/models/ModelKit.h"

namespace game {

using namespace kit;

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;
// t is not limited here, so callers must keep it within 0 to 1; the alpha is a's throughout.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

struct Peak {
    Vector3 at;
    float radius;
    float height;
    int sides;
    unsigned seed;
};

// One rocky cone of the given size, jittered, leaning a little to one side.
void AddPeak(MeshBuilder& b, const Peak& p) {
    // A builder of its own, so that the deform below moves this peak alone and not those already
    // in b.
    MeshBuilder one;
    const float r = p.radius, h = p.height;
    one.Lathe({{r, -0.4f},
               {r * 0.88f, h * 0.15f},
               {r * 0.62f, h * 0.4f},
               {r * 0.38f, h * 0.65f},
               {r * 0.16f, h * 0.88f},
               {0.0f, h}},
              p.sides, Color::White(), nullptr, 0.14f, p.seed);
    const float lean = Noise(p.seed, {1, 2, 3}) * 0.35f * r;
    // Leans the peak in its own space, then moves it into place: no lean at the foot, a quarter of
    // it at half height, all of it at the tip.
    one.Deform([&](const Vector3& v) {
        const float k = std::max(0.0f, v.y) / h;
        return Vector3{v.x + lean * k * k + p.at.x, v.y + p.at.y, v.z + p.at.z};
    });
    b.Append(one);
}

struct Palette {
    Color snow, rock, rockLit, foot, grass;
};

}  // namespace

std::shared_ptr<engine::Mesh> SceneryModels::Mountain(int shape, float haze,
                                                      const Color& hazeColor) {
    // Wraps any number onto a shape, negatives included: -1 % 4 is -1 in C++, and adding 4 gives
    // 3, the table mountain.
    shape = ((shape % MountainShapes) + MountainShapes) % MountainShapes;
    const float k = std::clamp(haze, 0.0f, 1.0f);
    const auto H = [&](unsigned hex) { return Mix(Color::Hex(hex), hazeColor, k); };
    Palette c{H(0xF2F4F5), H(0x5B6670), H(0x74818B), H(0x4D6B58), H(0x5E8C4A)};
    MeshBuilder b;
    // Out of reach, so the table mountain, which sets no snow line, gets no snow.
    float snowLine = 1e9f;
    bool grassy = false;
    switch (shape) {
        case 0:  // a lone snow-capped peak
            AddPeak(b, {{0, 0, 0}, 3.0f, 4.0f, 9, 11});
            snowLine = 2.7f;
            break;
        case 1:  // a wide ridge with two summits
            AddPeak(b, {{-1.5f, 0, 0}, 2.6f, 3.1f, 8, 21});
            AddPeak(b, {{1.5f, 0, 0.3f}, 2.4f, 2.5f, 7, 33});
            snowLine = 2.1f;
            break;
        case 2:  // a jagged range: a tall middle spire between two lower peaks
            AddPeak(b, {{-2.4f, 0, 0.2f}, 2.0f, 2.6f, 7, 41});
            AddPeak(b, {{0.0f, 0, 0}, 2.2f, 4.6f, 7, 43});
            AddPeak(b, {{2.3f, 0, -0.3f}, 1.9f, 3.0f, 6, 47});
            snowLine = 2.9f;
            break;
        default: {  // a green table mountain with cliffs under its flat top
            b.Lathe({{3.4f, -0.4f},
                     {3.1f, 0.5f},
                     {2.5f, 1.1f},
                     {2.25f, 2.3f},
                     {2.1f, 2.75f},
                     {1.2f, 2.85f},
                     {0.0f, 2.9f}},
                    10, Color::White(), nullptr, 0.1f, 53);
            b.Deform([](const Vector3& v) { return Vector3{v.x * 1.35f, v.y, v.z}; });
            grassy = true;
            break;
        }
    }
    // Heights are disturbed only above y 0, which leaves the foot level.
    b.Deform([&](const Vector3& p) {
        return Vector3{p.x + Noise(7 + shape, p) * 0.12f,
                       p.y + (p.y > 0.0f ? Noise(13 + shape, p) * 0.1f : 0.0f), p.z};
    });
    b.Recolor([&](const Vector3& at, const Vector3& n) {
        const float line = snowLine + Noise(17, at) * 0.25f;
        // In the half unit below the line, snow holds only on flat faces: with the line at 2.7, a
        // face at 2.4 is white if n.y is 0.8 but rock if it is 0.5.
        if (at.y > line || (at.y > line - 0.5f && n.y > 0.75f)) return Vary(c.snow, at, 0.03f);
        if (at.y < 0.6f) return Vary(c.foot, at, 0.08f);
        // Grass takes the flat top and the lower slopes, leaving the steep band above 1.2 as bare
        // cliff.
        if (grassy && (n.y > 0.7f || at.y < 1.2f)) return Vary(c.grass, at, 0.1f);
        return Vary(n.x > 0.0f ? c.rockLit : c.rock, at, 0.1f);
    });
    return b.Build(("Mountain" + std::to_string(shape)).c_str());
}

std::shared_ptr<engine::Mesh> SceneryModels::Iceberg(int shape) {
    MeshBuilder b;
    if (shape % IcebergShapes == 0) {
        // A tabular berg: a wide slab with steep, fractured sides and a flat top.
        b.Lathe({{0.42f, -0.5f},
                 {0.5f, -0.2f},
                 {0.47f, 0.1f},
                 {0.44f, 0.36f},
                 {0.36f, 0.42f},
                 {0.0f, 0.44f}},
                7, Color::White(), nullptr, 0.12f, 61);
        b.Prism({-0.14f, 0.46f, 0.06f}, 0.2f, 0.08f, 5, Color::White());
    } else {
        // Two pinnacles over a rounded base, the taller one forward.
        b.Icosphere({0.0f, -0.12f, 0.0f}, {0.5f, 0.38f, 0.46f}, 1, Color::White(), 0.18f, 67);
        // Both cones start at y 0.05, inside the rounded base, which hides their undersides; this
        // one ends at 0.5, the top of the box.
        b.Cone({0.14f, 0.05f, 0.02f}, 0.24f, 0.45f, 5, Color::White());
        b.Cone({-0.2f, 0.05f, -0.06f}, 0.2f, 0.3f, 5, Color::White());
    }
    // The noise can push the widest points past the unit box, so they are held at its sides.
    b.Deform([](const Vector3& p) {
        return Vector3{std::clamp(p.x + Noise(3, p) * 0.03f, -0.5f, 0.5f),
                       std::clamp(p.y, -0.5f, 0.5f),
                       std::clamp(p.z + Noise(4, p) * 0.03f, -0.5f, 0.5f)};
    });
    // The blue deepens from y -0.2 to -0.5, halfway at -0.35. The clamp above lets no face lie
    // lower, so the mixing factor stays within 1.
    b.Recolor([](const Vector3& c, const Vector3& n) {
        // Deeper blue towards the foot, bright snow on the flats, pale cyan on the faces.
        if (c.y < -0.2f)
            return Vary(Mix(Color::Hex(0x8FCBEA), Color::Hex(0x3E8EC4), (-0.2f - c.y) / 0.3f), c,
                        0.06f);
        if (n.y > 0.6f) return Vary(Color::Hex(0xFBFDFE), c, 0.02f);
        return Vary(n.x + n.z > 0.0f ? Color::Hex(0xD4ECF7) : Color::Hex(0xB7DDF0), c, 0.05f);
    });
    return b.Build(shape % IcebergShapes == 0 ? "IcebergTabular" : "IcebergPinnacles");
}

}  // namespace game
