/*
 * Builds the dot from two thin sixteen-sided discs stacked in z, a small white one in front of a
 * larger dark one.
 */
#include "game/models/TrailDotModel.h"

#include <cmath>
#include <vector>

#include "engine/core/Color.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace game {

namespace {

// Goes anticlockwise from (radius, 0) and does not repeat the first point at the end.
std::vector<engine::Vector2> Circle(float radius, int sides) {
    std::vector<engine::Vector2> outline;
    outline.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        outline.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return outline;
}

}  // namespace

std::shared_ptr<engine::Mesh> TrailDotModel::Build() {
    const engine::Color rim = engine::Color::Hex(0x1D4E6B), face = engine::Color::White();
    engine::MeshBuilder b;
    // The rim sits just behind the face (the camera looks along +z).
    b.Extrude(Circle(0.5f, 16), 0.02f, 0.06f, rim, rim);
    // Its radius is 0.14 smaller, which leaves a ring of the rim showing.
    b.Extrude(Circle(0.36f, 16), -0.02f, 0.02f, face, face);
    return b.Build("TrailDot");
}

}  // namespace game
