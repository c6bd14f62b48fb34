// The delivery list of one event id on one bus; deliveries read a buffer rebuilt after each change.
#pragma once

#include <vector>

#include "game/framework/IEventSubscriber.h"

namespace game {

// Keeps subscribers in the order they were added and hands them out through a second vector, so a
// change only marks that copy as stale and the next Events call refreshes it. Add does not look
// for duplicates: the caller asks Contains first, and Remove takes out only the first match.
class EventSubscriberList {
public:
    EventSubscriberList() {
        _subscribers.reserve(30);
        _subscriberBuffer.reserve(30);
    }

    void Add(IEventSubscriber* subscriber) {
        _subscribers.push_back(subscriber);
        _eventsChanged = true;
    }
    void Remove(IEventSubscriber* subscriber) {
        for (std::size_t i = 0; i < _subscribers.size(); ++i)
            if (_subscribers[i] == subscriber) {
                _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        _eventsChanged = true;
    }
    bool Contains(const IEventSubscriber* subscriber) const {
        for (const IEventSubscriber* s : _subscribers)
            if (s == subscriber) return true;
        return false;
    }
    // The reference is to the buffer itself, whose contents a later call may replace, so callers
    // should index it afresh and hold no iterators across a change.
    const std::vector<IEventSubscriber*>& Events() {
        if (_eventsChanged || _subscriberBuffer.empty()) {
            _subscriberBuffer.clear();
            _subscriberBuffer.insert(_subscriberBuffer.end(), _subscribers.begin(),
                                     _subscribers.end());
            _eventsChanged = false;
        }
        return _subscriberBuffer;
    }

private:
    std::vector<IEventSubscriber*> _subscribers;
    bool _eventsChanged = false;
    std::vector<IEventSubscriber*> _subscriberBuffer;
};

}  // namespace game
