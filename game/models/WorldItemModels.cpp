/*
 * Shapes the decorative meshes in code. A builder function fills a fresh MeshBuilder with
 * primitives in the item's own space, sets colours per shape or in a pass over position and
 * normal, and bakes the result under the item's name. The table near the end pairs names with
 * these functions; the name list and the lookup both read it, so a new item needs a function and a
 * row there. Nothing is cached: asking twice for a name runs its function twice.
 */
#include "game/models/WorldItemModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Color.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/models/ModelKit.h"

namespace game {

using namespace kit;

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A round log from a to c, `sides` faces around.
void Log(MeshBuilder& b, const Vector3& a, const Vector3& c, float radius, int sides,
         const Color& color) {
    // The prism is placed by its centre and stands along y, so the transform moves it to the
    // midpoint and turns y onto the line from a to c. This replaces a transform the caller had set
    // and leaves none behind. The two ends must differ, or there is no direction to turn to.
    Vector3 d = c - a;
    b.SetTransform((a + c) * 0.5f, FromTo({0, 1, 0}, d));
    b.Prism({0, 0, 0}, radius, d.Magnitude(), sides, color);
    b.ResetTransform();
}

std::shared_ptr<engine::Mesh> Driftwood() {
    const Color wood = Color::Hex(0x9C8670), pale = Color::Hex(0xC9BBA6),
                dark = Color::Hex(0x5E4E3E);
    MeshBuilder b;
    // A sea-bleached trunk lying on the water, a stub of a branch and a second, thinner piece.
    b.SetTransform(Vector3{0, 0.05f, 0}, Quaternion::Euler(0, 0, 90));
    // The pairs are radius and height. With the quarter turn about z the height runs along x, so
    // the trunk is 1.8 + 1.85 = 3.65 long; the zero radii close both ends.
    b.Lathe({{0.0f, -1.8f},
             {0.26f, -1.75f},
             {0.32f, -1.0f},
             {0.3f, 0.2f},
             {0.27f, 1.2f},
             {0.2f, 1.7f},
             {0.0f, 1.85f}},
            6, wood, nullptr, 0.12f, 4);
    b.ResetTransform();
    Log(b, {0.6f, 0.2f, 0.05f}, {1.1f, 0.75f, 0.5f}, 0.09f, 5, wood);
    Log(b, {-0.9f, 0.15f, -0.1f}, {-1.4f, 0.45f, -0.55f}, 0.07f, 4, wood);
    Log(b, {-0.6f, 0.02f, 0.75f}, {1.2f, 0.02f, 1.1f}, 0.13f, 5, pale);
    // The first rule that matches wins, so a low face is dark whichever way it points. The trunk's
    // axis lies at y 0.05 and its widest radius is 0.32, so its underside reaches about -0.27,
    // past the -0.08 limit.
    b.Recolor([&](const Vector3& c, const Vector3& n) {
        if (c.y < -0.08f) return Mottle(dark, c, 0.08f);
        // The sun-bleached top, the grain along the sides.
        if (n.y > 0.5f) return Mottle(pale, c, 0.06f);
        return Mottle(Shade(wood, 0.9f + 0.1f * n.z), c, 0.1f);
    });
    return b.Build("Driftwood");
}

std::shared_ptr<engine::Mesh> Buoy() {
    const Color red = Color::Hex(0xD63A2F), white = Color::Hex(0xF4F2EC),
                steel = Color::Hex(0x39434A), lamp = Color::Hex(0xFFE08A);
    MeshBuilder b;
    // A round float in red and white bands, a short mast with a cage and a lamp, a red topmark.
    b.Lathe({{0.0f, -0.55f},
             {0.55f, -0.45f},
             {0.8f, -0.1f},
             {0.85f, 0.25f},
             {0.7f, 0.6f},
             {0.35f, 0.8f},
             {0.0f, 0.82f}},
            10, red, [&](const Vector3& c, const Vector3& n) {
                // Adding 0.6 lifts the float's lowest point, -0.55, above zero, so bands of 0.35
                // count up from 0. A face at y 0 gives floor(1.71) = 1, white; one at y 0.2 gives
                // floor(2.29) = 2, red.
                int band = static_cast<int>(std::floor((c.y + 0.6f) / 0.35f));
                Color base = band % 2 == 0 ? red : white;
                return Shade(base, n.x * 0.5f - n.z * 0.2f > 0.0f ? 1.04f : 0.93f);
            });
    b.Prism({0, -0.05f, 0}, 0.88f, 0.12f, 10, Shade(steel, 1.3f));
    // The position is the prism's centre: 1.4 with a height of 1.3 spans 0.75 to 2.05, the same
    // heights as the feet and heads of the cage bars.
    b.Prism({0, 1.4f, 0}, 0.07f, 1.3f, 5, steel);
    for (int i = 0; i < 4; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
        Vector3 foot{0.32f * std::cos(a), 0.75f, 0.32f * std::sin(a)};
        Vector3 head{0.16f * std::cos(a), 2.05f, 0.16f * std::sin(a)};
        Log(b, foot, head, 0.035f, 4, i % 2 ? red : white);
    }
    b.Prism({0, 2.1f, 0}, 0.22f, 0.08f, 6, steel);
    b.Prism({0, 2.3f, 0}, 0.12f, 0.3f, 6, lamp);
    b.Cone({0, 2.45f, 0}, 0.16f, 0.12f, 6, steel);
    b.Icosphere({0, 2.85f, 0}, {0.2f, 0.2f, 0.2f}, 0, red);
    return b.Build("Buoy");
}

// Shared by the palm's trunk, fronds and nuts and by IsletCrown(), so moving it moves the treetop
// and the reported point together.
const Vector3 kCrown{0.9f, 5.0f, 0.3f};

std::shared_ptr<engine::Mesh> Islet() {
    const Color sand = Color::Hex(0xE3CD94), wet = Color::Hex(0xB59E6B),
                rock = Color::Hex(0x8A8273), grass = Color::Hex(0x6FAF4A),
                bark = Color::Hex(0x8B6A45), frond = Color::Hex(0x3F9A3A),
                frondDark = Color::Hex(0x2F7A30), nut = Color::Hex(0x5B3A1E),
                bush = Color::Hex(0x4E9444);
    MeshBuilder b;
    // The mound: a flattened, jittered ball of sand with a grassy crown and a rock at its side.
    b.Icosphere({0, -0.6f, 0}, {4.2f, 1.6f, 3.0f}, 1, sand, 0.18f, 11);
    b.Icosphere({-2.6f, 0.0f, 1.2f}, {1.1f, 0.9f, 0.9f}, 0, rock, 0.25f, 12);
    // This pass runs before the palm and bushes are added, so they keep the colours they are
    // given. The rock is told from the sand by place, x below -1.8 and z above 0.4, so moving it
    // means moving these limits too.
    b.Recolor([&](const Vector3& c, const Vector3& n) {
        if (c.y < 0.05f) return Mottle(wet, c, 0.06f);
        if (n.y > 0.8f && c.y > 0.55f && Hash(13, c) > -0.4f) return Mottle(grass, c, 0.1f);
        if (c.x < -1.8f && c.z > 0.4f) return Mottle(rock, c, 0.1f);
        return Mottle(sand, c, 0.06f);
    });
    // The palm: a leaning, curving trunk of rings.
    const int rings = 6;
    Vector3 prev{0.0f, 0.6f, 0.0f};
    for (int i = 1; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        // x grows with the square of t while y and z grow evenly, which bends the trunk: halfway
        // up, t = 0.5 gives (0.225, 2.8, 0.15), and t = 1 lands on kCrown, where the fronds start.
        Vector3 p{kCrown.x * t * t, 0.6f + (kCrown.y - 0.6f) * t, kCrown.z * t};
        float r = 0.24f - 0.09f * t;
        Log(b, prev, p, r, 5, Shade(bark, i % 2 ? 1.0f : 0.85f));
        prev = p;
    }
    // Fronds: long drooping leaves of two triangles each, out from the crown.
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / fronds + 0.3f;
        Vector3 out{std::cos(a), 0.0f, std::sin(a)};
        Vector3 side{-out.z, 0.0f, out.x};
        float len = 2.4f + 0.4f * Hash(14, out);
        Vector3 mid = kCrown + out * (len * 0.5f) + Vector3{0, 0.35f, 0};
        Vector3 tip = kCrown + out * len + Vector3{0, -0.9f, 0};
        Color c = i % 2 ? frond : frondDark;
        // Four triangles form a frond, two on each side of the line from crown to mid to tip.
        b.Triangle(kCrown, mid + side * 0.45f, mid, c, {0, 1, 0});
        b.Triangle(mid, mid + side * 0.45f, tip, Shade(c, 0.9f), {0, 1, 0});
        b.Triangle(kCrown, mid, mid - side * 0.45f, Shade(c, 1.06f), {0, 1, 0});
        b.Triangle(mid, tip, mid - side * 0.45f, c, {0, 1, 0});
    }
    for (int i = 0; i < 3; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
        b.Icosphere(kCrown + Vector3{0.22f * std::cos(a), -0.25f, 0.22f * std::sin(a)},
                    {0.16f, 0.16f, 0.16f}, 0, nut);
    }
    // A round bush and a smaller one beside the trunk.
    b.Icosphere({-1.3f, 0.9f, -0.4f}, {0.95f, 0.75f, 0.85f}, 1, bush, 0.2f, 15,
                [&](const Vector3& c, const Vector3& n) {
                    return Mottle(n.y > 0.3f ? Shade(bush, 1.12f) : bush, c, 0.1f);
                });
    b.Icosphere({1.9f, 0.55f, -0.9f}, {0.6f, 0.45f, 0.55f}, 0, Shade(bush, 0.9f), 0.15f, 16);
    return b.Build("Islet");
}

std::shared_ptr<engine::Mesh> Rocks() {
    const Color stone = Color::Hex(0x7B7F83), dark = Color::Hex(0x4F5358),
                moss = Color::Hex(0x5E7D4A), lime = Color::Hex(0xC9C6BC);
    MeshBuilder b;
    // A cluster of weathered boulders, dark where the sea wets them, bird-whitened on top.
    struct Stone {
        Vector3 center, radii;
        unsigned seed;
    };
    const Stone stones[] = {{{0.0f, 0.3f, 0.0f}, {1.5f, 1.5f, 1.3f}, 21},
                            {{1.5f, -0.1f, 0.6f}, {1.0f, 0.9f, 0.9f}, 22},
                            {{-1.3f, -0.2f, -0.5f}, {0.9f, 0.8f, 1.0f}, 23},
                            {{0.6f, -0.3f, -1.2f}, {0.6f, 0.5f, 0.6f}, 24}};
    for (const Stone& s : stones) b.Icosphere(s.center, s.radii, 1, stone, 0.25f, s.seed);
    b.Recolor([&](const Vector3& c, const Vector3& n) {
        // The first match wins. Before jitter the first stone tops out at 0.3 + 1.5 = 1.8 and the
        // next highest at 0.8, so the whitening above 1.5 is meant for the big one.
        if (c.y < 0.2f) return Mottle(dark, c, 0.08f);
        if (n.y > 0.8f && c.y > 1.5f) return Mottle(lime, c, 0.05f);
        if (n.y > 0.5f && Hash(25, c) > 0.3f) return Mottle(moss, c, 0.1f);
        return Mottle(Shade(stone, 0.92f + 0.12f * (n.x * 0.6f - n.z * 0.4f)), c, 0.08f);
    });
    return b.Build("Rocks");
}

std::shared_ptr<engine::Mesh> Kelp() {
    const Color blade = Color::Hex(0x6B7A2A), bladeDark = Color::Hex(0x4E5C1F),
                bulb = Color::Hex(0x8C7A2E), stipe = Color::Hex(0x5A4E22);
    MeshBuilder b;
    // A floating mat of bull kelp: round bulbs on the surface, each trailing a fan of blades.
    const Vector3 bulbs[] = {
        {0.0f, 0.05f, 0.0f}, {1.3f, 0.0f, 0.7f}, {-1.1f, 0.0f, 0.9f}, {0.5f, 0.0f, -1.2f}};
    int k = 0;
    for (const Vector3& p : bulbs) {
        b.Icosphere(p + Vector3{0, 0.12f, 0}, {0.28f, 0.22f, 0.28f}, 0, bulb);
        // k keeps counting from bulb to bulb, and five blades is an odd number, so the next bulb
        // starts on the other shade.
        for (int i = 0; i < 5; ++i, ++k) {
            // The fan spreads from -0.9 to 0.9 radians in steps of 0.45. The hash takes p alone,
            // so it turns a bulb's five blades together.
            float a = -0.9f + 0.45f * static_cast<float>(i) + Hash(31, p) * 0.4f;
            // The blades stream back (towards -x) with the current.
            Vector3 dir{-std::cos(a), 0.0f, std::sin(a)};
            Vector3 side{-dir.z, 0.0f, dir.x};
            float len = 2.0f + 0.5f * Hash(32, p + dir);
            Vector3 root = p + dir * 0.2f + Vector3{0, 0.08f, 0};
            Vector3 mid = root + dir * (len * 0.55f) + Vector3{0, 0.05f, 0};
            Vector3 tip = root + dir * len + Vector3{0, -0.02f, 0};
            Color c = k % 2 ? blade : bladeDark;
            b.Quad(root + side * 0.06f, mid + side * 0.22f, mid - side * 0.22f, root - side * 0.06f,
                   c, {0, 1, 0});
            b.Triangle(mid + side * 0.22f, tip, mid - side * 0.22f, Shade(c, 0.92f), {0, 1, 0});
        }
        // The stalk that hangs down into the water.
        Log(b, p, p + Vector3{0.2f, -1.2f, 0.1f}, 0.05f, 4, stipe);
    }
    return b.Build("Kelp");
}

struct Builder {
    const char* name;
    std::shared_ptr<engine::Mesh> (*build)();
};

// The row order is the order Names() returns. Names must differ, since Build() stops at the first
// match.
constexpr Builder kBuilders[] = {
    {"Driftwood", Driftwood}, {"Buoy", Buoy}, {"Islet", Islet}, {"Rocks", Rocks}, {"Kelp", Kelp},
};

}  // namespace

const std::vector<std::string>& WorldItemModels::Names() {
    // Filled once, on the first call; later calls return a reference to the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Builder& b : kBuilders) n.emplace_back(b.name);
        return n;
    }();
    return names;
}

std::shared_ptr<engine::Mesh> WorldItemModels::Build(std::string_view name) {
    for (const Builder& b : kBuilders)
        if (name == b.name) return b.build();
    return nullptr;
}

Vector3 WorldItemModels::IsletCrown() {
    return kCrown;
}

}  // namespace game
