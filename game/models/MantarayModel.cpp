#include "game/models/MantarayModel.h"

#include <cmath>
#include <numbers>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/models/ModelKit.h"
#include "game/models/Models.h"

namespace game {

using namespace kit;

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

const Color kBack = Color::Hex(0x46596B), kBackLight = Color::Hex(0x5F7A8C),
            kSpot = Color::Hex(0x9DB4C3), kBelly = Color::Hex(0xECF0F1),
            kEdge = Color::Hex(0x22313F), kEye = Color::Hex(0x111111);
// Dark on top with a lighter band along the leading edge, pale underneath.
Color Skin(const Vector3& c, const Vector3& n, float leadingX) {
    if (n.y < -0.2f) return Shade(kBelly, 0.96f + 0.04f * std::sin(c.z * 7.0f));
    // Pale spots scattered over the back in a fixed pattern.
    if (std::sin(c.x * 13.0f + 0.7f) * std::sin(c.z * 9.0f) > 0.72f) return kSpot;
    const float k = 0.94f + 0.08f * std::sin(c.x * 11.0f + c.z * 5.0f);
    return Shade(c.x > leadingX ? kBackLight : kBack, k);
}

constexpr float kRoot = 0.34f;  // half the body's width, where the wings join

MeshBuilder Wing(float side) {
    MeshBuilder b;
    // u runs from the root to the tip, v from the leading to the trailing edge; the leading edge
    // sweeps back towards the pointed tip and the wing droops a little as it thins.
    b.Surface(
        [side](float u, float v) {
            const float lead = 0.62f - 0.95f * std::pow(u, 1.25f);
            const float trail = -0.62f + 0.06f * u;
            const float x = lead + (trail - lead) * v;
            const float camber = 0.11f * (1.0f - u) * std::sin(kPi * v);
            const float y = camber - 0.12f * u * u;
            return Vector3{x, y, side * 1.95f * u};
        },
        8, 4, kBack, kBelly);
    b.Recolor([](const Vector3& c, const Vector3& n) {
        return Skin(c, n, 0.18f - 0.4f * std::fabs(c.z));
    });
    return b;
}

}  // namespace

const MantarayModel& MantarayModel::Get() {
    static const MantarayModel model = [] {
        MantarayModel m;
        MeshBuilder body;
        // A flat, rounded disc with a low hump on the back.
        body.Lathe({{0.0f, -0.1f},
                    {0.28f, -0.12f},
                    {0.4f, -0.05f},
                    {0.42f, 0.0f},
                    {0.36f, 0.08f},
                    {0.2f, 0.17f},
                    {0.0f, 0.2f}},
                   10, kBack);
        body.Deform([](const Vector3& p) { return Vector3{p.x * 1.55f, p.y, p.z * 0.85f}; });
        body.Recolor([](const Vector3& c, const Vector3& n) { return Skin(c, n, 0.3f); });
        // The two head fins that frame the mouth, curled forward.
        for (float side : {-1.0f, 1.0f}) {
            body.SetTransform({0.62f, -0.02f, 0.2f * side},
                              Quaternion::Euler(0.0f, -20.0f * side, -90.0f));
            body.Cone({}, 0.07f, 0.3f, 5, kEdge);
            body.ResetTransform();
            body.Box({0.5f, 0.06f, 0.27f * side}, {0.07f, 0.07f, 0.05f}, kEye);
        }
        m.Body = body.Build("MantarayBody");

        m.LeftWing = Wing(-1.0f).Build("MantarayWingL");
        m.RightWing = Wing(1.0f).Build("MantarayWingR");
        m.LeftWingPosition = {0.0f, 0.0f, -kRoot};
        m.RightWingPosition = {0.0f, 0.0f, kRoot};

        MeshBuilder tail;
        // A whip that thins to a point, with a small fin near its root and a barb.
        tail.SetTransform({}, Quaternion::Euler(0.0f, 0.0f, 90.0f));
        tail.Cone({}, 0.07f, 2.6f, 5, kEdge, 0.012f);
        tail.ResetTransform();
        tail.Extrude({{-0.05f, 0.0f}, {-0.35f, 0.0f}, {-0.12f, 0.16f}}, -0.015f, 0.015f, kBack,
                     kBack);
        tail.SetTransform({-0.55f, 0.03f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 100.0f));
        tail.Cone({}, 0.03f, 0.22f, 4, Color::Hex(0xBDC3C7));
        tail.ResetTransform();
        m.Tail = tail.Build("MantarayTail");
        m.TailPosition = {-0.58f, 0.02f, 0.0f};

        m.Size = {1.5f, 0.4f, 2.0f * (kRoot + 1.95f)};
        return m;
    }();
    return model;
}

engine::GameObject& MantarayModel::Create(engine::GameObject& root) {
    const MantarayModel& m = Get();
    engine::GameObject& body = Models::CreateModel(root, "Body", m.Body);
    Models::CreateModel(body, "WingL", m.LeftWing).transform().SetLocalPosition(m.LeftWingPosition);
    Models::CreateModel(body, "WingR", m.RightWing)
        .transform()
        .SetLocalPosition(m.RightWingPosition);
    Models::CreateModel(body, "Tail", m.Tail).transform().SetLocalPosition(m.TailPosition);
    return body;
}

}  // namespace game
