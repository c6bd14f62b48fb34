// Anything that can receive events, with its own record of the ids it holds on each kind of bus.
#pragma once

#include <vector>

#include "game/framework/Payload.h"

namespace game {

class IEventSubscriber {
public:
    virtual ~IEventSubscriber() = default;
    virtual void OnEvent(int eventName, const Payload& data) = 0;
    // Ids held on a local bus; the bus writes this record.
    virtual std::vector<int>& SubscribedEvents() = 0;
    // Ids held on the global bus; the bus writes this record.
    virtual std::vector<int>& GlobalSubscribedEvents() = 0;
};

}  // namespace game
