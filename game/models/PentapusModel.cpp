/*
 * Makes the pentapus's two meshes once and assembles creatures from them. Get shapes the head and
 * a single arm, works out where the arms go, and keeps the result for later calls. Create hangs
 * one head and five turned copies of that arm under the caller's object. The order of the building
 * steps matters, because deforming and recolouring act on what the builder holds at that moment.
 */
#include "game/models/PentapusModel.h"

#include <cmath>
#include <numbers>
#include <string>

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
using engine::Vector2;
using engine::Vector3;

const Color kSkin = Color::Hex(0xD35454), kSkinDark = Color::Hex(0xA93B4A),
            kSpot = Color::Hex(0xF1948A), kUnder = Color::Hex(0xF5C6B8),
            kEyeWhite = Color::Hex(0xFDFEFE), kPupil = Color::Hex(0x1B1B1B);
// A few pale spots on the back, in a fixed pattern.
bool Spotted(const Vector3& c) {
    // Each sine has to exceed 0.45 in size for the product to pass, which keeps the spots small
    // and apart.
    return std::sin(c.x * 9.0f) * std::sin(c.z * 8.0f + 1.3f) * std::sin(c.y * 6.0f) > 0.45f;
}

}  // namespace

const PentapusModel& PentapusModel::Get() {
    static const PentapusModel model = [] {
        PentapusModel m;
        MeshBuilder head;
        // A tall, slightly backswept mantle over a collar where the arms meet.
        head.Lathe({{0.55f, 0.0f},
                    {0.72f, 0.25f},
                    {0.88f, 0.7f},
                    {0.9f, 1.15f},
                    {0.78f, 1.6f},
                    {0.5f, 1.95f},
                    {0.0f, 2.08f}},
                   10, kSkin);
        // Leans the mantle back, away from the eyes: nothing moves below y 0.6, and the shift
        // grows with the square of the height to about 0.27 at the tip (y 2.08).
        head.Deform([](const Vector3& p) {
            const float k = std::max(0.0f, p.y - 0.6f) / 1.5f;
            return Vector3{p.x + 0.28f * k * k, p.y, p.z};
        });
        // Has to come before the eyes and brows are added, or it would paint over them.
        head.Recolor([](const Vector3& c, const Vector3& n) {
            if (n.y < -0.3f) return kUnder;
            if (Spotted(c) && c.y > 0.8f) return kSpot;
            return Shade(n.x > 0.3f ? kSkinDark : kSkin, 0.95f + 0.06f * std::sin(c.y * 9.0f));
        });
        // Big eyes on the raft's side, each with a heavy brow.
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 dir = Vector3{-0.82f, 0.0f, 0.48f * side}.Normalized();
            // 0.86 is just under the mantle's radius at this height (about 0.88), so the eyeball
            // sits half sunk in the head.
            const Vector3 at = Vector3{dir.x * 0.86f, 0.78f, dir.z * 0.86f};
            head.Icosphere(at, {0.22f, 0.24f, 0.22f}, 1, kEyeWhite);
            head.Icosphere(at + dir * 0.16f, {0.1f, 0.14f, 0.1f}, 0, kPupil);
            head.SetTransform(at + Vector3{0.04f, 0.24f, 0.0f}, FromTo({0, 1, 0}, dir));
            head.Box({}, {0.34f, 0.08f, 0.12f}, kSkinDark);
            head.ResetTransform();
        }
        m.Head = head.Build("PentapusHead");

        // The arm: a chain of tapering segments that arch out and down, the tip curling up.
        const Vector2 path[] = {{0.0f, 0.1f},   {0.45f, 0.05f}, {0.9f, -0.15f}, {1.35f, -0.4f},
                                {1.8f, -0.55f}, {2.2f, -0.5f},  {2.45f, -0.3f}, {2.5f, -0.08f}};
        // One radius per path point: the loop counts by path alone and reads radii[i + 1], so both
        // lists must keep the same length.
        const float radii[] = {0.28f, 0.25f, 0.21f, 0.17f, 0.13f, 0.095f, 0.065f, 0.035f};
        MeshBuilder arm;
        constexpr int kSegments = static_cast<int>(std::size(path)) - 1;
        for (int i = 0; i < kSegments; ++i) {
            const Vector3 a{path[i].x, path[i].y, 0.0f}, b{path[i + 1].x, path[i + 1].y, 0.0f};
            arm.SetTransform(a, FromTo({0, 1, 0}, b - a));
            arm.Cone({}, radii[i], (b - a).Magnitude(), 6, kSkin, radii[i + 1]);
            arm.ResetTransform();
            // Suckers along the underside.
            if (i > 0 && i < kSegments - 1) {
                const Vector3 mid = (a + b) * 0.5f;
                arm.Icosphere(mid + Vector3{0.0f, -radii[i] * 0.85f, 0.0f},
                              {radii[i] * 0.45f, radii[i] * 0.25f, radii[i] * 0.45f}, 0, kUnder);
            }
        }
        arm.Recolor([](const Vector3& c, const Vector3& n) {
            if (n.y < -0.45f) return kUnder;
            return Shade(kSkin, 0.9f + 0.1f * std::sin(c.x * 5.0f) + 0.06f * n.z);
        });
        m.Arm = arm.Build("PentapusArm");

        // Gives 36, 108, 180, 252 and 324 degrees: the third arm points straight along -x and the
        // others pair up on either side of it.
        for (int i = 0; i < ArmCount; ++i) m.ArmHeadings[i] = 36.0f + 72.0f * static_cast<float>(i);
        m.ArmRootRadius = 0.45f;
        // 2.5 is the x of the arm path's last point and has to change with it.
        m.Radius = m.ArmRootRadius + 2.5f;
        m.Height = 2.1f;
        return m;
    }();
    return model;
}

engine::GameObject& PentapusModel::Create(engine::GameObject& root) {
    const PentapusModel& m = Get();
    engine::GameObject& head = Models::CreateModel(root, "Head", m.Head);
    for (int i = 0; i < ArmCount; ++i) {
        engine::GameObject& arm = root.CreateChild(("Arm" + std::to_string(i)).c_str());
        const float a = m.ArmHeadings[i] * kPi / 180.0f;
        // Heading about y turns +x to (cos, 0, -sin).
        arm.transform().SetLocalPosition(
            {m.ArmRootRadius * std::cos(a), 0.0f, -m.ArmRootRadius * std::sin(a)});
        // The heading that placed the root also turns the arm, so it points straight out from the
        // centre: at 36 degrees the root is at (0.36, 0, -0.26).
        arm.transform().SetLocalRotation(Quaternion::Euler(0.0f, m.ArmHeadings[i], 0.0f));
        Models::CreateModel(arm, "Limb", m.Arm);
    }
    return head;
}

}  // namespace game
