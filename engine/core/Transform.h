// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <vector>

#include "engine/core/Matrix4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        Changed();
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Quaternion::Euler(degrees);
        Changed();
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const {
        return Matrix4::TRS(_localPosition, _localRotation, _localScale);
    }
    // Kept from the last call until this transform or one above it changes.
    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& local) const {
        return LocalToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const {
        return WorldToLocalMatrix().MultiplyPoint(world);
    }
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Transform* Parent() const { return _parent; }
    // Re-parents; by default the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Makes room for children taken on later, so that adopting them allocates nothing.
    void ReserveChildren(int count) { _children.reserve(static_cast<std::size_t>(count)); }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int i) const { return _children[static_cast<std::size_t>(i)]; }
    bool IsChildOf(const Transform& ancestor) const;

private:
    // Marks the world matrix of this transform and everything under it for working out again.
    // Under a marked transform every one is marked already, so the walk stops there.
    void Changed() {
        if (!_worldDirty) MarkSubtree();
    }
    void MarkSubtree();

    GameObject* _gameObject;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4 _world;
    mutable bool _worldDirty = true;
};

}  // namespace engine
