/*
 * Registers colliders with the scene's PhysicsWorld and decides whether two shapes overlap.
 * Overlaps compares the world bounds first, then picks an exact test by the two Shape tags:
 * squared distances where a sphere takes part, a search for a separating axis between two boxes.
 * The tags also steer the static_casts, so a subclass must pass the tag of its real type, and a
 * new Shape needs its own branch ahead of the box fallback.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

bool SpheresOverlap(const SphereCollider& a, const SphereCollider& b) {
    float r = a.WorldRadius() + b.WorldRadius();
    return (a.WorldCenter() - b.WorldCenter()).SqrMagnitude() <= r * r;
}

bool SphereBoxOverlap(const SphereCollider& s, const BoxCollider& b) {
    Vector3 c = s.WorldCenter();
    float r = s.WorldRadius();
    return (b.WorldBox().ClosestPoint(c) - c).SqrMagnitude() <= r * r;
}

// Separating-axis test of two boxes: the three axes of each and the nine cross products.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    const float ea[3] = {a.extents.x, a.extents.y, a.extents.z};
    const float eb[3] = {b.extents.x, b.extents.y, b.extents.z};
    float r[3][3], absR[3][3];
    // A small slack keeps near-parallel edge axes from producing false separations.
    constexpr float kSlack = 1e-5f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Holds b's axes as seen in a's frame, so the tests below need no further vector
            // products.
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]),
                        Vector3::Dot(d, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        // Half the length of b's shadow on this axis of a. Two aligned boxes with extents of 0.5
        // give about 0.5 + 0.5, so centres 1.2 apart on the axis are separated.
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j. It is perpendicular to
            // both, so only the other two extents of each box add to the shadows.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tij) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnCreate() {
    if (_world) return;
    _world = &scene().System<PhysicsWorld>();
    _world->Add(*this);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    Bounds b = GetBounds();
    Vector3 mn = b.Min(), mx = b.Max();
    return {std::clamp(position.x, mn.x, mx.x), std::clamp(position.y, mn.y, mx.y),
            std::clamp(position.z, mn.z, mx.z)};
}

bool Collider::Overlaps(const Collider& other) const {
    // The boxes around both shapes are a cheap first test for every pair.
    if (!GetBounds().Intersects(other.GetBounds())) return false;
    if (_shape == Shape::Sphere && other._shape == Shape::Sphere)
        return SpheresOverlap(static_cast<const SphereCollider&>(*this),
                              static_cast<const SphereCollider&>(other));
    // Both being spheres is ruled out above, so the other one is a box.
    if (_shape == Shape::Sphere)
        return SphereBoxOverlap(static_cast<const SphereCollider&>(*this),
                                static_cast<const BoxCollider&>(other));
    // Overlap is symmetric, so the sides are swapped to reuse the same test.
    if (other._shape == Shape::Sphere)
        return SphereBoxOverlap(static_cast<const SphereCollider&>(other),
                                static_cast<const BoxCollider&>(*this));
    return BoxesOverlap(static_cast<const BoxCollider&>(*this).WorldBox(),
                        static_cast<const BoxCollider&>(other).WorldBox());
}

}  // namespace engine
