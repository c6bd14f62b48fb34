// The operations of an event bus.
#pragma once

#include <span>

#include "game/framework/IEventSubscriber.h"
#include "game/framework/Payload.h"

namespace game {

class IEventManager {
public:
    virtual ~IEventManager() = default;
    virtual void Subscribe(IEventSubscriber* subscriber, std::span<const int> events) = 0;
    virtual void Fire(int eventName) = 0;
    virtual void Fire(int eventName, const Payload& eventData) = 0;
    virtual void Fire(int eventName, const Payload& eventData, bool allowLateFire) = 0;
    // Every id this subscriber holds on this kind of bus.
    virtual void Unsubscribe(IEventSubscriber* subscriber) = 0;
    virtual void Unsubscribe(IEventSubscriber* subscriber, std::span<const int> events) = 0;
};

}  // namespace game
