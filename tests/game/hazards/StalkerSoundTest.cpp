/*
 * Checks which clips the shark and the eagle ask for during an attack, on which mixer group and,
 * for the eagle, at which place. The fixture builds the stalkers in the audio scene, then swaps
 * the manager's shared sound maker for one that records requests. Each test runs DoSpawn until the
 * state is Entered, starts DoAttack and reads the recorded list.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"
#include "game/hazards/StalkerSetup.h"
#include "game/player/WaterEffects.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using game::GameAudio;
using State = game::Enums::AttackState;

// Remembers what the shared sound maker was asked to play, and where.
class RecordingSoundMaker : public game::SoundMaker {
public:
    struct Played {
        const engine::AudioClip* clip;
        engine::Vector3 position;
        float spatialBlend;
        const engine::AudioMixerGroup* group;
    };
    std::vector<Played> Plays;
    game::Sound* Play(const engine::AudioClip* audio, const engine::Vector3& position,
                      const game::SoundMakerOptions& options,
                      const engine::AudioMixerGroup* mixerGroup, std::string_view) override {
        Plays.push_back({audio, position, options.SpatialBlend, mixerGroup});
        // The recorder starts no sound, so it has no handle to give back.
        return nullptr;
    }
};

class StalkerSoundTest : public game::testing::AudioFixture {
protected:
    void SetUp() override {
        // The shark's splashes come from the sea's pooled effects, registered before the registry.
        game::WaterEffects::RegisterPrototypes(game::LoadWaterEffectData(SWELLBOUND_DATA_DIR));
        // The lines below use the scene, audio and manager of the base fixture, so its SetUp has
        // to run before them.
        AudioFixture::SetUp();
        engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        stalkers = game::CreateStalkers(*scene, game::LoadStalkerData(SWELLBOUND_DATA_DIR),
                                        &audio->Mixer());
        // The music keeps playing through the maker's own pool.
        maker = &scene->CreateObject("Recorder")
                     .AddComponentWith<RecordingSoundMaker>([&](RecordingSoundMaker& m) {
                         // Copied while the manager still points at the original maker. After the
                         // swap below, the key would be read from the recorder itself.
                         m.SoundKey = manager->SharedSoundMaker->SoundKey;
                     });
        manager->SharedSoundMaker = maker;
        world = GameAudio::Group(audio->Mixer(), "World");
    }

    game::Stalkers stalkers;
    RecordingSoundMaker* maker = nullptr;
    const engine::AudioMixerGroup* world = nullptr;
};

TEST_F(StalkerSoundTest, TheSharkGrowlsAsItLeavesTheWaterAndSplashesAsItFallsBack) {
    game::Shark& shark = *stalkers.Shark;
    EXPECT_EQ(shark.State, State::Exited);
    manager->StartRoutine(shark.DoSpawn());
    ASSERT_TRUE(FramesUntil([&] { return shark.State == State::Entered; }));
    manager->StartRoutine(shark.DoAttack());
    // The attack starts from Entered, so Exited here can only be reached anew and marks its end.
    ASSERT_TRUE(FramesUntil([&] { return shark.State == State::Exited; }));

    ASSERT_EQ(maker->Plays.size(), 2u);
    EXPECT_EQ(maker->Plays[0].clip, GameAudio::Clip("shark_growl"));
    EXPECT_EQ(maker->Plays[1].clip, GameAudio::Clip("shark_splash"));
    for (const auto& p : maker->Plays) {
        // Without this check, a missing clip would pass the comparisons above, as null equals
        // null.
        EXPECT_NE(p.clip, nullptr);
        EXPECT_EQ(p.group, world);
        EXPECT_EQ(p.spatialBlend, game::SoundMakerOptions::Default.SpatialBlend);
    }
}

TEST_F(StalkerSoundTest, TheEagleScreechesAsItStartsItsSwoop) {
    game::Eagle& eagle = *stalkers.Eagle;
    manager->StartRoutine(eagle.DoSpawn());
    ASSERT_TRUE(FramesUntil([&] { return eagle.State == State::Entered; }));
    manager->StartRoutine(eagle.DoAttack({}));
    // Waits for the first request and not for the end of the attack, so the count below covers
    // just the start of the swoop.
    ASSERT_TRUE(FramesUntil([&] { return !maker->Plays.empty(); }));
    ASSERT_EQ(maker->Plays.size(), 1u);
    EXPECT_EQ(maker->Plays[0].clip, GameAudio::Clip("eagle_attack"));
    EXPECT_NE(maker->Plays[0].clip, nullptr);
    EXPECT_EQ(maker->Plays[0].group, world);
    // Where the swoop begins.
    const engine::Vector3 start =
        game::LoadStalkerData(SWELLBOUND_DATA_DIR).Eagle.AttackStartPosition;
    EXPECT_NEAR((maker->Plays[0].position - start).Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
