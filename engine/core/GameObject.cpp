/*
 * Keeps an object's cached active flag in step with its ancestors and runs its components'
 * creation, enable and disable hooks when that flag changes. SetActive first refreshes the flags
 * of the subtree, then sends the hooks down it, so a hook sees the new state. Attach brings a new
 * component onto the same path. These hooks are held back while the scene is not live or is still
 * building.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Children depend only on this flag and their own, so an unchanged value leaves the subtree
    // right.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    for (auto& c : _components) c->_objectActive = ActiveInHierarchy();
    for (int i = 0; i < _transform.ChildCount(); ++i)
        _transform.GetChild(i)->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false, and no hooks run.
    if (was != now && _scene->Live() && !_scene->Building()) PropagateActivation(now);
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks& hooks) {
    Component& c = *component;
    c._gameObject = this;
    c._hooks = &hooks;
    c._objectActive = ActiveInHierarchy();
    _components.push_back(std::move(component));
    // A remembered miss could now be a hit.
    for (Lookup& l : _lookups) l = {};
    if (!_scene->Live()) return;
    _scene->Register(c);
    if (!_scene->Building() && ActiveInHierarchy()) CreateAndEnable(c);
}

void GameObject::CreateAndEnable(Component& c) {
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    // Tested after OnCreate, which may have disabled the component or switched the object off.
    if (c._enabled && ActiveInHierarchy()) {
        c.OnEnabled();
        _scene->QueueStart(c);
    }
}

void GameObject::PropagateActivation(bool active) {
    if (active) {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (!ActiveInHierarchy()) return;  // a hook switched the object off again
            CreateAndEnable(*_components[i]);
        }
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            // OnDisabled is for created and enabled components; routines are stopped for the
            // others as well.
            if (c._created && c._enabled) c.OnDisabled();
            _scene->Routines().StopAll(&c);
        }
    }
    for (int i = 0; i < _transform.ChildCount(); ++i) {
        GameObject& child = _transform.GetChild(i)->gameObject();
        // A child switched off by its own flag was inactive before and stays so, with its subtree.
        if (child._activeSelf && !child._destroyed) child.PropagateActivation(active);
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    return _scene->NewObject(std::move(name), &_transform);
}

// Looks at direct children only, inactive ones too, and returns the first match or null.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (int i = 0; i < _transform.ChildCount(); ++i) {
        GameObject& child = _transform.GetChild(i)->gameObject();
        if (child._name == name) return &child;
    }
    return nullptr;
}

void GameObject::SendAppPause(bool paused) {
    for (auto& c : _components)
        if (c->IsActiveAndEnabled()) c->OnAppPause(paused);
}

void GameObject::SendFocus(bool focused) {
    for (auto& c : _components)
        if (c->IsActiveAndEnabled()) c->OnFocus(focused);
}

}  // namespace engine
