/*
 * Generates low-polygon models in code and hangs them in the scene. A model function fills a
 * MeshBuilder with primitives, may bend or recolour them, and bakes the result with Build; colours
 * live in the mesh, so one material can serve them all. Order matters throughout: a transform
 * affects the shapes added after it, while Deform and Recolor affect those already there.
 * CreateRaft takes the parts and offsets that Raft returns and joins them into a hierarchy through
 * CreateModel, which gives a mesh its object and renderer.
 */
#include "game/models/Models.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/models/ModelKit.h"

namespace game {

using namespace kit;

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Shader;
using engine::Vector2;
using engine::Vector3;

using C = Color;

// Builds all the raft's parts afresh on each call. Most are modelled about their own pivot, with
// the offset to their parent stored beside them, so they can be turned separately. A flagSegments
// of zero or less still gives one segment.
RaftModel Models::Raft(int flagSegments) {
    RaftModel m;
    const C logs[5] = {C::Hex(0x8B5A2B), C::Hex(0x9C6B3A), C::Hex(0x7D4F27), C::Hex(0x94633A),
                       C::Hex(0x85552C)};
    const C cut = C::Hex(0xD2A56C), beam = C::Hex(0x5C3A1E), mast = C::Hex(0x6B4423),
            rope = C::Hex(0xC8B27A);
    // Uneven lengths and shifts keep the log ends from lining up: the middle log is 2.08 long and
    // moved by 0.03, so it runs from x -1.01 to 1.07.
    const float lengths[5] = {2.02f, 1.94f, 2.08f, 1.97f, 2.03f};
    const float shifts[5] = {0.02f, -0.03f, 0.03f, -0.01f, 0.0f};

    MeshBuilder raft;
    for (int i = 0; i < 5; ++i) {
        // Prisms stand along y and are centred on their origin, so a quarter turn about z lays the
        // log fore and aft. The logs are 0.2 apart and 0.105 in radius, so neighbours about touch.
        raft.SetTransform({shifts[i], 0.02f, -0.4f + 0.2f * static_cast<float>(i)},
                          Quaternion::Euler(0, 0, 90));
        raft.Prism({}, 0.105f, lengths[i], 7, logs[i], &cut);
    }
    raft.ResetTransform();
    for (float x : {-0.68f, 0.62f}) {
        // The log tops lie at about 0.02 + 0.105 = 0.125 and the beam spans 0.11 to 0.16, so it
        // bites into the logs instead of floating over them.
        raft.Box({x, 0.135f, 0.0f}, {0.1f, 0.05f, 1.06f}, beam);
        for (int i = 0; i < 5; ++i)  // rope lashings where the beam crosses a log
            raft.Box({x, 0.125f, -0.4f + 0.2f * static_cast<float>(i)}, {0.13f, 0.07f, 0.05f},
                     rope);
    }
    m.Raft = raft.Build("Raft");

    // The rig turns on the sail pivot at the foot of the mast: mast, boom and a triangular sail
    // from the mast to the end of the boom, bellied towards the camera side. The master glider's
    // rig is taller and wider, with a patterned sail.
    auto rig = [&](float size, auto&& pattern) {
        MeshBuilder sail;
        // Centred at half its height, the mast has its foot on the pivot at y 0 for any size; at
        // 1.22 it is about 2.1 tall.
        sail.Prism({0.0f, 0.86f * size, 0.0f}, 0.035f, 1.72f * size, 6, mast);
        // The boom grows with size but stays at height 0.3, just under the foot of the cloth at
        // 0.33.
        sail.SetTransform({0.4f * size, 0.3f, 0.0f}, Quaternion::Euler(0, 0, 90));
        sail.Prism({}, 0.024f, 0.82f * size, 6, mast);
        sail.ResetTransform();
        sail.Icosphere({0.0f, 1.74f * size, 0.0f}, {0.045f, 0.045f, 0.045f}, 0, C::Hex(0xE1B12C));
        // The cloth gets a builder of its own so that Recolor below leaves the mast, boom and knob
        // alone; it is appended once coloured.
        MeshBuilder cloth;
        const Vector3 tack{0.03f, 0.33f, 0.0f}, clew{0.8f * size, 0.33f, 0.0f},
            head{0.03f, 1.64f * size, 0.0f};
        // Passing head twice collapses one edge of the four-cornered sheet to a point, which makes
        // the sail a triangle.
        cloth.Sheet(
            tack, clew, head, head, 5, 6, C::Hex(0xF4EBD0), C::Hex(0xE8DCBA), [](float u, float v) {
                // Zero at u 0 and 1, so those two edges stay straight, and zero at v 1, where the
                // head is pinned. At v 0 the middle still bows: sin(0.15 * pi) is about 0.45,
                // which moves it by about 0.07 in z.
                float belly =
                    std::sin(kPi * u) * std::sin(kPi * (0.15f + 0.85f * v)) * (1.0f - 0.6f * v);
                return Vector3{0.06f * belly, 0.0f, -0.16f * belly};
            });
        cloth.Recolor([&](const Vector3& c, const Vector3&) { return Vary(pattern(c), c, 0.04f); });
        sail.Append(cloth);
        return sail;
    };
    m.Sail = rig(1.0f, [](const Vector3& c) {
                 bool stripe = c.y > 0.82f && c.y < 1.02f;
                 return stripe ? C::Hex(0xC0392B) : C::Hex(0xF4EBD0);
             }).Build("Sail");
    // Deep blue with white chevrons pointing up the mast and a gold band at the foot.
    m.MasterSail = rig(1.22f, [](const Vector3& c) {
                       if (c.y < 0.5f) return C::Hex(0xF1C40F);
                       // Stripes repeat every 0.34 in height and climb 0.25 for each unit of x.
                       // Adding 10 keeps the fmod argument positive. At x 0, height 0.95 leaves
                       // 0.07 and is white, while 1.0 leaves 0.12 and is blue.
                       float chevron = std::fmod(c.y - 0.25f * c.x + 10.0f, 0.34f);
                       return chevron < 0.09f ? C::Hex(0xF4F4EE) : C::Hex(0x1F4E8C);
                   }).Build("MasterSail");
    m.SailPosition = {0.15f, 0.12f, 0.0f};

    // Sailor facing forward (+x): boots, trousers, striped shirt, arms, head and a straw hat.
    MeshBuilder s;
    const C boot = C::Hex(0x3B2A1E), trousers = C::Hex(0x2C3E63), white = C::Hex(0xF4F4EE),
            blue = C::Hex(0x2E5A9C);
    const C skin = C::Hex(0xF0C08A), straw = C::Hex(0xDDB56A), band = C::Hex(0x9B2D20);
    for (float z : {-0.065f, 0.065f}) {
        s.Box({0.025f, 0.03f, z}, {0.12f, 0.06f, 0.085f}, boot);
        s.Box({0.0f, 0.19f, z}, {0.085f, 0.27f, 0.085f}, trousers);
    }
    s.Box({0.0f, 0.335f, 0.0f}, {0.19f, 0.04f, 0.21f}, boot);
    // Four stripes as tall as their spacing stack without gaps from 0.355, the top of the belt, to
    // 0.615.
    for (int i = 0; i < 4; ++i)
        s.Box({0.0f, 0.3875f + 0.065f * static_cast<float>(i), 0.0f}, {0.18f, 0.065f, 0.2f},
              i % 2 ? blue : white);
    // Far arm hangs; near arm reaches forward to the boom.
    s.SetTransform({0.0f, 0.6f, 0.13f}, Quaternion::Euler(0, 0, 15));
    // Coordinates now start at the shoulder and the arm runs down -y from it, so the angle in
    // SetTransform swings the whole arm, hand included.
    s.Box({0.0f, -0.12f, 0.0f}, {0.06f, 0.24f, 0.06f}, white);
    s.Box({0.0f, -0.26f, 0.0f}, {0.055f, 0.05f, 0.055f}, skin);
    // Replaces the far arm's transform rather than adding to it. At 65 degrees the hand ends up
    // about 0.24 in front of the shoulder and 0.11 below it.
    s.SetTransform({0.02f, 0.6f, -0.13f}, Quaternion::Euler(0, 0, 65));
    s.Box({0.0f, -0.12f, 0.0f}, {0.06f, 0.24f, 0.06f}, white);
    s.Box({0.0f, -0.26f, 0.0f}, {0.055f, 0.05f, 0.055f}, skin);
    s.ResetTransform();
    s.Box({0.0f, 0.635f, 0.0f}, {0.07f, 0.04f, 0.07f}, skin);
    s.Icosphere({0.01f, 0.705f, 0.0f}, {0.085f, 0.09f, 0.085f}, 1, skin);
    s.Box({0.095f, 0.70f, 0.0f}, {0.035f, 0.03f, 0.03f}, C::Hex(0xE0A070));
    for (float z : {-0.045f, 0.045f})
        s.Box({0.082f, 0.725f, z}, {0.02f, 0.022f, 0.02f}, C::Hex(0x1E1E1E));
    s.Box({0.04f, 0.64f, 0.0f}, {0.09f, 0.035f, 0.13f}, C::Hex(0x6B4226));  // beard
    s.Prism({0.01f, 0.775f, 0.0f}, 0.15f, 0.016f, 10, straw);
    s.Cone({0.01f, 0.782f, 0.0f}, 0.085f, 0.075f, 8, straw, 0.06f);
    // Slightly wider than the crown's base, 0.087 against 0.085, so the band shows outside the
    // straw.
    s.Prism({0.01f, 0.795f, 0.0f}, 0.087f, 0.02f, 8, band);
    m.Sailor = s.Build("Sailor");
    m.SailorPosition = {-0.45f, 0.125f, 0.0f};

    // Cloak: wraps the back from one shoulder to the other and trails behind in the wind.
    MeshBuilder cloak;
    cloak.Surface(
        [](float u, float v) {
            // u sweeps from -90 to 90 degrees around the back; with x taken as -cos(a), the middle
            // of the cloak lies furthest behind.
            float a = (-90.0f + 180.0f * u) * kPi / 180.0f;
            float r = 0.105f + 0.08f * v;
            // The v * v term leaves the collar in place and drags the hem: at u 0.5 and v 1, x is
            // -0.185 - 0.2 = -0.385.
            float x = -std::cos(a) * r - 0.2f * v * v;
            // Three ripples run across the width, scaled by v so that the collar stays level.
            float y = -0.34f * v + 0.02f * std::sin(u * 6.0f * kPi) * v;
            return Vector3{x, y, std::sin(a) * r};
        },
        8, 4, C::Hex(0x7B241C), C::Hex(0xA93226));
    m.Cloak = cloak.Build("Cloak");
    m.CloakPosition = {-0.02f, 0.6f, 0.0f};

    // The master diver's kit: a keel fin under the logs and two swept diving fins at the stern,
    // in the raft's space.
    MeshBuilder kit;
    const C fin = C::Hex(0x16A085), finEdge = C::Hex(0x0E6655);
    kit.Sheet({0.35f, -0.08f, 0.0f}, {-0.25f, -0.08f, 0.0f}, {-0.45f, -0.42f, 0.0f},
              {0.05f, -0.36f, 0.0f}, 2, 2, fin, finEdge);
    for (float z : {-0.42f, 0.42f}) {
        const float side = z < 0.0f ? -1.0f : 1.0f;
        // Adding side times the flare moves the rear edge outwards on both sides: a fin at z 0.42
        // ends at 0.64 and 0.68.
        kit.Sheet({-0.95f, 0.06f, z}, {-1.35f, 0.02f, z + 0.22f * side},
                  {-1.35f, 0.1f, z + 0.26f * side}, {-0.95f, 0.12f, z}, 2, 1, fin, finEdge);
    }
    m.DiverKit = kit.Build("DiverKit");

    // Flag: segments trailing from the pole along -x, each a yellow field with a red band.
    const int n = flagSegments > 0 ? flagSegments : 1;
    m.FlagSegmentLength = 0.11f;
    // In the sail pivot's space, just below the top of the standard mast at 1.72.
    m.FlagPosition = {0.0f, 1.68f, 0.0f};
    for (int i = 0; i < n; ++i) {
        MeshBuilder f;
        const float L = m.FlagSegmentLength, wave = 0.015f;
        // One segment's z1 equals the next one's z0, so the edges meet when the segments are laid
        // end to end: segment 0 ends at about 0.0149, where segment 1 begins.
        const float z0 = wave * std::sin(static_cast<float>(i) * 1.7f),
                    z1 = wave * std::sin(static_cast<float>(i + 1) * 1.7f);
        // Edges of the three bands from the top down; the middle one, from -0.07 to -0.12, is red.
        const float bands[4] = {0.0f, -0.07f, -0.12f, -0.2f};
        for (int b = 0; b < 3; ++b) {
            C col = b == 1 ? C::Hex(0xC0392B) : C::Hex(0xF1C40F);
            f.Sheet({0.0f, bands[b + 1], z0}, {-L, bands[b + 1], z1}, {-L, bands[b], z1},
                    {0.0f, bands[b], z0}, 1, 1, col, col);
        }
        m.FlagSegments.push_back(f.Build(("FlagSegment" + std::to_string(i)).c_str()));
    }
    return m;
}

std::shared_ptr<Mesh> Models::Bomb() {
    // A floating sea mine: a dark ball with an equator band and red-tipped horns.
    MeshBuilder b;
    const C body = C::Hex(0x2D3436);
    b.Icosphere({}, {0.32f, 0.32f, 0.32f}, 1, body, 0.0f, 1,
                [&](const Vector3& c, const Vector3&) { return Vary(body, c, 0.12f); });
    // A radius of 0.33 lifts the band just clear of the ball's 0.32.
    b.Prism({}, 0.33f, 0.06f, 12, C::Hex(0x636E72));
    // These need not be unit length, as the loop normalizes them before use.
    const Vector3 dirs[] = {{1, 0, 0},
                            {-1, 0, 0},
                            {0, 0, 1},
                            {0, 0, -1},
                            {0, 1, 0},
                            {0.7f, 0.7f, 0},
                            {-0.7f, 0.7f, 0},
                            {0, 0.7f, 0.7f},
                            {0, 0.7f, -0.7f},
                            {0.6f, -0.6f, 0.5f},
                            {-0.6f, -0.6f, -0.5f}};
    for (const Vector3& d : dirs) {
        Vector3 dir = d.Normalized();
        // Stands +y along the horn's direction. The base sits at 0.29, inside the ball's radius of
        // 0.32, so no gap shows, and the red tip lands 0.42 from the centre.
        b.SetTransform(dir * 0.29f, FromTo({0, 1, 0}, dir));
        b.Cone({}, 0.05f, 0.12f, 6, C::Hex(0x4B5557), 0.025f);
        b.Icosphere({0, 0.13f, 0}, {0.032f, 0.032f, 0.032f}, 0, C::Hex(0xE74C3C));
    }
    b.ResetTransform();
    b.Box({0.0f, -0.38f, 0.0f}, {0.05f, 0.12f, 0.05f}, C::Hex(0x6E4B2A));
    return b.Build("Bomb");
}

// Everything is baked into one mesh, so the wings hold their pose; CreatureModels has the version
// whose wings move.
std::shared_ptr<Mesh> Models::Bird() {
    // A gull flying towards +x with its wings raised.
    MeshBuilder b;
    const C white = C::Hex(0xF7F8FA), grey = C::Hex(0xBFC9CF), dark = C::Hex(0x2D3436),
            beak = C::Hex(0xF39C12);
    b.Icosphere({0.0f, 0.0f, 0.0f}, {0.22f, 0.095f, 0.1f}, 1, white);
    b.Icosphere({0.19f, 0.065f, 0.0f}, {0.075f, 0.07f, 0.07f}, 1, white);
    b.SetTransform({0.255f, 0.055f, 0.0f}, Quaternion::Euler(0, 0, -90));
    b.Cone({}, 0.026f, 0.1f, 5, beak);
    b.ResetTransform();
    for (float z : {-0.05f, 0.05f}) b.Box({0.235f, 0.085f, z}, {0.018f, 0.018f, 0.015f}, dark);
    b.Extrude({{-0.17f, 0.02f}, {-0.36f, 0.07f}, {-0.33f, 0.0f}, {-0.36f, -0.05f}}, -0.045f, 0.045f,
              grey, grey);
    for (float side : {-1.0f, 1.0f}) {
        // Roots at z 0.06 lie within the body's half-width of 0.1, so the wings grow out of it.
        // Multiplying z by side mirrors the other wing.
        const Vector3 rootFront{0.1f, 0.05f, 0.06f * side}, rootBack{-0.1f, 0.05f, 0.06f * side};
        const Vector3 elbowFront{0.05f, 0.24f, 0.28f * side},
            elbowBack{-0.13f, 0.22f, 0.27f * side};
        const Vector3 tip{-0.2f, 0.4f, 0.5f * side}, tipBack{-0.26f, 0.36f, 0.44f * side};
        b.Quad(rootFront, elbowFront, elbowBack, rootBack, grey, {0, 1, 0});
        b.Quad(rootFront, elbowFront, elbowBack, rootBack, white, {0, -1, 0});
        b.Quad(elbowFront, tip, tipBack, elbowBack, dark, {0, 1, 0});
        b.Quad(elbowFront, tip, tipBack, elbowBack, dark, {0, -1, 0});
    }
    return b.Build("Bird");
}

std::shared_ptr<Mesh> Models::Fish() {
    // A fish swimming towards +x: a deep, narrow body, orange fins and a large eye.
    MeshBuilder b;
    // Lays the lathed profile along x with its 0.245 end as the nose, and squeezes z so the widest
    // radius of 0.105 becomes a half-width of about 0.058.
    b.SetTransform({}, Quaternion::Euler(0, 0, -90), {1.0f, 1.0f, 0.55f});
    b.Lathe({{0.0f, -0.24f},
             {0.045f, -0.2f},
             {0.09f, -0.09f},
             {0.105f, 0.03f},
             {0.085f, 0.14f},
             {0.045f, 0.21f},
             {0.0f, 0.245f}},
            8, C::Hex(0x2E86AB));
    b.ResetTransform();
    // Shades by the way a face looks: dark above, pale below, blue on the flanks. It comes before
    // the fins and eyes so that they keep their own colours.
    b.Recolor([](const Vector3& c, const Vector3& n) {
        C col = n.y > 0.35f ? C::Hex(0x1F5F8B) : n.y < -0.35f ? C::Hex(0xE8EEF0) : C::Hex(0x4FA3C7);
        return Vary(col, c, 0.06f);
    });
    const C fin = C::Hex(0xF39C12);
    b.Extrude({{-0.2f, 0.0f}, {-0.36f, 0.13f}, {-0.31f, 0.0f}, {-0.36f, -0.13f}}, -0.012f, 0.012f,
              fin, fin);
    b.Extrude({{-0.07f, 0.07f}, {0.07f, 0.09f}, {-0.1f, 0.17f}}, -0.01f, 0.01f, fin, fin);
    b.Extrude({{-0.02f, -0.08f}, {0.06f, -0.085f}, {-0.04f, -0.14f}}, -0.01f, 0.01f, fin, fin);
    for (float z : {-1.0f, 1.0f}) {
        b.Box({0.15f, 0.025f, 0.045f * z}, {0.045f, 0.045f, 0.012f}, C::Hex(0xFDFEFE));
        // The pupil's outer face is at 0.056 and the white's at 0.051, so the pupil stays in
        // front.
        b.Box({0.158f, 0.025f, 0.05f * z}, {0.022f, 0.025f, 0.012f}, C::Hex(0x111111));
    }
    return b.Build("Fish");
}

// Only the parity of variant matters: even values give a single peak and odd ones, negative
// included, a ridge with two summits. The seeds are fixed, so equal parity gives the same mesh.
std::shared_ptr<Mesh> Models::Mountain(int variant) {
    MeshBuilder b;
    const C snow = C::Hex(0xF2F4F5), rockA = C::Hex(0x5B6670), rockB = C::Hex(0x6D7A84),
            base = C::Hex(0x4D6B58);
    float snowLine = 2.7f;
    if (variant % 2 == 0) {
        b.Lathe(
            {{3.0f, -0.4f}, {2.7f, 0.5f}, {1.9f, 1.5f}, {1.2f, 2.5f}, {0.55f, 3.35f}, {0.0f, 3.9f}},
            9, rockA, nullptr, 0.16f, 11);
        // Leans the peak towards +x by the square of its height, 0.125 halfway up and 0.5 at the
        // top, then roughens it. Noise depends on position alone, so vertices at one point move
        // together and no cracks open. At or below y 0 there is no vertical jitter.
        b.Deform([](const Vector3& p) {
            float k = p.y / 3.9f;
            return Vector3{p.x + 0.5f * k * k + Noise(5, p) * 0.12f,
                           p.y + Noise(9, p) * 0.15f * (p.y > 0.0f ? 1.0f : 0.0f), p.z};
        });
    } else {
        // Lowered because these summits reach only 3.1 and 2.5 before the jitter, against 3.9 for
        // the single peak.
        snowLine = 2.15f;
        b.SetTransform(Vector3{-1.5f, 0.0f, 0.0f});
        b.Lathe({{2.6f, -0.4f}, {2.2f, 0.6f}, {1.4f, 1.7f}, {0.6f, 2.7f}, {0.0f, 3.1f}}, 8, rockA,
                nullptr, 0.18f, 21);
        b.SetTransform(Vector3{1.4f, 0.0f, 0.3f});
        b.Lathe({{2.4f, -0.4f}, {1.9f, 0.6f}, {1.1f, 1.6f}, {0.4f, 2.3f}, {0.0f, 2.5f}}, 7, rockA,
                nullptr, 0.2f, 33);
        b.ResetTransform();
        b.Deform([](const Vector3& p) {
            return Vector3{p.x + Noise(7, p) * 0.15f, p.y + Noise(13, p) * 0.12f, p.z};
        });
    }
    b.Recolor([&](const Vector3& c, const Vector3& n) {
        // The snow edge wanders by up to 0.25 either way. In the half unit below it only flat
        // faces hold snow: with the line at 2.7, a face at 2.3 is white if n.y is above 0.75 and
        // rock otherwise.
        float line = snowLine + Noise(17, c) * 0.25f;
        if (c.y > line || (c.y > line - 0.5f && n.y > 0.75f)) return Vary(snow, c, 0.03f);
        if (c.y < 0.6f) return Vary(base, c, 0.08f);
        return Vary(n.x > 0.0f ? rockB : rockA, c, 0.1f);
    });
    return b.Build(variant % 2 == 0 ? "Mountain" : "Ridge");
}

std::shared_ptr<Mesh> Models::Iceberg() {
    MeshBuilder b;
    // White is a placeholder here and for the cone, since Recolor below paints all the faces.
    b.Icosphere({0.0f, 0.25f, 0.0f}, {1.4f, 0.95f, 1.0f}, 1, C::White(), 0.22f, 5);
    b.Cone({0.35f, 0.75f, 0.0f}, 0.6f, 1.25f, 5, C::White());
    b.Deform([](const Vector3& p) {
        // Squashes whatever rises above 0.85 on the -x side to 30 percent, so 1.2 becomes 0.955.
        // This leaves a low shoulder beside the peak.
        float y = p.y > 0.85f && p.x < 0.0f ? 0.85f + (p.y - 0.85f) * 0.3f : p.y;
        return Vector3{p.x + Noise(3, p) * 0.08f, y, p.z + Noise(4, p) * 0.08f};
    });
    b.Recolor([](const Vector3& c, const Vector3& n) {
        // Tested first, so that faces below the waterline turn blue whichever way they look.
        if (c.y < -0.05f) return Vary(C::Hex(0x5DADE2), c, 0.08f);
        if (n.y > 0.55f) return Vary(C::Hex(0xFBFDFE), c, 0.02f);
        return Vary(n.x + n.z > 0.0f ? C::Hex(0xD4ECF7) : C::Hex(0xB7DDF0), c, 0.05f);
    });
    return b.Build("Iceberg");
}

std::shared_ptr<Material> Models::VertexColorMaterial() {
    // Created on the first call and then shared by all models built without a material of their
    // own, so a change to it shows on every one of them.
    static std::shared_ptr<Material> m = Material::Create(&Shader::Lit(), "Low Poly");
    return m;
}

// Adds a child that draws the mesh, using the shared material when none is given. The child is not
// positioned here; callers set its offset through the returned reference.
GameObject& Models::CreateModel(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                                std::shared_ptr<Material> material) {
    GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh),
                                           material ? std::move(material) : VertexColorMaterial());
    (void)r;
    return o;
}

GameObject& Models::CreateRaft(GameObject& root, std::shared_ptr<Material> material) {
    RaftModel m = Raft();
    // Settled once here so that all the parts below share the same material.
    if (!material) material = VertexColorMaterial();
    GameObject& raft = root.CreateChild("Raft");
    CreateModel(raft, "Body", m.Raft, material);
    // An empty object at the foot of the mast: turning it swings the sail and the flag together,
    // while hull and sailor stay put.
    GameObject& pivot = raft.CreateChild("SailPivot");
    pivot.transform().SetLocalPosition(m.SailPosition);
    CreateModel(pivot, "Sail", m.Sail, material);
    GameObject& sailor = CreateModel(raft, "Sailor", m.Sailor, material);
    sailor.transform().SetLocalPosition(m.SailorPosition);
    // A child of the sailor, because CloakPosition is measured from the sailor's feet.
    GameObject& cloak = CreateModel(sailor, "Cloak", m.Cloak, material);
    cloak.transform().SetLocalPosition(m.CloakPosition);
    GameObject& flag = pivot.CreateChild("FlagScale");
    flag.transform().SetLocalPosition(m.FlagPosition);
    for (std::size_t i = 0; i < m.FlagSegments.size(); ++i) {
        GameObject& seg = CreateModel(flag, ("FlagSegment" + std::to_string(i)).c_str(),
                                      m.FlagSegments[i], material);
        // Segments are siblings spaced by their own length, so number 3 starts at x -0.33, where
        // number 2 ends. Scaling their common parent resizes the flag without parting them.
        seg.transform().SetLocalPosition(
            {-m.FlagSegmentLength * static_cast<float>(i), 0.0f, 0.0f});
    }
    return raft;
}

}  // namespace game
