/*
 * Checks that a pooled particle effect plays for a set time and then parks itself, and that a
 * sortable object passes its layer and order to its renderer. The fixture registers a prototype
 * effect whose key each pooled test uses to take a copy from the registry. Play or Burst starts
 * the effect and returns its length, and running frames then brings it to the point where it
 * returns to the pool. Looping effects stay out until they are deactivated.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/Sortable.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::ParticleAnimator;

class ParticleAnimatorTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        engine::Templates::Register(
            game::ComponentManager::PrototypeFolder, "TestSplash", [](engine::GameObject& go) {
                go.AddComponentWith<engine::ParticleSystem>([](engine::ParticleSystem& p) {
                    // Deliberately different from the particle lifetime of 3 seconds. An effect
                    // that parks after 1.5 seconds therefore shows that the system's duration
                    // counts, not the life of its particles.
                    p.Main.Duration = 1.5f;
                    p.Main.Loop = false;
                    p.Main.PlayOnAwake = false;
                    p.Main.StartLifetime = 3.0f;
                    // Nothing is emitted over time, so the particles counted in the tests come
                    // only from Emit or Burst.
                    p.Emission.RateOverTime = 0.0f;
                });
                go.AddComponentWith<ParticleAnimator>([](ParticleAnimator& a) {
                    a.PoolableType = game::PoolableType::Keyed;
                    a.SetUniqueKey("TestSplash");
                });
            });
        GameContextFixture::SetUp();
        key = game::PoolableKeyFactory::Get("TestSplash");
    }
    ParticleAnimator& Take() {
        ParticleAnimator* a =
            game::ComponentManager::Instance->GetPooledComponent<ParticleAnimator>(key);
        EXPECT_NE(a, nullptr);
        EXPECT_NE(a->Particles, nullptr);
        return *a;
    }
    void Run(float seconds) { loop.RunFor(seconds, 60); }
    int key = 0;
};

TEST_F(ParticleAnimatorTest, ReturnsToItsPoolAfterTheParticleDurationOfGameTime) {
    ParticleAnimator& a = Take();
    EXPECT_FLOAT_EQ(a.Play(false), 1.5f);
    Run(1.4f);
    EXPECT_FALSE(a.Pooled());
    EXPECT_TRUE(a.Played);
    // Brings the total to 1.6 seconds, just past the 1.5 of the effect, while 1.4 was just short
    // of it.
    Run(0.2f);
    EXPECT_TRUE(a.Pooled());
    EXPECT_FALSE(a.Played);
    EXPECT_FALSE(a.gameObject().ActiveSelf());

    // Slow motion stretches the effect: at half speed 1.5 s of game time take 3 s.
    ParticleAnimator& b = Take();
    EXPECT_EQ(&b, &a) << "the parked effect is handed out again";
    // Once set, this value replaces the 1.5 seconds of the particle system. At half speed, 0.5
    // seconds of game time last 1.0 second of frames, so the effect is still out after 0.9 and
    // parked after 1.1.
    b.Duration = 0.5f;
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(b.Play(false), 0.5f);
    Run(0.9f);
    EXPECT_FALSE(b.Pooled());
    Run(0.2f);
    EXPECT_TRUE(b.Pooled());
}

TEST_F(ParticleAnimatorTest, LoopingEffectsStayUntilTheirOwnerDeactivatesThemAndThenClearAtOnce) {
    ParticleAnimator& a = Take();
    a.Play(true);
    a.Particles->Emit(12);
    // Longer than the 1.5 second duration, so an effect without looping would have parked, yet
    // shorter than the 3 second lifetime, so the emitted particles are still alive.
    Run(2.5f);
    EXPECT_FALSE(a.Pooled());
    EXPECT_TRUE(a.Particles->IsPlaying());
    EXPECT_GT(a.Particles->ParticleCount(), 0);
    a.Deactivate();
    EXPECT_TRUE(a.Pooled());
    EXPECT_EQ(a.Particles->ParticleCount(), 0);
    EXPECT_FALSE(a.Particles->IsPlaying());
}

TEST_F(ParticleAnimatorTest, PlayingAgainRestartsTheTimerAndBurstSetsTheCount) {
    ParticleAnimator& a = Take();
    a.Play(false);
    Run(1.0f);
    a.Play(false);  // restart: another full 1.5 s from here
    // Two seconds after the first Play but only one after the second. If the first timer still
    // ran, the effect would be parked by now.
    Run(1.0f);
    EXPECT_FALSE(a.Pooled());
    Run(0.6f);
    EXPECT_TRUE(a.Pooled());

    ParticleAnimator& b = Take();
    // Burst also starts the effect and returns its length. It sets one burst with equal minimum
    // and maximum, so the number of particles is exact.
    EXPECT_FLOAT_EQ(b.Burst(7), 1.5f);
    EXPECT_EQ(b.Particles->Emission.BurstCount, 1);
    EXPECT_EQ(b.Particles->Emission.GetBurst(0).MinCount, 7);
    EXPECT_EQ(b.Particles->Emission.GetBurst(0).MaxCount, 7);
    Run(0.1f);
    EXPECT_EQ(b.Particles->ParticleCount(), 7);
}

TEST(Sortable, SetsItsRenderersLayerAndOrderWhenCreated) {
    // The layer list is shared by the whole program, so the test puts a list with only Default in
    // place when it ends.
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    engine::Scene scene;
    auto& o = scene.CreateObject("Wave");
    // The renderer is added first, so it is already on the object when Sortable is created.
    auto& r = o.AddComponent<engine::MeshRenderer>();
    auto& s = o.AddComponentWith<game::Sortable>([](game::Sortable& s) {
        s.SortingLayer = "Front";
        s.SortOrder = 7;
    });
    EXPECT_EQ(s.Renderer, &r);
    EXPECT_EQ(r.SortingOrder(), 7);
    EXPECT_EQ(r.SortingLayerName(), "Front");
    // The value is the position in the list given above: Back 0, Default 1, Front 2.
    EXPECT_EQ(r.SortingLayerValue(), 2);
    engine::SortingLayers::Set({"Default"});
}

}  // namespace
