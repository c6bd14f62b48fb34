/*
 * Simulates a sheet of points by position-based steps. Build lays out the flat rest grid, Seat
 * places the points in the world, and Step puts pinned points on their anchors, moves the free
 * ones, relaxes the links between neighbours and converts the result to local space. Velocity is
 * not stored: it is the gap between _points and _previous, so code that moves a point without
 * giving it speed must write both. Step and ClearTransformMotion leave the matrix they used in
 * _lastMatrix, from which the next carry starts.
 */
#include "engine/physics/Cloth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Cloth::~Cloth() {
    if (_world) _world->Remove(*this);
}

void Cloth::OnCreate() {
    // A repeated call must not build again, as that would drop the pins set since.
    if (_world) return;
    Build();
    _world = &scene().System<PhysicsWorld>();
    _world->Add(*this);
}

void Cloth::OnEnabled() {
    // Shown again after a while away: start from where the object is now.
    if (_seated) ClearTransformMotion();
}

void Cloth::Build() {
    // The rest positions divide by Columns - 1 and Rows - 1, so one point across or down would
    // divide by zero.
    Columns = std::max(Columns, 2);
    Rows = std::max(Rows, 2);
    const std::size_t n = static_cast<std::size_t>(Columns * Rows);
    _rest.resize(n);
    // With 4 columns and a Width of 1, x runs -0.5, -0.167, 0.167, 0.5.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            _rest[static_cast<std::size_t>(Index(c, r))] = {
                Width * (static_cast<float>(c) / static_cast<float>(Columns - 1) - 0.5f),
                -Height * static_cast<float>(r) / static_cast<float>(Rows - 1), 0.0f};
    _points.assign(n, Vector3{});
    _previous.assign(n, Vector3{});
    _anchor.assign(n, Vector3{});
    _restLengths.assign(3 * n, 0.0f);
    _local = _rest;
    _pinned.assign(n, 0);
    for (int c = 0; c < Columns; ++c) _pinned[static_cast<std::size_t>(Index(c, 0))] = 1;
    // The points still lie at the origin; the first Step or ClearTransformMotion seats them.
    _seated = false;
}

void Cloth::SetPinned(int column, int row, bool pinned) {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows || _pinned.empty()) return;
    _pinned[static_cast<std::size_t>(Index(column, row))] = pinned ? 1 : 0;
}

bool Cloth::IsPinned(int column, int row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows || _pinned.empty()) return false;
    return _pinned[static_cast<std::size_t>(Index(column, row))] != 0;
}

void Cloth::Seat(const Matrix4& m) {
    for (std::size_t i = 0; i < _rest.size(); ++i)
        _points[i] = _previous[i] = m.MultiplyPoint(_rest[i]);
    _lastMatrix = m;
    _seated = true;
}

void Cloth::ClearTransformMotion() {
    if (_rest.empty()) return;
    Matrix4 now = transform().LocalToWorldMatrix();
    if (!_seated) {
        Seat(now);
        return;
    }
    // Undoing the old matrix and applying the new one carries the cloth in its current, deformed
    // shape instead of resetting it to the rest grid.
    Matrix4 carry = now * _lastMatrix.Inverse();
    for (std::size_t i = 0; i < _points.size(); ++i)
        _points[i] = _previous[i] = carry.MultiplyPoint(_points[i]);
    _lastMatrix = now;
}

void Cloth::Relax(int a, int b, float rest) {
    const std::size_t i = static_cast<std::size_t>(a), k = static_cast<std::size_t>(b);
    float wa = _pinned[i] ? 0.0f : 1.0f, wb = _pinned[k] ? 0.0f : 1.0f;
    if (wa + wb == 0.0f) return;
    Vector3 d = _points[i] - _points[k];
    float length = d.Magnitude();
    if (length < 1e-6f) return;
    // With rest 1 and length 1.5, two free points move 0.25 each; if one is pinned, the other
    // moves the full 0.5.
    Vector3 correction = d * ((length - rest) / (length * (wa + wb)));
    _points[i] -= correction * wa;
    _points[k] += correction * wb;
}

void Cloth::Step(float dt, const Vector3& gravity) {
    if (_rest.empty()) return;
    Matrix4 m = transform().LocalToWorldMatrix();
    if (!_seated) Seat(m);
    // Where each point would sit at rest: the pinned points go there, the others keep the
    // distances between these positions.
    for (std::size_t i = 0; i < _rest.size(); ++i) _anchor[i] = m.MultiplyPoint(_rest[i]);
    Vector3 a = ExternalAcceleration + (UseGravity ? gravity : Vector3{});
    float keep = 1.0f - std::clamp(Damping, 0.0f, 1.0f);
    for (std::size_t i = 0; i < _points.size(); ++i) {
        if (_pinned[i]) {
            _points[i] = _previous[i] = _anchor[i];
            continue;
        }
        Vector3 current = _points[i];
        _points[i] += (current - _previous[i]) * keep + a * (dt * dt);
        _previous[i] = current;
    }
    // Measured between anchors, not taken from Width and Height, so the object's scale resizes the
    // links.
    const auto restLength = [this](int a, int b) {
        return (_anchor[static_cast<std::size_t>(a)] - _anchor[static_cast<std::size_t>(b)])
            .Magnitude();
    };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            float* rest = &_restLengths[3 * static_cast<std::size_t>(Index(c, r))];
            if (c + 1 < Columns) rest[0] = restLength(Index(c, r), Index(c + 1, r));
            if (r + 1 < Rows) rest[1] = restLength(Index(c, r), Index(c, r + 1));
            if (c + 1 < Columns && r + 1 < Rows)
                rest[2] = restLength(Index(c, r), Index(c + 1, r + 1));
        }
    // A call to Relax sees the positions left by the links before it, so one pass alone leaves
    // some links off their length.
    for (int pass = 0; pass < std::max(Iterations, 1); ++pass)
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                const float* rest = &_restLengths[3 * static_cast<std::size_t>(Index(c, r))];
                if (c + 1 < Columns) Relax(Index(c, r), Index(c + 1, r), rest[0]);
                if (r + 1 < Rows) Relax(Index(c, r), Index(c, r + 1), rest[1]);
                if (c + 1 < Columns && r + 1 < Rows)
                    Relax(Index(c, r), Index(c + 1, r + 1), rest[2]);
            }
    Matrix4 toLocal = m.Inverse();
    for (std::size_t i = 0; i < _points.size(); ++i) _local[i] = toLocal.MultiplyPoint(_points[i]);
    _lastMatrix = m;
}

}  // namespace engine
