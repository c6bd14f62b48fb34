/*
 * Runs bombs, birds and fish, built from the shipped records, through their pooled life in a small
 * running scene. The fixture registers the prototypes, starts the world at a known speed and
 * routes pickup counts to a double. Tests take objects from their pools by key, raise the contact
 * event by hand, and then look at the pools, the event log and the world's speed. Reuse of a
 * struck bomb and allocation during flight are covered as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/creatures/Bird.h"
#include "game/creatures/Bomb.h"
#include "game/creatures/CreatureData.h"
#include "game/creatures/IPickupLayer.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Moveable.h"
#include "game/player/WaterEffects.h"
#include "game/scenes/CreaturePrototypes.h"
#include "game/ui/RewardText.h"
#include "game/ui/RewardTextSettings.h"
#include "tests/game/creatures/CreatureTestSupport.h"

namespace {

using creature_test::CreatureSea;
using engine::Vector3;
using game::Collectable;
using game::ComponentManager;
using game::Poolable;
using game::PoolableKeyFactory;
using game::Enums::CollectableType;
using game::Enums::CollidableType;
namespace Events = game::Events;

// Counts the calls from pickups, so a test can tell that a bird was not reported as a fish or the
// other way round.
struct PickupLayerDouble : game::IPickupLayer {
    int Fish = 0, Birds = 0;
    void AddFish() override { ++Fish; }
    void AddBird() override { ++Birds; }
};

// The game's own records and prototypes on a sea moving at 10 units per second.
class CreaturePrototypesTest : public CreatureSea {
protected:
    // The records are loaded and all three sets of prototypes registered before the base set-up
    // creates the scene's objects. The world pointer is only valid after that base call.
    void SetUp() override {
        data = game::LoadCreatureData(SWELLBOUND_DATA_DIR);
        label = game::LoadRewardTextSettings(SWELLBOUND_DATA_DIR);
        game::WaterEffects::RegisterPrototypes(game::LoadWaterEffectData(SWELLBOUND_DATA_DIR));
        game::CreaturePrototypes::RegisterPrototypes(data);
        game::RewardText::RegisterPrototypes(label);
        CreatureSea::SetUp();
        // The run controller sets the speed up on its first frame.
        loop.RunFrame(engine::Time::FixedDeltaTime());
        world->Config.MaxVelocity = 100.0f;
        // Coming after the first frame, this is the speed the tests reckon from: the burst's drift
        // of -10 and the 10 + Speed after a pickup both rest on it.
        world->SetVelocity(10.0f);
        game::IPickupLayer::Instance = &layer;
    }
    template <class T = Poolable>
    T* Take(const std::string& key, Vector3 at = {}) {
        // The position is set after the pool has handed the object out, so anything that runs on
        // activation still sees the earlier position.
        T* t = ComponentManager::Instance->GetPooledComponent<T>(PoolableKeyFactory::Get(key));
        t->transform().SetPosition(at);
        return t;
    }
    // The objects of a pool that are out in the world.
    static std::vector<Poolable*> Live(const std::string& key) {
        // A key that has no pool yet gives an empty list, which lets a test count before anything
        // of that kind was taken.
        std::vector<Poolable*> live;
        if (auto* pool = ComponentManager::Instance->Pool(PoolableKeyFactory::Get(key)))
            for (Poolable* p : *pool)
                if (!p->Pooled()) live.push_back(p);
        return live;
    }
    // Raises the contact on the object's own event manager, so no colliders have to overlap and no
    // physics step is needed.
    static void Touch(Poolable& p) { p.LocalEventManager()->Fire(Events::Collidable::Collided); }

    game::CreatureData data;
    game::RewardTextSettings label;
    PickupLayerDouble layer;
};

// Each kind is one pooled object with a trigger, its judging, the scroll movement and an animator.
TEST_F(CreaturePrototypesTest, EachKindIsATriggerThatScrollsWithTheWorld) {
    struct Case {
        std::string key;
        CollidableType type;
    };
    for (const Case& c : {Case{data.Bomb.Key, CollidableType::Bomb},
                          Case{data.Bird.Key, CollidableType::Collectable},
                          Case{data.Fish.Key, CollidableType::Collectable}}) {
        SCOPED_TRACE(c.key);
        Poolable* p = Take(c.key, {20.0f, 1.0f, 0.0f});
        engine::GameObject& o = p->gameObject();
        auto* collidable = o.GetComponent<game::Collidable>();
        ASSERT_NE(collidable, nullptr);
        EXPECT_EQ(collidable->CollidableType, c.type);
        ASSERT_NE(collidable->Collider, nullptr);
        EXPECT_TRUE(collidable->Collider->IsTrigger);
        EXPECT_NE(o.GetComponent<game::Moveable>(), nullptr);
        EXPECT_NE(o.GetComponent<engine::Animator>(), nullptr);
        // Holds in both directions: the bird and fish must have a Collectable, and the bomb must
        // not have one.
        EXPECT_EQ(o.GetComponent<Collectable>() != nullptr, c.type == CollidableType::Collectable);
        const float x = o.transform().Position().x;
        // Only the direction is checked. The world scrolls towards negative x, so after three
        // fixed steps x must be lower than where it started.
        for (int i = 0; i < 3; ++i) loop.RunFrame(engine::Time::FixedDeltaTime());
        EXPECT_LT(o.transform().Position().x, x);
    }
}

// A pickup bursts, shows its reward, tells the layer, speeds the raft up, announces itself once
// and goes back to its pool.
TEST_F(CreaturePrototypesTest, APickupIsCollectedOnceAndReturnsToItsPool) {
    struct Case {
        std::string key;
        CollectableType type;
        const game::CollectableRecord* record;
        int birds, fish;
    };
    const Case cases[] = {{data.Bird.Key, CollectableType::Bird, &data.BirdPickup, 1, 0},
                          {data.Fish.Key, CollectableType::Fish, &data.FishPickup, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The log, counters and speed carry over from one case to the next. Without these resets
        // the fish case would count two collections, find the bird in Entries[0] and start at 10
        // plus the bird's Speed.
        log->Entries.clear();
        // Assigns in place, so the Instance pointer set in SetUp still refers to this object.
        layer = {};
        world->SetVelocity(10.0f);
        const Vector3 at{3.0f, 2.0f, 0.0f};
        Poolable* p = Take(c.key, at);
        auto* collectable = p->gameObject().GetComponent<Collectable>();
        ASSERT_FALSE(c.record->ParticleKey.empty());
        // Counted before the contact because no frame runs between the cases: what the bird put
        // out may still be live when the fish is taken, so the checks below look for one more
        // rather than exactly one.
        const std::size_t bursts = Live(c.record->ParticleKey).size();
        const std::size_t labels = Live(c.record->TextKey).size();

        Touch(*p);
        Touch(*p);  // the parked object hears no more contacts

        // An assertion that stops the test here keeps the next line from reading Entries[0] of an
        // empty log.
        ASSERT_EQ(log->Count(Events::Collidable::Collected), 1);
        const game::Payload& payload = log->Entries[0].Data;
        EXPECT_EQ(payload.Get<const Collectable*>(), collectable);
        EXPECT_EQ(collectable->CollectableType, c.type);
        EXPECT_TRUE(p->Pooled());
        EXPECT_FALSE(p->gameObject().ActiveSelf());
        EXPECT_EQ(layer.Birds, c.birds);
        EXPECT_EQ(layer.Fish, c.fish);
        EXPECT_FLOAT_EQ(world->CharacterVelocity(), 10.0f + c.record->Speed);

        std::vector<Poolable*> burst = Live(c.record->ParticleKey);
        ASSERT_EQ(burst.size(), bursts + 1);
        // Takes the last live object in pool order as the new burst; the position check below
        // backs this up.
        auto* particles = dynamic_cast<game::ParticleAnimator*>(burst.back());
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->transform().Position(), at);
        EXPECT_TRUE(particles->Particles->VelocityOverLifetime.Enabled);
        // The burst drifts with the world as it was when the pickup happened.
        EXPECT_FLOAT_EQ(particles->Particles->VelocityOverLifetime.X.ConstantMax, -10.0f);

        std::vector<Poolable*> shown = Live(c.record->TextKey);
        ASSERT_EQ(shown.size(), labels + 1);
        // Already on its way up.
        EXPECT_LT((shown.back()->transform().Position() - at).Magnitude(), 0.1f);
        EXPECT_EQ(shown.back()->gameObject().GetComponent<engine::Text3D>()->GetText(),
                  c.record->RewardText);
    }
}

TEST_F(CreaturePrototypesTest, APickupWithoutABurstStillShowsItsLabel) {
    Poolable* p = Take(data.Bird.Key);
    auto* collectable = p->gameObject().GetComponent<Collectable>();
    // Copied before the clear below empties the field. The clear changes this one pooled object
    // and leaves the loaded record alone, so the burst's pool can still be looked up by its key.
    const std::string burstKey = collectable->ParticleKey;
    collectable->ParticleKey.clear();
    Touch(*p);
    EXPECT_TRUE(Live(burstKey).empty());
    EXPECT_EQ(Live(label.Key).size(), 1u);
    EXPECT_EQ(log->Count(Events::Collidable::Collected), 1);
}

TEST_F(CreaturePrototypesTest, AReusedBombIsWholeAgain) {
    auto* bomb = Take<game::Bomb>(data.Bomb.Key);
    ASSERT_NE(bomb->Animator, nullptr);
    EXPECT_FALSE(bomb->Animator->GetBool(game::Bomb::AttackedParameter));
    Touch(*bomb);
    EXPECT_TRUE(bomb->Animator->GetBool(game::Bomb::AttackedParameter));
    // Gives the animator a step with the parameter set, so the bomb goes back to the pool with a
    // struck animation to undo and not just a changed flag.
    loop.RunFrame(0.1f);
    bomb->Deactivate();

    auto* again = Take<game::Bomb>(data.Bomb.Key);
    // The same object has to come back. A newly built bomb would pass the checks below without
    // showing that anything was reset.
    ASSERT_EQ(again, bomb);
    EXPECT_FALSE(again->Animator->GetBool(game::Bomb::AttackedParameter));
    loop.RunFrame(0.1f);
    // The cleared parameter alone would not prove that the animator left its struck state, so the
    // state itself is checked after a frame.
    EXPECT_TRUE(again->Animator->IsInState("Idle"));
}

// Once warm, a flock in flight over a wave, with an iceberg on the course, allocates nothing per
// step.
TEST_F(CreaturePrototypesTest, BirdsInFlightAllocateNothingOnceWarm) {
    auto& waves = scene.CreateObject("Waves").AddComponent<game::WaveManager>();
    game::WaveData wave;
    wave.WavePeakPosition = {4.0f, 0.0f, 0.0f};
    wave.WaveDimension = {12.0f, 2.0f, 20.0f};
    waves.AddWave(wave);
    engine::GameObject& iceberg = scene.CreateObject("Iceberg");
    // The world's iceberg key is what marks this plain object as an iceberg; no iceberg prototype
    // is registered in this fixture.
    world->TrackObject(&iceberg.AddComponentWith<game::KeyedPoolable>(
        [this](game::KeyedPoolable& k) { k.SetUniqueKey(world->IcebergKey); }));
    iceberg.transform().SetLocalScale({3.0f, 4.0f, 3.0f});
    // Six birds at x = 0, 2, 4, 6, 8 and 10. All are taken before the warm-up, so filling the pool
    // is not part of the measured steps.
    for (int i = 0; i < 6; ++i) Take<game::Bird>(data.Bird.Key, {2.0f * i, 1.0f, 0.0f});
    const float dt = engine::Time::FixedDeltaTime();
    for (int i = 0; i < 30; ++i) loop.RunFrame(dt);
    // Read after 30 warm-up steps, in which buffers may still grow. The 120 steps that follow must
    // leave the count unchanged, so nothing else, not even an assertion, belongs in that loop.
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 120; ++i) loop.RunFrame(dt);
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace
