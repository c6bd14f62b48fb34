/*
 * Casts a ray through the x-y plane against the colliders registered with a scene's PhysicsWorld.
 * Raycast normalises the direction, so the t from both cast helpers is a world distance, and it
 * lowers its limit as nearer hits turn up. A sphere counts with its full radius whatever its z,
 * and a rotated box is hit at its world bounds, not at its turned sides.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

struct RayHit {
    float t;
    Vector2 normal;
};

// Slab test against the rectangle [mn, mx]; `dir` is of unit length.
bool CastRectangle(Vector2 origin, Vector2 dir, Vector2 mn, Vector2 mx, RayHit& hit) {
    // Starting at 0 makes a ray from inside keep distance 0 and the normal -dir, while a rectangle
    // behind the origin ends with leave below enter and misses.
    float enter = 0.0f, leave = std::numeric_limits<float>::infinity();
    Vector2 normal = -dir;
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    const float lo[2] = {mn.x, mn.y}, hi[2] = {mx.x, mx.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of sides cannot cross them: it misses if it starts outside
        // them, otherwise the other axis decides.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
        // A ray going up the axis enters by the low side, whose normal points down the axis; the
        // swap below marks the opposite case.
        float side = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            normal = axis == 0 ? Vector2{side, 0.0f} : Vector2{0.0f, side};
        }
        if (t1 < leave) leave = t1;
        if (enter > leave) return false;
    }
    hit = {enter, normal};
    return true;
}

bool CastCircle(Vector2 origin, Vector2 dir, Vector2 center, float radius, RayHit& hit) {
    Vector2 f = origin - center;
    float c = Vector2::Dot(f, f) - radius * radius;
    if (c <= 0.0f) {
        hit = {0.0f, -dir};
        return true;
    }
    float b = Vector2::Dot(f, dir);
    float disc = b * b - c;
    // With b above 0 the ray leads away from the centre; a negative disc means its line passes by.
    // From (0,0) along (1,0) to a circle of radius 1 at (5,0), b is -5, c is 24, disc is 1 and t
    // is 4.
    if (b > 0.0f || disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    hit = {t, (origin + dir * t - center) / radius};
    return true;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(const Scene& scene, Vector2 origin, Vector2 direction,
                                float distance, bool hitTriggers) {
    RaycastHit2D best;
    const PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
    float length = direction.Magnitude();
    // Written as a negation so that a NaN distance is turned away too.
    if (!world || length < 1e-12f || !(distance >= 0.0f)) return best;
    Vector2 dir = direction / length;
    float nearest = distance;
    for (Collider* c : world->Colliders()) {
        if (!c->IsActiveAndEnabled() || (c->IsTrigger && !hitTriggers)) continue;
        RayHit hit{};
        bool found;
        if (c->GetShape() == Collider::Shape::Sphere) {
            const auto& s = static_cast<const SphereCollider&>(*c);
            Vector3 center = s.WorldCenter();
            found = CastCircle(origin, dir, {center.x, center.y}, s.WorldRadius(), hit);
        } else {
            Bounds b = c->GetBounds();
            found = CastRectangle(origin, dir, {b.Min().x, b.Min().y}, {b.Max().x, b.Max().y}, hit);
        }
        // On a tie the collider registered first stays; a hit exactly at the full distance still
        // counts.
        if (!found || hit.t > nearest || (best && hit.t == nearest)) continue;
        nearest = hit.t;
        best.collider = c;
        best.distance = hit.t;
        best.point = origin + dir * hit.t;
        best.normal = hit.normal;
    }
    return best;
}

}  // namespace engine
