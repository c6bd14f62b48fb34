/*
 * Teaches the game step by step, with one lesson coroutine at a time. Game events reach OnEvent():
 * a spawn or a milestone's end calls CheckTutorials(), which picks a lesson from the progress
 * flags and counts, while a defeat or a new milestone cancels it. A lesson polls Readers for its
 * moment, shows its instruction, updates the progress and calls CheckTutorials() again, so the
 * lessons form a chain. Tips and the dotted trail run in routines of their own, and Showing makes
 * a tip wait for an instruction to end. Finished progress is stored through LocalDataHelper and
 * read back by InitializeTutorial().
 */
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/creatures/Collectable.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/TimeManager.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/ocean/WaveData.h"
#include "game/tutorial/ITutorialReaders.h"
#include "game/tutorial/WaveIndicator.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// Seconds between the rise lesson's looks at the raft.
constexpr float kRiseCheckInterval = 0.1f;
// Seconds between the trail's looks for a wave.
constexpr float kTrailRetryInterval = 0.1f;
// The restore after a lesson eases back to normal speed over this many real seconds.
constexpr float kRestoreDuration = 0.5f;
// The trail's dots on the longest wave the lessons teach on.
constexpr std::size_t kIndicatorCapacity = 256;

}  // namespace

const char* TutorialLessonName(TutorialLesson lesson) {
    switch (lesson) {
        case TutorialLesson::None:
            return "None";
        case TutorialLesson::Tap:
            return "Tap";
        case TutorialLesson::HintedTap:
            return "HintedTap";
        case TutorialLesson::Slide:
            return "Slide";
        case TutorialLesson::JumpGlide:
            return "JumpGlide";
        case TutorialLesson::Dive:
            return "Dive";
        case TutorialLesson::Rise:
            return "Rise";
        case TutorialLesson::BirdTip:
            return "BirdTip";
        case TutorialLesson::FishTip:
            return "FishTip";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new lesson has no name here.
    return "None";
}

TutorialOverlay::~TutorialOverlay() {
    // A newer overlay may have taken over Instance by now, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void TutorialOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    // Both lists get the full capacity because BeginFade() swaps them. WaveTrail() stops at the
    // same number, so adding a dot does not reallocate.
    WaveIndicators.reserve(kIndicatorCapacity);
    _fadingIndicators.reserve(kIndicatorCapacity);
    _indicatorKey = PoolableKeyFactory::Get(WaveIndicatorKey);
}

void TutorialOverlay::OnFirstFrame() {
    if (ForceTutorial) ResetTutorial();
    InitializeTutorial();
    // The tips' flags are read now, so a first catch only writes them.
    LocalDataHelper::BirdTutorialComplete();
    LocalDataHelper::FishTutorialComplete();
    PrewarmTexts();
}

void TutorialOverlay::PrewarmTexts() {
    const Localization* texts = CurrentTexts();
    if (!TutorialText || !texts) return;
    for (const std::string* text :
         {&texts->TapTutorial, &texts->SpeedTip, &texts->SlideDownTutorial, &texts->JumpTutorial,
          &texts->GlideTutorial, &texts->GlideDiveTutorial, &texts->DiveRiseTutorial,
          &texts->CollectBirdsTip, &texts->CollectFishTip})
        TutorialText->Prewarm(*text);
}

void TutorialOverlay::SubscribeEvents() {
    BaseComponent::SubscribeEvents();
    EventManager::Global()->Subscribe(this, EventTypes);
}

void TutorialOverlay::OnEvent(int eventName, const Payload& data) {
    BaseComponent::OnEvent(eventName, data);
    switch (eventName) {
        case Events::Game::Spawned:
        case Events::World::EndMilestone:
            CheckTutorials();
            break;
        case Events::Game::Defeat:
        case Events::World::SpawnMilestone:
            CancelTutorials();
            break;
        case Events::Collidable::Collected:
            // A payload without a collectable is ignored.
            if (const Collectable* c = data.Get<const Collectable*>()) CheckCollectableTutorial(*c);
            break;
        default:
            break;
    }
}

// Loads progress from the store. The four wave lessons share one stored flag and their counts live
// only in memory, so a player who leaves partway through starts all four again.
void TutorialOverlay::InitializeTutorial() {
    JumpCount = TapWaveCount = 0;
    const bool waves = LocalDataHelper::WaveTutorialComplete();
    TapWaveDone = SlideWaveDone = JumpDone = GlideDone = waves;
    if (!waves) LocalDataHelper::SetBombWarnings(0);
    DiveDone = LocalDataHelper::DiveTutorialComplete();
    if (LocalDataHelper::RiseTutorialComplete()) {
        RiseDone = true;
    } else {
        // With the wave lessons stored as learned, this true holds the rise lesson back, and
        // Dive() clears it when the dive has been taught.
        RiseDone = waves;
        if (!waves) LocalDataHelper::SetRiseTutorials(0);
    }
}

void TutorialOverlay::ResetTutorial() {
    TapWaveDone = SlideWaveDone = JumpDone = GlideDone = DiveDone = RiseDone = false;
    TapWaveCount = JumpCount = 0;
    LocalDataHelper::SetWaveTutorialComplete(false);
    LocalDataHelper::SetRiseTutorialComplete(false);
    LocalDataHelper::SetDiveTutorialComplete(false);
    LocalDataHelper::SetCheckpoint(-1);
    LocalDataHelper::SetBombWarnings(0);
    LocalDataHelper::SetSharkWarnings(0);
    LocalDataHelper::SetEagleWarnings(0);
    LocalDataHelper::SetMantarayWarnings(0);
    LocalDataHelper::SetPentapusWarnings(0);
    LocalDataHelper::SetIcebergWarnings(0);
    LocalDataHelper::SetRiseTutorials(0);
    LocalDataHelper::SetBirdTutorialComplete(false);
    LocalDataHelper::SetFishTutorialComplete(false);
    // Comes last, since it reads back the stored values cleared above.
    InitializeTutorial();
}

// Ends the lesson at any step. A stopped coroutine does not reach its own cleanup, so speed,
// animator flags and state are put back here. The progress flags and counts stay, and the next
// spawn goes on from them.
void TutorialOverlay::CancelTutorials() {
    StopRoutine(TutorialRoutine);
    TutorialRoutine = {};
    StopWaveTrail();
    // A duration of zero returns to normal speed at once, without the easing of Restore().
    if (TimeManager::Instance) TimeManager::Instance->ToNormal(0.0f);
    for (const char* p : {StartedParameter, ShowTapParameter, ShowHoldParameter,
                          ShowFastTapParameter, ShowSwipeParameter})
        SetParameter(p, false);
    Lesson = TutorialLesson::None;
    Showing = AwaitingAction = false;
    LastWave = nullptr;
}

void TutorialOverlay::Begin(TutorialLesson lesson, engine::Routine routine) {
    // A lesson that is still running (this may be its last step) gives way to the next.
    StopRoutine(TutorialRoutine);
    Lesson = lesson;
    // The lesson just stopped may have left these set, and a waiting tip would then be held up by
    // an instruction that is gone.
    Showing = AwaitingAction = false;
    TutorialRoutine = StartRoutine(std::move(routine));
}

// Stores what has been learned, then starts the first lesson that still applies. Each lesson ends
// by calling this, and Begin() or the last branch then stops the very routine that made the call,
// so callers do nothing after it but return.
void TutorialOverlay::CheckTutorials() {
    if (Readers && Readers->MilestoneCurrent()) {
        // During a milestone no lesson runs. The wait comes back here after a second and repeats
        // for as long as the milestone lasts.
        Begin(TutorialLesson::None, WaitUntilMilestoneEnds());
        return;
    }
    // The stored flag is checked as well, so the whale emerges when the fourth lesson is first
    // completed and not at each later check.
    if (TapWaveDone && SlideWaveDone && JumpDone && GlideDone &&
        !LocalDataHelper::WaveTutorialComplete()) {
        LocalDataHelper::SetWaveTutorialComplete(true);
        if (Readers) Readers->EmergeWhale();
    }
    if (DiveDone) LocalDataHelper::SetDiveTutorialComplete(true);
    if (RiseDone) LocalDataHelper::SetRiseTutorialComplete(true);
    for (const char* p :
         {StartedParameter, ShowHoldParameter, ShowTapParameter, ShowSwipeParameter})
        SetParameter(p, false);

    // The order sets the course. A raft under water comes first. Otherwise, from a fresh start,
    // TapWaveCount 0 gives Tap, 1 gives Slide, then Tap again with the speed text, and 2 or more
    // gives HintedTap until TapWaveDone. Jump and glide, dive and rise follow.
    if (IsSubmerged() && !RiseDone)
        Begin(TutorialLesson::Rise, Rise());
    else if (!SlideWaveDone && TapWaveCount > 0)
        Begin(TutorialLesson::Slide, SlideWave());
    else if (!TapWaveDone && TapWaveCount > 1)
        Begin(TutorialLesson::HintedTap, HintedTap());
    else if (!TapWaveDone)
        Begin(TutorialLesson::Tap, TapWave());
    else if (!JumpDone || !GlideDone)
        Begin(TutorialLesson::JumpGlide, JumpAndGlide());
    else if (!DiveDone)
        Begin(TutorialLesson::Dive, Dive());
    else if (!RiseDone)
        Begin(TutorialLesson::Rise, Rise());
    else {
        StopRoutine(TutorialRoutine);
        TutorialRoutine = {};
        Lesson = TutorialLesson::None;
        Showing = AwaitingAction = false;
    }
}

bool TutorialOverlay::IsSubmerged() const {
    if (!Readers) return false;
    const engine::Vector3 p = Readers->RaftPosition();
    // The difference is signed, negative below the surface: if DiveDepth were -2, a raft at y -3
    // under a surface at 0 would count as submerged, and one at -1 would not.
    return p.y - Readers->SurfaceHeight(p) < DiveDepth;
}

// Gives each tip once. Fish wait until the rise lesson is done, and every other collectable type
// counts as a bird and waits for the dive lesson. A catch before that leaves the flag unset, so a
// later one can still bring the tip.
void TutorialOverlay::CheckCollectableTutorial(const Collectable& collectable) {
    if (collectable.CollectableType == Enums::CollectableType::Fish) {
        if (LocalDataHelper::FishTutorialComplete() || !RiseDone) return;
        // Stored before the tip is shown, so a second catch while the tip still waits for its turn
        // does not restart it.
        LocalDataHelper::SetFishTutorialComplete(true);
        StopRoutine(_tipRoutine);
        _tipRoutine = StartRoutine(ShowTip(TutorialLesson::FishTip, &Localization::CollectFishTip));
    } else {
        if (LocalDataHelper::BirdTutorialComplete() || !DiveDone) return;
        LocalDataHelper::SetBirdTutorialComplete(true);
        StopRoutine(_tipRoutine);
        _tipRoutine =
            StartRoutine(ShowTip(TutorialLesson::BirdTip, &Localization::CollectBirdsTip));
    }
}

const Localization* TutorialOverlay::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

// The raft's place with its height dropped, for finding waves along x. Without Readers it is the
// origin.
engine::Vector3 TutorialOverlay::RaftPoint() const {
    engine::Vector3 p = Readers ? Readers->RaftPosition() : engine::Vector3{};
    p.y = 0.0f;
    return p;
}

// Looks for a wave under the point lookahead units in front of the raft and returns it only if a
// tap lesson can use it, else null. Callers poll it once a frame.
const WaveData* TutorialOverlay::QualifyingWave(float lookahead) const {
    if (!Readers) return nullptr;
    const engine::Vector3 p = RaftPoint();
    const engine::Vector3 w = p + engine::Vector3{lookahead, 0.0f, 0.0f};
    const WaveData* wave = Readers->WaveAt(w);
    // LastWave keeps one wave from being taught on twice in a row, which matters to HintedTap(),
    // as it can follow itself directly.
    if (!wave || wave == LastWave || wave->WaveType == Enums::WaveType::Start) return nullptr;
    const float peak = Readers->PeakX(*wave);
    // The wave's near edge, half a width before its crest, must lie less than TapLookahead beyond
    // the probed point. With the point at 10, a crest at 24 and a width of 20, the edge is at 14,
    // which is 4 beyond.
    if (peak - 0.5f * wave->WaveDimension.x - w.x >= TapLookahead) return nullptr;
    // The raft must still have the crest in front of it.
    if (peak <= p.x) return nullptr;
    if (wave->WaveDimension.y <= MinLessonWaveHeight) return nullptr;
    return wave;
}

float TutorialOverlay::SlopeAngle(const engine::Vector3& at) const {
    const float ahead = Readers->SurfaceHeight(at + engine::Vector3{1.0f, 0.0f, 0.0f});
    const float behind = Readers->SurfaceHeight(at - engine::Vector3{1.0f, 0.0f, 0.0f});
    // The two samples are 2 units apart, hence the half: heights of 3 ahead and 1 behind give a
    // slope of 1, or 45 degrees.
    return std::atan(0.5f * (ahead - behind)) * kRadiansToDegrees;
}

// True when holding now would launch the raft at a bomb ahead: it rides the near side of a
// TutorialLaunch wave, lies roughly along the slope and is not too deep. Readers must be set.
bool TutorialOverlay::JumpMoment() const {
    const engine::Vector3 w = RaftPoint();
    const WaveData* wave = Readers->WaveAt(w);
    if (!wave || wave->WaveType != Enums::WaveType::TutorialLaunch) return false;
    float bombX = 0.0f;
    if (!Readers->BombAt(bombX) || bombX <= w.x) return false;
    if (std::fabs(Readers->BodyAngle() - SlopeAngle(w)) > 30.0f) return false;
    const float peak = Readers->PeakX(*wave);
    // The window runs from 0.375 of a width before the crest up to the crest itself: for a crest
    // at 50 and a width of 40, from x 35 to 50.
    if (w.x < peak - 0.375f * wave->WaveDimension.x || w.x > peak) return false;
    return Readers->SurfaceHeight(w) - Readers->RaftPosition().y < JumpMaxDepth;
}

// True when the raft glides with a fish in view and nothing in the way: no bomb on the course and
// the shark gone. Readers must be set.
bool TutorialOverlay::DiveMoment() const {
    if (!Readers->IsFloating() || !Readers->FishOnScreen(DiveFishMinX, DiveFishMaxX)) return false;
    float bombX = 0.0f;
    if (Readers->BombAt(bombX) || !Readers->SharkExited()) return false;
    const engine::Vector3 p = RaftPoint();
    const WaveData* wave = Readers->WaveAt(p + engine::Vector3{DiveLookahead, 0.0f, 0.0f});
    // Water ahead must be free of a wave, or the raft must already be past that wave's crest.
    return !wave || p.x > Readers->PeakX(*wave);
}

// Takes a pointer to a member of Localization, so the text is looked up in the language current at
// the call. Null clears the panel.
void TutorialOverlay::SetText(const std::string Localization::*text) {
    const Localization* texts = CurrentTexts();
    if (TutorialText) TutorialText->SetText(texts && text ? std::string_view(texts->*text) : "");
}

void TutorialOverlay::SetParameter(const char* name, bool value) {
    if (Animator) Animator->SetBool(name, value);
}

void TutorialOverlay::Slow() {
    if (TimeManager::Instance) TimeManager::Instance->ToSlow(0.0f);
}

void TutorialOverlay::Restore() {
    if (TimeManager::Instance) TimeManager::Instance->ToNormal(kRestoreDuration);
}

// Counts unscaled frame time, because lessons wait here while the game is slowed, and scaled time
// would stretch the reading time. It ends on the first frame at or past the limit.
engine::Routine TutorialOverlay::WaitRealSeconds(float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
}

engine::Routine TutorialOverlay::WaitUntilMilestoneEnds() {
    co_await engine::Yield::WaitSeconds(1.0f);
    CheckTutorials();
}

// Stops the player before a wave until they tap. It runs twice in a course, first with the tap
// text and then with the speed tip.
engine::Routine TutorialOverlay::TapWave() {
    const WaveData* wave = nullptr;
    while (!(wave = QualifyingWave(TapLookahead))) co_await engine::Yield::NextFrame();
    LastWave = wave;
    Showing = true;
    StartWaveTrail(0.5f);
    SetText(TapWaveCount == 0 ? &Localization::TapTutorial : &Localization::SpeedTip);
    SetParameter(StartedParameter, true);
    SetParameter(ShowTapParameter, true);
    Slow();
    co_await WaitRealSeconds(TutorialTextDuration);

    AwaitingAction = true;
    // Read after the reading time, so a tap made during it does not count. Any change of the time
    // stamp is a new tap.
    const float tap = Readers->LastTap();
    while (Readers->LastTap() == tap) co_await engine::Yield::NextFrame();
    AwaitingAction = false;

    StopWaveTrail();
    Restore();
    ++TapWaveCount;
    SetParameter(StartedParameter, false);
    SetParameter(ShowTapParameter, false);
    // Forgets the wave, so the next lesson may use it again.
    LastWave = nullptr;
    Showing = false;
    if (TapWaveCount == 2) co_await engine::Yield::WaitSeconds(2.0f);
    CheckTutorials();
}

// Shows only the gesture, with no text, trail or slowed time, and repeats wave after wave until
// the player is fast enough.
engine::Routine TutorialOverlay::HintedTap() {
    const WaveData* wave = nullptr;
    while (!(wave = QualifyingWave(HintLookahead))) co_await engine::Yield::NextFrame();
    LastWave = wave;
    Showing = AwaitingAction = true;
    SetText(nullptr);
    SetParameter(ShowFastTapParameter, true);
    // The wave is live for as long as the raft has not passed its crest: its record is not
    // recycled before then.
    while (Readers->PeakX(*wave) - RaftPoint().x >= 0.35f * wave->WaveDimension.x)
        co_await engine::Yield::NextFrame();
    ++TapWaveCount;
    // Both speed and count are needed. Otherwise TapWaveDone stays false and CheckTutorials()
    // normally picks this lesson again, with LastWave ruling out the same wave.
    if (Readers->CharacterVelocity() >= TapCompleteVelocity && TapWaveCount >= TapCompleteCount)
        TapWaveDone = true;
    SetParameter(ShowFastTapParameter, false);
    Showing = AwaitingAction = false;
    CheckTutorials();
}

// Only shows the slide: it asks for no move and is done once its text has been read.
engine::Routine TutorialOverlay::SlideWave() {
    while (true) {
        const engine::Vector3 w = RaftPoint() + engine::Vector3{TapLookahead, 0.0f, 0.0f};
        const WaveData* wave = Readers->WaveAt(w);
        // A crest already behind the probed point gives a negative distance and passes too.
        if (wave && wave->WaveType != Enums::WaveType::Start &&
            Readers->PeakX(*wave) - w.x < SlideWaveDistance)
            break;
        co_await engine::Yield::NextFrame();
    }
    Showing = true;
    StartWaveTrail(0.9f);
    SetText(&Localization::SlideDownTutorial);
    SetParameter(StartedParameter, true);
    Slow();
    co_await WaitRealSeconds(SlideTextDuration);
    StopWaveTrail();
    Restore();
    SetParameter(StartedParameter, false);
    SlideWaveDone = true;
    Showing = false;
    co_await engine::Yield::WaitSeconds(1.0f);
    CheckTutorials();
}

// Teaches the hold to jump and the glide after it. One attempt can complete either part, and
// CheckTutorials() brings the lesson back until both are done.
engine::Routine TutorialOverlay::JumpAndGlide() {
    const double start = engine::Time::GameTime();
    while (!JumpMoment()) {
        // Giving up after a while lets CheckTutorials() choose again, for instance the rise lesson
        // if the raft has gone under.
        if (engine::Time::GameTime() - start > MaxTutorialCheckDuration) {
            CheckTutorials();
            co_return;
        }
        co_await engine::Yield::NextFrame();
    }
    Showing = true;
    // The first attempt asks for a jump and the second for a glide. Later ones ask for a jump
    // again until JumpDone is set.
    SetText(JumpDone || JumpCount == 1 ? &Localization::GlideTutorial
                                       : &Localization::JumpTutorial);
    SetParameter(StartedParameter, true);
    SetParameter(ShowHoldParameter, true);
    Slow();
    co_await WaitRealSeconds(TutorialTextDuration);

    // A hold is a state and not an event, so a player already holding passes at once.
    AwaitingAction = true;
    while (!Readers->Jump()) co_await engine::Yield::NextFrame();
    Restore();
    while (Readers->Jump() && !Readers->IsFloating()) co_await engine::Yield::NextFrame();
    // Letting go before the glide starts leaves this at zero: the attempt still counts as a jump,
    // but not as a glide.
    float glide = 0.0f;
    while (Readers->IsFloating()) {
        co_await engine::Yield::NextFrame();
        glide += engine::Time::UnscaledDeltaTime();
    }
    AwaitingAction = false;
    if (glide > PassGlideDuration) GlideDone = true;
    ++JumpCount;
    if (JumpCount >= JumpCompleteCount) JumpDone = true;
    SetParameter(StartedParameter, false);
    SetParameter(ShowHoldParameter, false);
    Showing = false;
    co_await engine::Yield::WaitSeconds(1.0f);
    CheckTutorials();
}

// Teaches the swipe down out of a glide. It gives up and chooses again after the same limit as the
// jump lesson.
engine::Routine TutorialOverlay::Dive() {
    const double start = engine::Time::GameTime();
    while (!DiveMoment()) {
        if (engine::Time::GameTime() - start > MaxTutorialCheckDuration) {
            CheckTutorials();
            co_return;
        }
        co_await engine::Yield::NextFrame();
    }
    Showing = true;
    SetText(&Localization::GlideDiveTutorial);
    SetParameter(StartedParameter, true);
    SetParameter(ShowSwipeParameter, true);
    Slow();
    co_await WaitRealSeconds(TutorialTextDuration);

    AwaitingAction = true;
    // The drag is measured from where the touch is now: starting at 600 with a SwipeDistance of
    // 100, it is complete at 500. The end of the glide also ends the wait, and the lesson counts
    // as done either way.
    const float from = Readers->TouchPosition().y;
    // Screen rows grow upwards: a drag down lowers the touch's y.
    while (Readers->IsFloating() && from - Readers->TouchPosition().y < SwipeDistance)
        co_await engine::Yield::NextFrame();
    AwaitingAction = false;
    Restore();
    SetParameter(StartedParameter, false);
    SetParameter(ShowSwipeParameter, false);
    DiveDone = true;
    Showing = false;
    co_await engine::Yield::WaitSeconds(1.0f);
    // Must come before the check: with RiseDone still true, CheckTutorials() would store the rise
    // as learned and pass over its lesson.
    RiseDone = false;
    CheckTutorials();
}

// Teaches tapping back to the surface. It needs a submerged raft, so when CheckTutorials() starts
// it for one, the first loop is skipped.
engine::Routine TutorialOverlay::Rise() {
    const double start = engine::Time::GameTime();
    while (!IsSubmerged()) {
        if (engine::Time::GameTime() - start > MaxTutorialCheckDuration) {
            CheckTutorials();
            co_return;
        }
        co_await engine::Yield::WaitSeconds(kRiseCheckInterval);
    }
    Showing = true;
    SetText(&Localization::DiveRiseTutorial);
    SetParameter(StartedParameter, true);
    SetParameter(ShowTapParameter, true);
    Slow();
    AwaitingAction = true;
    const float tap = Readers->LastTap();
    while (Readers->LastTap() == tap) co_await engine::Yield::NextFrame();
    AwaitingAction = false;
    Restore();
    // The instruction stays readable at normal speed after the tap, and then until the raft has
    // reached the surface.
    co_await WaitRealSeconds(TutorialTextDuration);

    while (true) {
        const engine::Vector3 p = Readers->RaftPosition();
        if (p.y >= Readers->SurfaceHeight(p)) break;
        co_await engine::Yield::WaitSeconds(kRiseCheckInterval);
    }
    SetParameter(StartedParameter, false);
    SetParameter(ShowTapParameter, false);
    Showing = false;
    // This count is stored, unlike those of the taps and jumps, so the repeats add up across runs
    // of the game.
    const int shown = LocalDataHelper::RiseTutorials() + 1;
    LocalDataHelper::SetRiseTutorials(shown);
    if (shown >= MaxRiseTutorials) RiseDone = true;
    co_await engine::Yield::WaitSeconds(1.0f);
    CheckTutorials();
}

// Slows time for one tip. It sets Tip and not Showing, so a lesson may begin while the tip is up.
engine::Routine TutorialOverlay::ShowTip(TutorialLesson tip,
                                         const std::string Localization::*text) {
    // A tip never covers a lesson's instruction: it comes once that is done.
    while (Showing) co_await engine::Yield::NextFrame();
    Tip = tip;
    SetText(text);
    SetParameter(StartedParameter, true);
    Slow();
    co_await WaitRealSeconds(TipDuration);
    Tip = TutorialLesson::None;
    // A lesson that came on meanwhile keeps its own speed and instruction.
    if (Showing) co_return;
    Restore();
    SetParameter(StartedParameter, false);
}

void TutorialOverlay::StartWaveTrail(float coverage) {
    StopRoutine(WaveIndicatorRoutine);
    WaveIndicatorRoutine = StartRoutine(WaveTrail(coverage));
}

// Can be called with no trail running, as CancelTutorials() does: the fade then works on an empty
// list.
void TutorialOverlay::StopWaveTrail() {
    StopRoutine(WaveIndicatorRoutine);
    WaveIndicatorRoutine = {};
    BeginFade();
    _fadeRoutine = StartRoutine(FadeOutTrail());
}

void TutorialOverlay::BeginFade() {
    // A fade still under way ends at once: its dots go back before the next ones fade.
    StopRoutine(_fadeRoutine);
    _fadeRoutine = {};
    ReturnFadingIndicators();
    // The emptied list goes to WaveIndicators, so a new trail can grow while the old dots fade.
    _fadingIndicators.swap(WaveIndicators);
}

void TutorialOverlay::ReturnFadingIndicators() {
    for (WaveIndicator* dot : _fadingIndicators) dot->Deactivate();
    _fadingIndicators.clear();
}

// Lays dots one after another along the water, fades them and starts over, until StopWaveTrail()
// ends it. The surface is sampled afresh for each dot, so the trail follows the sea as it moves.
engine::Routine TutorialOverlay::WaveTrail(float coverage) {
    while (true) {
        const engine::Vector3 p = Readers->RaftPosition();
        const WaveData* wave =
            Readers->WaveAt(RaftPoint() + engine::Vector3{TapLookahead, 0.0f, 0.0f});
        if (!wave) {
            co_await engine::Yield::WaitSeconds(kTrailRetryInterval);
            continue;
        }
        // Coverage is the share of the wave the trail spans, counted from its near edge. For a
        // crest at 30 and a width of 20, 0.5 ends at the crest and 0.9 at x 38.
        const float endX = Readers->PeakX(*wave) + (coverage - 0.5f) * wave->WaveDimension.x;
        // The dots sit on the water, not in it.
        const float lift = 0.8f * WaveIndicatorDiameter;
        float x0 = 0.0f;
        float y0 = Readers->SurfaceHeight({x0, 0.0f, p.z});
        while (x0 < endX && WaveIndicators.size() < kIndicatorCapacity) {
            const float x1 = x0 + WaveIndicatorSize;
            const float y1 = Readers->SurfaceHeight({x1, 0.0f, p.z});
            WaveIndicator* dot =
                ComponentManager::Instance
                    ? ComponentManager::Instance->GetPooledComponent<WaveIndicator>(_indicatorKey)
                    : nullptr;
            // With no dot to be had the trail ends here, and those already laid stay until
            // StopWaveTrail() collects them.
            if (!dot) co_return;
            dot->transform().SetLocalPosition({0.5f * (x0 + x1), 0.5f * (y0 + y1) + lift, p.z});
            // Each dot lies halfway between two samples and is turned along the line joining them:
            // a rise equal to the step gives 45 degrees.
            dot->transform().SetLocalEulerAngles(
                {0.0f, 0.0f, std::atan((y1 - y0) / (x1 - x0)) * kRadiansToDegrees});
            dot->SetAlpha(0.0f);
            // Listed before the first wait, so a trail stopped while this dot fades in still hands
            // it back.
            WaveIndicators.push_back(dot);
            float elapsed = 0.0f;
            while (elapsed < WaveIndicatorDuration) {
                co_await engine::Yield::NextFrame();
                elapsed += engine::Time::UnscaledDeltaTime();
                dot->SetAlpha(std::min(1.0f, elapsed / WaveIndicatorDuration));
            }
            dot->SetAlpha(1.0f);
            x0 = x1;
            y0 = y1;
        }
        BeginFade();
        // Awaited here and not started through _fadeRoutine, so the next pass begins with the old
        // dots gone. Even a pass that laid none spends the fade time.
        co_await FadeOutTrail();
    }
}

// Fades all the dots together in real time, then returns them. BeginFade() must have moved them to
// _fadingIndicators first.
engine::Routine TutorialOverlay::FadeOutTrail() {
    float elapsed = 0.0f;
    while (elapsed < WaveIndicatorFadeDuration) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        const float alpha = 1.0f - std::min(1.0f, elapsed / WaveIndicatorFadeDuration);
        for (WaveIndicator* dot : _fadingIndicators) dot->SetAlpha(alpha);
    }
    ReturnFadingIndicators();
}

}  // namespace game
