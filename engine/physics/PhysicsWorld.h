// The physics of one scene: moves the bodies and cloths and reports trigger contacts, once per
// fixed step after the components' fixed-step hooks.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/Vector3.h"

namespace engine {

class Scene;
class Collider;
class Rigidbody;
class Rigidbody2D;
class DistanceJoint2D;
class Cloth;

class PhysicsWorld : public SceneSystem {
public:
    // Room reserved up front so that a warm step never allocates.
    static constexpr std::size_t kColliderCapacity = 1024;
    static constexpr std::size_t kBodyCapacity = 256;
    static constexpr std::size_t kContactCapacity = 256;
    // Position passes over the 2D joints in each step.
    static constexpr int kJointIterations = 12;

    explicit PhysicsWorld(Scene& scene);

    Vector3 Gravity{0.0f, -9.81f, 0.0f};

    void FixedStep(float fixedDeltaTime) override;
    // Forgets every contact without reporting it (a new run in the same scene).
    void Reset();

    // Every component registers itself when created and leaves when destroyed.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    void Add(DistanceJoint2D& j);
    void Remove(DistanceJoint2D& j);
    void Add(Cloth& c);
    void Remove(Cloth& c);

    // Registered colliders in creation order (some may be inactive or disabled).
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    std::size_t ContactCount() const { return _contacts.size(); }
    bool InContact(const Collider& a, const Collider& b) const;

private:
    struct Contact {
        Collider* a;
        Collider* b;
        bool seen;
    };
    struct Report {
        Collider* a;
        Collider* b;
        bool enter;
    };

    void MoveBodies(float dt);
    void MoveBodies2D(float dt);
    void UpdateContacts();
    void SendReports();
    void ForgetContactsOf(const Collider& c);

    Scene* _scene;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Rigidbody2D*> _bodies2D;
    std::vector<DistanceJoint2D*> _joints2D;
    std::vector<Cloth*> _cloths;
    std::vector<Contact> _contacts;
    std::vector<Report> _reports;
};

}  // namespace engine
