// Shared pieces of the floating-body tests: round-numbered records, and particle and sound doubles
// that record what they are asked to play.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundMakerOptions.h"
#include "game/player/FloatableConfigs.h"
#include "game/player/IFloatableParticles.h"

namespace floatable_test {

using engine::Vector3;

// Records with round numbers, so one step can be followed by hand.
struct Records {
    // The braces fill MotionConfig by position, so a change to the order of its fields silently
    // shifts these numbers.
    game::MotionConfig Motion{2.0f, 6.0f, {3.0f, 0.0f, 2.0f}};
    // Only the gravity itself is set here; the raft fixture adds the glide limits to its own
    // instance afterwards.
    game::GravityConfig Gravity{-10.0f};
    game::SurfaceTensionConfig Tension;
    game::BuoyancyConfig Buoyancy;
    game::RotationConfig Rotation;
    game::VelocityConfig Velocity;
    game::FloatableParticleConfig Particles;
    game::SoundConfig Sound;

    // The body runs once all members are built, so the clips declared further down can already be
    // pointed at. Those pointers lead into this same object: a copied Records would still refer to
    // the clips of the one it was copied from, so tests keep one instance in place.
    Records() {
        // The points 0, 1 and 3 go with the strengths 10, 20 and 40, and with 2, 4 and 8 for
        // stopping. Both sections then climb at the same rate, 10 and 2 per unit, which keeps hand
        // calculations simple.
        Tension.MinSurfaceTensionRange = 0.0f;
        Tension.MidSurfaceTensionRange = 1.0f;
        Tension.MaxSurfaceTensionRange = 3.0f;
        Tension.MinSurfaceTension = 10.0f;
        Tension.MidSurfaceTension = 20.0f;
        Tension.MaxSurfaceTension = 40.0f;
        Tension.MinStoppingSurfaceTension = 2.0f;
        Tension.MidStoppingSurfaceTension = 4.0f;
        Tension.MaxStoppingSurfaceTension = 8.0f;
        Tension.SnapSlideAngleRange = 10.0f;
        Tension.SnapSlideVelocityRange = 3.0f;
        Tension.AngleBoostFactor = 2.0f;
        Tension.VelocityBoostFactor = 2.0f;
        Tension.MinBoostVelocity = 0.0f;
        Tension.MaxBoostVelocity = 40.0f;
        Tension.JumpCharacterVelocityFactor = 0.5f;
        Tension.MinJumpVelocity = 10.0f;
        Tension.MinWaveJumpRatio = 0.2f;

        Buoyancy.DragFactor = 5.0f;
        Buoyancy.MaxWaterVelocity = 50.0f;
        Buoyancy.MinBuoyancyFactor = 0.5f;
        Buoyancy.NegativeAngleMinBuoyancyFactor = 0.25f;
        Buoyancy.BuoyancyFactorAngleRange = 40.0f;
        // Again 10 per unit: 10 to 30 over a range of 0 to 2.
        Buoyancy.MinBuoyancy = 10.0f;
        Buoyancy.MaxBuoyancy = 30.0f;
        Buoyancy.BuoyancyMinRange = 0.0f;
        Buoyancy.BuoyancyMaxRange = 2.0f;
        Buoyancy.DiveBuoyancyDepth = 4.0f;
        Buoyancy.MaxDiveBuoyancyAngle = 20.0f;
        Buoyancy.MinDiveBuoyancyAngle = -20.0f;

        Rotation.MaxWaterRotationHeight = 1.5f;
        Rotation.WaterRotationSpeed = 100.0f;
        Rotation.UnderWaterRotationSpeed = 30.0f;
        Rotation.MinAirRotationSpeed = 20.0f;
        Rotation.MaxAirRotationSpeed = 60.0f;
        Rotation.MaxAirRotationSpeedHeight = 10.0f;
        Rotation.MinAirRotationVerticalVelocity = -20.0f;
        // The raft's tap test counts on this limit: a step of 12 from 25 has to stop at 30.
        Rotation.MaxBodyAngle = 30.0f;
        Rotation.MinBodyAngle = -25.0f;

        Velocity.VelocityMode = game::Enums::VelocityMode::Free;

        Particles.SplashVelocity = 4.0f;
        Particles.SplashInterval = 0.25f;
        Particles.SplashPerVelocity = 2.0f;
        Particles.SplashParticleKey = "Splash";
        Particles.RippleVelocity = -1.0f;
        Particles.RippleInterval = 0.5f;
        Particles.RipplePerVelocity = 1.0f;
        Particles.RippleParticleKey = "Ripple";
        Particles.RippleOffset = {0.0f, 0.1f, 0.0f};
        Particles.HitParticleKey = "Hit";
        Particles.CrashParticleKey = "Crash";

        Sound.SoundKey = "WorldSound";
        Sound.EnterWaterSplashVelocity = -6.0f;
        Sound.ExitWaterSplashVelocity = 6.0f;
        Sound.HitVolume = 0.7f;
        Sound.SplashEnterMinVolume = 0.2f;
        Sound.SplashEnterMaxVolume = 1.0f;
        Sound.SplashMinVelocity = 5.0f;
        Sound.SplashMaxVelocity = 25.0f;
        Sound.SlideMinVolume = 0.1f;
        Sound.SlideMaxVolume = 0.5f;
        Sound.SlideMinPitch = 0.8f;
        Sound.SlideMaxPitch = 1.2f;
        Sound.MaxSlideVelocity = 20.0f;
        Sound.TouchWaterSound.Clip = &Touch;
        Sound.EnterWaterSound.Clip = &Enter;
        Sound.ExitWaterSound.Clip = &Exit;
        Sound.HitSound.Clip = &Hit;
    }
    // Each clip is its own object with four zero samples. Tests can tell sounds apart by comparing
    // the recorded clip pointer with these addresses.
    engine::AudioClip Touch{"touch", 1, std::vector<float>(4)};
    engine::AudioClip Enter{"enter", 1, std::vector<float>(4)};
    engine::AudioClip Exit{"exit", 1, std::vector<float>(4)};
    engine::AudioClip Hit{"hit", 1, std::vector<float>(4)};
};

// Stands in for the particle system by turning each typed spawn call into one Emission, kept in
// call order. Tests read the first Count entries and may set Count back to 0 to start over.
struct FakeParticles : game::IFloatableParticles {
    struct Emission {
        char Kind;  // 'S' splash, 'R' ripple, 'C' crash, 'H' hit
        Vector3 Position;
        float Rotation;
        short Count;
    };
    // Fixed storage, so recording never touches the heap; the raft's allocation test steps with
    // this double attached.
    std::array<Emission, 64> Emitted{};
    int Count = 0;
    // Once 64 entries are stored, further ones are dropped and Count stays at 64, so a long run
    // has to reset Count to keep seeing new bursts.
    void Add(char kind, const Vector3& p, float rotation, short count) {
        if (Count < static_cast<int>(Emitted.size())) Emitted[Count++] = {kind, p, rotation, count};
    }
    // Spawns by key are accepted but not recorded, so they never show up in Count.
    void SpawnParticles(std::string_view, const Vector3&) override {}
    void SpawnParticles(std::string_view, const Vector3&, const engine::Quaternion&,
                        short) override {}
    void SpawnRippleParticles(const Vector3& p, short n) override { Add('R', p, 0.0f, n); }
    void SpawnSplashParticles(const Vector3& p, float r, short n) override { Add('S', p, r, n); }
    void SpawnCrashParticles(const Vector3& p, float r, short n) override { Add('C', p, r, n); }
    // A hit carries neither rotation nor amount, so both are stored as 0.
    void SpawnHitParticles(const Vector3& p) override { Add('H', p, 0.0f, 0); }
};

// Records what it is asked to play instead of playing it. The using declaration keeps the base
// class's other Play overloads callable, since the override below would otherwise hide them.
struct FakeSoundMaker : game::SoundMaker {
    struct Played {
        const engine::AudioClip* Clip;
        Vector3 Position;
        game::SoundMakerOptions Options;
        const engine::AudioMixerGroup* Group;
        // A view, not a copy: the text behind it must outlive the check that reads it.
        std::string_view Key;
    };
    std::array<Played, 32> Plays{};
    int Count = 0;
    using SoundMaker::Play;
    game::Sound* Play(const engine::AudioClip* audio, const Vector3& position,
                      const game::SoundMakerOptions& options, const engine::AudioMixerGroup* group,
                      std::string_view key) override {
        // The 33rd and later requests are dropped without notice.
        if (Count < static_cast<int>(Plays.size()))
            Plays[Count++] = {audio, position, options, group, key};
        // Callers get no Sound back, so code tested with this double has to cope with null.
        return nullptr;
    }
};

}  // namespace floatable_test
