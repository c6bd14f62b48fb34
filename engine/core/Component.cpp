/*
 * Forwards a component's requests to its object and scene, so it must already belong to an object.
 * Routines go to the scene's scheduler with this component as their owner, which is what
 * StopAllRoutines selects by. Starting one on an inactive object logs a warning and returns a
 * default handle.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene& s = scene();
    // The flag has changed by now, but the hooks run only for a created component on an active
    // object in a live scene.
    if (!s.Live() || !_created || !_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        OnEnabled();
        // Queued after OnEnabled, so that hook has run before the start is requested.
        s.QueueStart(*this);
    } else {
        OnDisabled();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Warning("a routine was not started because object '%s' is inactive; activate it first",
                     _gameObject->Name().c_str());
        return {};
    }
    return scene().Routines().Start(std::move(routine), this);
}

RoutineHandle Component::StartRoutine(IRoutine& stepObject) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Warning("a routine was not started because object '%s' is inactive; activate it first",
                     _gameObject->Name().c_str());
        return {};
    }
    return scene().Routines().Start(stepObject, this);
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    scene().Routines().StopAll(this);
}
bool Component::IsRunning(RoutineHandle handle) const {
    return scene().Routines().IsRunning(handle);
}

}  // namespace engine
