/*
 * Builds the eagle as three meshes, a body and two wings, and returns them with the points where
 * the wings attach. Both wings come from one helper that mirrors its points by multiplying z with
 * side. The body grows in a single MeshBuilder, where order counts: the plumage is coloured before
 * the white and yellow parts go on.
 */
#include "game/models/EagleModel.h"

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

const Color kPlumage = Color::Hex(0x5A3B24);
const Color kPlumageLight = Color::Hex(0x7B5636);
const Color kPrimaries = Color::Hex(0x2C1F16);
const Color kWhite = Color::Hex(0xF6F4EE);
const Color kYellow = Color::Hex(0xF2B530);
const Color kDark = Color::Hex(0x15110D);

// The body's half-width peaks near 0.19 * 0.9 = 0.17, so wings attached at 0.12 have their roots
// hidden inside it.
constexpr float kShoulderZ = 0.12f;
constexpr float kSpan = 1.55f;

// One wing along +z (side 1) or -z (side -1): broad arm, narrower hand, and splayed primaries.
std::shared_ptr<engine::Mesh> Wing(float side, const char* name) {
    MeshBuilder b;
    const Vector3 rootFront{0.17f, 0.0f, 0.0f}, rootBack{-0.2f, 0.0f, 0.0f};
    const Vector3 elbowFront{0.24f, 0.06f, 0.62f * side}, elbowBack{-0.3f, 0.04f, 0.6f * side};
    const Vector3 handFront{0.1f, 0.04f, 1.22f * side}, handBack{-0.28f, 0.02f, 1.14f * side};
    const Vector3 up{0, 1, 0}, down{0, -1, 0};
    b.Quad(rootFront, elbowFront, elbowBack, rootBack, kPlumage, up);
    b.Quad(rootFront, elbowFront, elbowBack, rootBack, kPlumageLight, down);
    b.Quad(elbowFront, handFront, handBack, elbowBack, kPlumage, up);
    b.Quad(elbowFront, handFront, handBack, elbowBack, kPlumageLight, down);
    // Five primaries fanned out from the hand's edge.
    for (int i = 0; i < 5; ++i) {
        // f is 0, 0.25, 0.5, 0.75 and 1 from front to back. A feather's base covers f - 0.1 to f +
        // 0.1, so for i = 2 it spans 0.4 to 0.6 and the next starts at 0.65, which leaves a slit
        // between them.
        const float f = static_cast<float>(i) / 4.0f;
        const Vector3 a = Vector3::Lerp(handFront, handBack, f - 0.1f);
        const Vector3 c = Vector3::Lerp(handFront, handBack, f + 0.1f);
        // Tips sweep back and shorten: x 0.14 and z 1.55 for the first, x -0.28 and z 1.43 for the
        // last.
        const Vector3 tip{0.14f - 0.42f * f, 0.03f, (kSpan - 0.12f * f * f) * side};
        b.Triangle(a, c, tip, kPrimaries, up);
        b.Triangle(a, c, tip, kPrimaries, down);
    }
    return b.Build(name);
}

}  // namespace

EagleModel EagleModel::Build() {
    EagleModel m;
    MeshBuilder b;
    // The profile below gives radius and height along y; this turn lays it along x with the 0.4
    // end in front.
    b.SetTransform({}, Quaternion::Euler(0, 0, -90), {1.0f, 1.0f, 0.9f});
    b.Lathe({{0.0f, -0.5f},
             {0.1f, -0.42f},
             {0.17f, -0.2f},
             {0.19f, 0.05f},
             {0.16f, 0.26f},
             {0.08f, 0.38f},
             {0.0f, 0.4f}},
            8, kPlumage);
    b.ResetTransform();
    // Must run before the head, beak and tail are added, since it repaints the faces already in
    // the builder.
    b.Recolor(
        [](const Vector3&, const Vector3& n) { return n.y > 0.3f ? kPlumage : kPlumageLight; });
    // White head, hooked yellow beak, dark eyes.
    b.Icosphere({0.44f, 0.07f, 0.0f}, {0.14f, 0.125f, 0.115f}, 1, kWhite);
    b.SetTransform({0.56f, 0.05f, 0.0f}, Quaternion::Euler(0, 0, -90));
    b.Cone({}, 0.055f, 0.15f, 6, kYellow);
    // A half turn points this small cone down from just behind the beak's tip at x 0.71, which
    // makes the hook.
    b.SetTransform({0.69f, 0.04f, 0.0f}, Quaternion::Euler(0, 0, 180));
    b.Cone({}, 0.025f, 0.06f, 5, kYellow);
    b.ResetTransform();
    for (float side : {-1.0f, 1.0f})
        b.Box({0.5f, 0.11f, 0.09f * side}, {0.035f, 0.035f, 0.02f}, kDark);
    // White fanned tail.
    const Vector3 up{0, 1, 0}, down{0, -1, 0};
    const Vector3 a{-0.4f, 0.02f, -0.08f}, c{-0.4f, 0.02f, 0.08f};
    const Vector3 d{-0.9f, -0.02f, 0.2f}, e{-0.9f, -0.02f, -0.2f};
    b.Quad(a, c, d, e, kWhite, up);
    b.Quad(a, c, d, e, kWhite, down);
    // Talons tucked under the body.
    for (float side : {-1.0f, 1.0f})
        b.Box({-0.08f, -0.2f, 0.07f * side}, {0.12f, 0.05f, 0.05f}, kYellow);
    m.Body = b.Build("EagleBody");

    m.LeftWing = Wing(-1.0f, "EagleLeftWing");
    m.RightWing = Wing(1.0f, "EagleRightWing");
    m.LeftWingPosition = {0.02f, 0.08f, -kShoulderZ};
    m.RightWingPosition = {0.02f, 0.08f, kShoulderZ};
    return m;
}

}  // namespace game
