/*
 * Models a bird in separate pieces, a body and a wing for either side, each put together from
 * coloured primitives in a fresh MeshBuilder and baked by Build. The pieces share the palette
 * below but no geometry. A wing's points are measured from its own shoulder, so whoever assembles
 * the bird has to move the wing out to the body.
 */
#include "game/models/CreatureModels.h"

#include "engine/core/Color.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {
const Color kWhite = Color::Hex(0xF7F8FA);
const Color kGrey = Color::Hex(0xB9C4CB);
const Color kDark = Color::Hex(0x2D3436);
const Color kBeak = Color::Hex(0xF39C12);
}  // namespace

std::shared_ptr<engine::Mesh> CreatureModels::BirdBody() {
    MeshBuilder b;
    b.Icosphere({0.0f, 0.0f, 0.0f}, {0.22f, 0.095f, 0.1f}, 1, kWhite);
    b.Icosphere({0.19f, 0.065f, 0.0f}, {0.075f, 0.07f, 0.07f}, 1, kWhite);
    // Cones stand along +y, so the turn of -90 degrees about z lays the beak along +x. The
    // transform holds for later shapes until it is reset.
    b.SetTransform({0.255f, 0.055f, 0.0f}, Quaternion::Euler(0, 0, -90));
    b.Cone({}, 0.026f, 0.1f, 5, kBeak);
    b.ResetTransform();
    for (float z : {-0.05f, 0.05f}) b.Box({0.235f, 0.085f, z}, {0.018f, 0.018f, 0.015f}, kDark);
    // A forked tail, grey above and white below.
    b.Extrude({{-0.17f, 0.02f}, {-0.36f, 0.07f}, {-0.32f, 0.0f}, {-0.36f, -0.05f}}, -0.05f, 0.05f,
              kGrey, kWhite);
    // Tucked feet.
    for (float z : {-0.035f, 0.035f}) b.Box({-0.08f, -0.095f, z}, {0.06f, 0.015f, 0.02f}, kBeak);
    return b.Build("BirdBody");
}

std::shared_ptr<engine::Mesh> CreatureModels::BirdWing(float side) {
    // Inner wing from the shoulder to the elbow, then a dark-tipped hand swept back.
    MeshBuilder b;
    // Only the sign of side counts: 0.5 and 3 both give 1, as does 0, so the span is never
    // stretched.
    const float s = side < 0.0f ? -1.0f : 1.0f;
    const Vector3 rootFront{0.1f, 0.0f, 0.0f}, rootBack{-0.1f, 0.0f, 0.0f};
    const Vector3 elbowFront{0.06f, 0.05f, 0.24f * s}, elbowBack{-0.14f, 0.04f, 0.23f * s};
    const Vector3 wristFront{-0.02f, 0.07f, 0.38f * s}, wristBack{-0.18f, 0.06f, 0.36f * s};
    const Vector3 tip{-0.24f, 0.08f, 0.52f * s};
    // A panel has no thickness, so it is added once facing up and once facing down, which also
    // lets the two sides differ in colour.
    b.Quad(rootFront, elbowFront, elbowBack, rootBack, kGrey, {0, 1, 0});
    b.Quad(rootFront, elbowFront, elbowBack, rootBack, kWhite, {0, -1, 0});
    b.Quad(elbowFront, wristFront, wristBack, elbowBack, kGrey, {0, 1, 0});
    b.Quad(elbowFront, wristFront, wristBack, elbowBack, kWhite, {0, -1, 0});
    b.Triangle(wristFront, tip, wristBack, kDark, {0, 1, 0});
    b.Triangle(wristFront, tip, wristBack, kDark, {0, -1, 0});
    return b.Build(s > 0.0f ? "BirdWingLeft" : "BirdWingRight");
}

}  // namespace game
