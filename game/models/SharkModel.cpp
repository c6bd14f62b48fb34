#include "game/models/SharkModel.h"

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

const Color kBack = Color::Hex(0x4E6878);
const Color kFlank = Color::Hex(0x7D96A4);
const Color kBelly = Color::Hex(0xEEF2F3);
const Color kFin = Color::Hex(0x435B6A);
const Color kDark = Color::Hex(0x1B2226);

constexpr float kTailRoot = -1.18f;
constexpr float kFinTop = 1.02f;

// Dark above, pale below, as a shark is seen from the surface and from the deep.
Color Countershade(const Vector3& normal) {
    if (normal.y > 0.25f) return kBack;
    if (normal.y < -0.3f) return kBelly;
    return kFlank;
}

}  // namespace

SharkModel SharkModel::Build() {
    SharkModel m;
    MeshBuilder b;
    // The body is turned on its side so that the lathe's axis runs nose-first along +x.
    b.SetTransform({}, Quaternion::Euler(0, 0, -90), {1.0f, 1.0f, 0.8f});
    b.Lathe({{0.0f, -1.24f},
             {0.1f, -1.14f},
             {0.17f, -0.85f},
             {0.3f, -0.35f},
             {0.37f, 0.1f},
             {0.34f, 0.55f},
             {0.25f, 0.93f},
             {0.12f, 1.2f},
             {0.0f, 1.32f}},
            10, kFlank);
    b.ResetTransform();
    b.Recolor([](const Vector3&, const Vector3& n) { return Countershade(n); });

    // Dorsal fin, swept back; the part of the shark that cuts the surface while it waits.
    b.Extrude({{0.3f, 0.26f}, {-0.3f, kFinTop}, {-0.22f, 0.72f}, {-0.3f, 0.26f}}, -0.05f, 0.05f,
              kFin, kFin);
    // Small second dorsal and anal fins near the tail.
    b.Extrude({{-0.78f, 0.14f}, {-0.98f, 0.36f}, {-0.96f, 0.1f}}, -0.03f, 0.03f, kFin, kFin);
    b.Extrude({{-0.74f, -0.14f}, {-0.94f, -0.3f}, {-0.92f, -0.1f}}, -0.03f, 0.03f, kFin, kFin);
    // Pectoral fins, reaching out and back.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 front{0.42f, -0.14f, 0.22f * side}, back{0.08f, -0.14f, 0.24f * side};
        const Vector3 tip{-0.22f, -0.42f, 0.86f * side};
        b.Triangle(front, back, tip, kFin, {0, 1, 0});
        b.Triangle(front, back, tip, kBelly, {0, -1, 0});
        // Eye and gill slits.
        b.Box({0.93f, 0.1f, 0.19f * side}, {0.07f, 0.06f, 0.03f}, kDark);
        for (int g = 0; g < 3; ++g)
            b.Box({0.62f - 0.09f * static_cast<float>(g), -0.02f, 0.275f * side},
                  {0.02f, 0.2f, 0.02f}, kFin);
    }
    // The mouth: a dark crescent under the snout.
    b.Box({0.86f, -0.17f, 0.0f}, {0.3f, 0.04f, 0.34f}, kDark);
    m.Body = b.Build("SharkBody");

    MeshBuilder t;
    t.Extrude({{0.08f, 0.07f},
               {-0.44f, 0.8f},
               {-0.3f, 0.14f},
               {-0.3f, -0.02f},
               {-0.4f, -0.46f},
               {0.08f, -0.07f}},
              -0.03f, 0.03f, kFin, kFin);
    m.Tail = t.Build("SharkTail");
    m.TailPosition = {kTailRoot, 0.02f, 0.0f};
    return m;
}

}  // namespace game
