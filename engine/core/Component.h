// Base of every component: the hooks the frame loop calls and the routines a component owns.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

// What is known of one component type: which per-frame hooks it leaves to the default.
struct ComponentHooks {
    bool lacksFixedStep = false;
    bool lacksUpdate = false;
    bool lacksLateUpdate = false;
};

// Every engine component derives from this directly; the layer above may put its own base on top
// for what it manages (the README says which base a component takes).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _created && _objectActive; }
    bool Created() const { return _created; }
    bool Started() const { return _started; }

    // Hooks, in the order the frame loop uses them. The default per-frame hooks tell the scene that
    // this component's type has none of its own, and the scene stops calling them for that type.
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {
        if (_hooks) _hooks->lacksFixedStep = true;
    }
    virtual void OnUpdate() {
        if (_hooks) _hooks->lacksUpdate = true;
    }
    virtual void OnLateUpdate() {
        if (_hooks) _hooks->lacksLateUpdate = true;
    }
    virtual void OnDisabled() {}
    // A trigger contact of one of this object's colliders began or ended (once per overlap).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}

    // Routines run on the scene's scheduler; they stop when the object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(IRoutine& stepObject);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    // A copy of the object's ActiveInHierarchy that the object keeps up, so that the frame
    // phases need not reach into the object for every component.
    bool _objectActive = false;
    // Shared by every component of the same type; set when the component is added to an object.
    ComponentHooks* _hooks = nullptr;
};

}  // namespace engine
