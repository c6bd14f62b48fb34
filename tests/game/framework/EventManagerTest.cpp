/*
 * Checks who receives an event, in what order, and what happens when subscriptions change during
 * delivery. Listeners subscribe when they are created, either on the global bus or on the bus of
 * their own object, and write each delivery to one shared log that the tests compare as a whole. A
 * test has to make the global bus before its listeners, because a subscription made earlier goes
 * to the dummy and is lost. The last test checks that firing an event does not allocate memory.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::BaseComponent;
using game::EventManager;
using game::Payload;

// Shared by all listeners so that the order between them can be compared. It outlives a single
// test, which is why SetUp clears it.
std::vector<std::string> g_calls;

// Records every delivery it receives; optional actions run inside the handler.
struct Listener : BaseComponent {
    std::string id;
    // Read by SubscribeEvents, which runs during creation, so the tests set it in the
    // AddComponentWith initializer. Setting it afterwards would leave the listener on the global
    // bus.
    bool local = false;
    bool unsubscribeSelfOnEvent = false;
    Listener* subscribeOtherOnEvent = nullptr;
    static constexpr std::array<int, 1> EventTypes = {game::Events::Game::Start};

    void SubscribeEvents() override {
        if (local)
            LocalEventManager()->Subscribe(this, EventTypes);
        else
            EventManager::Global()->Subscribe(this, EventTypes);
    }
    void OnEvent(int eventName, const Payload& data) override {
        // An entry is the id, a colon and the event number, with "=f" added when the payload is a
        // float. Listener a hearing Start with 1.5f gives "a:11002=f".
        g_calls.push_back(id + ":" + std::to_string(eventName) + (data.Is<float>() ? "=f" : ""));
        // Runs after the entry is written, so the delivery that triggers the removal is still
        // logged.
        if (unsubscribeSelfOnEvent) UnsubscribeEvents();
        if (subscribeOtherOnEvent)
            EventManager::Global()->Subscribe(subscribeOtherOnEvent, EventTypes);
    }
};

// The global bus is made by each test, so that its absence can be seen too.
class EventManagerTest : public game::testing::GameContextFixture {
protected:
    EventManagerTest() : GameContextFixture(false) {}
    void SetUp() override {
        GameContextFixture::SetUp();
        g_calls.clear();
        scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
    }
    EventManager& MakeGlobal() {
        // By the time AddComponentWith returns, Global() already gives this bus, so listeners made
        // next subscribe to it.
        return scene.CreateObject("Events").AddComponentWith<EventManager>(
            [](EventManager& e) { e.IsGlobal = true; });
    }
    // Creates an object named after the id unless one is passed in. The listener is already
    // subscribed when this returns.
    Listener& MakeListener(const std::string& id, engine::GameObject* on = nullptr) {
        engine::GameObject& go = on ? *on : scene.CreateObject(id);
        return go.AddComponentWith<Listener>([&](Listener& l) { l.id = id; });
    }
};

TEST_F(EventManagerTest, GlobalIsTheDummyUntilARealBusExistsAndEarlySubscriptionsAreLost) {
    EXPECT_EQ(EventManager::Global(), &EventManager::DummyEventManager);
    // Subscribes to the dummy, since no real bus exists yet. The subscription is not carried over
    // when one is made, so neither Fire below reaches this listener.
    MakeListener("early");
    EventManager::Global()->Fire(game::Events::Game::Start);
    EventManager& bus = MakeGlobal();
    EXPECT_EQ(EventManager::Global(), &bus);
    bus.Fire(game::Events::Game::Start);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventManagerTest, DeliversInSubscriptionOrderOncePerSubscriber) {
    EventManager& bus = MakeGlobal();
    Listener& a = MakeListener("a");
    MakeListener("b");
    bus.Subscribe(&a, Listener::EventTypes);  // a second subscription changes nothing on the bus
    bus.Fire(game::Events::Game::Start, 1.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:11002=f", "b:11002=f"}));

    g_calls.clear();
    a.Reset();  // unsubscribe and subscribe again: a is now last
    bus.Fire(game::Events::Game::Start);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:11002", "a:11002"}));
}

TEST_F(EventManagerTest, HandlerThatUnsubscribesItselfMakesTheNextOneMissThatEvent) {
    EventManager& bus = MakeGlobal();
    Listener& a = MakeListener("a");
    MakeListener("b");
    a.unsubscribeSelfOnEvent = true;
    bus.Fire(game::Events::Game::Start);
    // Only a is logged. Its removal during delivery makes b miss this event, although b stays
    // subscribed and hears the next one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:11002"}));
    g_calls.clear();
    bus.Fire(game::Events::Game::Start);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:11002"}));
}

TEST_F(EventManagerTest, SubscriberAddedDuringDeliveryHearsTheSameEvent) {
    EventManager& bus = MakeGlobal();
    Listener& a = MakeListener("a");
    Listener& late = MakeListener("late");
    // MakeListener has already subscribed it, so it has to be removed first. Otherwise hearing the
    // event would prove nothing about joining during delivery.
    late.UnsubscribeEvents();
    a.subscribeOtherOnEvent = &late;
    bus.Fire(game::Events::Game::Start);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:11002", "late:11002"}));
}

TEST_F(EventManagerTest, LocalBusesArePerObject) {
    MakeGlobal();
    engine::GameObject& hazard = scene.CreateObject("hazard");
    Listener& h1 = hazard.AddComponentWith<Listener>([](Listener& l) {
        l.id = "h1";
        l.local = true;
    });
    Listener& h2 = hazard.AddComponentWith<Listener>([](Listener& l) {
        l.id = "h2";
        l.local = true;
    });
    engine::GameObject& other = scene.CreateObject("other");
    Listener& o = other.AddComponentWith<Listener>([](Listener& l) {
        l.id = "o";
        l.local = true;
    });
    // Both components sit on one object and share its bus, while the listener on the other object
    // has a bus of its own.
    EXPECT_EQ(h1.LocalEventManager(), h2.LocalEventManager());
    EXPECT_NE(h1.LocalEventManager(), o.LocalEventManager());
    // Nobody subscribed to Collided, so this adds nothing to the log. Only the Start event fired
    // next does.
    h1.LocalEventManager()->Fire(game::Events::Collidable::Collided);
    h1.LocalEventManager()->Fire(game::Events::Game::Start);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h1:11002", "h2:11002"}));
}

TEST_F(EventManagerTest, UnsubscribingListedIdsKeepsTheOthers) {
    EventManager& bus = MakeGlobal();
    Listener& l = MakeListener("l");
    const int more[] = {game::Events::Game::Defeat, game::Events::Game::Retry};
    // The listener already has Start from its creation, so it now holds three subscriptions.
    bus.Subscribe(&l, more);
    const int some[] = {game::Events::Game::Start, game::Events::Game::Defeat,
                        game::Events::Game::Cleanup};
    bus.Unsubscribe(&l, some);  // Cleanup was never subscribed on this bus: skipped
    // Start and Defeat are removed from the three, which leaves Retry alone.
    EXPECT_EQ(l.GlobalSubscribedEvents(), (std::vector<int>{game::Events::Game::Retry}));
    bus.Fire(game::Events::Game::Start);
    bus.Fire(game::Events::Game::Defeat);
    bus.Fire(game::Events::Game::Retry);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l:11003"}));

    l.UnsubscribeEvents();
    EXPECT_TRUE(l.GlobalSubscribedEvents().empty());
    bus.Fire(game::Events::Game::Retry);
    // The log was not cleared after the check above, so a size of 1 means that the last Fire
    // delivered nothing.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(EventManagerTest, EmptyRecordsTouchNothing) {
    MakeGlobal();
    engine::GameObject& go = scene.CreateObject("plain");
    Listener& l = go.AddComponentWith<Listener>([](Listener& x) { x.id = "l"; });
    // The first call removes the subscription made at creation. The calls after it find empty
    // records.
    l.UnsubscribeEvents();
    l.UnsubscribeEvents();
    l.UnsubscribeLocalEvents();
    // Unsubscribing must not create a local bus merely to remove nothing from it.
    EXPECT_EQ(go.GetComponent<EventManager>(), nullptr);  // no local bus was made
}

TEST_F(EventManagerTest, FiringToThirtySubscribersAllocatesNothing) {
    EventManager& bus = MakeGlobal();
    for (int i = 0; i < 30; ++i) MakeListener("s" + std::to_string(i));
    g_calls.reserve(4096);
    bus.Fire(game::Events::Game::Start);
    g_calls.clear();
    // Counts deliveries without building strings, as the log entries of Listener do, so the
    // handler itself allocates nothing while the counter is watched.
    struct Quiet : BaseComponent {
        int count = 0;
        void OnEvent(int, const Payload&) override { ++count; }
    };
    Quiet& q = scene.CreateObject("quiet").AddComponent<Quiet>();
    int ids[] = {game::Events::Game::Defeat};
    bus.Subscribe(&q, ids);
    // Fired once before the counter is read, so first-time costs stay out of the measurement. This
    // delivery and the 100 in the loop make the 101 expected below.
    bus.Fire(game::Events::Game::Defeat, game::Enums::DefeatReason::Drown);
    long long before = AllocCounter::Count();
    for (int i = 0; i < 100; ++i)
        bus.Fire(game::Events::Game::Defeat, game::Enums::DefeatReason::Drown);
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_EQ(q.count, 101);
}

}  // namespace
