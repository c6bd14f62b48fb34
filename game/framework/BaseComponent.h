// Base of the game's components: registry membership, the activate / deactivate / reset protocol
// and membership of the event buses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/framework/IEventManager.h"
#include "game/framework/IEventSubscriber.h"

namespace game {

// Which base: a game component that keeps run state to reset, is pooled, or listens on an event
// bus derives from BaseComponent, so the registry can find it and Activate / Deactivate / Reset
// reach it. One that only needs the frame hooks and owns nothing a new run resets (a mover, a
// music player, a stand-in, the registry itself) derives from engine::Component directly, as
// every engine component does.
class BaseComponent : public engine::Component, public IEventSubscriber {
public:
    BaseComponent();
    ~BaseComponent() override;

    void OnEvent(int eventName, const Payload& data) override;
    std::vector<int>& SubscribedEvents() override { return _subscribedEvents; }
    std::vector<int>& GlobalSubscribedEvents() override { return _globalSubscribedEvents; }

    // Creation hook: register, then reset the subscriptions.
    void OnCreate() override;
    virtual void Reset();
    virtual void Activate();
    virtual void Deactivate();
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    void OnFirstFrame() override {}

    void RegisterComponent();
    void UnsubscribeGlobalEvents();
    void UnsubscribeLocalEvents();

    // The bus shared by every component of this object, made on first use.
    IEventManager* LocalEventManager();
    void SetLocalEventManager(IEventManager* manager) { _eventManager = manager; }

    // Identity wrappers for writing task lists of method references.
    template <typename F>
    static F Call(F action) {
        return action;
    }
    template <typename F>
    static F Await(F routineFactory) {
        return routineFactory;
    }

protected:
    IEventManager* _eventManager = nullptr;
    bool _componentRegistered = false;
    std::vector<int> _subscribedEvents;
    std::vector<int> _globalSubscribedEvents;
};

}  // namespace game
