#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/framework/ComponentManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Floatable.h"
#include "game/player/IFloatableParticles.h"
#include "game/world/WorldManager.h"
#include "tests/game/player/FloatableTestSupport.h"

namespace {

using engine::Vector3;
using game::Floatable;
using game::Enums::CharacterState;
using game::Enums::FloatableState;

constexpr float kDt = 0.02f;
constexpr float kRadToDeg = 57.29578f;

using floatable_test::FakeParticles;
using floatable_test::FakeSoundMaker;
using floatable_test::Records;

// Records what reaches the surface-tension step, and lets a test ask for a launch.
class SpyFloatable : public Floatable {
public:
    bool WantsJump = false;
    bool OnJumpableWave = false;
    float TensionIn = 0.0f, TensionOut = 0.0f, TensionAngle = 0.0f, TensionRelative = 0.0f;
    bool Jump() const override { return WantsJump; }
    bool CanJumpWave(const game::WaveData* wave) const override { return OnJumpableWave && wave; }
    void ApplySurfaceTension(const Vector3& deltaPosition, float deltaTime, float angle,
                             float relativeWaveVelocity, const game::WaveData* wave) override {
        TensionIn = Velocity;
        TensionAngle = angle;
        TensionRelative = relativeWaveVelocity;
        Floatable::ApplySurfaceTension(deltaPosition, deltaTime, angle, relativeWaveVelocity, wave);
        TensionOut = Velocity;
    }
};

// The sea fixture: a wave manager with at most one known wave, a world at a set speed, the shared
// sound maker and one floating body of unit width.
class FloatableSea : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(kDt);
        engine::Random::Seed(11);
        scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        world->SetVelocity(10.0f);
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        maker = &scene.CreateObject("Maker").AddComponent<FakeSoundMaker>();
        scene.CreateObject("Sound").AddComponentWith<game::SoundManager>(
            [&](game::SoundManager& s) { s.SharedSoundMaker = maker; });
        engine::GameObject& object = scene.CreateObject("Body");
        engine::GameObject& visual = scene.CreateObject("Visual", &object.transform());
        slide = &object.AddComponent<engine::AudioSource>();
        body = &object.AddComponentWith<SpyFloatable>([&](SpyFloatable& f) {
            f.MotionConfig = &r.Motion;
            f.GravityConfig = &r.Gravity;
            f.SurfaceTensionConfig = &r.Tension;
            f.BuoyancyConfig = &r.Buoyancy;
            f.RotationConfig = &r.Rotation;
            f.VelocityConfig = &r.Velocity;
            f.ParticleConfig = &r.Particles;
            f.SoundConfig = &r.Sound;
            f.Particles = &particles;
            f.Body = &visual.transform();
            f.WaterSlideSound = slide;
        });
        body->CharacterState = CharacterState::Alive;
    }

    // Crest at x = 10, 20 wide and 4 high: rising over [0, 10], falling over [10, 20].
    void AddKnownWave(float waveVelocity = 0.0f) {
        game::WaveData w;
        w.WavePeakPosition = {10.0f, 0.0f, 0.0f};
        w.WaveDimension = {20.0f, 4.0f, 20.0f};
        w.WaveProfile = 0.5f;
        w.WaveVelocity = waveVelocity;
        w.WaveType = game::Enums::WaveType::Swell;
        waves->AddWave(w);
    }
    float SurfaceAt(float x) { return waves->GetWaveOffsetAtAbsolutePosition(Vector3{x, 0, 0}).y; }
    // The slope under a unit-wide body, in degrees.
    float SlopeAt(float x) {
        return std::atan(SurfaceAt(x + 0.5f) - SurfaceAt(x - 0.5f)) * kRadToDeg;
    }
    void Place(float x, float y, float velocity) {
        body->transform().SetLocalPosition({x, y, 0.0f});
        body->Velocity = velocity;
    }
    void AdvanceTimeTo(double t) {
        while (engine::Time::GameTime() + 1e-9 < t)
            engine::Time::BeginFrame(
                static_cast<float>(std::min(0.25, t - engine::Time::GameTime())));
    }

    Records r;
    engine::Scene scene;
    game::WorldManager* world = nullptr;
    game::WaveManager* waves = nullptr;
    FakeSoundMaker* maker = nullptr;
    FakeParticles particles;
    engine::AudioSource* slide = nullptr;
    SpyFloatable* body = nullptr;
};

TEST_F(FloatableSea, CreationCopiesTheParticleKeysAndStartsAtFullGravity) {
    EXPECT_EQ(particles.SplashParticleKey, "Splash");
    EXPECT_EQ(particles.RippleParticleKey, "Ripple");
    EXPECT_EQ(particles.CrashParticleKey, "Crash");
    EXPECT_EQ(particles.HitParticleKey, "Hit");
    EXPECT_EQ(body->GravityFactor, 1.0f);
}

TEST_F(FloatableSea, FlatWaterOneStepByDepth) {
    // Followed by hand with g = -10, drag 5/s, buoyancy 10..30 over depths 0..2, stopping pull
    // 2/4/8 at depths 0/1/3, dt = 0.02.
    struct Case {
        float y, velocity;
        float expected;
        FloatableState state;
        const char* what;
    } cases[] = {
        // -0.2, drag to -0.18, +15 * 0.02 buoyancy, +3 * 0.02 stopping pull.
        {-0.5f, 0.0f, 0.18f, FloatableState::Fall, "inside the band"},
        // Above the surface and sinking onto it: pulled although outside the band.
        {0.5f, -1.0f, -1.14f, FloatableState::Fall, "just above, sinking"},
        {0.5f, 1.0f, 0.8f, FloatableState::Freefall, "just above, rising"},
        {2.0f, -1.0f, -1.2f, FloatableState::Freefall, "a unit or more above"},
        // Below the band: full buoyancy (30), no pull.
        {-4.0f, 0.0f, 0.42f, FloatableState::Underwater, "below the band"},
        // Deeper than the dive depth the level body gets half the lift (angle 0 of -20..20).
        {-5.0f, 0.0f, 0.12f, FloatableState::Underwater, "dive depth"},
    };
    for (const Case& c : cases) {
        body->BodyAngle = 0.0f;
        Place(0.0f, c.y, c.velocity);
        body->OnFixedStep();
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(body->Velocity, c.expected, 1e-5f);
        EXPECT_EQ(body->State, c.state);
        EXPECT_EQ(body->DeltaPosition.y, -c.y);
        EXPECT_NEAR(body->transform().LocalPosition().y, c.y + c.expected * kDt, 1e-6f);
        // No wave: level sea, no wave speed, and the body's own speed is the relative one.
        EXPECT_EQ(body->TensionAngle, 0.0f);
        EXPECT_EQ(body->WaveVelocity, 0.0f);
        EXPECT_EQ(body->TensionRelative, 0.0f);
    }
    r.Velocity.VelocityMode = game::Enums::VelocityMode::WorldRelative;
    r.Velocity.RelativeVelocity = 3.0f;
    Place(0.0f, -0.5f, 0.0f);
    body->OnFixedStep();
    EXPECT_FLOAT_EQ(body->TensionRelative, -10.0f + 3.0f);
    EXPECT_FLOAT_EQ(body->transform().LocalPosition().x, (-10.0f + 3.0f) * kDt);
}

TEST_F(FloatableSea, TensionBandOnRisingAndFallingSlopes) {
    AddKnownWave(-20.0f);
    r.Velocity.RelativeVelocity = 10.0f;
    const float rv = 10.0f + 20.0f;
    struct Case {
        float x, depth, velocity;
        bool snapOnRise, aligned, jump;
        FloatableState state;
        // 'F': the surface's follow speed; 'P': the previous speed plus the pull; 'N': untouched;
        // 'J': a launch; 'Z': held still.
        char outcome;
        const char* what;
    } cases[] = {
        // Shooting up faster than the face rises, the body is held to the surface's speed.
        {5.0f, 0.5f, 30.0f, true, true, false, FloatableState::Rise, 'F', "held to a rising face"},
        {5.0f, 0.5f, 0.0f, false, true, false, FloatableState::Rise, 'P', "free on a rising face"},
        {5.0f, -0.5f, -1.0f, true, true, false, FloatableState::Freefall, 'N',
         "just above a rising face"},
        {5.0f, 0.5f, 0.0f, true, true, true, FloatableState::Rise, 'J', "launched off the face"},
        {15.0f, 0.5f, 0.0f, false, true, false, FloatableState::Fall, 'F',
         "aligned and sliding down the back"},
        // Deep in the back and far off the surface's speed: neither snapped down nor lifted.
        {12.0f, 2.0f, 0.0f, false, true, false, FloatableState::Fall, 'Z', "deep on the back"},
        {15.0f, 0.5f, 0.0f, false, false, false, FloatableState::Fall, 'P',
         "across the back: stopping pull"},
        {15.0f, -0.5f, -1.0f, false, false, false, FloatableState::Fall, 'P',
         "just above a falling back"},
        {15.0f, 3.5f, 0.0f, false, true, false, FloatableState::Underwater, 'N', "below the band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float angle = SlopeAt(c.x);
        body->SnapOnRise = c.snapOnRise;
        body->WantsJump = body->OnJumpableWave = c.jump;
        body->BodyAngle = c.aligned ? angle : 0.0f;
        Place(c.x, SurfaceAt(c.x) - c.depth, c.velocity);
        body->OnFixedStep();
        ASSERT_NEAR(body->TensionAngle, angle, 1e-4f);
        ASSERT_FLOAT_EQ(body->TensionRelative, rv);
        EXPECT_EQ(body->State, c.state);
        EXPECT_EQ(body->Jumping, c.outcome == 'J');

        float d = c.depth;
        float catchUp = d > 0.05f ? std::min(d / kDt, 1.0f) : 0.0f;
        float follow = std::tan(angle / kRadToDeg) * rv + catchUp;
        float misalign = c.aligned ? 0.0f : std::fabs(angle);
        float tensionFactor = 1.0f - 0.5f * std::min(1.0f, misalign / 40.0f);
        switch (c.outcome) {
            case 'F':
                EXPECT_NEAR(body->TensionOut,
                            angle > 0 ? std::max(0.0f, follow) : std::min(0.0f, follow), 1e-4f);
                break;
            case 'P': {
                float pull;
                if (angle > 0) {
                    float boost = (1.0f + angle / 90.0f) * (1.0f + rv / 40.0f);
                    pull = boost * (10.0f + 10.0f * std::fabs(d)) * tensionFactor * kDt;
                } else {
                    float flatten = 1.0f - 0.5f * std::min(1.0f, angle / -45.0f);
                    pull = (2.0f + 2.0f * std::fabs(d)) * tensionFactor * kDt * flatten;
                }
                EXPECT_NEAR(body->TensionOut - body->TensionIn, pull, 1e-4f);
                break;
            }
            case 'N':
                EXPECT_EQ(body->TensionOut, body->TensionIn);
                break;
            case 'Z':
                ASSERT_GT(body->TensionIn, 0.0f);
                EXPECT_EQ(body->TensionOut, 0.0f);
                break;
            case 'J': {
                float steepness = 4.0f / 10.0f;
                EXPECT_NEAR(body->TensionOut, std::max(0.0f, follow) + 0.5f * rv * steepness,
                            1e-4f);
                EXPECT_GT(body->TensionOut, std::max(0.0f, follow));
                break;
            }
        }
    }
}

TEST_F(FloatableSea, BuoyancyFactorByTiltSpeedAndDiveAngle) {
    r.Tension.TensionBoostStartSpeed = 10.0f;
    r.Tension.TensionBoostEndSpeed = 20.0f;
    r.Tension.TensionBoostFactor = 1.5f;
    struct Case {
        float bodyAngle, angle, speed, depth;
        float tension, buoyancy;
        const char* what;
    } cases[] = {
        {10.0f, 10.0f, 10.0f, 0.5f, 1.0f, 1.0f, "aligned"},
        {-30.0f, 10.0f, 10.0f, 0.5f, 0.25f, 0.25f, "nose below the slope by the whole range"},
        {50.0f, 10.0f, 10.0f, 0.5f, 0.5f, 0.5f, "nose above the slope by the whole range"},
        {30.0f, 10.0f, 10.0f, 0.5f, 0.75f, 0.75f, "half the range above"},
        {0.0f, 0.0f, 20.0f, 0.5f, 1.0f, 1.5f, "full speed boost"},
        {0.0f, 0.0f, 15.0f, 0.5f, 1.0f, 1.25f, "half the speed boost"},
        {0.0f, 0.0f, 5.0f, 0.5f, 1.0f, 1.0f, "below the boost's start speed"},
        // Deep down only the body angle counts: full lift at 20 degrees, none at -20.
        {20.0f, 0.0f, 20.0f, 5.0f, 0.75f, 1.0f, "deep, nose up"},
        {0.0f, 0.0f, 20.0f, 5.0f, 1.0f, 0.5f, "deep, level"},
        {-25.0f, 0.0f, 20.0f, 5.0f, 0.53125f, 0.0f, "deep, nose down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetVelocity(c.speed);
        body->BodyAngle = c.bodyAngle;
        body->CalculateBuoyancyFactor(c.angle, {0.0f, c.depth, 0.0f});
        EXPECT_NEAR(body->SurfaceTensionFactor, c.tension, 1e-6f);
        EXPECT_NEAR(body->BuoyancyFactor, c.buoyancy, 1e-6f);
    }
}

TEST_F(FloatableSea, WaterCrossingLatchesSwitchTwoUnitsFromTheSurface) {
    const auto* none = static_cast<const engine::AudioClip*>(nullptr);
    struct Row {
        float y, velocity;
        bool below, above;
        const engine::AudioClip* sound;
    } rows[] = {
        {-1.0f, -10.0f, false, false, none},
        {-2.0f, -10.0f, false, false, none},  // exactly 2 deep is not yet in
        {-3.0f, -10.0f, true, false, &r.Enter},
        {-3.0f, -10.0f, true, false, none},
        {-2.0f, 10.0f, true, false, none},   // still in at exactly 2
        {-1.5f, 10.0f, false, false, none},  // out, but rising: no touch sound
        {-3.0f, 10.0f, false, false, none},  // deep but rising: no entry
        {3.0f, 10.0f, false, true, &r.Exit},
        {2.5f, -10.0f, false, true, none},
        {1.0f, 10.0f, false, false, &r.Touch},
        {3.0f, -10.0f, false, false, none},  // high but falling: no exit
    };
    int row = 0;
    for (const Row& c : rows) {
        SCOPED_TRACE(row++);
        int before = maker->Count;
        Place(0.0f, c.y, c.velocity);
        body->OnFixedStep();
        EXPECT_EQ(body->IsBelowWater, c.below);
        EXPECT_EQ(body->IsAboveWater, c.above);
        ASSERT_EQ(maker->Count - before, c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(maker->Plays[before].Clip, c.sound);
        }
    }
    // A slope under the body and the wave's speed count towards the crossing speed: falling at
    // 4 alone is too slow to splash, but the face rushing up under it makes it loud enough.
    AddKnownWave(-20.0f);
    body->IsBelowWater = false;
    body->BodyAngle = SlopeAt(5.0f);
    Place(5.0f, SurfaceAt(5.0f) - 3.0f, -4.0f);
    int before = maker->Count;
    body->OnFixedStep();
    EXPECT_TRUE(body->IsBelowWater);
    EXPECT_EQ(maker->Count - before, 1);
}

TEST_F(FloatableSea, SplashSoundsGoThroughTheSharedMaker) {
    body->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    struct Case {
        float relativeVelocity, volume;
    } cases[] = {{0.0f, 0.2f}, {-15.0f, 0.6f}, {15.0f, 0.6f}, {-40.0f, 1.0f}};
    for (const Case& c : cases) {
        body->PlaySplashSound(r.Sound.EnterWaterSound.Clip, c.relativeVelocity);
        const auto& p = maker->Plays[maker->Count - 1];
        EXPECT_NEAR(p.Options.Volume, c.volume, 1e-6f) << c.relativeVelocity;
        EXPECT_FALSE(p.Options.Loop);
        EXPECT_EQ(p.Options.SpatialBlend, 1.0f);
        EXPECT_EQ(p.Key, "WorldSound");
        EXPECT_EQ(p.Position, (Vector3{1.0f, 2.0f, 3.0f}));
    }
    body->PlayHitSound();
    const auto& hit = maker->Plays[maker->Count - 1];
    EXPECT_EQ(hit.Clip, r.Sound.HitSound.Clip);
    EXPECT_EQ(hit.Options.Volume, 0.7f);
    EXPECT_TRUE(hit.Key.empty());
    // A silent body plays nothing.
    body->SoundConfig = nullptr;
    int before = maker->Count;
    body->PlaySplashSound(r.Sound.EnterWaterSound.Clip, -30.0f);
    body->PlayHitSound();
    EXPECT_EQ(maker->Count, before);
}

TEST_F(FloatableSea, SplashAndRippleKeepTheirIntervals) {
    world->SetVelocity(10.0f);
    struct Row {
        double time;
        float depth, surface, velocity;
        // Expected emissions in order: 'S' splash at the slope, 's' the ripple's splash at -45,
        // 'R' ripple; with their counts.
        const char* kinds;
        std::array<short, 3> counts;
    } rows[] = {
        {1.0, 0.8f, 0.0f, -6.0f, "SR", {12, 6}},
        {1.1, 0.8f, 0.0f, -6.0f, "", {}},     // both within their intervals
        {1.3, 0.8f, 0.0f, -6.0f, "S", {12}},  // splash again, ripple still waiting
        {1.6, 0.8f, 0.0f, -6.0f, "SR", {12, 6}},
        {2.2, 2.0f, 0.0f, -6.0f, "sR", {12, 6}},  // too deep to splash: the ripple brings one
        {3.0, 2.0f, 0.6f, -6.0f, "", {}},         // on a wave: no ripple
        {3.5, 0.5f, 0.6f, 6.0f, "S", {32}},       // rising out: the forward speed joins the spray
        {4.0, 0.8f, 0.0f, -3.0f, "sR", {6, 3}},   // too slow to splash, but sinking: a ripple
    };
    for (const Row& c : rows) {
        SCOPED_TRACE(c.time);
        AdvanceTimeTo(c.time);
        particles.Count = 0;
        body->Velocity = c.velocity;
        body->transform().SetLocalPosition({2.0f, c.surface - c.depth, 0.0f});
        body->CreateParticles({0.0f, c.surface, 0.0f}, {0.0f, c.depth, 0.0f}, 30.0f);
        std::string_view kinds = c.kinds;
        ASSERT_EQ(particles.Count, static_cast<int>(kinds.size()));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto& e = particles.Emitted[i];
            EXPECT_EQ(e.Kind, kinds[i] == 'R' ? 'R' : 'S');
            EXPECT_EQ(e.Count, c.counts[i]);
            if (kinds[i] != 'R') {
                EXPECT_EQ(e.Rotation, kinds[i] == 'S' ? 30.0f : -45.0f);
            }
            Vector3 at{2.0f, c.surface, 0.0f};
            EXPECT_EQ(e.Position, kinds[i] == 'R' ? at + r.Particles.RippleOffset : at);
        }
    }
    // The splash's rotation follows the slope within [-45, 120].
    AdvanceTimeTo(5.0);
    particles.Count = 0;
    body->Velocity = -6.0f;
    body->CreateParticles({0.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, -70.0f);
    ASSERT_EQ(particles.Count, 1);
    EXPECT_EQ(particles.Emitted[0].Rotation, -45.0f);
}

TEST_F(FloatableSea, BodyAngleStaysWithinItsLimits) {
    AddKnownWave();
    struct Case {
        float x, depth, startAngle;
        float settles;
        const char* what;
    } cases[] = {
        // The face is steeper than MaxBodyAngle (30): the body stops at the limit.
        {5.0f, 0.3f, 0.0f, 30.0f, "steep rising face"},
        {15.0f, 0.3f, 0.0f, -25.0f, "steep falling back"},
        // High in the air the nose keeps dropping until MinBodyAngle.
        {-20.0f, -30.0f, 10.0f, -25.0f, "free flight"},
        // Deep under water the body turns by UnderWaterRotationSpeed until MaxBodyAngle.
        {-20.0f, 8.0f, 10.0f, 30.0f, "deep dive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->BodyAngle = c.startAngle;
        for (int i = 0; i < 200; ++i) {
            Place(c.x, SurfaceAt(c.x) - c.depth, 0.0f);
            body->OnFixedStep();
            ASSERT_GE(body->BodyAngle, r.Rotation.MinBodyAngle);
            ASSERT_LE(body->BodyAngle, r.Rotation.MaxBodyAngle);
            // The rocking never leaves its amplitude.
            ASSERT_LE(std::fabs(body->xRockAngle), r.Motion.MaxRockRotation.x);
            ASSERT_LE(std::fabs(body->zRockAngle), r.Motion.MaxRockRotation.z);
        }
        EXPECT_NEAR(body->BodyAngle, c.settles, 1e-4f);
    }
    // On a gentle slope the body turns onto the surface's angle without overshooting it.
    float gentle = SlopeAt(2.0f);
    ASSERT_GT(gentle, 5.0f);
    ASSERT_LT(gentle, 30.0f);
    body->BodyAngle = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Place(2.0f, SurfaceAt(2.0f) - 0.3f, 0.0f);
        body->OnFixedStep();
        ASSERT_LE(body->BodyAngle, gentle + 1e-4f);
        ASSERT_GE(body->BodyAngle, previous);
        previous = body->BodyAngle;
    }
    EXPECT_NEAR(body->BodyAngle, gentle, 1e-4f);
    // The visual shows the angle with the rocking on top.
    Vector3 euler = body->Body->LocalEulerAngles();
    float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    EXPECT_NEAR(z, body->BodyAngle + body->zRockAngle, 1e-3f);
}

TEST_F(FloatableSea, SlideSoundFollowsLifeStateAndDisable) {
    struct Case {
        CharacterState state;
        bool disable;
        float expected;
        const char* what;
    } cases[] = {
        // Alive near the surface and nearly at rest: just above SlideMinVolume.
        {CharacterState::Alive, false, 0.1f, "alive, at rest"},
        {CharacterState::Drowned, false, 0.1f, "not alive: fades to the minimum"},
        {CharacterState::Alive, true, 0.9f, "disabled: untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slide->SetVolume(0.9f);
        body->CharacterState = c.state;
        body->Disable = c.disable;
        Place(0.0f, 0.0f, 0.0f);
        body->DeltaPosition = {};
        body->OnFixedStep();
        // One step moves the volume by at most 1 per second.
        EXPECT_NEAR(slide->GetVolume(), c.disable ? 0.9f : 0.9f - kDt, 1e-6f);
        for (int i = 0; i < 100; ++i) {
            Place(0.0f, 0.0f, 0.0f);
            body->OnFixedStep();
        }
        EXPECT_NEAR(slide->GetVolume(), c.expected, 0.02f);
    }
    // Falling fast raises the pitch, rising lowers it.
    body->Disable = false;
    body->CharacterState = CharacterState::Alive;
    body->Velocity = -20.0f;
    body->PlaySounds(kDt);
    EXPECT_NEAR(slide->GetPitch(), 1.2f, 1e-6f);
    body->Velocity = 20.0f;
    body->PlaySounds(kDt);
    EXPECT_NEAR(slide->GetPitch(), 0.8f, 1e-6f);
    body->StopAndDisable();
    EXPECT_TRUE(body->Disable);
    EXPECT_EQ(slide->GetVolume(), 0.1f);
}

TEST_F(FloatableSea, OnlyAliveBodiesMoveUnlessStateIsIgnored) {
    struct Case {
        CharacterState state;
        bool ignore;
        bool moves;
    } cases[] = {{CharacterState::Alive, false, true},
                 {CharacterState::Dead, false, false},
                 {CharacterState::Crashed, false, false},
                 {CharacterState::Dead, true, true}};
    for (const Case& c : cases) {
        body->CharacterState = c.state;
        body->IgnoreState = c.ignore;
        Place(0.0f, 5.0f, 0.0f);
        body->OnFixedStep();
        EXPECT_EQ(body->transform().LocalPosition().y != 5.0f, c.moves)
            << game::Enums::Name(c.state) << " ignore " << c.ignore;
    }
}

TEST_F(FloatableSea, StepsAllocateNothingOnceWarm) {
    AddKnownWave(-20.0f);
    r.Velocity.RelativeVelocity = 6.0f;
    Place(0.0f, 3.0f, -5.0f);
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            engine::Time::BeginFrame(kDt);
            body->OnFixedStep();
            if (body->transform().LocalPosition().x > 25.0f) Place(-5.0f, 3.0f, -5.0f);
            particles.Count = 0;
            maker->Count = 0;
        }
    };
    run(100);
    long long before = AllocCounter::Count();
    run(1000);
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace
