/*
 * Checks how the registry hands out pooled components by key, parks them again and reports a key
 * it cannot serve. The fixture registers two prototypes, then takes the registry from the context
 * that its base class sets up. Tests turn a text into an integer key, ask GetPooledComponent for
 * an object and give it back with Deactivate. The Pooled flag decides whether an object can be
 * handed out again, and a Helper beside the component counts how often pooling reaches its
 * neighbours.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/Constants.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::ComponentManager;
using game::KeyedPoolable;

// Sits on the same object as a KeyedPoolable, so its counters show when taking or parking that
// component also reaches the other components. The base version runs first in both overrides.
struct Helper : game::BaseComponent {
    int activations = 0;
    int deactivations = 0;
    void Activate() override {
        BaseComponent::Activate();
        ++activations;
    }
    void Deactivate() override {
        BaseComponent::Deactivate();
        ++deactivations;
    }
};

// A pooled kind of its own, sharing its key with plain keyed objects.
struct Special : KeyedPoolable {};

class ComponentManagerTest : public game::testing::GameContextFixture {
protected:
    // The prototypes are registered before the base SetUp runs, and the registry is read from the
    // context only after it.
    void SetUp() override {
        engine::Templates::Register(ComponentManager::PrototypeFolder, "TestBomb",
                                    [](engine::GameObject& go) {
                                        go.AddComponentWith<KeyedPoolable>([](KeyedPoolable& p) {
                                            p.PoolableType = game::PoolableType::Keyed;
                                            p.SetUniqueKey("TestBomb");
                                        });
                                        go.AddComponent<Helper>();
                                    });
        engine::Templates::Register(
            ComponentManager::PrototypeFolder, "TestSpecial", [](engine::GameObject& go) {
                go.AddComponentWith<Special>([](Special& p) { p.SetUniqueKey("TestSpecial"); });
            });
        GameContextFixture::SetUp();
        registry = context->Registry();
    }
    ComponentManager* registry = nullptr;
};

TEST_F(ComponentManagerTest, CopiesWhenNothingIsParkedAndReusesInRegistrationOrder) {
    int key = game::PoolableKeyFactory::Get("TestBomb");
    ASSERT_NE(registry->GetPoolable(key), nullptr);
    // Nothing of this key is parked yet, so each of the two requests has to copy the prototype.
    KeyedPoolable* first = registry->GetPooledComponent<KeyedPoolable>(key);
    KeyedPoolable* second = registry->GetPooledComponent<KeyedPoolable>(key);
    ASSERT_NE(first, second);
    EXPECT_FALSE(first->Pooled());
    EXPECT_EQ(first->gameObject().GetComponent<Helper>()->activations,
              1);  // a fresh copy starts out pooled

    // Parked in the opposite order to their creation. The requests below still return first before
    // second, so reuse follows the order of registration and not the order of parking.
    second->Deactivate();
    first->Deactivate();
    EXPECT_TRUE(first->Pooled());
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->transform().Position(), game::Constants::Poolable::PooledPosition);
    EXPECT_EQ(first->gameObject().GetComponent<Helper>()->deactivations, 1);

    EXPECT_EQ(registry->GetPooledComponent<KeyedPoolable>(key), first);
    EXPECT_EQ(registry->GetPooledComponent<KeyedPoolable>(key), second);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->gameObject().GetComponent<Helper>()->activations, 2);
    // Four requests were made but only two objects exist, because the last two reused parked ones.
    EXPECT_EQ(registry->Pool(key)->size(), 2u);
}

TEST_F(ComponentManagerTest, DeactivatingAParkedObjectAgainOnlyStopsAndUnsubscribes) {
    int key = game::PoolableKeyFactory::Get("TestBomb");
    KeyedPoolable* p = registry->GetPooledComponent<KeyedPoolable>(key);
    p->Deactivate();
    // The object is already parked here, so Helper must not be told a second time and its count
    // stays at 1.
    p->Deactivate();
    EXPECT_EQ(p->gameObject().GetComponent<Helper>()->deactivations, 1);
}

TEST_F(ComponentManagerTest, ParkedObjectOfAnotherKindYieldsACopyNotAFailure) {
    int key = game::PoolableKeyFactory::Get("TestSpecial");
    // A parked plain object of the key, registered ahead of any copy of the prototype.
    engine::GameObject& bare = scene.CreateObject("bare");
    auto& parked = bare.AddComponentWith<KeyedPoolable>(
        [](KeyedPoolable& p) { p.SetUniqueKey("TestSpecial"); });
    ASSERT_TRUE(parked.Pooled());
    // The parked object has the right key but carries a plain KeyedPoolable, not a Special. It has
    // to be passed over and left parked while the prototype is copied.
    Special* special = registry->GetPooledComponent<Special>(key);
    ASSERT_NE(special, nullptr);
    EXPECT_NE(&special->gameObject(), &bare);
    EXPECT_TRUE(parked.Pooled());
    // Handed out means out of the pool: the next request must not get the same object.
    EXPECT_FALSE(special->Pooled());
    EXPECT_NE(registry->GetPooledComponent<Special>(key), special);
    // The bare object plus one copy for each of the two requests.
    EXPECT_EQ(registry->Pool(key)->size(), 3u);
}

TEST_F(ComponentManagerTest, KeysAndFailures) {
    engine::GameObject& go = scene.CreateObject("sound");
    // UniqueKey is assigned directly here, without SetUniqueKey, and the key expected for a Sound
    // is a small fixed number.
    auto& sound = go.AddComponentWith<KeyedPoolable>([](KeyedPoolable& p) {
        p.PoolableType = game::PoolableType::Sound;
        p.UniqueKey = "Splash";
    });
    EXPECT_EQ(sound.PoolableKey(), 2);
    EXPECT_EQ(game::PoolableKeyFactory::Get("abc"), game::PoolableKeyFactory::Hash("abc"));

    struct Case {
        int key;
        std::string text;
    };
    // Key 1 appears in the message as the name Keyed, while 12345 and -7 appear as plain numbers.
    for (const Case& c : {Case{12345, "12345"}, Case{1, "Keyed"}, Case{-7, "-7"}}) {
        try {
            registry->GetPooledComponent<KeyedPoolable>(c.key);
            // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining keys are still tried.
            ADD_FAILURE() << "expected a failure for key " << c.key;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "No object available in pool and prototype not available " + c.text);
        }
    }
}

TEST_F(ComponentManagerTest, PoolImmediateParksOnFirstFrame) {
    engine::GameObject& stock = scene.CreateObject("stock");
    auto& p = stock.AddComponentWith<KeyedPoolable>([](KeyedPoolable& k) {
        k.PoolImmediate = true;
        k.SetUniqueKey("Stock");
    });
    // Parking is checked only after one frame has run.
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(p.Pooled());
    EXPECT_FALSE(stock.ActiveSelf());
    EXPECT_EQ(stock.transform().Position(), game::Constants::Poolable::PooledPosition);
    // The fixture registers no prototype called Stock, so the request has to be met by the parked
    // object itself.
    EXPECT_EQ(registry->GetPooledComponent<KeyedPoolable>(game::PoolableKeyFactory::Get("Stock")),
              &p);
}

}  // namespace
