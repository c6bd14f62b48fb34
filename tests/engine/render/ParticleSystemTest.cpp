/*
 * Steps particle systems by hand with Simulate and checks how many particles live, where they are
 * and what mesh they give, so the results follow from the time steps passed in. The fixture's Make
 * turns off looping, play on awake and emission over time, and each test switches on what it
 * measures. Particles come either from Play, which runs the rate and bursts, or from Emit, which
 * asks for a number directly. The point mesh is read after BuildPoints, which brings it up to date
 * with the last step.
 */
#include <gtest/gtest.h>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::MinMaxCurve;
using engine::ParticleBurst;
using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Each call adds another object to the same scene, so one test can hold several independent
    // systems. The scene owns them; the reference is good for as long as the fixture's scene keeps
    // the object.
    ParticleSystem& Make(int capacity = 100) {
        return scene.CreateObject("Effect").AddComponentWith<ParticleSystem>(
            [&](ParticleSystem& p) {
                p.SetMaxParticles(capacity);
                p.Main.PlayOnAwake = false;
                p.Main.Loop = false;
                p.Main.Duration = 1.0f;
                p.Main.StartLifetime = 0.5f;
                p.Emission.RateOverTime = 0.0f;
            });
    }
    static void Run(ParticleSystem& p, float seconds, float dt = 1.0f / 60.0f) {
        // The small slack stops rounding in the summed time from adding a step: 0.45 s at 60 steps
        // a second is 27 steps, not 28.
        for (float t = 0; t < seconds - 1e-6f; t += dt) p.Simulate(dt);
    }
    engine::Scene scene;
};

TEST_F(ParticleSystemTest, BurstCountsStayWithinTheirRange) {
    struct Case {
        int min, max;
    };
    // The third case gives the range backwards and must behave like 3..9. With equal ends both
    // flags are set by the same count, and 0..0 checks that a burst may be empty.
    for (Case c : {Case{5, 5}, Case{3, 9}, Case{9, 3}, Case{0, 0}}) {
        int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        bool sawLo = false, sawHi = false;
        // Enough trials to see both ends of a range: if the seven counts of 3..9 are equally
        // likely, one end is missed about once in ten thousand runs. Each trial needs a new system
        // because a one-shot plays its burst once.
        for (int trial = 0; trial < 60; ++trial) {
            ParticleSystem& p = Make();
            ParticleBurst b;
            b.MinCount = c.min;
            b.MaxCount = c.max;
            p.Emission.SetBursts(&b, 1);
            p.Play();
            // Long enough for the burst to go off, and far shorter than the 0.5 s lifetime, so no
            // particle has died before the count.
            p.Simulate(0.01f);
            EXPECT_GE(p.ParticleCount(), lo);
            EXPECT_LE(p.ParticleCount(), hi);
            sawLo |= p.ParticleCount() == lo;
            sawHi |= p.ParticleCount() == hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << "both ends of " << lo << ".." << hi << " occur";
    }
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndItsParticlesDie) {
    ParticleSystem& p = Make();
    p.Emission.RateOverTime = 20.0f;
    ParticleBurst b;
    b.Time = 0.5f;
    b.MinCount = b.MaxCount = 10;
    p.Emission.SetBursts(&b, 1);
    p.Play();
    Run(p, 0.45f);
    int beforeBurst = p.ParticleCount();
    EXPECT_NEAR(beforeBurst, 9, 1);  // 20/s for 0.45 s
    Run(p, 0.1f);
    EXPECT_GE(p.ParticleCount(),
              beforeBurst + 10 - 3);  // the burst at 0.5 s, minus a few that aged out
    // Now at 1.05 s, past the 1 s duration: emission is over, but particles born after about 0.55
    // s are still alive.
    Run(p, 0.5f);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsAlive());
    // At 1.6 s even a particle born at the very end of the duration, 1 s, has outlived its 0.5 s.
    Run(p, 0.55f);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEveryCycleAndStopClearAndCapacityHold) {
    ParticleSystem& p = Make(25);
    p.Main.Loop = true;
    // Much shorter than the 1 s cycle, so the count falls back to zero between bursts and each
    // burst shows as a rise.
    p.Main.StartLifetime = 0.1f;
    ParticleBurst b;
    b.MinCount = b.MaxCount = 4;
    p.Emission.SetBursts(&b, 1);
    p.Play();
    int bursts = 0, last = 0;
    for (int i = 0; i < 290; ++i) {  // 4.8 s at 60 fps: a burst at 0, 1, 2, 3 and 4 s
        p.Simulate(1.0f / 60.0f);
        if (p.ParticleCount() > last) ++bursts;
        last = p.ParticleCount();
    }
    EXPECT_EQ(bursts, 5);

    p.Emit(100);
    EXPECT_EQ(p.ParticleCount(), 25) << "fixed capacity";
    // A plain Stop ends playing but leaves the particles alive, while Stop(true) below removes
    // them as well.
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
    p.Clear();
    EXPECT_FALSE(p.IsAlive());
    p.Emit(3);
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, VelocityOverLifetimeAndGravityMoveParticles) {
    ParticleSystem& p = Make();
    p.Main.StartSpeed = 0.0f;
    p.Main.StartLifetime = 10.0f;
    p.Shape.Shape = engine::ParticleShape::Point;
    p.VelocityOverLifetime.Enabled = true;
    p.VelocityOverLifetime.X = MinMaxCurve(-3.0f, -1.0f);
    p.VelocityOverLifetime.Z = 2.0f;
    p.Emit(20);
    // One long step is enough here: the velocity is constant, so after 1 s each position equals
    // the velocity, with x between -3 and -1 and z at 2.
    p.Simulate(1.0f);
    engine::Bounds bounds = p.GetBounds();
    EXPECT_GE(bounds.Min().x, -3.0f - 1e-4f);
    EXPECT_LE(bounds.Max().x, -1.0f + 1e-4f);
    EXPECT_LT(bounds.Min().x, bounds.Max().x) << "two constants spread the particles";
    EXPECT_NEAR(bounds.center.z, 2.0f, 1e-4f);

    ParticleSystem& g = Make();
    g.Main.StartSpeed = 0.0f;
    g.Main.StartLifetime = 10.0f;
    g.Main.GravityModifier = 1.0f;
    g.Shape.Shape = engine::ParticleShape::Point;
    g.Emit(1);
    // Gravity changes the speed as it goes, so small steps are needed. A simple step-by-step sum
    // at 0.01 s is about 0.05 off the exact 4.905 fall, within the tolerance; a single 1 s step
    // could miss by metres.
    for (int i = 0; i < 100; ++i) g.Simulate(0.01f);
    EXPECT_NEAR(g.GetBounds().center.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleSystemTest, ACircleEmitsOnAFlatRimMovingOutwards) {
    ParticleSystem& p = Make();
    p.Main.StartSpeed = 2.0f;
    p.Main.StartLifetime = 10.0f;
    p.Shape.Shape = engine::ParticleShape::Circle;
    p.Shape.Radius = 0.5f;
    p.Emit(64);
    p.Simulate(1.0f);
    engine::Bounds bounds = p.GetBounds();
    EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.Max().y, 0.0f, 1e-4f);
    // The four reaches from the centre along +x, -x, +z and -z. A rim of 0.5 plus 2 units a second
    // for 1 s gives 2.5; to pass 2.3, some particle must lie within about 23 degrees of each
    // direction.
    for (float extent : {bounds.Max().x, -bounds.Min().x, bounds.Max().z, -bounds.Min().z}) {
        EXPECT_LE(extent, 2.5f + 1e-4f);
        EXPECT_GT(extent, 2.3f) << "64 particles reach round the whole ring";
    }
}

TEST_F(ParticleSystemTest, PointMeshHoldsOneVertexPerLiveParticle) {
    // A local-space system on a moved object: the points land in world space, and their size and
    // colour follow the lifetime curves.
    ParticleSystem& p = Make(50);
    p.Main.WorldSpace = false;
    p.Main.StartSpeed = 0.0f;
    p.Main.StartSize = 0.4f;
    p.Main.StartLifetime = 1.0f;
    p.Main.StartColor = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    p.Shape.Shape = engine::ParticleShape::Point;
    p.SizeOverLifetime.Enabled = true;
    p.SizeOverLifetime.Start = 1.0f;
    p.SizeOverLifetime.End = 0.0f;
    p.ColorOverLifetime.Enabled = true;
    p.ColorOverLifetime.Start = engine::Color(1, 1, 1, 1);
    p.ColorOverLifetime.End = engine::Color(1, 1, 1, 0);
    p.transform().SetPosition({3.0f, -1.0f, 2.0f});
    p.Emit(7);
    // Half of the 1 s lifetime: size 0.4 * 0.5 = 0.2, alpha 1 * 0.5 = 0.5, and green stays 0.5
    // because the curve leaves it at 1.
    p.Simulate(0.5f);
    ASSERT_EQ(p.ParticleCount(), 7);
    EXPECT_EQ(p.BuildPoints(), 7);
    const engine::Mesh& mesh = p.PointMesh();
    ASSERT_EQ(mesh.VertexCount(), 7);
    ASSERT_EQ(mesh.Colors().size(), 7u);
    ASSERT_EQ(mesh.UVs().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const auto& v = mesh.Vertices()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.x, 3.0f, 1e-4f);
        EXPECT_NEAR(v.y, -1.0f, 1e-4f);
        EXPECT_NEAR(v.z, 2.0f, 1e-4f);
        // The particle's size travels in the x of its UV.
        EXPECT_NEAR(mesh.UVs()[static_cast<std::size_t>(i)].x, 0.2f, 1e-4f) << "half-way size";
        const auto& c = mesh.Colors()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(c.g, 0.5f, 1e-4f);
        EXPECT_NEAR(c.a, 0.5f, 1e-4f) << "half-way fade";
    }
    // Dead particles leave the mesh.
    p.Simulate(0.6f);
    EXPECT_EQ(p.BuildPoints(), 0);
    EXPECT_EQ(p.PointMesh().VertexCount(), 0);
}

TEST_F(ParticleSystemTest, SimulatingAndBuildingPointsAllocatesNothing) {
    ParticleSystem& p = Make(500);
    p.Main.Loop = true;
    p.Emission.RateOverTime = 1000.0f;
    p.Play();
    Run(p, 0.2f);
    // Built once before counting, so whatever the first build allocates is not measured.
    p.BuildPoints();
    long long before = AllocCounter::Count();
    for (int i = 0; i < 120; ++i) {
        p.Simulate(1.0f / 60.0f);
        p.BuildPoints();
    }
    EXPECT_EQ(AllocCounter::Count(), before);
    // Shows that the measured loop had real work; with no particles the allocation check would
    // prove nothing.
    EXPECT_GT(p.ParticleCount(), 100);
}

}  // namespace
