/*
 * Plays the tutorial lessons against a fake sea and raft and checks what the overlay shows, how it
 * slows time and what it stores. A test sets the readers' fields, calls Make, and starts the
 * choice of a lesson with a Spawned event or CheckTutorials; Run then passes time while the test
 * changes the fields as a player's action would. Progress lives both in the overlay's Done flags
 * and in LocalDataHelper's store, and several checks are about when one reaches the other. Run
 * times depend on the durations in Settings, so the two have to change together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/data/DataError.h"
#include "engine/ui/Text.h"
#include "game/creatures/Collectable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/StorageKeys.h"
#include "game/framework/TimeManager.h"
#include "game/localization/Localization.h"
#include "game/ocean/WaveData.h"
#include "game/ocean/WaveManager.h"
#include "game/tutorial/ITutorialReaders.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialOverlayView.h"
#include "game/tutorial/WaveIndicator.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::LocalDataHelper;
using game::TutorialLesson;
using game::TutorialOverlay;
using game::WaveData;
using game::Enums::WaveType;
namespace Events = game::Events;

constexpr float kFrame = 1.0f / 60.0f;

// A sea of hand-placed waves (crests in the shared frame) and a raft set field by field.
struct FakeReaders : game::ITutorialReaders {
    Vector3 position{};
    // Tests move this forward through Tap; the overlay takes a changed value as a new tap.
    float lastTap = 0.0f;
    Vector3 touch{};
    bool jump = false;
    bool floating = false;
    float bodyAngle = 0.0f;
    // A list, because AddWave hands out references and WaveAt pointers that must stay valid when
    // more waves are added; a vector could move its elements.
    std::list<WaveData> waves;
    // Above the TapCompleteVelocity of 8, so by default the raft is fast enough to complete the
    // tap lesson.
    float velocity = 10.0f;
    bool bomb = false;
    float bombX = 0.0f;
    bool fish = false;
    bool sharkExited = true;
    bool milestone = false;
    int emerged = 0;

    WaveData& AddWave(float peakX, float width, float height, WaveType type = WaveType::Tutorial) {
        WaveData& w = waves.emplace_back();
        w.WavePeakPosition = {peakX, 0.0f, 0.0f};
        w.WaveDimension = {width, height, 100.0f};
        w.WaveType = type;
        return w;
    }

    Vector3 RaftPosition() const override { return position; }
    float LastTap() const override { return lastTap; }
    Vector3 TouchPosition() const override { return touch; }
    bool Jump() const override { return jump; }
    bool IsFloating() const override { return floating; }
    float BodyAngle() const override { return bodyAngle; }
    game::Enums::CharacterState CharacterState() const override {
        return game::Enums::CharacterState::Alive;
    }
    // Gives the first added wave that spans x, edges included. Where waves overlap, the order of
    // the AddWave calls decides.
    const WaveData* WaveAt(const Vector3& p) const override {
        for (const WaveData& w : waves)
            if (w.LeftEdge() <= p.x && p.x <= w.RightEdge()) return &w;
        return nullptr;
    }
    float PeakX(const WaveData& wave) const override { return wave.WavePeakPosition.x; }
    // Adds up all waves over the point, unlike WaveAt, which picks one. With no wave there the sea
    // is flat at 0.
    float SurfaceHeight(const Vector3& p) const override {
        float y = 0.0f;
        for (const WaveData& w : waves)
            if (w.LeftEdge() <= p.x && p.x <= w.RightEdge())
                y += game::WaveManager::GetWaveOffsetAtPosition(p, w).y;
        return y;
    }
    float CharacterVelocity() const override { return velocity; }
    // x is written even when there is no bomb, so only the returned value tells whether it counts.
    bool BombAt(float& x) const override {
        x = bombX;
        return bomb;
    }
    // The range asked for is ignored; a test says outright whether fish are in view.
    bool FishOnScreen(float, float) const override { return fish; }
    bool SharkExited() const override { return sharkExited; }
    bool MilestoneCurrent() const override { return milestone; }
    void EmergeWhale() override { ++emerged; }
};

// The numbers in the tests rest on these. A text has to stand for 0.5 s before an action counts,
// so Run(0.6f) gets past it, and a trail step of 2 puts 15 dots between x = 0 and a crest at 30.
game::TutorialSettings Settings() {
    game::TutorialSettings s;
    s.WaveIndicatorKey = "TestTrailDot";
    s.WaveIndicatorPrewarm = 8;
    s.TapLookahead = 16.0f;
    s.HintLookahead = 40.0f;
    s.TutorialTextDuration = 0.5f;
    s.PassGlideDuration = 1.0f;
    s.TapCompleteVelocity = 8.0f;
    s.TapCompleteCount = 3;
    s.JumpCompleteCount = 2;
    s.MaxRiseTutorials = 2;
    s.DiveDepth = -2.0f;
    s.SwipeDistance = 30.0f;
    s.WaveIndicatorSize = 2.0f;
    s.WaveIndicatorDuration = 0.04f;
    s.WaveIndicatorFadeDuration = 0.2f;
    return s;
}

class TutorialOverlayTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        game::WaveIndicator::RegisterPrototypes(Settings());
        GameContextFixture::SetUp();
        // MinRate is the slow-motion speed the tests look for: a time->Speed of 0.2 means that a
        // lesson is holding the game back.
        time = &scene.CreateObject("Time").AddComponentWith<game::TimeManager>(
            [](game::TimeManager& t) { t.MinRate = 0.2f; });
        game::WaveIndicator::Prewarm(Settings());
        texts.TapTutorial = "tap";
        texts.SpeedTip = "speed";
        texts.SlideDownTutorial = "slide";
        texts.JumpTutorial = "jump";
        texts.GlideTutorial = "glide";
        texts.GlideDiveTutorial = "dive";
        texts.DiveRiseTutorial = "rise";
        texts.CollectBirdsTip = "birds";
        texts.CollectFishTip = "fish";
    }
    // The overlay, made once the store holds what the test starts from.
    TutorialOverlay& Make() {
        overlay = &game::CreateTutorialOverlay(scene, Settings(), &readers);
        overlay->Texts = &texts;
        loop.RunFrame(kFrame);
        return *overlay;
    }
    // Runs whole frames until the time is reached; rounding in the sum of 1/60 steps can add a
    // frame. The tests therefore leave slack, such as 3.4 s and then 0.2 s around a limit of 3.5
    // s.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) loop.RunFrame(kFrame);
    }
    bool Param(const char* name) const { return overlay->Animator->GetBool(name); }
    std::string Text() const { return overlay->TutorialText->GetText(); }
    // Only sets the reader; the overlay can see the tap in the next frame at the earliest.
    void Tap() { readers.lastTap += 1.0f; }
    // The wave lessons learned, as after the launch waves.
    void LearnWaveLessons() {
        overlay->TapWaveDone = overlay->SlideWaveDone = overlay->JumpDone = true;
        overlay->GlideDone = true;
    }
    // Counts in the pool and not in overlay->WaveIndicators, so a dot counts until it has really
    // gone back, whatever the overlay's own list holds.
    int DotsOut() const {
        int out = 0;
        const auto* pool = game::ComponentManager::Instance->Pool(
            game::PoolableKeyFactory::Get(Settings().WaveIndicatorKey));
        for (const game::Poolable* p : *pool) out += !p->Pooled();
        return out;
    }
    // No raft touches the pickup: the event alone stands for collecting it.
    void Collect(game::Enums::CollectableType type) {
        game::Collectable& c = scene.CreateObject("Pickup").AddComponent<game::Collectable>();
        c.CollectableType = type;
        game::EventManager::Global()->Fire(Events::Collidable::Collected,
                                           static_cast<const game::Collectable*>(&c));
    }

    FakeReaders readers;
    game::Localization texts;
    game::TimeManager* time = nullptr;
    TutorialOverlay* overlay = nullptr;
};

// What a scene start makes of the stored progress.
TEST_F(TutorialOverlayTest, StartReadsTheLessonsFromTheStore) {
    struct Case {
        bool waves, dive, rise;
        bool riseDone;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                          Case{false, true, true, true}, Case{true, true, false, true}}) {
        LocalDataHelper::SetWaveTutorialComplete(c.waves);
        LocalDataHelper::SetDiveTutorialComplete(c.dive);
        LocalDataHelper::SetRiseTutorialComplete(c.rise);
        LocalDataHelper::SetBombWarnings(4);
        LocalDataHelper::SetRiseTutorials(1);
        // The first case makes the overlay, which reads the store in Make and again in
        // InitializeTutorial, so a second reading must give the same result. Later cases reuse the
        // overlay, so a flag set by one case has to be cleared by the next.
        TutorialOverlay& o = overlay ? *overlay : Make();
        o.InitializeTutorial();
        SCOPED_TRACE(testing::Message() << c.waves << c.dive << c.rise);
        EXPECT_EQ(o.TapWaveDone && o.SlideWaveDone && o.JumpDone && o.GlideDone, c.waves);
        EXPECT_EQ(o.DiveDone, c.dive);
        // A learned wave tutorial with no stored rise completion counts the rise as learned.
        EXPECT_EQ(o.RiseDone, c.riseDone);
        // A new player's practice bombs warn afresh, and the rise lesson starts counting again.
        EXPECT_EQ(LocalDataHelper::BombWarnings(), c.waves ? 4 : 0);
        // The count starts at 1 in each case. It is kept if the waves or the rise are stored as
        // complete, so only the first case, where both are false, ends at 0.
        EXPECT_EQ(LocalDataHelper::RiseTutorials(), c.waves || c.rise ? 1 : 0);
    }
}

TEST_F(TutorialOverlayTest, TapLessonSlowsTimeDrawsTheTrailAndWaitsForATapAfterTheText) {
    Make();
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Tap);
    // A start wave, or one too low, teaches nothing.
    readers.AddWave(30.0f, 40.0f, 6.0f, WaveType::Start);
    Run(0.2f);
    EXPECT_FALSE(overlay->Showing);
    readers.waves.clear();
    readers.AddWave(30.0f, 40.0f, 2.0f);
    Run(0.2f);
    EXPECT_FALSE(overlay->Showing);
    readers.waves.clear();
    // A height of 6 is enough where 2 was not. A single frame follows, so the lesson has to open
    // as soon as such a wave is there.
    readers.AddWave(30.0f, 40.0f, 6.0f);
    loop.RunFrame(kFrame);
    EXPECT_TRUE(overlay->Showing);
    EXPECT_EQ(Text(), "tap");
    EXPECT_TRUE(Param(TutorialOverlay::StartedParameter));
    EXPECT_TRUE(Param(TutorialOverlay::ShowTapParameter));
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);

    // A tap while the text is read is not the answer.
    Run(0.2f);
    EXPECT_FALSE(overlay->AwaitingAction);
    Tap();
    // The trail runs from x = 0 on, a dot per step fading in, each on the surface's slope.
    Run(0.3f);
    ASSERT_GT(overlay->WaveIndicators.size(), 4u);
    EXPECT_LT(overlay->WaveIndicators.size(), 15u);
    const game::WaveIndicator& dot = *overlay->WaveIndicators[3];
    // Dots stand midway between steps of 2 that start at x = 0, so dot 3 lies between 6 and 8, at
    // 7.
    EXPECT_NEAR(dot.transform().LocalPosition().x, 7.0f, 1e-4f);
    const float y0 = readers.SurfaceHeight({6.0f, 0, 0}), y1 = readers.SurfaceHeight({8.0f, 0, 0});
    // The height difference over those 2 units gives the slope; 57.29578 turns radians into
    // degrees.
    EXPECT_NEAR(dot.transform().LocalEulerAngles().z, std::atan((y1 - y0) / 2.0f) * 57.29578f,
                0.05f);
    EXPECT_FLOAT_EQ(dot.Alpha(), 1.0f);
    ASSERT_TRUE(overlay->AwaitingAction);
    EXPECT_EQ(overlay->TapWaveCount, 0);
    // It ends at the crest.
    Run(0.4f);
    // The crest is at 30 and a step is 2, so the full trail has 15 dots.
    EXPECT_EQ(DotsOut(), 15);
    Tap();
    loop.RunFrame(kFrame);
    EXPECT_EQ(overlay->TapWaveCount, 1);
    EXPECT_FALSE(Param(TutorialOverlay::ShowTapParameter));
    // Time comes back over half a second; the trail fades and its dots go back.
    Run(0.25f);
    EXPECT_GT(time->Speed, 0.4f);
    EXPECT_LT(time->Speed, 1.0f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    EXPECT_EQ(DotsOut(), 0);
    EXPECT_TRUE(overlay->WaveIndicators.empty());
    // Next: the slide lesson.
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Slide);
}

TEST_F(TutorialOverlayTest, SecondTapShowsTheSpeedTipAndWaitsTwoSecondsBeforeTheHints) {
    Make();
    // Sets the state after one counted tap, with the slide lesson out of the way, so the choice
    // falls on the second tap.
    overlay->TapWaveCount = 1;
    overlay->SlideWaveDone = true;
    readers.AddWave(30.0f, 40.0f, 6.0f);
    overlay->CheckTutorials();
    loop.RunFrame(kFrame);
    EXPECT_EQ(Text(), "speed");
    Run(0.6f);
    Tap();
    loop.RunFrame(kFrame);
    EXPECT_EQ(overlay->TapWaveCount, 2);
    // 1.9 s is just short of the wait of 2 s, and the 0.45 s that follow pass it.
    Run(1.9f);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Tap);
    Run(0.45f);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::HintedTap);
}

TEST_F(TutorialOverlayTest, HintedTapsCompleteTheTapLessonOnlyAtSpeed) {
    Make();
    overlay->TapWaveCount = 2;
    overlay->SlideWaveDone = true;
    readers.velocity = 5.0f;
    // The pointer is kept to move the wave later, as no wave travels by itself here.
    WaveData* wave = &readers.AddWave(50.0f, 40.0f, 6.0f);
    overlay->CheckTutorials();
    loop.RunFrame(kFrame);
    EXPECT_TRUE(Param(TutorialOverlay::ShowFastTapParameter));
    EXPECT_EQ(Text(), "");
    // No slow motion for the quick taps.
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    wave->WavePeakPosition.x = 13.0f;
    loop.RunFrame(kFrame);
    // No tap is sent in this test: the count goes up when the crest comes close. It reaches the
    // TapCompleteCount of 3, but a velocity of 5 is below the TapCompleteVelocity of 8, so the
    // lesson stays open.
    EXPECT_EQ(overlay->TapWaveCount, 3);
    EXPECT_FALSE(overlay->TapWaveDone);
    EXPECT_FALSE(Param(TutorialOverlay::ShowFastTapParameter));
    // The same wave does not count twice; the next one at speed completes the lesson.
    readers.velocity = 9.0f;
    Run(0.2f);
    EXPECT_EQ(overlay->TapWaveCount, 3);
    // Moved out of the way so that WaveAt, which takes the first match, finds the new wave.
    wave->WavePeakPosition.x = -100.0f;
    WaveData& next = readers.AddWave(50.0f, 40.0f, 6.0f);
    Run(0.1f);
    next.WavePeakPosition.x = 13.0f;
    loop.RunFrame(kFrame);
    EXPECT_EQ(overlay->TapWaveCount, 4);
    EXPECT_TRUE(overlay->TapWaveDone);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::JumpGlide);
}

TEST_F(TutorialOverlayTest, SlideLessonShowsItsTextForThreeAndAHalfSeconds) {
    Make();
    // One counted tap with the slide lesson still open makes the slide the next choice.
    overlay->TapWaveCount = 1;
    readers.AddWave(24.0f, 40.0f, 6.0f);
    overlay->CheckTutorials();
    loop.RunFrame(kFrame);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Slide);
    EXPECT_EQ(Text(), "slide");
    EXPECT_TRUE(Param(TutorialOverlay::StartedParameter));
    EXPECT_FALSE(Param(TutorialOverlay::ShowTapParameter));
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    Run(3.4f);
    EXPECT_FALSE(overlay->SlideWaveDone);
    Run(0.2f);
    EXPECT_TRUE(overlay->SlideWaveDone);
    EXPECT_FALSE(Param(TutorialOverlay::StartedParameter));
}

// On the launch wave's face with a bomb ahead: hold, jump, glide; two jumps with a long glide
// learn the wave lessons, and the next choice brings the whale out and stores them.
TEST_F(TutorialOverlayTest, JumpAndGlideLessonsCompleteTheWaveLessonsAndBringTheWhale) {
    Make();
    overlay->TapWaveDone = overlay->SlideWaveDone = true;
    readers.AddWave(4.0f, 20.0f, 7.0f, WaveType::TutorialLaunch);
    readers.bomb = true;
    readers.bombX = 12.0f;
    // Slope of the sea at x = 0, from the heights one unit to either side: their difference over 2
    // units, in degrees so that it compares with BodyAngle.
    const float slope =
        std::atan(0.5f * (readers.SurfaceHeight({1, 0, 0}) - readers.SurfaceHeight({-1, 0, 0}))) *
        57.29578f;
    // A raft pointing far off the slope is not in a place to jump.
    readers.bodyAngle = slope - 40.0f;
    readers.position.y = readers.SurfaceHeight({});
    overlay->CheckTutorials();
    Run(0.2f);
    EXPECT_FALSE(overlay->Showing);
    readers.bodyAngle = slope;
    loop.RunFrame(kFrame);
    ASSERT_TRUE(overlay->Showing);
    EXPECT_EQ(Text(), "jump");
    EXPECT_TRUE(Param(TutorialOverlay::ShowHoldParameter));
    Run(0.6f);
    ASSERT_TRUE(overlay->AwaitingAction);
    // Jump is held for one frame before the raft floats, as it leaves the water only after the
    // press.
    readers.jump = true;
    loop.RunFrame(kFrame);
    readers.floating = true;
    // Longer than the PassGlideDuration of 1 s, so this one jump also completes the glide.
    // JumpCompleteCount is 2, so the jump lesson needs another.
    Run(1.2f);
    readers.jump = readers.floating = false;
    loop.RunFrame(kFrame);
    EXPECT_EQ(overlay->JumpCount, 1);
    EXPECT_TRUE(overlay->GlideDone);
    EXPECT_FALSE(overlay->JumpDone);

    // The second jump is told as a glide; a short one still counts as a jump.
    Run(1.1f);
    ASSERT_TRUE(overlay->Showing);
    EXPECT_EQ(Text(), "glide");
    Run(0.6f);
    readers.jump = true;
    loop.RunFrame(kFrame);
    readers.floating = true;
    Run(0.3f);
    readers.jump = readers.floating = false;
    loop.RunFrame(kFrame);
    EXPECT_TRUE(overlay->JumpDone);
    // Finishing the lessons neither calls the whale nor stores them; the next choice does both,
    // about a second later.
    EXPECT_EQ(readers.emerged, 0);
    EXPECT_FALSE(LocalDataHelper::WaveTutorialComplete());
    Run(1.3f);
    EXPECT_EQ(readers.emerged, 1);
    EXPECT_TRUE(LocalDataHelper::WaveTutorialComplete());
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Dive);
    // The whale comes once only.
    overlay->CheckTutorials();
    EXPECT_EQ(readers.emerged, 1);
}

TEST_F(TutorialOverlayTest, JumpLessonWithoutAMomentChoosesAgainAfterTwoSeconds) {
    Make();
    overlay->TapWaveDone = overlay->SlideWaveDone = true;
    overlay->CheckTutorials();
    // With no wave and no bomb there is no place to jump. 1.5 s is within the 2 s the lesson
    // waits, and the 0.7 s further down go past it.
    Run(1.5f);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::JumpGlide);
    // Meanwhile the raft went under: the next choice is the rise lesson.
    readers.position.y = -5.0f;
    // A height of -5 is below the DiveDepth of -2, so the raft counts as submerged when the choice
    // comes.
    Run(0.7f);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Rise);
}

TEST_F(TutorialOverlayTest, DiveLessonWaitsForADragDownThenTheRiseLessonsFollow) {
    Make();
    LearnWaveLessons();
    readers.floating = true;
    readers.fish = true;
    readers.touch = {400.0f, 300.0f, 0.0f};
    // A bomb on the course keeps the lesson back.
    readers.bomb = true;
    overlay->CheckTutorials();
    Run(0.2f);
    EXPECT_FALSE(overlay->Showing);
    readers.bomb = false;
    loop.RunFrame(kFrame);
    ASSERT_TRUE(overlay->Showing);
    EXPECT_EQ(Text(), "dive");
    EXPECT_TRUE(Param(TutorialOverlay::ShowSwipeParameter));
    Run(0.6f);
    ASSERT_TRUE(overlay->AwaitingAction);
    // The drag starts at y = 300 and SwipeDistance is 30: 20 down to 280 is too little, 35 down to
    // 265 is enough.
    readers.touch.y = 280.0f;
    Run(0.1f);
    EXPECT_FALSE(overlay->DiveDone);
    readers.touch.y = 265.0f;
    loop.RunFrame(kFrame);
    EXPECT_TRUE(overlay->DiveDone);
    EXPECT_FALSE(Param(TutorialOverlay::ShowSwipeParameter));

    // Submerged: the rise lesson waits for a tap, then for the surface.
    readers.floating = false;
    readers.position.y = -5.0f;
    Run(1.5f);
    EXPECT_TRUE(LocalDataHelper::DiveTutorialComplete());
    ASSERT_EQ(overlay->Lesson, TutorialLesson::Rise);
    ASSERT_TRUE(overlay->AwaitingAction);
    EXPECT_EQ(Text(), "rise");
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    Tap();
    // The raft is still under water, so the tap alone does not count as a rise; coming up to y = 1
    // does.
    Run(1.0f);
    EXPECT_EQ(LocalDataHelper::RiseTutorials(), 0);
    readers.position.y = 1.0f;
    Run(0.2f);
    EXPECT_EQ(LocalDataHelper::RiseTutorials(), 1);
    EXPECT_FALSE(overlay->RiseDone);
    // The second rise reaches the limit; the next choice stores the rise as learned.
    readers.position.y = -5.0f;
    // Long enough for the next choice to open the rise lesson again and for its text to be read
    // before the tap.
    Run(1.2f);
    Tap();
    Run(0.7f);
    readers.position.y = 1.0f;
    Run(0.2f);
    EXPECT_TRUE(overlay->RiseDone);
    Run(1.1f);
    EXPECT_TRUE(LocalDataHelper::RiseTutorialComplete());
    EXPECT_EQ(overlay->Lesson, TutorialLesson::None);
}

TEST_F(TutorialOverlayTest, LearnedLessonsAreNotShownAgain) {
    // Stored before Make, as the overlay reads the store when it starts.
    LocalDataHelper::SetWaveTutorialComplete(true);
    LocalDataHelper::SetDiveTutorialComplete(true);
    LocalDataHelper::SetRiseTutorialComplete(true);
    Make();
    // A wave and a depth that would open the tap and rise lessons if these were not learned.
    readers.AddWave(30.0f, 40.0f, 6.0f);
    readers.position.y = -5.0f;
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    Run(3.0f);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::None);
    EXPECT_FALSE(overlay->Showing);
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    EXPECT_EQ(readers.emerged, 0);
}

TEST_F(TutorialOverlayTest, DefeatCancelsTheLessonAndAMilestoneHoldsTheNextOneBack) {
    Make();
    readers.AddWave(30.0f, 40.0f, 6.0f);
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    Run(0.2f);
    ASSERT_TRUE(overlay->Showing);
    game::EventManager::Global()->Fire(Events::Game::Defeat, game::Enums::DefeatReason::Bomb);
    // Checked with no frame in between: a defeat puts the speed back at once, not over half a
    // second as after a tap.
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);
    EXPECT_FALSE(Param(TutorialOverlay::StartedParameter));
    EXPECT_FALSE(Param(TutorialOverlay::ShowTapParameter));
    // With the lesson cancelled, a tap must count for nothing.
    Tap();
    Run(0.5f);
    EXPECT_EQ(overlay->TapWaveCount, 0);
    // The trail left on the sea fades out too.
    EXPECT_EQ(DotsOut(), 0);

    readers.milestone = true;
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    Run(2.5f);
    EXPECT_FALSE(overlay->Showing);
    readers.milestone = false;
    // No new event is sent: the overlay has to try again by itself within about a second once the
    // milestone is over.
    Run(1.1f);
    EXPECT_TRUE(overlay->Showing);
    EXPECT_EQ(overlay->Lesson, TutorialLesson::Tap);
}

// The tips come once each, and only after the lesson they follow.
TEST_F(TutorialOverlayTest, BirdAndFishTipsComeOnceAfterTheirLessons) {
    Make();
    Collect(game::Enums::CollectableType::Bird);
    Collect(game::Enums::CollectableType::Fish);
    EXPECT_FALSE(LocalDataHelper::BirdTutorialComplete());
    EXPECT_FALSE(LocalDataHelper::FishTutorialComplete());
    EXPECT_FLOAT_EQ(time->Speed, 1.0f);

    // The bird tip depends on the dive lesson and the fish tip on the rise lesson, so this flag is
    // enough to let the bird tip through.
    overlay->DiveDone = true;
    Collect(game::Enums::CollectableType::Bird);
    EXPECT_TRUE(LocalDataHelper::BirdTutorialComplete());
    EXPECT_EQ(overlay->ShownLesson(), TutorialLesson::BirdTip);
    EXPECT_EQ(Text(), "birds");
    EXPECT_FLOAT_EQ(time->Speed, 0.2f);
    // The tip must have closed by itself by now, with no action from the player.
    Run(4.1f);
    EXPECT_EQ(overlay->ShownLesson(), TutorialLesson::None);
    EXPECT_FALSE(Param(TutorialOverlay::StartedParameter));
    Collect(game::Enums::CollectableType::Bird);
    EXPECT_EQ(overlay->ShownLesson(), TutorialLesson::None);

    overlay->RiseDone = true;
    Collect(game::Enums::CollectableType::Fish);
    EXPECT_EQ(Text(), "fish");
    // The fish flag lives under its key with the trailing space.
    EXPECT_TRUE(game::CachedPrefs::GetBool("FishTutorialComplete ", false));
    // Reading without the space gives the default, so trimming the key in the code would lose
    // flags that are already stored.
    EXPECT_FALSE(game::CachedPrefs::GetBool("FishTutorialComplete", false));
}

TEST_F(TutorialOverlayTest, ResetForgetsTheLessonsTheCheckpointAndTheWarnings) {
    LocalDataHelper::SetWaveTutorialComplete(true);
    LocalDataHelper::SetDiveTutorialComplete(true);
    LocalDataHelper::SetRiseTutorialComplete(true);
    LocalDataHelper::SetBirdTutorialComplete(true);
    LocalDataHelper::SetFishTutorialComplete(true);
    LocalDataHelper::SetRiseTutorials(3);
    LocalDataHelper::SetCheckpoint(2);
    // The setters here and the getters further down have to name the same counters; a new warning
    // counter that the reset should clear belongs in both lists.
    for (void (*set)(int) :
         {&LocalDataHelper::SetBombWarnings, &LocalDataHelper::SetSharkWarnings,
          &LocalDataHelper::SetEagleWarnings, &LocalDataHelper::SetMantarayWarnings,
          &LocalDataHelper::SetPentapusWarnings, &LocalDataHelper::SetIcebergWarnings})
        set(5);
    Make();
    // Makes sure the lessons were learned before the reset, or the checks below would prove
    // nothing.
    ASSERT_TRUE(overlay->RiseDone && overlay->DiveDone && overlay->TapWaveDone);
    overlay->ResetTutorial();
    EXPECT_FALSE(overlay->TapWaveDone || overlay->SlideWaveDone || overlay->JumpDone ||
                 overlay->GlideDone || overlay->DiveDone || overlay->RiseDone);
    EXPECT_FALSE(LocalDataHelper::WaveTutorialComplete());
    EXPECT_FALSE(LocalDataHelper::DiveTutorialComplete());
    EXPECT_FALSE(LocalDataHelper::RiseTutorialComplete());
    EXPECT_FALSE(LocalDataHelper::BirdTutorialComplete());
    EXPECT_FALSE(LocalDataHelper::FishTutorialComplete());
    EXPECT_EQ(LocalDataHelper::RiseTutorials(), 0);
    // The next run starts from the start of the sea.
    EXPECT_EQ(LocalDataHelper::Checkpoint(), -1);
    for (int (*get)() : {&LocalDataHelper::BombWarnings, &LocalDataHelper::SharkWarnings,
                         &LocalDataHelper::EagleWarnings, &LocalDataHelper::MantarayWarnings,
                         &LocalDataHelper::PentapusWarnings, &LocalDataHelper::IcebergWarnings})
        EXPECT_EQ(get(), 0);
    // The lessons start over at the next spawn.
    readers.AddWave(30.0f, 40.0f, 6.0f);
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    loop.RunFrame(kFrame);
    EXPECT_EQ(Text(), "tap");
}

TEST(TutorialSettingsTest, ReadsTheDataFileAndNamesABadField) {
    const game::TutorialSettings s = game::LoadTutorialSettings(SWELLBOUND_DATA_DIR);
    EXPECT_FALSE(s.WaveIndicatorKey.empty());
    EXPECT_GT(s.WaveIndicatorSize, 0.0f);
    EXPECT_GE(s.DiveFishMaxX, s.DiveFishMinX);

    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tutorial-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::filesystem::path(SWELLBOUND_DATA_DIR) / "TutorialOverlay.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string field = "\"WaveIndicatorSize\": ";
    const std::size_t at = text.find(field);
    ASSERT_NE(at, std::string::npos);
    // Replaces only the value, from the end of the field name up to the next comma. This relies on
    // a comma after the value, so the field must not be the last one in its object.
    text.replace(at + field.size(), text.find(',', at) - at - field.size(), "0.0");
    // The temporary stream closes at the end of the statement, before the file is loaded.
    std::ofstream(dir / "TutorialOverlay.json") << text;
    try {
        game::LoadTutorialSettings(dir);
        ADD_FAILURE() << "a zero trail step was accepted";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("WaveIndicatorSize"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
