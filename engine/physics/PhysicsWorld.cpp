/*
 * Steps one scene's physics and reports trigger contacts. FixedStep moves the 3D bodies, then the
 * 2D bodies with their joints, then the cloths, so that pinned cloth points follow objects already
 * moved; contacts are compared after that, and the reports queued by UpdateContacts go out last
 * through SendReports. The lists hold raw pointers to components that leave from their
 * destructors, so Remove also has to clear what else refers to them: a collider's contacts and
 * reports, a 2D body's joint ends.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A repeated Add changes nothing; a second entry would step the item twice and outlive a single
// Remove.
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order of the rest: steps and reports follow creation order.
template <typename T>
void RemoveKeepingOrder(std::vector<T*>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

bool Live(const Component& c) {
    return c.IsActiveAndEnabled();
}

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

void SendToObject(GameObject& object, Collider& other, bool enter) {
    // Index loop: a hook may add components to the object.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(&scene) {
    _colliders.reserve(kColliderCapacity);
    _bodies.reserve(kBodyCapacity);
    _bodies2D.reserve(kBodyCapacity);
    _joints2D.reserve(kBodyCapacity);
    _cloths.reserve(16);
    _contacts.reserve(kContactCapacity);
    _reports.reserve(kContactCapacity * 2);
}

void PhysicsWorld::Add(Collider& c) {
    AddOnce(_colliders, c);
}
void PhysicsWorld::Remove(Collider& c) {
    RemoveKeepingOrder(_colliders, c);
    // The partners get no exit report for a collider removed this way.
    ForgetContactsOf(c);
}
void PhysicsWorld::Add(Rigidbody& b) {
    AddOnce(_bodies, b);
}
void PhysicsWorld::Remove(Rigidbody& b) {
    RemoveKeepingOrder(_bodies, b);
}
void PhysicsWorld::Add(Rigidbody2D& b) {
    AddOnce(_bodies2D, b);
}
void PhysicsWorld::Remove(Rigidbody2D& b) {
    RemoveKeepingOrder(_bodies2D, b);
    // A null ConnectedBody normally means a fixed world point, so the flag is what stops a joint
    // from snapping to ConnectedAnchor once its body is gone. For a lost Body it also stops the
    // joint pass from looking up a new one.
    for (DistanceJoint2D* j : _joints2D) {
        if (j->ConnectedBody == &b) {
            j->ConnectedBody = nullptr;
            j->_connectionLost = true;
        }
        if (j->Body == &b) {
            j->Body = nullptr;
            j->_connectionLost = true;
        }
    }
}
void PhysicsWorld::Add(DistanceJoint2D& j) {
    AddOnce(_joints2D, j);
}
void PhysicsWorld::Remove(DistanceJoint2D& j) {
    RemoveKeepingOrder(_joints2D, j);
}
void PhysicsWorld::Add(Cloth& c) {
    AddOnce(_cloths, c);
}
void PhysicsWorld::Remove(Cloth& c) {
    RemoveKeepingOrder(_cloths, c);
}

void PhysicsWorld::Reset() {
    // Pairs that still overlap count as new in the next step and report an enter again.
    _contacts.clear();
    _reports.clear();
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    for (const Contact& c : _contacts)
        if ((c.a == &a && c.b == &b) || (c.a == &b && c.b == &a)) return true;
    return false;
}

void PhysicsWorld::ForgetContactsOf(const Collider& c) {
    std::erase_if(_contacts, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
    std::erase_if(_reports, [&c](const Report& r) { return r.a == &c || r.b == &c; });
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    // MoveBodies2D divides by the step length, so zero must not get past here.
    if (fixedDeltaTime <= 0.0f) return;
    MoveBodies(fixedDeltaTime);
    MoveBodies2D(fixedDeltaTime);
    for (std::size_t i = 0; i < _cloths.size(); ++i)
        if (Live(*_cloths[i])) _cloths[i]->Step(fixedDeltaTime, Gravity);
    UpdateContacts();
    SendReports();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!Live(*b) || b->IsKinematic) continue;
        // Velocity changes before position, so gravity already acts on this step's move: from rest
        // with a step of 0.02, the speed becomes -0.196 and the body drops about 0.004.
        if (b->UseGravity) b->Velocity += Gravity * dt;
        Transform& t = b->transform();
        t.SetPosition(t.Position() + b->Velocity * dt);
    }
}

void PhysicsWorld::MoveBodies2D(float dt) {
    const Vector2 gravity = XY(Gravity);
    for (Rigidbody2D* b : _bodies2D) {
        if (!Live(*b)) continue;
        // The transform holds the position, so a moved object carries its body along.
        b->_start = b->Position();
        b->_position = b->_start;
        if (!b->IsKinematic) {
            float mass = std::max(b->Mass, 1e-4f);
            b->Velocity += (gravity * b->GravityScale + b->_force / mass) * dt;
            // Dividing, unlike subtracting a share, cannot reverse the velocity however large the
            // drag. Drag 1 with a step of 0.02 keeps about 98 percent.
            b->Velocity = b->Velocity / (1.0f + std::max(b->Drag, 0.0f) * dt);
            b->_position += b->Velocity * dt;
        }
        // Cleared for kinematic bodies too, or their unused forces would pile up and act at once
        // when they turn dynamic.
        b->_force = {};
    }

    // Zero means immovable: a kinematic body or a fixed world point takes no share of a
    // correction.
    auto inverseMass = [](const Rigidbody2D* b) {
        return (!b || b->IsKinematic) ? 0.0f : 1.0f / std::max(b->Mass, 1e-4f);
    };
    // Joints that share a body disturb each other's length, so the passes repeat to spread the
    // error along a chain. They work on _position only; the transforms are written once
    // afterwards.
    for (int pass = 0; pass < kJointIterations; ++pass) {
        for (DistanceJoint2D* j : _joints2D) {
            // A link added before its object's body finds the body here.
            if (!j->Body && j->Connected()) j->Body = j->gameObject().GetComponent<Rigidbody2D>();
            Rigidbody2D* a = j->Body;
            Rigidbody2D* b = j->ConnectedBody;
            if (!Live(*j) || !j->Connected() || !a || !Live(*a) || (b && !Live(*b))) continue;
            float wa = inverseMass(a), wb = inverseMass(b);
            if (wa + wb <= 0.0f) continue;
            Vector2 other = b ? b->_position : j->ConnectedAnchor;
            Vector2 delta = a->_position - other;
            float length = delta.Magnitude();
            if (length < 1e-6f) continue;
            // Shares go by inverse mass: between masses 1 and 3 the lighter body moves three times
            // as far. A body of mass 1 held to a fixed point at distance 1 but 1.5 away moves the
            // full 0.5. A link that is too short pushes the ends apart.
            Vector2 correction = delta * ((length - j->WorldDistance()) / (length * (wa + wb)));
            a->_position -= correction * wa;
            if (b) b->_position += correction * wb;
        }
    }

    for (Rigidbody2D* b : _bodies2D) {
        if (!Live(*b) || b->IsKinematic) continue;
        // Taken from the distance really covered, so the joints' corrections carry into the next
        // step's speed; without this, gravity would keep building up in a hanging body.
        b->Velocity = (b->_position - b->_start) / dt;
        Transform& t = b->transform();
        Vector3 p = t.Position();
        t.SetPosition({b->_position.x, b->_position.y, p.z});
    }
    // Runs after the transforms are written, because Position reads them. A body straight below
    // its other end gets -90 degrees.
    for (DistanceJoint2D* j : _joints2D) {
        if (!Live(*j) || !j->AlignBody || !j->Connected() || !j->Body || !Live(*j->Body)) continue;
        Vector2 d = j->Body->Position() - j->ConnectedPosition();
        if (d.Magnitude() < 1e-6f) continue;
        constexpr float kDegrees = 57.2957795f;
        j->Body->transform().SetRotation(
            Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * kDegrees));
    }
}

void PhysicsWorld::UpdateContacts() {
    // Contacts not marked again by the pair loop are the ones that ended.
    for (Contact& c : _contacts) c.seen = false;
    const std::size_t n = _colliders.size();
    for (std::size_t i = 0; i < n; ++i) {
        Collider* a = _colliders[i];
        if (!Live(*a)) continue;
        // Starting after i visits a pair once and never tests a collider against itself.
        for (std::size_t k = i + 1; k < n; ++k) {
            Collider* b = _colliders[k];
            if (!a->IsTrigger && !b->IsTrigger) continue;
            if (&a->gameObject() == &b->gameObject() || !Live(*b)) continue;
            if (!a->Overlaps(*b)) continue;
            auto known = std::find_if(_contacts.begin(), _contacts.end(), [a, b](const Contact& c) {
                return (c.a == a && c.b == b) || (c.a == b && c.b == a);
            });
            if (known != _contacts.end()) {
                known->seen = true;
                continue;
            }
            _contacts.push_back({a, b, true});
            _reports.push_back({a, b, true});
        }
    }
    // A pair that no longer overlaps has left; a pair with a switched-off side is forgotten.
    for (std::size_t i = 0; i < _contacts.size();) {
        Contact& c = _contacts[i];
        if (c.seen) {
            ++i;
            continue;
        }
        if (Live(*c.a) && Live(*c.b)) _reports.push_back({c.a, c.b, false});
        // The next contact slides into this slot, so i stays where it is.
        _contacts.erase(_contacts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Enter reports go out before the exits of the same step, because UpdateContacts queues them in
// that order.
void PhysicsWorld::SendReports() {
    // A hook may switch colliders or objects off: each report checks both sides again.
    for (std::size_t i = 0; i < _reports.size(); ++i) {
        Report r = _reports[i];
        if (!Live(*r.a) || !Live(*r.b)) continue;
        SendToObject(r.a->gameObject(), *r.b, r.enter);
        if (!Live(*r.a) || !Live(*r.b)) continue;
        SendToObject(r.b->gameObject(), *r.a, r.enter);
    }
    _reports.clear();
}

}  // namespace engine
