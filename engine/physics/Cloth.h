// A small cloth: a grid of points hanging from pinned points that follow the object, with gravity,
// an outside acceleration (wind) and damping.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;

class Cloth : public Component {
public:
    ~Cloth() override;

    // Grid points across and down; the rest shape is a Width x Height sheet in the local x-y
    // plane that hangs down (local -y) from its first row, centred on x.
    int Columns = 4;
    int Rows = 4;
    float Width = 1.0f;
    float Height = 1.0f;
    // Share of the velocity lost in each step.
    float Damping = 0.05f;
    bool UseGravity = true;
    // World units per second squared, added to gravity (wind).
    Vector3 ExternalAcceleration{};
    // Constraint passes per step: more passes make the cloth stiffer.
    int Iterations = 6;

    int VertexCount() const { return static_cast<int>(_rest.size()); }
    int Index(int column, int row) const { return row * Columns + column; }
    // The first row is pinned when the grid is built.
    void SetPinned(int column, int row, bool pinned);
    bool IsPinned(int column, int row) const;
    // Positions after the last step, in the object's local space (for a mesh) and in the world.
    const std::vector<Vector3>& Vertices() const { return _local; }
    Vector3 WorldVertex(int index) const { return _points[static_cast<std::size_t>(index)]; }
    Vector3 RestPosition(int index) const { return _rest[static_cast<std::size_t>(index)]; }

    // Carries the cloth with every move of its object since the last step and stops it, so a
    // teleport of the object does not swing or stretch it.
    void ClearTransformMotion();

    void OnCreate() override;
    void OnEnabled() override;

private:
    friend class PhysicsWorld;

    void Build();
    void Seat(const Matrix4& m);
    void Step(float dt, const Vector3& gravity);
    // Pulls points a and b towards the distance rest apart.
    void Relax(int a, int b, float rest);

    PhysicsWorld* _world = nullptr;
    bool _seated = false;
    Matrix4 _lastMatrix{};
    std::vector<Vector3> _rest;
    std::vector<Vector3> _points;
    std::vector<Vector3> _previous;
    std::vector<Vector3> _local;
    std::vector<Vector3> _anchor;
    // Per point, the rest distances to its right, lower and lower-right neighbours in this step's
    // anchors: they hold through every pass of the step.
    std::vector<float> _restLengths;
    std::vector<std::uint8_t> _pinned;
};

}  // namespace engine
