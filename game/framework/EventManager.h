// An event bus: the one whose IsGlobal is set carries everything that concerns the whole game;
// any other is the local bus of one scene object.
#pragma once

#include <unordered_map>

#include "game/framework/BaseComponent.h"
#include "game/framework/DummyEventManager.h"
#include "game/framework/EventSubscriberList.h"
#include "game/framework/IEventManager.h"
#include "game/framework/IntComparer.h"

namespace game {

class EventManager : public BaseComponent, public IEventManager {
public:
    // Sees every firing on every real bus (the trace); null when nobody watches.
    using FireObserver = void (*)(const EventManager& bus, int eventName, const Payload& data);

    EventManager();
    ~EventManager() override;

    bool IsGlobal = false;

    static IEventManager* Global() { return _global ? _global : &DummyEventManager; }
    static void SetGlobal(IEventManager* bus) { _global = bus; }
    static void SetFireObserver(FireObserver observer) { _observer = observer; }

    // The bus replaces the base creation steps: it only claims the global slot when IsGlobal.
    void OnCreate() override;

    void Subscribe(IEventSubscriber* subscriber, std::span<const int> events) override;
    void Fire(int eventName) override;
    void Fire(int eventName, const Payload& eventData) override;
    void Fire(int eventName, const Payload& eventData, bool allowLateFire) override;
    void Unsubscribe(IEventSubscriber* subscriber) override;
    void Unsubscribe(IEventSubscriber* subscriber, std::span<const int> events) override;

    static class DummyEventManager DummyEventManager;
    static IntComparer EventComparer;

private:
    std::vector<int>& RecordOf(IEventSubscriber* subscriber) const {
        return IsGlobal ? subscriber->GlobalSubscribedEvents() : subscriber->SubscribedEvents();
    }

    std::unordered_map<int, EventSubscriberList, IntComparer, IntComparer> _events;
    static IEventManager* _global;
    static FireObserver _observer;
};

}  // namespace game
