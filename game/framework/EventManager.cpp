/*
 * Delivers events by id: each id has its own subscriber list, and each subscriber keeps a record
 * of the ids it joined, which lets it leave without a search of the whole map. Subscribe writes
 * both sides, and the shorter Fire forms end in the three-argument one, which calls the handlers
 * directly before it returns. IsGlobal picks the record used, so it must be set before the first
 * subscription and stay fixed.
 */
#include "game/framework/EventManager.h"

namespace game {

IEventManager* EventManager::_global = nullptr;
EventManager::FireObserver EventManager::_observer = nullptr;
class DummyEventManager EventManager::DummyEventManager;
IntComparer EventManager::EventComparer;

EventManager::EventManager() : _events(30, EventComparer, EventComparer) {}

EventManager::~EventManager() {
    if (_global == this) _global = nullptr;
}

void EventManager::OnCreate() {
    if (IsGlobal) _global = this;
}

void EventManager::Subscribe(IEventSubscriber* subscriber, std::span<const int> events) {
    for (int id : events) {
        EventSubscriberList& list = _events.try_emplace(id).first->second;
        if (!list.Contains(subscriber)) list.Add(subscriber);
        RecordOf(subscriber).push_back(id);
    }
}

void EventManager::Fire(int eventName) {
    Fire(eventName, Payload{}, false);
}

void EventManager::Fire(int eventName, const Payload& eventData) {
    Fire(eventName, eventData, false);
}

void EventManager::Fire(int eventName, const Payload& eventData, bool /*allowLateFire*/) {
    // The observer runs before the lookup, so it also sees events that have no subscribers.
    if (_observer) _observer(*this, eventName, eventData);
    auto it = _events.find(eventName);
    if (it == _events.end()) return;
    // The reference survives handlers that subscribe to new ids, since unordered_map keeps its
    // elements in place when it rehashes.
    EventSubscriberList& list = it->second;
    // The list is read afresh on every turn, so handlers that change subscriptions take effect at
    // once.
    for (std::size_t i = 0; i < list.Events().size(); ++i)
        list.Events()[i]->OnEvent(eventName, eventData);
}

void EventManager::Unsubscribe(IEventSubscriber* subscriber) {
    std::vector<int>& record = RecordOf(subscriber);
    for (int id : record) {
        auto it = _events.find(id);
        if (it != _events.end()) it->second.Remove(subscriber);
    }
    record.clear();
}

void EventManager::Unsubscribe(IEventSubscriber* subscriber, std::span<const int> events) {
    // An empty set of ids removes nothing; leaving everything is the other overload's job.
    if (events.empty()) return;
    std::vector<int>& record = RecordOf(subscriber);
    for (int id : events) {
        auto it = _events.find(id);
        if (it == _events.end()) continue;
        for (std::size_t i = 0; i < record.size(); ++i)
            if (record[i] == id) {
                record.erase(record.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        it->second.Remove(subscriber);
    }
}

}  // namespace game
