// The objects of one scene in creation order, the scheduler of their routines and the frame phases.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class Scene {
public:
    // A dormant scene holds prototypes: its objects never get hooks and never tick.
    explicit Scene(bool live = true);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    bool Live() const { return _live; }
    // Whether the scene is drawn and takes the pointer: a live scene being loaded beside the
    // running one is held hidden until it is activated.
    bool Shown() const { return _live && _shown; }
    void SetShown(bool shown) { _shown = shown; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a new object from a registered template; hooks run once the whole object is built.
    GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
    // A new copy of a prototype (an object built from a template, here or in a dormant scene).
    GameObject& Instantiate(const GameObject& prototype, Transform* parent = nullptr);
    // Builds every template of a folder into this scene and lists the new objects.
    std::vector<GameObject*> LoadAll(std::string_view folder);
    // Disables and removes an object and its children; memory is freed at the end of the frame.
    void Destroy(GameObject& object);

    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& o : _objects)
            if (!o->_destroyed && (includeInactive || o->ActiveInHierarchy()))
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // The scene's system of type T (constructed from the scene), made on first use; it lives as
    // long as the scene and outlives every object.
    template <typename T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _systems.push_back(std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    Scheduler& Routines() { return _scheduler; }
    bool Building() const { return _buildDepth > 0; }

    // Frame phases, in the order the frame loop calls them.
    void RunFixedStep();
    void RunSystemsFixedStep(float fixedDeltaTime);
    void RunFirstFrameHooks();
    void RunUpdate();
    void RunLateUpdate();
    void SendAppPause(bool paused);
    void SendFocus(bool focused);
    void CollectDestroyed();

private:
    friend class GameObject;
    friend class Component;

    GameObject& NewObject(std::string name, Transform* parent);
    void Register(Component& c);
    void QueueStart(Component& c);
    void DestroyRecursive(GameObject& object);
    template <void (Component::*Hook)(), bool ComponentHooks::*Lacks>
    static void RunPhase(std::vector<Component*>& list);

    bool _live;
    bool _shown = true;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    int _buildDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // The components each per-frame hook goes to, in creation order. A component leaves a list
    // (or never joins it) once its type's hook has turned out to be the default one; destroyed
    // ones are dropped at the end of the frame.
    std::vector<Component*> _fixedSteppers;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _buildRoots;
    std::vector<GameObject*> _destroyed;
    Scheduler _scheduler;
};

}  // namespace engine
