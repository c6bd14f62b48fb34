// The lessons of the first runs: it watches the raft and the waves, and at each teaching moment
// slows time, shows the instruction with a hand gesture and a dotted trail on the wave, waits for
// the player to act and stores what was learned; it also gives the one-time bird and fish tips.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/tutorial/TutorialSettings.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Collectable;
class ITutorialReaders;
struct Localization;
class WaveIndicator;
struct WaveData;

// What the overlay is teaching: the lesson it watches for or shows, or a tip.
enum class TutorialLesson { None, Tap, HintedTap, Slide, JumpGlide, Dive, Rise, BirdTip, FishTip };

const char* TutorialLessonName(TutorialLesson lesson);

class TutorialOverlay : public BaseComponent, public TutorialSettings {
public:
    static inline TutorialOverlay* Instance = nullptr;
    static constexpr std::array<int, 5> EventTypes = {
        Events::Game::Spawned, Events::Game::Defeat, Events::World::SpawnMilestone,
        Events::World::EndMilestone, Events::Collidable::Collected};

    // Animator parameters.
    static constexpr const char* StartedParameter = "Started";
    static constexpr const char* ShowTapParameter = "ShowTap";
    static constexpr const char* ShowFastTapParameter = "ShowFastTap";
    static constexpr const char* ShowHoldParameter = "ShowHold";
    static constexpr const char* ShowSwipeParameter = "ShowSwipe";
    // Seconds of game time a lesson looks for its moment before the choice is made again.
    static constexpr float MaxTutorialCheckDuration = 2.0f;
    // Real seconds the slide lesson and a tip stay on screen.
    static constexpr float SlideTextDuration = 3.5f;
    static constexpr float TipDuration = 4.0f;

    ~TutorialOverlay() override;

    // Scene references: the animator of the gesture, the instruction, what the lessons read, and
    // the texts to write in (its own for tests; else the current language's).
    engine::Animator* Animator = nullptr;
    engine::Text* TutorialText = nullptr;
    ITutorialReaders* Readers = nullptr;
    const Localization* Texts = nullptr;

    // Kept.
    bool TapWaveDone = false;
    bool SlideWaveDone = false;
    bool JumpDone = false;
    bool GlideDone = false;
    bool DiveDone = false;
    bool RiseDone = false;
    int TapWaveCount = 0;
    int JumpCount = 0;
    const WaveData* LastWave = nullptr;
    engine::RoutineHandle TutorialRoutine{};
    engine::RoutineHandle WaveIndicatorRoutine{};
    std::vector<WaveIndicator*> WaveIndicators;
    // The lesson chosen last, whether its instruction (or a tip) is on screen, and whether it now
    // waits for the player's move (the autopilot and the trace read these).
    TutorialLesson Lesson = TutorialLesson::None;
    bool Showing = false;
    bool AwaitingAction = false;
    // The one-time tip on screen, if any.
    TutorialLesson Tip = TutorialLesson::None;

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    // Forgets every lesson and tip learned, the start checkpoint and the hazard warnings (the
    // game-over screen's replay).
    void ResetTutorial();
    void CheckTutorials();
    void CancelTutorials();
    void InitializeTutorial();
    bool IsSubmerged() const;
    void CheckCollectableTutorial(const Collectable& collectable);

    // The lesson or tip on screen, for the trace; none while only watching.
    TutorialLesson ShownLesson() const { return Showing ? Lesson : Tip; }

private:
    const Localization* CurrentTexts() const;
    // Every instruction is laid out once before the first run, at the panel's size.
    void PrewarmTexts();
    engine::Vector3 RaftPoint() const;
    const WaveData* QualifyingWave(float lookahead) const;
    float SlopeAngle(const engine::Vector3& at) const;
    bool JumpMoment() const;
    bool DiveMoment() const;
    void SetText(const std::string Localization::*text);
    void SetParameter(const char* name, bool value);
    void Slow();
    void Restore();
    void StartWaveTrail(float coverage);
    void StopWaveTrail();
    void BeginFade();
    void ReturnFadingIndicators();
    void Begin(TutorialLesson lesson, engine::Routine routine);

    engine::Routine WaitUntilMilestoneEnds();
    engine::Routine TapWave();
    engine::Routine HintedTap();
    engine::Routine SlideWave();
    engine::Routine JumpAndGlide();
    engine::Routine Dive();
    engine::Routine Rise();
    engine::Routine ShowTip(TutorialLesson tip, const std::string Localization::*text);
    engine::Routine WaveTrail(float coverage);
    engine::Routine FadeOutTrail();
    engine::Routine WaitRealSeconds(float seconds);

    engine::RoutineHandle _fadeRoutine{};
    engine::RoutineHandle _tipRoutine{};
    // The dots of a trail that is fading out, returned to their pool once it has.
    std::vector<WaveIndicator*> _fadingIndicators;
    int _indicatorKey = -1;
};

}  // namespace game
