#include "game/framework/Poolable.h"

#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"

namespace game {

Poolable::Poolable() {
    _components.reserve(10);
    _poolableComponents.reserve(4);
}

void Poolable::OnCreate() {
    // A new copy registers as available.
    _pooled = true;
    BaseComponent::OnCreate();
}

void Poolable::OnFirstFrame() {
    if (!PoolImmediate) return;
    // A new object already counts as pooled, which would stop Deactivate before it parks the
    // object; a ready stock placed in the scene has to be really parked (inactive, out of sight).
    _pooled = false;
    Deactivate();
}

void Poolable::Activate() {
    BaseComponent::Activate();
    if (!_pooled) return;
    gameObject().SetActive(true);
    _components.clear();
    gameObject().GetComponents(_components);
    for (BaseComponent* c : _components) {
        c->SetEnabled(true);
        if (c != this) c->Activate();
    }
    _components.clear();
    _pooled = false;
}

void Poolable::Deactivate() {
    BaseComponent::Deactivate();
    if (_pooled) return;
    _pooled = true;
    transform().SetParent(nullptr);
    transform().SetPosition(Constants::Poolable::PooledPosition);
    gameObject().SetActive(false);

    _components.clear();
    gameObject().GetComponents(_components);
    for (BaseComponent* c : _components)
        if (c != this) c->Deactivate();
    _components.clear();

    // The object is already inactive, so the search has to include inactive descendants.
    _poolableComponents.clear();
    gameObject().GetComponentsInChildren(_poolableComponents, true);
    for (Poolable* p : _poolableComponents) p->Deactivate();
    _poolableComponents.clear();
}

}  // namespace game
