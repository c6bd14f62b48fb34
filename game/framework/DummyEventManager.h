// The bus that answers before the global bus exists: every operation does nothing.
#pragma once

#include "game/framework/IEventManager.h"

namespace game {

class DummyEventManager final : public IEventManager {
public:
    void Subscribe(IEventSubscriber*, std::span<const int>) override {}
    void Fire(int) override {}
    void Fire(int, const Payload&) override {}
    void Fire(int, const Payload&, bool) override {}
    void Unsubscribe(IEventSubscriber*) override {}
    void Unsubscribe(IEventSubscriber*, std::span<const int>) override {}
};

}  // namespace game
