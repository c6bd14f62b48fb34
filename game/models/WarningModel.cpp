#include "game/models/WarningModel.h"

#include <vector>

#include "engine/core/Color.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace game {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// An upright triangle with rounded-off corners cut flat, centred on x = 0, base at y = 0.
std::vector<Vector2> Triangle(float side, float cut, float lift) {
    const float h = side * 0.8660254f;
    const Vector2 a{-side * 0.5f, lift}, b{side * 0.5f, lift}, c{0.0f, lift + h};
    auto along = [](const Vector2& p, const Vector2& q, float t) { return p + (q - p) * t; };
    const float t = cut / side;
    return {along(a, b, t), along(b, a, t), along(b, c, t),
            along(c, b, t), along(c, a, t), along(a, c, t)};
}

// The mark on one face: a tapering bar over a square dot, as outlines in the x-y plane.
void Exclamation(MeshBuilder& b, float z0, float z1, const Color& ink) {
    const std::vector<Vector2> bar = {
        {-0.09f, 0.78f}, {0.09f, 0.78f}, {0.14f, 1.72f}, {-0.14f, 1.72f}};
    const std::vector<Vector2> dot = {
        {-0.11f, 0.42f}, {0.11f, 0.42f}, {0.11f, 0.64f}, {-0.11f, 0.64f}};
    b.Extrude(bar, z0, z1, ink, ink);
    b.Extrude(dot, z0, z1, ink, ink);
}

}  // namespace

std::shared_ptr<engine::Mesh> WarningModel::Build() {
    const Color red = Color::Hex(0xE8302A), white = Color::Hex(0xFAF7F0),
                ink = Color::Hex(0x1E1E24), edge = Color::Hex(0xB81F1A);
    MeshBuilder b;
    // The red board, then the white field standing just proud of it on either face.
    b.Extrude(Triangle(2.9f, 0.22f, 0.0f), -0.06f, 0.06f, red, edge);
    b.Extrude(Triangle(2.1f, 0.16f, 0.26f), -0.09f, -0.06f, white, white);
    b.Extrude(Triangle(2.1f, 0.16f, 0.26f), 0.06f, 0.09f, white, white);
    Exclamation(b, -0.12f, -0.09f, ink);
    Exclamation(b, 0.09f, 0.12f, ink);
    // A short stem below the board so it reads as a sign rather than a shape.
    b.Box({0.0f, -0.25f, 0.0f}, {0.12f, 0.5f, 0.12f}, Color::Hex(0x9A9A9A));
    return b.Build("Warning");
}

}  // namespace game
