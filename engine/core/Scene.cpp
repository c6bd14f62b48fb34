/*
 * Owns the objects of a scene and drives their components through the frame phases. Instantiate
 * holds activation back until the outermost build ends, and components then reach their hooks
 * through lists that the phases walk. Destroy only marks objects and takes them out of use;
 * CollectDestroyed frees them later, so raw pointers held during a frame stay valid until then.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Templates.h"

namespace engine {

Scene::Scene(bool live) : _live(live) {
    _objects.reserve(256);
    for (auto* list : {&_fixedSteppers, &_updaters, &_lateUpdaters}) list->reserve(1024);
    _pendingStart.reserve(256);
    _destroyed.reserve(32);
}

Scene::~Scene() {
    // Routines are stopped while the objects they belong to still exist. The objects are cleared
    // here, before member destruction reaches _systems, so a component being destroyed can still
    // use a system.
    _scheduler.StopEverything();
    _objects.clear();
}

GameObject& Scene::NewObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *_objects.back();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent);
}

GameObject& Scene::Instantiate(std::string_view templateName, Transform* parent) {
    const Templates::Builder* builder = Templates::Find(templateName);
    if (!builder)
        throw std::runtime_error("no template named '" + std::string(templateName) +
                                 "' is registered");
    // Counts nested builds. If the builder of A instantiates B under A, the depth goes 1, 2, 1, 0,
    // and activation waits for the final 0, when both are complete.
    ++_buildDepth;
    GameObject& go = NewObject(std::string(templateName), parent);
    go._templateName = std::string(templateName);
    // A nested object with a parent is not listed, as activation is expected to reach it from
    // above; one without a parent needs its own entry.
    if (_buildDepth == 1 || !parent) _buildRoots.push_back(&go);
    try {
        (*builder)(go);
    } catch (...) {
        --_buildDepth;
        throw;
    }
    if (--_buildDepth == 0 && _live) {
        // The list is swapped out first because activation may run code that instantiates again,
        // which would add to _buildRoots during the walk.
        std::vector<GameObject*> roots;
        roots.swap(_buildRoots);
        for (GameObject* root : roots)
            if (root->ActiveInHierarchy()) root->PropagateActivation(true);
    } else if (_buildDepth == 0) {
        _buildRoots.clear();
    }
    return go;
}

GameObject& Scene::Instantiate(const GameObject& prototype, Transform* parent) {
    if (prototype.TemplateName().empty())
        throw std::runtime_error("object '" + prototype.Name() +
                                 "' was not built from a template and cannot be copied");
    return Instantiate(prototype.TemplateName(), parent);
}

std::vector<GameObject*> Scene::LoadAll(std::string_view folder) {
    std::vector<GameObject*> loaded;
    // Names returns copies, so a builder that registers templates does not disturb this loop.
    for (const std::string& name : Templates::Names(folder)) loaded.push_back(&Instantiate(name));
    return loaded;
}

// The order matters: deactivation goes out while the object is still in its place in the
// hierarchy, then it is detached so that a surviving parent keeps no pointer to it, and only then
// is the subtree marked. A second call does nothing.
void Scene::Destroy(GameObject& object) {
    if (object._destroyed) return;
    if (_live && object.ActiveInHierarchy() && !Building()) object.PropagateActivation(false);
    object.transform().SetParent(nullptr, true);
    DestroyRecursive(object);
}

void Scene::DestroyRecursive(GameObject& object) {
    object._destroyed = true;
    for (auto& c : object._components) {
        c->_objectActive = false;
        _scheduler.StopAll(c.get());
        // Entries are set to null instead of erased, because RunFirstFrameHooks may be walking
        // this list by index and erasing would shift the entries still to come.
        std::replace(_pendingStart.begin(), _pendingStart.end(), c.get(),
                     static_cast<Component*>(nullptr));
    }
    _destroyed.push_back(&object);
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        DestroyRecursive(object.transform().GetChild(i)->gameObject());
}

void Scene::CollectDestroyed() {
    if (_destroyed.empty()) return;
    // The component lists are purged before the objects are freed, since the test reads each
    // component's object. Call this between phases only: RunPhase keeps indices into these lists.
    for (auto* list : {&_fixedSteppers, &_updaters, &_lateUpdaters})
        std::erase_if(*list, [](const Component* c) { return c->gameObject()._destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
    _destroyed.clear();
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    // The earliest created match wins. Destroyed objects stay in _objects until collected, so they
    // have to be skipped here.
    for (const auto& o : _objects)
        if (!o->_destroyed && o->Name() == name && (includeInactive || o->ActiveInHierarchy()))
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects)
        if (!o->_destroyed && o->CompareTag(tag) && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

void Scene::Register(Component& c) {
    const ComponentHooks& hooks = *c._hooks;
    if (!hooks.lacksFixedStep) _fixedSteppers.push_back(&c);
    if (!hooks.lacksUpdate) _updaters.push_back(&c);
    if (!hooks.lacksLateUpdate) _lateUpdaters.push_back(&c);
}

template <void (Component::*Hook)(), bool ComponentHooks::*Lacks>
void Scene::RunPhase(std::vector<Component*>& list) {
    // Components whose type lacks the hook are squeezed out as the list is walked; the hook may
    // add components, which land at the end and are walked too.
    std::size_t kept = 0;
    // The size is read again on each pass and the pointer copied out, since a hook that adds
    // components can reallocate the list. With A, B, C where B lacks the hook, A stays at 0, C
    // moves to 1 and the list shrinks to 2.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->_hooks->*Lacks) continue;
        if (c->_started && c->IsActiveAndEnabled()) (c->*Hook)();
        // The flag is tested again because it may change during the call just made; such a
        // component is dropped at once.
        if (!(c->_hooks->*Lacks)) list[kept++] = c;
    }
    list.resize(kept);
}

void Scene::QueueStart(Component& c) {
    // The queued flag keeps a component from being listed twice when it is enabled repeatedly
    // before its first frame.
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _pendingStart.push_back(&c);
}

void Scene::RunFixedStep() {
    RunPhase<&Component::OnFixedStep, &ComponentHooks::lacksFixedStep>(_fixedSteppers);
}

void Scene::RunSystemsFixedStep(float fixedDeltaTime) {
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(fixedDeltaTime);
}

void Scene::RunFirstFrameHooks() {
    // Components queued by OnFirstFrame land at the end and are handled in this same pass.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        // Cleared even when the component turns out to be inactive: it leaves the queue unstarted
        // and can be queued again later.
        c->_startQueued = false;
        if (!c->_started && c->IsActiveAndEnabled()) {
            // Set before the hook runs, so QueueStart refuses the component if the hook leads back
            // to it.
            c->_started = true;
            c->OnFirstFrame();
        }
    }
    _pendingStart.clear();
}

void Scene::RunUpdate() {
    RunPhase<&Component::OnUpdate, &ComponentHooks::lacksUpdate>(_updaters);
}

void Scene::RunLateUpdate() {
    RunPhase<&Component::OnLateUpdate, &ComponentHooks::lacksLateUpdate>(_lateUpdaters);
}

void Scene::SendAppPause(bool paused) {
    // Walked by index because a handler may create objects, which would invalidate iterators.
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i]->ActiveInHierarchy()) _objects[i]->SendAppPause(paused);
}

void Scene::SendFocus(bool focused) {
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i]->ActiveInHierarchy()) _objects[i]->SendFocus(focused);
}

}  // namespace engine
