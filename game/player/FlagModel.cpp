/*
 * Builds the flag as a chain of bodies joined by distance joints, with a strip of cloth drawn on
 * each. Create first puts a fixed body on the pole, then sets up the Flag component, then adds the
 * segments outwards, each tied to the one before it. Segment supplies the mesh for each link.
 */
#include "game/player/FlagModel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/models/MeshBuilder.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/models/Models.h"
#include "game/player/Flag.h"

namespace game {

std::shared_ptr<engine::Mesh> FlagModel::Segment(const FlagData& data, int index) {
    engine::MeshBuilder b;
    const float L = data.SegmentLength, h = data.SegmentHeight * 0.5f;
    // A slight standing ripple across the segments keeps the cloth from looking like a board.
    const float ripple = 0.08f * L;
    // The far edge of segment i uses the same sine as the near edge of segment i + 1, so
    // neighbouring strips meet without a step. Segment 0 starts at sin(0) = 0, flush with the
    // pole.
    const float zNear = ripple * std::sin(static_cast<float>(index) * 1.9f);
    const float zFar = ripple * std::sin(static_cast<float>(index + 1) * 1.9f);
    // Field, band, field from top to bottom; the band is a third of the height.
    const float edges[4] = {h, h / 3.0f, -h / 3.0f, -h};
    // With a height of 0.4, h is 0.2 and the strips run from 0.2 to 0.067, to -0.067, to -0.2.
    for (int band = 0; band < 3; ++band) {
        const engine::Color& c = band == 1 ? data.BandColor : data.FieldColor;
        b.Sheet({-L, edges[band + 1], zNear}, {0.0f, edges[band + 1], zFar},
                {0.0f, edges[band], zFar}, {-L, edges[band], zNear}, 1, 1, c, c);
    }
    return b.Build(("FlagSegment" + std::to_string(index)).c_str());
}

Flag& FlagModel::Create(engine::GameObject& owner, engine::GameObject& flagScale,
                        engine::GameObject& bodies, const FlagData& data,
                        std::shared_ptr<engine::Material> material) {
    if (!material) material = game::Models::VertexColorMaterial();
    // Kinematic, so the pull of the chain cannot move the pole. It serves as the first link's
    // partner.
    engine::Rigidbody2D* previous = &flagScale.AddComponentWith<engine::Rigidbody2D>(
        [](engine::Rigidbody2D& b) { b.IsKinematic = true; });

    Flag& flag = owner.AddComponentWith<Flag>([&](Flag& f) {
        f.FlagScale = &flagScale;
        f.MinScale = data.MinScale;
        f.MaxScale = data.MaxScale;
        f.ScaleSpeed = data.ScaleSpeed;
        f.ConstantForce = data.ConstantForce;
        f.MinRandomForce = data.MinRandomForce;
        f.MaxRandomForce = data.MaxRandomForce;
        f.ForceChangeInterval = data.ForceChangeInterval;
        f.GlideForceBoost = data.GlideForceBoost;
    });

    const engine::Vector3 pole = flagScale.transform().Position();
    // Spacing follows the starting scale: length 0.16 at scale 1 puts the bodies 0.16, 0.32, 0.48
    // and so on from the pole. The absolute value keeps a mirrored scale from flipping the chain
    // to the other side.
    const float link = data.SegmentLength * std::abs(data.MinScale.x);
    for (int i = 0; i < data.Segments; ++i) {
        engine::GameObject& segment =
            bodies.CreateChild(("FlagSegment" + std::to_string(i)).c_str());
        segment.transform().SetPosition(
            pole - engine::Vector3{link * static_cast<float>(i + 1), 0.0f, 0.0f});
        // Turned half a turn: each body's x axis points away from the pole.
        segment.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
        segment.transform().SetLocalScale(data.MinScale);
        segment.AddComponent<engine::MeshRenderer>(Segment(data, i), material);
        engine::Rigidbody2D& body =
            segment.AddComponentWith<engine::Rigidbody2D>([&](engine::Rigidbody2D& b) {
                b.Mass = data.SegmentMass;
                b.Drag = data.SegmentDrag;
                b.GravityScale = data.SegmentGravityScale;
            });
        segment.AddComponentWith<engine::DistanceJoint2D>([&](engine::DistanceJoint2D& j) {
            j.Body = &body;
            j.ConnectedBody = previous;
            j.Distance = data.SegmentLength;
        });
        // Bodies are listed from the pole outwards, and previous moves on so that the next joint
        // holds to this one.
        flag.FlagBodies.push_back(&body);
        previous = &body;
    }
    return flag;
}

}  // namespace game
