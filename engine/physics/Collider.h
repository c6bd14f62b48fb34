// Base of the shapes that take part in trigger contacts: world bounds and the closest point on
// them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    explicit Collider(Shape shape) : _shape(shape) {}
    ~Collider() override;

    Shape GetShape() const { return _shape; }

    // Centre of the shape in the object's local space.
    Vector3 Center{};
    // A trigger reports contacts to the components of both objects; two solid colliders never
    // touch each other here (there is no collision response).
    bool IsTrigger = false;

    // The axis-aligned world box around the shape.
    virtual Bounds GetBounds() const = 0;
    // The point of the world bounds nearest to a world position (the position itself inside).
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // Whether the two shapes overlap in the world (touching counts).
    bool Overlaps(const Collider& other) const;

    void OnCreate() override;

private:
    Shape _shape;
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
