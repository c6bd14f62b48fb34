/*
 * Checks that a floating body's particle effects are taken from the pools, set up, played and
 * handed back, and that the data file describing them is validated on load. The fixture registers
 * and prewarms the shipped effects, then attaches one spawner whose keys name them. The tests call
 * a spawn method, find the resulting animators by scanning the pool for that key, and run frames
 * to watch particles appear, fade and return. A final fixture-free test reloads the data from a
 * temporary folder with one bad field per round.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AllocCounter.h"
#include "engine/core/Quaternion.h"
#include "engine/data/DataError.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/player/FloatableParticles.h"
#include "game/player/WaterEffects.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Quaternion;
using engine::Vector3;
using game::FloatableParticles;
using game::ParticleAnimator;

const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;

// The shipped effects as prototypes, a world scrolling at a known speed and one spawner.
class FloatableParticlesTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        effects = game::LoadWaterEffectData(kShipped);
        game::WaterEffects::RegisterPrototypes(effects);
        GameContextFixture::SetUp();
        game::WaterEffects::Prewarm(effects);
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        // The world's first frame sets its initial velocity; the test's comes after it.
        loop.RunFrame(0.0f);
        // The expected drifts in the table below belong to this speed: the hit's -10, for
        // instance, is the world's velocity negated.
        world->SetVelocity(10.0f);
        particles = &scene.CreateObject("Raft").AddComponent<FloatableParticles>();
        particles->SplashParticleKey = "Splash";
        particles->RippleParticleKey = "Ripple";
        particles->CrashParticleKey = "Crash";
        particles->HitParticleKey = "Hit";
    }
    // The effects of one key that are out of their pool.
    std::vector<ParticleAnimator*> Playing(std::string_view key) {
        // An empty result means either that the key has no pool yet or that all of its effects are
        // back inside it. The pointers still belong to the pool.
        std::vector<ParticleAnimator*> out;
        if (auto* pool = game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(key)))
            for (game::Poolable* p : *pool)
                if (!p->Pooled()) out.push_back(dynamic_cast<ParticleAnimator*>(p));
        return out;
    }
    // Advances in steps of a sixtieth of a second, so 60 frames make one second of effect time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame(1.0f / 60.0f);
    }
    game::WaterEffectData effects;
    game::WorldManager* world = nullptr;
    FloatableParticles* particles = nullptr;
};

// Compares the angle between the rotations instead of their four components, which leaves room for
// rounding in the conversion from Euler angles.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(Quaternion::Angle(a, b), 0.0f, 0.1f);
}

TEST_F(FloatableParticlesTest, EachOperationPlacesTurnsSizesAndDriftsItsEffect) {
    const Vector3 at{1.0f, -0.5f, 2.0f};
    // Splash and crash are both spawned with a rotation of 30, which should end up as a pitch of
    // 30 - 70 = -40 with a fixed yaw of -90.
    const Quaternion splashTurn = Quaternion::Euler(30.0f - 70.0f, -90.0f, 0.0f);
    struct Case {
        const char* name;
        const char* key;
        std::function<void()> spawn;
        Quaternion rotation;
        int count;        // -1: the prototype's own burst stays
        // Read only in rows with driftReset set. In the others the 0 is ignored and the look's own
        // Drift is expected, which shows that the spawn left it alone.
        float drift;      // x of the velocity over lifetime
        bool driftReset;  // y and z of the drift are cleared too
    };
    const Case cases[] = {
        {"splash", "Splash", [&] { particles->SpawnSplashParticles(at, 30.0f, 17); }, splashTurn,
         17, -7.0f, true},
        {"crash", "Crash", [&] { particles->SpawnCrashParticles(at, 30.0f, 100); }, splashTurn, 100,
         0.0f, false},
        {"ripple", "Ripple", [&] { particles->SpawnRippleParticles(at, 9); }, Quaternion{}, 9, 0.0f,
         false},
        {"hit", "Hit", [&] { particles->SpawnHitParticles(at); }, Quaternion{}, -1, -10.0f, true},
        {"by key", "Bubble", [&] { particles->SpawnParticles("Bubble", at); }, Quaternion{}, -1,
         0.0f, false},
        {"by key, turned and counted", "Bubble",
         [&] { particles->SpawnParticles("Bubble", at, Quaternion::Euler(0, 0, 45), 3); },
         Quaternion::Euler(0, 0, 45), 3, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const game::WaterEffect& look = *game::WaterEffects::Find(effects, c.key);
        c.spawn();
        std::vector<ParticleAnimator*> playing = Playing(c.key);
        ASSERT_EQ(playing.size(), 1u);
        ParticleAnimator& e = *playing[0];
        EXPECT_TRUE(e.Played);
        EXPECT_FALSE(e.Loop);
        EXPECT_EQ(e.transform().LocalPosition(), at);
        ExpectSameRotation(e.transform().LocalRotation(), c.rotation);
        // Minimum and maximum are checked against the same number because a requested count must
        // be exact: 17 asked for means a burst of 17 to 17, with no random spread.
        const engine::ParticleBurst& burst = e.Particles->Emission.GetBurst(0);
        EXPECT_EQ(e.Particles->Emission.BurstCount, 1);
        EXPECT_EQ(burst.MinCount, c.count < 0 ? look.BurstCount : c.count);
        EXPECT_EQ(burst.MaxCount, c.count < 0 ? look.BurstCount : c.count);
        const auto& drift = e.Particles->VelocityOverLifetime;
        EXPECT_FLOAT_EQ(drift.X.Constant(), c.driftReset ? c.drift : look.Drift.x);
        EXPECT_FLOAT_EQ(drift.Y.Constant(), c.driftReset ? 0.0f : look.Drift.y);
        // The burst settings alone emit nothing; frames have to run before live particles can be
        // counted.
        Frames(2);
        EXPECT_EQ(e.Particles->ParticleCount(), c.count < 0 ? look.BurstCount : c.count);
        // The effect must be back in its pool before the next row, since the last two rows share
        // the Bubble key and each expects exactly one effect playing.
        e.Deactivate();
    }
}

TEST_F(FloatableParticlesTest, AnEmptyKeySwitchesItsEffectOffAndACountOfZeroPlaysEmpty) {
    particles->SplashParticleKey.clear();
    particles->RippleParticleKey.clear();
    particles->CrashParticleKey.clear();
    particles->HitParticleKey.clear();
    // With an empty key the spawn must return quietly without taking anything from a pool, unlike
    // an unknown key, which throws.
    particles->SpawnSplashParticles({}, 0.0f, 20);
    particles->SpawnRippleParticles({}, 20);
    particles->SpawnCrashParticles({}, 0.0f, 20);
    particles->SpawnHitParticles({});
    for (const char* key : {"Splash", "Ripple", "Crash", "Hit"}) EXPECT_TRUE(Playing(key).empty());

    particles->SplashParticleKey = "Splash";
    // A count of zero is not the same as an empty key: the effect still leaves its pool and plays,
    // but emits no particles.
    particles->SpawnSplashParticles({}, 0.0f, 0);
    ASSERT_EQ(Playing("Splash").size(), 1u);
    ParticleAnimator& e = *Playing("Splash")[0];
    EXPECT_TRUE(e.Played);
    Frames(5);
    EXPECT_EQ(e.Particles->ParticleCount(), 0);
}

TEST_F(FloatableParticlesTest, AKeyWithNoPrototypeFailsWithThePoolText) {
    particles->HitParticleKey = "NoSuchEffect";
    try {
        particles->SpawnHitParticles({});
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so the handler below never sees it.
        FAIL() << "expected the pool failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find("No object available in pool and prototype not available"),
            std::string::npos);
    }
}

TEST_F(FloatableParticlesTest, EffectsFadeOutBeforeThePoolTakesThemBackAndReuseAllocatesNothing) {
    for (const game::WaterEffect& look : effects) {
        SCOPED_TRACE(look.Key);
        particles->SpawnParticles(look.Key, {0.0f, 0.0f, 0.0f}, Quaternion{}, 20);
        ParticleAnimator& e = *Playing(look.Key).at(0);
        EXPECT_FLOAT_EQ(e.ParticleDuration(), look.PlayTime());
        // Stops about one frame short of the end. A play time of 1.5 s gives 90 - 1 = 89 frames,
        // when the effect must still be out; the three further frames below reach 92 and carry it
        // past the end.
        int steps = static_cast<int>(look.PlayTime() * 60.0f) - 1;
        Frames(steps);
        EXPECT_FALSE(e.Pooled());
        // A looping look (the breathing bubbles) keeps emitting; a burst has faded by now.
        if (look.RateOverTime == 0.0f) {
            EXPECT_EQ(e.Particles->ParticleCount(), 0);
        }
        Frames(3);
        EXPECT_TRUE(e.Pooled());
    }

    // The prewarmed pools serve a busy second of splashes without making anything.
    Frames(1);
    // Read only after every effect has been played and returned once, so first-use allocations are
    // not counted. The loop then runs 6 rounds of 10 frames, one second in all.
    long long before = AllocCounter::Count();
    for (int i = 0; i < 6; ++i) {
        particles->SpawnSplashParticles({static_cast<float>(i), 0.0f, 0.0f}, 10.0f, 30);
        particles->SpawnRippleParticles({static_cast<float>(i), 0.0f, 0.0f}, 12);
        Frames(10);
    }
    EXPECT_EQ(AllocCounter::Count(), before);
}

// The shipped looks in a scratch folder, spoiled one field at a time.
TEST(WaterEffectData, ShipsEveryKeyTheBodiesAndTheRaftUseAndRejectsBadLooks) {
    game::WaterEffectData shipped = game::LoadWaterEffectData(kShipped);
    for (std::string_view key :
         {std::string_view("Splash"), std::string_view("Ripple"), std::string_view("Crash"),
          std::string_view("Hit"), game::WaterEffects::BubbleKey, std::string_view("Breathe"),
          game::WaterEffects::GlideMasteryKey, game::WaterEffects::DiveMasteryKey})
        EXPECT_NE(game::WaterEffects::Find(shipped, key), nullptr) << key;

    // The process id keeps test runs going on at the same time from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("water-effect-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::ordered_json original;
    std::ifstream(kShipped / "WaterEffect.json") >> original;
    struct Case {
        const char* field;
        nlohmann::ordered_json value;
        const char* message;
    };
    const Case cases[] = {
        {"StartColor", "white", "StartColor: is not a colour"},
        {"Shape", "Star", "Shape"},
        {"Lifetime", {2.0, 1.0}, "Lifetime: its most must not be below its least"},
        {"Size", {0.1, 0.2, 0.3}, "Size: must hold one number or two"},
        {"BurstCount", 5000, "BurstCount"},
        {"Angle", 90.0, "Angle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each round starts from a fresh copy, so the field under test is the only bad one and the
        // error can't come from an earlier round.
        nlohmann::ordered_json j = original;
        j["Splash"][c.field] = c.value;
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before the loader opens it.
        std::ofstream(dir / "WaterEffect.json") << j.dump(2);
        try {
            game::LoadWaterEffectData(dir);
            // Records the failure without leaving the test, so the remaining cases and the
            // folder's removal still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            std::string what = e.what();
            // The message names the file by this fixed relative path even though it was read from
            // the temporary folder.
            EXPECT_NE(what.find("data/WaterEffect.json"), std::string::npos) << what;
            EXPECT_NE(what.find("Splash"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
