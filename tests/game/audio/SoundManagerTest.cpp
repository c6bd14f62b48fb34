/*
 * Checks the sound manager through the mixer parameters it sets: group volumes, the low-pass
 * cutoff and the music fades. No audio is measured; Param() reads the values back in the mixer's
 * own units. Stored settings reach the mixer on the first frame or through
 * UpdateVolumesFromSettings(), so the fade tests run one frame before they start a fade.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/Payload.h"
#include "tests/game/audio/AudioFixture.h"

namespace game::testing {

using SoundManagerTest = AudioFixture;

TEST_F(SoundManagerTest, GroupVolumesFollowTheSettings) {
    struct Case {
        bool sound, music;
        // Volumes in decibels. -80 stands for off, and music that is on sits at -8, not at 0 like
        // the other groups.
        float world, ui, musicDb;
    } cases[] = {{true, true, 0, 0, -8},
                 {false, true, -80, -80, -8},
                 {true, false, 0, 0, -80},
                 {false, false, -80, -80, -80}};
    for (const auto& c : cases) {
        LocalDataHelper::SetSound(c.sound);
        LocalDataHelper::SetMusic(c.music);
        manager->UpdateVolumesFromSettings();
        EXPECT_FLOAT_EQ(Param("WorldVolume"), c.world) << c.sound << c.music;
        EXPECT_FLOAT_EQ(Param("UIVolume"), c.ui) << c.sound << c.music;
        EXPECT_FLOAT_EQ(Param("MusicVolume"), c.musicDb) << c.sound << c.music;
    }
}

TEST_F(SoundManagerTest, FirstFrameAppliesTheSettings) {
    LocalDataHelper::SetMusic(false);
    // UpdateVolumesFromSettings() is not called here, so the frame itself has to apply the stored
    // setting.
    Run(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Param("WorldVolume"), 0.0f);
}

TEST_F(SoundManagerTest, CutoffFollowsTheSmallerLowpassFactor) {
    const float lo = manager->WorldLowpassMinFrequency, hi = manager->WorldLowpassMaxFrequency;
    struct Case {
        // The smaller factor counts, held to the range 0 to 1, and the cutoff runs in a straight
        // line from lo to hi. With 0.5 and 0.25 it lies a quarter of the way up; -0.2 gives lo,
        // and 3 with 2 gives hi.
        float factor, maxFactor, cutoff;
    } cases[] = {{1, 1, hi},
                 {0, 1, lo},
                 {0.5f, 1, (lo + hi) / 2},
                 {1, 0.25f, lo + (hi - lo) / 4},
                 {0.5f, 0.25f, lo + (hi - lo) / 4},
                 {-0.2f, 1, lo},
                 {3, 2, hi}};
    for (const auto& c : cases) {
        manager->SetWorldLowpassFactor(c.factor);
        manager->SetMaxWorldLowpassFactor(c.maxFactor);
        EXPECT_NEAR(Param("WorldLowpassCutoffFrequency"), c.cutoff, 1.0f)
            << c.factor << " " << c.maxFactor;
    }
}

TEST_F(SoundManagerTest, DefeatOpensTheFilterFully) {
    manager->SetWorldLowpassFactor(0.0f);
    manager->SetMaxWorldLowpassFactor(0.3f);
    // Both factors were lowered first, because resetting only one would leave the smaller of them
    // holding the cutoff down.
    EventManager::Global()->Fire(Events::Game::Defeat, Payload(Enums::DefeatReason::Drown));
    EXPECT_FLOAT_EQ(manager->WorldLowpassFactor, 1.0f);
    EXPECT_FLOAT_EQ(manager->MaxWorldLowpassFactor, 1.0f);
    EXPECT_FLOAT_EQ(Param("WorldLowpassCutoffFrequency"), manager->WorldLowpassMaxFrequency);
}

TEST_F(SoundManagerTest, MusicFadesOutAndBackIn) {
    Run(1.0f / 60.0f);
    manager->FadeOutMusic(5.0f);
    Run(2.5f);
    // The fade goes from -8 to -48 in 5 seconds, 8 dB a second, so halfway it stands at -28.
    EXPECT_NEAR(Param("MusicVolume"), -28.0f, 0.5f);
    Run(2.6f);
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -48.0f);
    manager->FadeInMusic(3.0f);
    // A fade in started before the fade out ends takes over at once rather than fighting it.
    manager->FadeOutMusic(5.0f);
    manager->FadeInMusic(3.0f);
    // Just longer than the three-second fade in, so the volume is back at its normal level.
    Run(3.1f);
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -8.0f);
}

TEST_F(SoundManagerTest, SwitchingMusicOffDuringAFadeKeepsItSilent) {
    Run(1.0f / 60.0f);
    for (bool fadeIn : {false, true}) {
        LocalDataHelper::SetMusic(true);
        manager->UpdateVolumesFromSettings();
        if (fadeIn)
            manager->FadeInMusic(3.0f);
        else
            manager->FadeOutMusic(5.0f);
        Run(1.0f);
        LocalDataHelper::SetMusic(false);
        manager->UpdateVolumesFromSettings();
        // Six more seconds outlast either fade, so one that was still writing the volume would be
        // caught on the way or at its end.
        for (int i = 0; i < 6; ++i) {
            Run(1.0f);
            EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f) << (fadeIn ? "in " : "out ") << i;
        }
    }
}

TEST_F(SoundManagerTest, FadesDoNothingWithMusicOff) {
    LocalDataHelper::SetMusic(false);
    Run(1.0f / 60.0f);
    manager->FadeInMusic(1.0f);
    // Runs past the one-second fade, so a volume raised at its end would show as well.
    Run(1.5f);
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f);
}

}  // namespace game::testing
