/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain.
 * The world matrix is cached: changes mark it stale down the subtree, and LocalToWorldMatrix
 * rebuilds it on the next read.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 Transform::Position() const {
    return _parent ? _parent->LocalToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as 2.
    _localPosition = _parent ? _parent->WorldToLocalMatrix().MultiplyPoint(world) : world;
    Changed();
}

Quaternion Transform::Rotation() const {
    return _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation = _parent ? (_parent->Rotation().Inverse() * world).Normalized() : world;
    Changed();
}

Vector3 Transform::LossyScale() const {
    // Multiplies scales axis by axis and ignores rotation: 3 under a parent of 2 gives 6.
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        _world = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _worldDirty = false;
    }
    return _world;
}

void Transform::MarkSubtree() {
    _worldDirty = true;
    for (Transform* child : _children) child->Changed();
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent from this transform's own subtree, since a cycle would make the walks up
    // the chain endless.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before the link changes, because these values are derived through the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        // Relies on a parented transform being in its parent's child list.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (_parent) {
        // Room for a few children from the first one: an object that later takes a marker or a
        // passenger (a pooled hazard, the whale's mouth) does not grow its list then.
        if (_parent->_children.capacity() == 0) _parent->_children.reserve(4);
        _parent->_children.push_back(this);
    }
    Changed();
    _gameObject->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = _parent ? _parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent of 2 gives 3. Where the parent's scale is 0 no local
        // value can restore it, so the world value is kept undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Changed();
    }
}

}  // namespace engine
