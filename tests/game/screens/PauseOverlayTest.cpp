/*
 * Sets up a run with a time manager, a world, quests and a mixer around the pause screen, then
 * pauses it by method, by the Back event and by loss of focus. Pausing touches state that others
 * share, namely the time scale and the music volume, so the tests check both what is stopped and
 * what comes back. The world's game state and the raft's state decide whether Back or a lost focus
 * may pause. Quest texts are filled in at the moment of pausing, while fades and the pause button
 * need frames to follow.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/SoundConstants.h"
#include "game/framework/TimeManager.h"
#include "game/localization/Localization.h"
#include "game/progression/QuestManager.h"
#include "game/screens/PauseOverlay.h"
#include "game/screens/PauseOverlayView.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::PauseOverlay;
using game::Quest;
using game::QuestType;
using game::Enums::CharacterState;
using game::Enums::GameState;
namespace Sound = game::Constants::Sound;

constexpr float kFrame = 1.0f / 60.0f;

class StandInRaft : public game::IRunCharacter {
public:
    // Set by the tests to make the raft alive, dead or drowned without running any raft logic.
    CharacterState State = CharacterState::Alive;
    void OnRespawn() override {}
    CharacterState RunCharacterState() const override { return State; }
    float RunCharacterHeight() const override { return 0.0f; }
    engine::Vector3 RunCharacterPosition() const override { return {}; }
};

class PauseOverlayTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // The placeholders are filled by the pause screen; the expected texts below show the level
        // number in {0}, and for a quest its amount in {0} and its noun in {1}.
        texts.LevelFormat = "LEVEL {0}";
        texts.Paused = "PAUSED";
        texts.Continue = "CONTINUE";
        texts.CollectQuest = "COLLECT {0} {1}";
        texts.Bird = "BIRD";
        texts.Fish = "FISH";
        time = &scene.CreateObject("Time").AddComponentWith<game::TimeManager>(
            [&](game::TimeManager& t) { t.GameMixer = &mixer; });
        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [&](game::WorldManager& w) { w.Character = &raft; });
        quests = &scene.CreateObject("Quests").AddComponentWith<game::QuestManager>(
            [&](game::QuestManager& q) {
                // Level 1 has three quests, one for each row of the screen, with the amounts 2, 4
                // and 5; level 2 has none, for the case of empty rows.
                q.LevelQuests = {{1,
                                  {{QuestType::BirdsCollected, 2, false, false},
                                   {QuestType::FishCollected, 4, false, false},
                                   {QuestType::BirdsCollected, 5, false, false}}},
                                 {2, {}}};
                q.Texts = &texts;
            });
        game::PauseSettings settings;
        // Distinct from 0 and 1, so the tests can tell a dimmed quest or star from a hidden or a
        // full one.
        settings.FadeAlpha = 0.3f;
        settings.ShowDuration = 0.2f;
        settings.PausedMusicVolume = -60.0f;
        pause = &game::CreatePauseOverlay(scene, settings, &mixer);
        pause->Texts = &texts;
        mixer.SetFloat(Sound::MusicVolume, Sound::DefaultMusicVolume);
        // Lets the components start. The game state is set after this frame so that nothing done
        // at start-up can replace it.
        loop.RunFrame(kFrame);
        world->GameState = GameState::Playing;
    }
    // Adds up frame time and not game time, so it also comes to an end while the game is stopped
    // and the time scale is 0.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) loop.RunFrame(kFrame);
    }
    float Music() const {
        float db = 0.0f;
        mixer.GetFloat(Sound::MusicVolume, db);
        return db;
    }
    // Fires the event itself, with no key press behind it, so it takes effect at once and needs no
    // frame.
    void Back() { game::EventManager::Global()->Fire(game::Events::Keys::Back); }

    engine::AudioMixer mixer;
    StandInRaft raft;
    game::Localization texts;
    game::TimeManager* time = nullptr;
    game::WorldManager* world = nullptr;
    game::QuestManager* quests = nullptr;
    PauseOverlay* pause = nullptr;
};

TEST_F(PauseOverlayTest, PausingTwiceStopsTimeOnceAndContinueBringsBackTheSpeedAndTheMusic) {
    // Speed and volume both differ from their defaults, so bringing back the defaults would not
    // pass for bringing back what was there.
    time->SetSpeed(0.5f);
    mixer.SetFloat(Sound::MusicVolume, Sound::FadedMusicVolume);  // a milestone's faded music
    pause->Pause();
    // The second call must not take the stopped state for the one to return to: saved again here,
    // the speed would be 0 and the volume -60, and Continue would bring back a silent, frozen
    // game.
    pause->Pause();
    EXPECT_TRUE(pause->Paused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Music(), -60.0f);
    pause->Continue();
    EXPECT_FALSE(pause->Paused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(Music(), Sound::FadedMusicVolume);
}

TEST_F(PauseOverlayTest, ContinueWhenNotPausedLeavesTimeAndMusicAlone) {
    time->Pause();  // stopped by someone else
    mixer.SetFloat(Sound::MusicVolume, -20.0f);
    // The screen did not stop the time, so it has nothing to give back: the time scale stays 0 and
    // the volume stays at -20.
    pause->Continue();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Music(), -20.0f);
}

TEST_F(PauseOverlayTest, LosingFocusPausesOnlyALivingRaftWithAutoPause) {
    struct Case {
        CharacterState state;
        bool autoPause;
        bool paused;
    };
    // Only the first case meets both conditions, a living raft and AutoPause; the others each
    // break one of them.
    for (const Case& c :
         {Case{CharacterState::Alive, true, true}, Case{CharacterState::Dead, true, false},
          Case{CharacterState::Drowned, true, false}, Case{CharacterState::Alive, false, false}}) {
        raft.State = c.state;
        pause->AutoPause = c.autoPause;
        scene.SendFocus(false);
        EXPECT_EQ(pause->Paused, c.paused) << static_cast<int>(c.state) << c.autoPause;
        // The time scale has to agree with the flag both ways: 0 when paused, running when not.
        EXPECT_EQ(engine::Time::TimeScale() == 0.0f, c.paused);
        pause->Continue();
        scene.SendFocus(true);
        EXPECT_FALSE(pause->Paused) << "regaining focus does not continue by itself";
    }
}

TEST_F(PauseOverlayTest, BackPausesARunAndContinuesItButNotOnTheTitleOrAfterADefeat) {
    // Back works as a switch during a run: the first pauses, the second continues.
    Back();
    EXPECT_TRUE(pause->Paused);
    Back();
    EXPECT_FALSE(pause->Paused);
    for (GameState state : {GameState::Loading, GameState::GameOver}) {
        world->GameState = state;
        Back();
        EXPECT_FALSE(pause->Paused) << static_cast<int>(state);
    }
    // The game state alone would allow a pause here, so this case shows that the raft's state is
    // asked as well.
    world->GameState = GameState::Spawning;
    raft.State = CharacterState::Dead;
    Back();
    EXPECT_FALSE(pause->Paused) << "a raft lost while spawning";
}

TEST_F(PauseOverlayTest, ScreenFadesInOnRealTimeWhileTheGameIsStoppedAndTakesThePointer) {
    Run(0.1f);
    EXPECT_TRUE(pause->PauseButton->ActiveSelf());
    EXPECT_FALSE(pause->ScreenGroup->BlocksRaycasts);
    pause->Pause();
    // Longer than the fade of 0.2 seconds. The time scale is 0 all the while, so a fade on game
    // time would never get past its first value.
    Run(0.5f);
    EXPECT_EQ(pause->ScreenGroup->Alpha, 1.0f);
    EXPECT_TRUE(pause->ScreenGroup->BlocksRaycasts);
    EXPECT_FALSE(pause->PauseButton->ActiveSelf());
    EXPECT_EQ(pause->PausedText->GetText(), "PAUSED");
    EXPECT_EQ(pause->ContinueButtonText->GetText(), "CONTINUE");
    pause->Continue();
    Run(0.5f);
    EXPECT_EQ(pause->ScreenGroup->Alpha, 0.0f);
    // The hidden screen must let the pointer through again, or it would cover the game and the
    // pause button.
    EXPECT_FALSE(pause->ScreenGroup->BlocksRaycasts);
    EXPECT_TRUE(pause->PauseButton->ActiveSelf());
    // The button also goes when the run is over, although nothing is paused.
    world->GameState = GameState::GameOver;
    Run(0.1f);
    EXPECT_FALSE(pause->PauseButton->ActiveSelf());
}

TEST_F(PauseOverlayTest, QuestsShowTheirProgressTicksAndStars) {
    quests->QuestProgress[0].Best = 2.0f;  // done
    quests->QuestProgress[1].Best = 1.0f;  // a quarter
    // The texts are checked without running a frame, so Pause itself has to fill them in.
    pause->Pause();
    EXPECT_EQ(pause->Level->GetText(), "LEVEL 1");
    // A finished quest shows no percentage, while the second has 1 of 4 and gets (25%). BIRD takes
    // an S in the plural and FISH stays as it is.
    EXPECT_EQ(pause->Quests[0]->GetText(), "COLLECT 2 BIRDS");
    EXPECT_EQ(pause->Quests[1]->GetText(), "COLLECT 4 FISH (25%)");
    EXPECT_EQ(pause->Quests[0]->color.a, 1.0f);
    EXPECT_EQ(pause->Quests[1]->color.a, 0.3f);
    EXPECT_EQ(pause->Ticks[0]->color.a, 1.0f);
    // An open quest loses its tick altogether, while its star stays visible at the dimmed alpha.
    EXPECT_EQ(pause->Ticks[1]->color.a, 0.0f);
    EXPECT_EQ(pause->Stars[0]->color.a, 1.0f);
    EXPECT_EQ(pause->Stars[1]->color.a, 0.3f);
    pause->Continue();

    // A level without quests shows none.
    game::LocalDataHelper::SetLevel(2);
    // Storing the level changes only the number shown, so the quests are switched by hand; level 2
    // is entry 1 of the list.
    quests->CurrentLevelQuests = quests->LevelQuests[1];
    pause->Pause();
    EXPECT_EQ(pause->Level->GetText(), "LEVEL 2");
    // The rows still held level 1's texts from the first pause, so each has to be emptied and made
    // transparent.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pause->Quests[i]->GetText(), "");
        EXPECT_EQ(pause->Quests[i]->color.a, 0.0f);
        EXPECT_EQ(pause->Ticks[i]->color.a, 0.0f);
    }
}

}  // namespace
