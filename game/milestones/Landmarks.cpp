/*
 * Models six sea landmarks in code and makes them available by key. Each build function puts
 * simple shapes into a MeshBuilder, bends and colours them by position and normal, and returns a
 * mesh. The kBuilders table links key and function; the same key then names the prototype and the
 * pool id. Shapes are placed through a current transform, so each SetTransform has to be undone
 * before the next shape in plain coordinates. Jitter comes from fixed seeds and hashed positions
 * rather than from a running random state.
 */
#include "game/milestones/Landmarks.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/ModelKit.h"
#include "game/models/Models.h"
#include "game/player/Moveable.h"

namespace game {

using namespace kit;

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A square beam from a to c.
void Beam(MeshBuilder& b, const Vector3& a, const Vector3& c, float thickness, const Color& color) {
    Vector3 d = c - a;
    // The box is made upright around the origin, then its y axis is turned onto d and its middle
    // moved to the midpoint. From (-10, 1, 0) to (-14, 2.6, 0.3) that is a box about 4.32 long,
    // centred on (-12, 1.8, 0.15).
    b.SetTransform((a + c) * 0.5f, FromTo({0, 1, 0}, d));
    b.Box({0, 0, 0}, {thickness, d.Magnitude(), thickness}, color);
    b.ResetTransform();
}

// A rocky islet: a flattened, jittered ball, grass on its flat top when asked.
MeshBuilder Islet(const Vector3& center, const Vector3& radii, unsigned seed, const Color& rock,
                  const Color* grass) {
    MeshBuilder b;
    b.Icosphere(center, radii, 1, rock, 0.22f, seed);
    // Height used as the measure for grass. The lighthouse islet has 0.4 + 3.4 * 0.55 = 2.27, so
    // grass starts above 0.6 of that, about 1.36.
    const float top = center.y + radii.y * 0.55f;
    b.Recolor([=](const Vector3& c, const Vector3& n) {
        // The dark waterline band is tested first, so grass cannot reach down to the sea.
        if (c.y < 0.15f) return Mottle(Shade(rock, 0.62f), c, 0.08f, seed);
        if (grass && n.y > 0.72f && c.y > top * 0.6f) return Mottle(*grass, c, 0.1f, seed);
        return Mottle(Shade(rock, n.x > 0.0f ? 1.08f : 0.94f), c, 0.1f, seed);
    });
    return b;
}

// A standing stone or marble column with base and capital; `broken` snaps it at that height.
void Column(MeshBuilder& b, const Vector3& foot, float height, float radius, const Color& stone,
            float broken = 0.0f) {
    b.Box(foot + Vector3{0, 0.18f, 0}, {radius * 2.6f, 0.36f, radius * 2.6f}, Shade(stone, 0.92f));
    // Zero means a whole column. A positive value is the height of the remaining shaft above the
    // base block, and the early return leaves out the capital.
    if (broken > 0.0f) {
        b.Prism(foot + Vector3{0, 0.36f + broken * 0.5f, 0}, radius, broken, 8, stone);
        // The snapped top: a short, leaning shard.
        b.SetTransform(foot + Vector3{0.1f * radius, 0.36f + broken, 0},
                       Quaternion::Euler(8, 0, 14));
        b.Cone({0, 0, 0}, radius * 0.95f, radius * 1.4f, 5, Shade(stone, 0.88f), radius * 0.35f);
        b.ResetTransform();
        return;
    }
    // Prisms and boxes are placed by their middle, hence half the height. The shaft stands on the
    // 0.36 base and the capital adds 0.4, so a column of height 8 ends 8.76 above its foot.
    b.Prism(foot + Vector3{0, 0.36f + height * 0.5f, 0}, radius, height, 8, stone);
    b.Box(foot + Vector3{0, 0.36f + height + 0.2f, 0}, {radius * 2.7f, 0.4f, radius * 2.7f},
          Shade(stone, 0.95f));
}

std::shared_ptr<engine::Mesh> Lighthouse() {
    const Color rock = Color::Hex(0x857B6F), grass = Color::Hex(0x6E9A4C),
                white = Color::Hex(0xF4F1EA), red = Color::Hex(0xC0392B),
                iron = Color::Hex(0x2E3A40), glass = Color::Hex(0xFFE27A),
                roof = Color::Hex(0x9E2A22), cottage = Color::Hex(0xE6DDCB);
    MeshBuilder b;
    b.Append(Islet({0, 0.4f, 0}, {9.5f, 3.4f, 7.0f}, 3, rock, &grass));
    b.Append(Islet({-7.5f, 0.0f, 3.5f}, {3.2f, 1.6f, 2.6f}, 8, rock, nullptr));

    // foot is the height of the tower's base and x its offset from the islet's middle. Parts added
    // after the transform is reset must add both themselves.
    const float foot = 2.9f, x = 1.2f;
    b.SetTransform(Vector3{x, foot, 0});
    b.Lathe({{2.2f, 0.0f}, {2.0f, 4.0f}, {1.78f, 8.0f}, {1.56f, 12.0f}, {1.4f, 15.4f}}, 10, white,
            [&](const Vector3& c, const Vector3& n) {
                // 15.4 / 3.85 gives four bands: white, red, white, red from the foot up. The rings
                // at 0, 4, 8, 12 and 15.4 lie close to the band edges, so each section between two
                // rings takes one colour.
                int band = static_cast<int>(std::floor((c.y - foot) / 3.85f));
                Color base = band % 2 == 0 ? white : red;
                return Shade(base, n.x * 0.5f + n.z * -0.1f > 0.0f ? 1.04f : 0.94f);
            });
    b.ResetTransform();
    // The top of the tower, 2.9 + 15.4 = 18.3; the gallery, lantern and roof are measured from
    // here.
    const float gallery = foot + 15.4f;
    b.Prism({x, gallery + 0.2f, 0}, 2.25f, 0.4f, 10, iron);
    // Ten railing posts, 36 degrees apart. They stand from 0.4 to 1.1 above the gallery height,
    // from the plate's upper face into the rail.
    for (int i = 0; i < 10; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
        b.Box({x + 2.05f * std::cos(a), gallery + 0.75f, 2.05f * std::sin(a)}, {0.12f, 0.7f, 0.12f},
              iron);
    }
    b.Prism({x, gallery + 1.12f, 0}, 2.1f, 0.1f, 10, iron);
    b.Prism({x, gallery + 1.35f, 0}, 1.1f, 1.9f, 8, glass);
    // Four lantern bars at 22.5, 112.5, 202.5 and 292.5 degrees, with the same height and centre
    // as the glass.
    for (int i = 0; i < 4; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) + kPi / 8.0f;
        b.Box({x + 1.08f * std::cos(a), gallery + 1.35f, 1.08f * std::sin(a)}, {0.14f, 1.9f, 0.14f},
              iron);
    }
    // A cone is placed by its base, not its middle: the glass ends at 1.35 + 0.95 = 2.3, where the
    // roof begins.
    b.Cone({x, gallery + 2.3f, 0}, 1.45f, 1.6f, 8, roof);
    b.Prism({x, gallery + 4.1f, 0}, 0.12f, 0.6f, 4, iron);

    // The keeper's cottage beside the tower.
    b.Box({-4.2f, 3.3f, 1.2f}, {3.6f, 2.4f, 2.8f}, cottage);
    // The cottage walls end at 3.3 + 1.2 = 4.5, so the roof starts there. It overhangs them by
    // 0.25 at the sides and 0.2 at front and back.
    b.SetTransform(Vector3{-4.2f, 4.5f, 1.2f});
    b.Extrude({{-2.05f, 0.0f}, {2.05f, 0.0f}, {0.0f, 1.5f}}, -1.6f, 1.6f, roof, Shade(roof, 0.85f));
    b.ResetTransform();
    b.Box({-5.1f, 5.6f, 1.8f}, {0.5f, 1.2f, 0.5f}, Shade(cottage, 0.8f));
    // The front wall lies at z = 1.2 - 1.4 = -0.2. The window spans -0.25 to -0.19, so it stands
    // out slightly instead of sharing the wall's plane.
    b.Box({-3.4f, 3.1f, -0.22f}, {0.8f, 1.0f, 0.06f}, Color::Hex(0x5DADE2));
    return b.Build("Lighthouse");
}

std::shared_ptr<engine::Mesh> StoneArch() {
    const Color sand = Color::Hex(0xBE9A70), grass = Color::Hex(0x7AA552);
    const Color layers[3] = {Color::Hex(0xC9A77C), Color::Hex(0xB38C62), Color::Hex(0xA27A53)};
    MeshBuilder arch;
    // Two pillars of stacked sandstone slabs, each a little askew.
    const float slab = 1.75f;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 8; ++i) {
            // The side and slab number form the hash key, so the two pillars are jittered
            // differently but come out alike on every build.
            Vector3 key{side, static_cast<float>(i), 0};
            float j = Hash(17, key), k = Hash(18, key);
            // Slabs are stacked from y = -1: the first is centred at -0.125 and the eighth at
            // 12.125, which puts the pillar head at 13. Each one sits 0.12 further inward than the
            // one below, before jitter.
            arch.SetTransform(Vector3{side * (9.2f - 0.12f * static_cast<float>(i)) + 0.5f * j,
                                      -1.0f + slab * (static_cast<float>(i) + 0.5f), 0.4f * k},
                              Quaternion::Euler(0, 9.0f * k, 2.5f * j));
            arch.Box({0, 0, 0}, {6.2f - 0.15f * static_cast<float>(i) + 0.8f * k, slab, 7.0f + j},
                     sand);
        }
    // The bridge: wedge blocks laid along an arc between the pillar heads.
    const Vector3 centre{0, 11.0f, 0};
    // Eleven blocks from 168 down to 12 degrees, even around the crown: block 5 is at 90 degrees,
    // centred near y = 11 + 5.2 = 16.2. Turning by deg - 90 points a block's height roughly
    // outward from the arc.
    for (int i = 0; i <= 10; ++i) {
        float deg = 168.0f - 15.6f * static_cast<float>(i);
        float rad = deg * kPi / 180.0f;
        float j = Hash(19, {static_cast<float>(i), 0, 0});
        arch.SetTransform(
            centre + Vector3{9.0f * std::cos(rad), 5.2f * std::sin(rad) + 0.4f * j, 0},
            Quaternion::Euler(0, 2.0f * j, deg - 90.0f));
        arch.Box({0, 0, 0}, {3.5f, 6.4f + 0.6f * j, 6.6f + 0.5f * j}, sand);
    }
    arch.ResetTransform();
    // Offsets are hashed from the position itself, so corners that coincide move together and no
    // gaps open between faces.
    arch.Deform([](const Vector3& p) {
        return Vector3{p.x + Hash(11, p) * 0.3f, p.y + Hash(12, p) * 0.25f,
                       p.z + Hash(13, p) * 0.3f};
    });
    // Runs after the deformation, so height and slope are those of the final shape.
    arch.Recolor([&](const Vector3& c, const Vector3& n) {
        if (n.y > 0.6f && c.y > 14.5f) return Mottle(grass, c, 0.1f);
        // Besides darkening the foot, this keeps the band index below from going negative, as
        // faces under y = -1 never get that far.
        if (c.y < 0.4f) return Mottle(Shade(sand, 0.55f), c, 0.06f);
        // Strata: bands of lighter and darker sandstone.
        int band = static_cast<int>(std::floor((c.y + 1.0f) / slab)) % 3;
        return Mottle(Shade(layers[band], 0.92f + 0.12f * (n.x * 0.6f - n.z * 0.4f)), c, 0.05f);
    });
    // The islets go into a second builder, so the arch's jitter and strata do not touch them.
    MeshBuilder b;
    b.Append(arch);
    b.Append(Islet({-10.0f, 0.0f, 0.5f}, {5.0f, 1.6f, 5.0f}, 21, Shade(sand, 0.8f), nullptr));
    b.Append(Islet({10.5f, 0.0f, -0.5f}, {4.6f, 1.4f, 4.8f}, 22, Shade(sand, 0.8f), nullptr));
    // This one is not in the sea: at 18.6 it caps the crown with grass. All of it lies above the
    // grass height, so the slope alone decides which faces turn green.
    b.Append(Islet({-1.0f, 18.6f, 0.3f}, {4.6f, 1.0f, 3.0f}, 23, sand, &grass));
    b.Append(Islet({16.5f, 0.2f, 2.0f}, {2.2f, 2.6f, 2.0f}, 24, Shade(sand, 0.9f), nullptr));
    return b.Build("StoneArch");
}

std::shared_ptr<engine::Mesh> Wreck() {
    const Color plank = Color::Hex(0x5E3E27), strake = Color::Hex(0x6F4A30),
                deck = Color::Hex(0x8A6A48), moss = Color::Hex(0x435E3C),
                mast = Color::Hex(0x4A3322), canvas = Color::Hex(0xD8CFB5);
    // The hull: a revolved profile along the keel, its top cut flat at the deck.
    MeshBuilder hull;
    // Each pair is a radius and a position along the axis, here from the bow at -11.5 to the stern
    // at 9.62.
    hull.Lathe({{0.0f, -11.5f},
                {1.6f, -9.8f},
                {2.8f, -7.0f},
                {3.4f, -3.0f},
                {3.5f, 1.0f},
                {3.2f, 5.5f},
                {2.8f, 8.6f},
                {2.6f, 9.6f},
                {0.0f, 9.62f}},
               10, plank);
    hull.Deform([](const Vector3& p) {
        // Lathe y runs along the keel; the ship's x is the keel, its y the lathe x.
        float up = std::min(p.x, 1.3f + 0.04f * p.y);
        // Everything above the deck line is pressed down onto it. The line climbs gently aft, from
        // 1.3 - 0.46 = 0.84 at the bow to about 1.68 at the stern, and the hull is narrowed to 85
        // percent.
        return Vector3{p.y, up, p.z * 0.85f};
    });
    hull.Recolor([&](const Vector3& c, const Vector3& n) {
        if (n.y > 0.8f) return Mottle(deck, c, 0.08f);
        if (c.y < -1.2f) return Mottle(moss, c, 0.1f);
        // The parity of the scaled height alternates two browns in strips 1 / 1.4, about 0.71,
        // high.
        return Mottle(static_cast<int>(std::floor(c.y * 1.4f + 10.0f)) % 2 ? plank : strake, c,
                      0.05f);
    });
    MeshBuilder ship;
    ship.Append(hull);
    // The broken bowsprit.
    Beam(ship, {-10.0f, 1.0f, 0}, {-14.0f, 2.6f, 0.3f}, 0.35f, mast);
    ship.Box({6.0f, 2.0f, 0}, {4.5f, 1.4f, 4.4f}, strake);  // the raised stern castle
    // A thin deck on the stern castle: the block below ends at 2.7 and this spans 2.7 to 2.9, a
    // little wider on each side.
    ship.Box({6.0f, 2.8f, 0}, {4.6f, 0.2f, 4.5f}, deck);
    // The main mast stands, snapped high; the fore mast is a stump; the yard hangs askew.
    Beam(ship, {0.5f, 1.2f, 0}, {-0.6f, 13.0f, 0.2f}, 0.55f, mast);
    ship.SetTransform(Vector3{-0.62f, 13.0f, 0.2f}, Quaternion::Euler(0, 0, 20));
    ship.Cone({0, 0, 0}, 0.3f, 1.1f, 4, mast);
    ship.ResetTransform();
    Beam(ship, {-5.0f, 1.0f, 0}, {-5.3f, 5.2f, 0}, 0.5f, mast);
    ship.SetTransform(Vector3{-5.3f, 5.2f, 0}, Quaternion::Euler(10, 0, -25));
    ship.Cone({0, 0, 0}, 0.27f, 0.9f, 4, mast);
    ship.ResetTransform();
    const Vector3 yardA{-4.0f, 10.9f, -0.4f}, yardB{3.0f, 9.4f, 0.5f};
    Beam(ship, yardA, yardB, 0.28f, mast);
    // The torn sail hangs from the yard, ragged along its foot.
    ship.Sheet(
        yardA + Vector3{0, -0.2f, 0.3f}, yardB + Vector3{0, -0.2f, -0.3f},
        yardB + Vector3{0.6f, -5.5f, -0.8f}, yardA + Vector3{0.3f, -4.2f, 0.6f}, 5, 4, canvas,
        Shade(canvas, 0.85f), [](float u, float v) {
            // Raggedness begins at v = 0.7 and grows to the foot, where the factor is 0.3 * 5 =
            // 1.5. The whole offset is 0 at v = 0, so that edge stays in place.
            float rag = v > 0.7f ? (Hash(31, {u, v, 0}) * 0.5f + 0.3f) * (v - 0.7f) * 5.0f : 0.0f;
            return Vector3{0.5f * std::sin(u * kPi) * v + 0.3f * v, rag, 0.0f};
        });
    // Run aground: the bow rides up on a rock, the stern settles and the hull lists.
    const Quaternion list = Quaternion::Euler(-14.0f, 0.0f, -10.0f);
    // Scales first, then turns around the origin, then lifts by 2.1. Hull, masts and sail are
    // already in this builder and tilt as one; the rocks and flotsam are added to another one
    // afterwards and keep their places.
    ship.Deform([&](const Vector3& p) { return list * (p * 1.15f) + Vector3{0, 2.1f, 0}; });

    MeshBuilder b;
    b.Append(ship);
    b.Append(Islet({-9.5f, -0.6f, 0.6f}, {3.6f, 2.0f, 3.4f}, 41, Color::Hex(0x6B6660), nullptr));
    b.Append(Islet({4.0f, -0.4f, 4.5f}, {2.0f, 1.0f, 1.8f}, 42, Color::Hex(0x6B6660), nullptr));
    // Flotsam: a barrel and planks.
    b.SetTransform(Vector3{9.5f, 0.1f, -3.0f}, Quaternion::Euler(80, 20, 0));
    b.Prism({0, 0, 0}, 0.55f, 1.2f, 7, strake);
    b.ResetTransform();
    b.SetTransform(Vector3{-12.0f, 0.05f, -2.5f}, Quaternion::Euler(0, 30, 4));
    b.Box({0, 0, 0}, {3.2f, 0.22f, 0.6f}, deck);
    b.ResetTransform();
    return b.Build("Wreck");
}

std::shared_ptr<engine::Mesh> BuoyTower() {
    const Color yellow = Color::Hex(0xF2C318), black = Color::Hex(0x22262A),
                steel = Color::Hex(0x2D3338), glass = Color::Hex(0xFFF1B0),
                white = Color::Hex(0xF3F3EE);
    MeshBuilder b;
    // The float: yellow under a black band (the marks of a cardinal buoy), a white waterline.
    b.Prism({0, 0.3f, 0}, 3.5f, 1.2f, 12, yellow);
    b.Prism({0, 1.3f, 0}, 3.3f, 0.9f, 12, black);
    // The radius of 3.55 is a touch wider than the yellow float's 3.5, so the white ring shows on
    // its outside.
    b.Prism({0, -0.2f, 0}, 3.55f, 0.3f, 12, white);
    b.Prism({0, 1.9f, 0}, 2.8f, 0.3f, 8, steel);
    // The lattice: four legs leaning in, braced crosswise at three levels.
    const float top = 14.0f;
    Vector3 feet[4], heads[4];
    for (int i = 0; i < 4; ++i) {
        // Corners run around the square: (+,+), (-,+), (-,-), (+,-). The bracing below relies on
        // this, since it joins leg i to leg (i + 1) % 4; another order would send braces through
        // the middle.
        float sx = (i == 0 || i == 3) ? 1.0f : -1.0f, sz = i < 2 ? 1.0f : -1.0f;
        feet[i] = {2.1f * sx, 2.0f, 2.1f * sz};
        heads[i] = {0.85f * sx, top, 0.85f * sz};
        Beam(b, feet[i], heads[i], 0.32f, i % 2 ? yellow : black);
    }
    for (float level : {2.1f, 6.0f, 10.0f}) {
        // Turns heights into fractions of the leg between y = 2 and y = 14. Level 6 gives 4 / 12 =
        // 0.33 and 8 / 12 = 0.67; level 10 ends at exactly 1. The clamp matters if a level above
        // 10 is added, as its braces would run past the legs.
        float k0 = (level - 2.0f) / (top - 2.0f), k1 = (level + 4.0f - 2.0f) / (top - 2.0f);
        k1 = std::min(k1, 1.0f);
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            Vector3 a0 = feet[i] + (heads[i] - feet[i]) * k0,
                    b0 = feet[j] + (heads[j] - feet[j]) * k0;
            Vector3 a1 = feet[i] + (heads[i] - feet[i]) * k1,
                    b1 = feet[j] + (heads[j] - feet[j]) * k1;
            // Two crossing diagonals for each side and level, closed by a level bar along the
            // upper edge.
            Beam(b, a0, b1, 0.16f, steel);
            Beam(b, b0, a1, 0.16f, steel);
            Beam(b, a1, b1, 0.18f, steel);
        }
    }
    // Gallery, lamp and the topmark: two black cones pointing up.
    b.Prism({0, top + 0.15f, 0}, 1.7f, 0.3f, 8, steel);
    for (int i = 0; i < 8; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        b.Box({1.55f * std::cos(a), top + 0.7f, 1.55f * std::sin(a)}, {0.1f, 0.8f, 0.1f}, steel);
    }
    b.Prism({0, top + 1.1f, 0}, 0.8f, 1.6f, 8, glass);
    b.Cone({0, top + 1.9f, 0}, 1.0f, 0.7f, 8, black);
    // The topmark's pole spans 1.9 to 5.3 above top. It carries cones based at 3.2 and 5.0, each
    // 1.7 high, which leaves a gap of 0.1 between them.
    b.Prism({0, top + 3.6f, 0}, 0.13f, 3.4f, 6, black);
    b.Cone({0, top + 3.2f, 0}, 1.25f, 1.7f, 8, black);
    b.Cone({0, top + 5.0f, 0}, 1.25f, 1.7f, 8, black);
    // A bell hanging under the gallery and a ladder up one leg.
    b.Cone({1.2f, top - 1.6f, -1.2f}, 0.5f, 0.8f, 8, Color::Hex(0xB08D3C), 0.2f);
    // Rungs are 1.2 apart in height along leg 0. The last is at k = 0.9, y = 12.8, short of the
    // gallery at 14.
    for (int i = 0; i < 10; ++i) {
        float k = static_cast<float>(i) / 10.0f;
        Vector3 p = feet[0] + (heads[0] - feet[0]) * k;
        b.Box(p + Vector3{-0.3f, 0, 0}, {0.5f, 0.08f, 0.08f}, steel);
    }
    return b.Build("BuoyTower");
}

std::shared_ptr<engine::Mesh> SeaStack() {
    const Color chalk = Color::Hex(0xC9C2B2), dark = Color::Hex(0x8E8677),
                grass = Color::Hex(0x6F9E4A), cave = Color::Hex(0x161C20);
    MeshBuilder stack;
    stack.Lathe({{6.6f, -1.0f},
                 {6.1f, 3.0f},
                 {5.3f, 7.0f},
                 {4.8f, 11.0f},
                 {5.0f, 15.0f},
                 {4.3f, 19.0f},
                 {3.5f, 23.0f},
                 {2.7f, 25.6f},
                 {1.2f, 27.0f},
                 {0.0f, 27.2f}},
                9, chalk, nullptr, 0.12f, 7);
    // A slight lean and uneven flanks.
    stack.Deform([](const Vector3& p) {
        // 0 at sea level and below, 1 from y = 27 up. The lean grows with its square: 0.4 halfway
        // up and 1.6 at the top, while the depth shrinks to 75 percent.
        float k = std::clamp(p.y / 27.0f, 0.0f, 1.0f);
        return Vector3{p.x + 1.6f * k * k + Hash(51, p) * 0.35f, p.y + Hash(52, p) * 0.3f,
                       p.z * (1.0f - 0.25f * k) + Hash(53, p) * 0.3f};
    });
    stack.Recolor([&](const Vector3& c, const Vector3& n) {
        if (n.y > 0.55f && c.y > 22.0f) return Mottle(grass, c, 0.1f);
        if (c.y < 0.8f) return Mottle(Shade(dark, 0.7f), c, 0.06f);
        // The sine repeats every 2 pi / 0.9, about 7 units, and exceeds 0.5 for a third of that,
        // so dark bands are about 2.3 thick.
        float band = std::sin(c.y * 0.9f);
        return Mottle(Shade(band > 0.5f ? dark : chalk, 0.9f + 0.14f * (n.x * 0.6f - n.z * 0.4f)),
                      c, 0.07f);
    });
    MeshBuilder b;
    b.Append(stack);
    // The cave: a dark arch in the seaward face under a rock lip.
    const std::vector<Vector2> mouth = {{-2.4f, -0.5f}, {2.4f, -0.5f}, {2.2f, 3.8f}, {1.3f, 6.0f},
                                        {0.0f, 6.8f},   {-1.3f, 6.0f}, {-2.2f, 3.8f}};
    std::vector<Vector2> lip;
    // The lip is the mouth's outline made 1.3 times as wide and 1.16 times as tall, so its top
    // reaches about 7.79 against 6.8.
    for (const Vector2& v : mouth) lip.push_back({v.x * 1.3f, v.y * 1.16f - 0.1f});
    b.Extrude(lip, -6.05f, -3.5f, Shade(dark, 0.85f), Shade(dark, 0.8f));
    // Starts at -6.25, 0.2 in front of the lip's face at -6.05; set further back, the dark mouth
    // would be hidden inside the lip.
    b.Extrude(mouth, -6.25f, -3.5f, cave, Shade(cave, 1.4f));
    // Smaller stacks beside it, and fallen blocks at its foot.
    MeshBuilder small;
    // Built apart from the main stack, so it can have its own lower grass height and is not bent
    // with it.
    small.SetTransform(Vector3{10.5f, 0, 3.5f});
    small.Lathe({{3.0f, -1.0f}, {2.6f, 4.0f}, {2.2f, 8.0f}, {1.4f, 11.0f}, {0.0f, 11.8f}}, 7, chalk,
                nullptr, 0.15f, 9);
    small.ResetTransform();
    small.Recolor([&](const Vector3& c, const Vector3& n) {
        if (n.y > 0.6f && c.y > 9.0f) return Mottle(grass, c, 0.1f);
        return Mottle(Shade(std::sin(c.y * 0.9f) > 0.5f ? dark : chalk, n.x > 0 ? 1.0f : 0.9f), c,
                      0.07f);
    });
    b.Append(small);
    b.Append(Islet({-7.5f, 0.2f, -1.0f}, {2.6f, 3.2f, 2.4f}, 55, chalk, nullptr));
    b.Append(Islet({5.5f, 0.0f, -5.0f}, {1.8f, 1.0f, 1.6f}, 56, dark, nullptr));
    b.Append(Islet({-3.5f, 0.0f, -6.5f}, {1.4f, 0.8f, 1.2f}, 57, dark, nullptr));
    return b.Build("SeaStack");
}

std::shared_ptr<engine::Mesh> RuinedTemple() {
    const Color marble = Color::Hex(0xE9E2D2), sand = Color::Hex(0xD8C49A),
                grass = Color::Hex(0x7CA656), rock = Color::Hex(0x9C8F7C);
    MeshBuilder b;
    b.Append(Islet({0, 0.2f, 0}, {13.5f, 2.8f, 8.5f}, 61, rock, &grass));
    // Kept apart from the islet, so the moss pass at the end does not recolour the ground.
    MeshBuilder temple;
    // The stepped platform.
    for (int i = 0; i < 3; ++i) {
        // Three steps, each 0.7 high and smaller than the one below: 16 by 9 at the bottom, 13.4
        // by 6.8 at the top.
        float k = static_cast<float>(i);
        temple.Box({0, 2.3f + 0.7f * k, 0}, {16.0f - 1.3f * k, 0.7f, 9.0f - 1.1f * k},
                   Shade(marble, 0.9f + 0.04f * k));
    }
    // The upper face of the top step: its centre is at 2.3 + 1.4 = 3.7 and half its height is
    // 0.35, giving 4.05. The columns stand here.
    const float floor = 2.3f + 0.35f + 1.4f;
    const float h = 8.0f;
    const float xs[5] = {-5.6f, -2.8f, 0.0f, 2.8f, 5.6f};
    // Front and back rows; some columns stand whole, some are broken, one is gone.
    const float front[5] = {0.0f, 0.0f, 3.2f, -1.0f, 5.1f};
    // In both rows 0 is a whole column and a positive number a break height. A negative number
    // leaves the column out in the front row only; the back row is drawn unchecked, and Column
    // would draw such a value whole.
    const float back[5] = {0.0f, 0.0f, 0.0f, 6.0f, 1.6f};
    for (int i = 0; i < 5; ++i) {
        if (front[i] >= 0.0f) Column(temple, {xs[i], floor, -2.6f}, h, 0.55f, marble, front[i]);
        Column(temple, {xs[i], floor, 2.6f}, h, 0.55f, marble, back[i]);
    }
    // The top of a whole column: 4.05 + 0.36 + 8 + 0.4 = 12.81. It repeats the base and capital
    // heights from Column, so a change there must be made here too, or the beams float or sink.
    const float lintel = floor + 0.36f + h + 0.4f;
    // What is left of the entablature: over the whole back columns and the front pair.
    temple.Box({-2.8f, lintel + 0.45f, 2.6f}, {7.4f, 0.9f, 1.6f}, marble);
    // Spans x from -6.35 to -2.05, over the two whole front columns at -5.6 and -2.8.
    temple.Box({-4.2f, lintel + 0.45f, -2.6f}, {4.3f, 0.9f, 1.6f}, marble);
    temple.Box({-4.9f, lintel + 0.45f, 0.0f}, {1.4f, 0.9f, 5.8f}, Shade(marble, 0.95f));
    // A broken pediment on the back beam.
    temple.SetTransform(Vector3{-3.6f, lintel + 0.9f, 2.6f});
    temple.Extrude({{-2.9f, 0.0f}, {2.9f, 0.0f}, {1.3f, 1.2f}, {0.0f, 1.6f}, {-2.9f, 0.1f}}, -0.7f,
                   0.7f, Shade(marble, 0.97f), Shade(marble, 0.88f));
    temple.ResetTransform();
    // A fallen column in drums and a lintel block on the steps.
    for (int i = 0; i < 3; ++i) {
        // The drums lie on their sides in a row, 1.9 apart, each 0.35 lower and turned 12 degrees
        // further than the one before.
        float fx = 6.6f + 1.9f * static_cast<float>(i);
        temple.SetTransform(Vector3{fx, 2.5f - 0.35f * static_cast<float>(i), -5.8f + 0.3f * i},
                            Quaternion::Euler(0, 12.0f * static_cast<float>(i), 90));
        temple.Prism({0, 0, 0}, 0.55f, 1.7f, 8, Shade(marble, 0.94f));
    }
    temple.SetTransform(Vector3{-7.6f, 2.4f, -5.0f}, Quaternion::Euler(0, 25, 8));
    temple.Box({0, 0, 0}, {2.6f, 0.8f, 1.3f}, marble);
    temple.ResetTransform();
    temple.Recolor([&](const Vector3& c, const Vector3& n) {
        // Moss creeps up from the ground and sits on the tops.
        float mossLine = floor + 0.8f + Hash(71, c) * 0.8f;
        if (n.y > 0.7f && Hash(72, c) > 0.55f) return Mottle(grass, c, 0.12f);
        if (c.y < mossLine && Hash(73, c) > 0.6f) return Mottle(Shade(grass, 0.85f), c, 0.1f);
        // Marble yellows towards the ground: nothing at the lintel, where the ratio is 0, and the
        // full 0.4 at the floor, where 8.76 / 20 = 0.438 is clamped. Above the lintel the ratio is
        // negative and clamps to 0.
        return Mottle(
            Shade(Color::Lerp(marble, sand, std::clamp((lintel - c.y) / 20.0f, 0.0f, 0.4f)),
                  0.94f + 0.08f * (n.x * 0.6f - n.z * 0.4f)),
            c, 0.04f);
    });
    b.Append(temple);
    return b.Build("RuinedTemple");
}

struct Builder {
    const char* key;
    std::shared_ptr<engine::Mesh> (*build)();
};

// The one list of landmarks: keys, lookup and registration all loop over it, so a new row reaches
// each of them.
constexpr Builder kBuilders[] = {
    {"Lighthouse", Lighthouse}, {"StoneArch", StoneArch}, {"Wreck", Wreck},
    {"BuoyTower", BuoyTower},   {"SeaStack", SeaStack},   {"RuinedTemple", RuinedTemple},
};

}  // namespace

const std::vector<std::string>& Landmarks::Keys() {
    // The lambda runs on the first call only; later calls return the same vector, so references to
    // it stay valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Builder& b : kBuilders) k.emplace_back(b.key);
        return k;
    }();
    return keys;
}

std::shared_ptr<engine::Mesh> Landmarks::Build(std::string_view key) {
    // Makes a new mesh on every call, and gives nullptr for a key that is not in the table.
    for (const Builder& b : kBuilders)
        if (key == b.key) return b.build();
    return nullptr;
}

void Landmarks::RegisterPrototypes() {
    for (const Builder& builder : kBuilders) {
        std::string key = builder.key;
        // Built once here and captured by the prototype function, so objects made from the
        // prototype are given the same mesh. The shared pointer keeps it alive as long as the
        // function is kept.
        std::shared_ptr<engine::Mesh> mesh = builder.build();
        engine::Templates::Register(ComponentManager::PrototypeFolder, key,
                                    [key, mesh](engine::GameObject& root) {
                                        auto& poolable = root.AddComponent<KeyedPoolable>();
                                        poolable.SetUniqueKey(key);
                                        root.AddComponent<Moveable>();
                                        game::Models::CreateModel(root, key.c_str(), mesh);
                                    });
    }
}

void Landmarks::Prewarm(int copies) {
    // Without a manager there is no pool to fill.
    if (!ComponentManager::Instance) return;
    std::vector<Poolable*> taken;
    for (const std::string& key : Keys()) {
        taken.clear();
        const int id = PoolableKeyFactory::Get(key);
        for (int i = 0; i < copies; ++i)
            taken.push_back(ComponentManager::Instance->GetPooledComponent<Poolable>(id));
        // Deactivated only after all copies of a key have been taken. Doing it inside the loop
        // above could let the pool hand out the same object again, and fewer copies would be made.
        for (Poolable* p : taken) p->Deactivate();
    }
}

}  // namespace game
