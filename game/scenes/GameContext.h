// The one owner of a game scene's shared state: while it lives the registry, the global bus, the
// clocks, the cached settings and the singletons' Instance pointers belong to its scene, and it
// clears them all when it is made and when it goes, so the next scene or test starts clean.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace game {

class ComponentManager;
class EventManager;

class GameContext : public engine::Component {
public:
    // The context as the scene's first object, then the registry and the global bus.
    static GameContext& Create(engine::Scene& scene);

    // Starts from clean shared state; add it to a scene before anything else.
    GameContext();
    // Unflushed settings are dropped with the caches: flush before the scene goes.
    ~GameContext() override;

    // The registry and the global bus, each on its own object; Create adds them.
    void AddRegistryAndBus();
    ComponentManager* Registry() const { return _registry; }
    EventManager* Bus() const { return _bus; }

    // Every singleton's Instance, the global bus, the clocks (unless a session's scene manager
    // runs them across its scenes), the settings caches (the store
    // stays) and the swipe distance worked out from the screen. A new singleton's Instance is
    // cleared here too.
    static void ClearSharedState();

private:
    ComponentManager* _registry = nullptr;
    EventManager* _bus = nullptr;
};

}  // namespace game
