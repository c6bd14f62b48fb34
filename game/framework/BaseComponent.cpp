/*
 * Carries the shared life cycle of the game's components. Creation registers the component and
 * then resets it; Activate resets it again, and Deactivate stops its routines and leaves the
 * buses. Subclasses name their events in SubscribeEvents, which Reset calls after dropping the old
 * subscriptions.
 */
#include "game/framework/BaseComponent.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Poolable.h"

namespace game {

BaseComponent::BaseComponent() {
    // Room for 30 entries up front saves early reallocations; it is not a limit.
    _subscribedEvents.reserve(30);
    _globalSubscribedEvents.reserve(30);
}

BaseComponent::~BaseComponent() {
    // A destroyed component must not stay on the global bus: its next delivery would reach freed
    // memory.
    if (!_globalSubscribedEvents.empty()) EventManager::Global()->Unsubscribe(this);
}

void BaseComponent::OnEvent(int, const Payload&) {}

void BaseComponent::OnCreate() {
    RegisterComponent();
    Reset();
}

void BaseComponent::Reset() {
    // Leaving first keeps repeated resets from adding the same subscriptions twice.
    UnsubscribeEvents();
    SubscribeEvents();
}

void BaseComponent::Activate() {
    Reset();
}

void BaseComponent::Deactivate() {
    StopAllRoutines();
    UnsubscribeEvents();
}

void BaseComponent::SubscribeEvents() {}

void BaseComponent::UnsubscribeEvents() {
    UnsubscribeGlobalEvents();
    UnsubscribeLocalEvents();
}

void BaseComponent::RegisterComponent() {
    if (_componentRegistered) return;
    if (!ComponentManager::Instance) {
        // Only pooled objects need the registry; for them its absence is a set-up error.
        if (dynamic_cast<Poolable*>(this))
            throw std::logic_error(
                "pooled object '" + gameObject().Name() +
                "' was created before the ComponentManager; create the registry first");
        // The registered flag stays false, so a later call can still register the component.
        return;
    }
    ComponentManager::Instance->RegisterComponent(this);
    _componentRegistered = true;
}

void BaseComponent::UnsubscribeGlobalEvents() {
    if (!_globalSubscribedEvents.empty()) EventManager::Global()->Unsubscribe(this);
}

void BaseComponent::UnsubscribeLocalEvents() {
    // The check also keeps LocalEventManager from adding a bus to the object merely to leave it.
    if (!_subscribedEvents.empty()) LocalEventManager()->Unsubscribe(this);
}

IEventManager* BaseComponent::LocalEventManager() {
    if (_eventManager) return _eventManager;
    // Another component of this object may have made the bus already; finding it first keeps them
    // all on the same one.
    EventManager* bus = gameObject().GetComponent<EventManager>();
    if (!bus) bus = &gameObject().AddComponent<EventManager>();
    _eventManager = bus;
    return _eventManager;
}

}  // namespace game
