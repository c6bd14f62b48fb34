#include "game/hazards/Mantaray.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/hazards/AttackReaction.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The rotation whose forward (+z) points along `forward`, its up as near +y as the forward allows.
Quaternion LookRotation(const Vector3& forward) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    Vector3 r = Vector3::Cross(Vector3::Up(), f);
    // Straight up or down: any right axis will do.
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // The matrix with columns r, u, f as a quaternion.
    float m00 = r.x, m11 = u.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

// Component-wise blend along the shorter way round, normalised; the fraction is clamped.
Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

// How far along a leg the elapsed time is; a leg of no length is over at once.
float Fraction(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

void SetJudging(Collidable* collidable, bool on) {
    if (!collidable) return;
    collidable->CheckCloseCall = on;
    collidable->FireAvoided = on;
}

}  // namespace

Quaternion Mantaray::LegRotation(const Vector3& direction) {
    return Quaternion::AngleAxis(-90.0f, Vector3::Up()) * LookRotation(direction);
}

void Mantaray::Activate() {
    KeyedPoolable::Activate();
    // A second activation while it swims starts the path over rather than running two.
    StopRoutine(_path);
    _path = StartRoutine(DoPath());
}

void Mantaray::SubscribeEvents() {
    KeyedPoolable::SubscribeEvents();
    LocalEventManager()->Subscribe(this, EventTypes);
}

void Mantaray::OnEvent(int eventName, const Payload&) {
    if (eventName == Events::Collidable::Collided)
        PlayAttackReaction(Animator, AttackParameter, AttackSound, AudioGroup,
                           transform().LocalPosition());
}

engine::Routine Mantaray::DoPath() {
    engine::Transform& t = transform();
    SetJudging(Collidable, false);
    t.SetLocalRotation(Quaternion::Identity());
    t.SetLocalPosition(SpawnLocation);

    float duration = Vector3::Distance(WaitLocation, SpawnLocation) / SwimSpeed;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        t.SetLocalPosition(Vector3::Lerp(SpawnLocation, WaitLocation, Fraction(elapsed, duration)));
        co_await engine::Yield::NextFrame();
    }

    // The exit leg takes as long as the attack leg, whatever its length.
    duration = Vector3::Distance(AttackLocation, WaitLocation) / AttackSpeed;
    Quaternion start = t.LocalRotation();
    Quaternion target = LegRotation(AttackLocation - WaitLocation);
    elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float f = Fraction(elapsed, duration);
        t.SetLocalPosition(Vector3::Lerp(WaitLocation, AttackLocation, f));
        t.SetLocalRotation(Lerp(start, target, f));
        co_await engine::Yield::NextFrame();
    }

    SetJudging(Collidable, true);
    start = t.LocalRotation();
    target = LegRotation(ExitLocation - AttackLocation);
    elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float f = Fraction(elapsed, duration);
        t.SetLocalPosition(Vector3::Lerp(AttackLocation, ExitLocation, f));
        t.SetLocalRotation(Lerp(start, target, f));
        co_await engine::Yield::NextFrame();
    }

    Deactivate();
}

}  // namespace game
