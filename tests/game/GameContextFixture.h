// The clean start of the game's tests: settings in a fresh store in memory, then the scene's
// context as its first object; the context clears the shared state again when the scene goes.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/scenes/GameContext.h"

namespace game::testing {

// With the registry and the global bus unless told otherwise (for tests that bring their own or
// need none).
inline GameContext& StartContext(engine::Scene& scene, bool registryAndBus = true) {
    CachedPrefs::SetStore(nullptr);
    if (registryAndBus) return GameContext::Create(scene);
    return scene.CreateObject("GameContext").AddComponent<GameContext>();
}

// A scene and its frame loop on a fresh context. Templates of prototypes must be registered
// before SetUp runs, as the registry copies them when it is made.
class GameContextFixture : public ::testing::Test {
protected:
    explicit GameContextFixture(bool registryAndBus = true) : _registryAndBus(registryAndBus) {}

    void SetUp() override { context = &StartContext(scene, _registryAndBus); }

    engine::Scene scene;
    engine::FrameLoop loop{scene};
    GameContext* context = nullptr;

private:
    bool _registryAndBus;
};

}  // namespace game::testing
