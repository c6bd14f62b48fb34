#include "game/scenes/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"
#include "game/hazards/Whale.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Raft.h"
#include "game/player/RaftConfigs.h"
#include "game/screens/BaseButton.h"
#include "game/screens/GameOverOverlay.h"
#include "game/screens/PromptOverlay.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// The pilot's own finger id, so that it never takes a person's finger over.
constexpr long long kFinger = 7001;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFar = 1.0e6f;
// A stingray this close to the raft's lane (z), and this far around it (x), is in the way.
constexpr float kStingrayLane = 3.0f;
constexpr float kStingrayRange = 14.0f;

bool Attacking(Enums::AttackState state) {
    return state == Enums::AttackState::Attacking;
}

bool Around(Enums::AttackState state) {
    return state == Enums::AttackState::Entered || state == Enums::AttackState::Attacking;
}

}  // namespace

void Autopilot::OnCreate() {
    // splitmix64 seeding: any seed, including 0, gives a well-mixed state.
    _state = Seed + 0x9E3779B97F4A7C15ull;
}

float Autopilot::NextRandom(float min, float max) {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    return min + (max - min) * unit;
}

// Window pixels, as the platform feeds them.
void Autopilot::Press(float x, float y) {
    engine::InputState::OnTouch(kFinger, 0, x, y);
    _touching = true;
    _pressX = x;
    _fingerY = y;
    _dragBase = y;
}

// A drag of the held finger to window row y.
void Autopilot::Move(float y) {
    if (!_touching || y == _fingerY) return;
    engine::InputState::OnTouch(kFinger, 1, _pressX, y);
    _fingerY = y;
}

void Autopilot::Release() {
    // Up where it went down: a button only takes a click that ends on it.
    if (_touching) engine::InputState::OnTouch(kFinger, 2, _pressX, _fingerY);
    _touching = false;
    _tapping = false;
    _glided = false;
}

void Autopilot::StartTap(float now) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    Press(0.5f * w, 0.5f * h);
    _tapping = true;
    _nextTap = now + NextRandom(MinTapInterval, MaxTapInterval);
}

void Autopilot::StartRun() {
    _launchHeight = NextRandom(MinLaunchHeight, MaxLaunchHeight);
    _lookAhead = NextRandom(MinLookAhead, MaxLookAhead);
    _reaction = NextRandom(MinReaction, MaxReaction);
}

void Autopilot::ResolveKeys() {
    const WorldManager* world = WorldManager::Instance;
    if (_bombKey >= 0 || !world) return;
    _bombKey = PoolableKeyFactory::Get(world->BombKey);
    _icebergKey = PoolableKeyFactory::Get(world->IcebergKey);
    _pentapusKey = PoolableKeyFactory::Get(world->PentapusKey);
    _mantarayKey = PoolableKeyFactory::Get(world->MantarayKey);
}

Autopilot::Sight Autopilot::Look(float now, float x) {
    Sight sight;
    sight.Bomb = sight.Iceberg = sight.Pentapus = kFar;
    const WorldManager* world = WorldManager::Instance;
    for (Poolable* p : world->TrackedObjects) {
        if (p->Pooled()) continue;
        const int key = p->PoolableKey();
        const engine::Vector3 at = p->transform().Position();
        const float dx = at.x - x;
        if (dx < -PassedDistance) continue;
        if (key == _bombKey)
            sight.Bomb = std::min(sight.Bomb, dx);
        else if (key == _icebergKey)
            sight.Iceberg = std::min(sight.Iceberg, dx);
        else if (key == _pentapusKey)
            sight.Pentapus = std::min(sight.Pentapus, dx);
        else if (key == _mantarayKey && std::fabs(at.z) < kStingrayLane && dx < kStingrayRange)
            sight.Stingray = true;
    }
    // An attack is noticed a moment after it starts, and forgotten once it is over.
    const bool leaping = Shark && Attacking(Shark->GetAttackState());
    if (!leaping)
        _sharkSeen = -1.0f;
    else if (_sharkSeen < 0.0f)
        _sharkSeen = now;
    sight.SharkLeap = leaping && now - _sharkSeen >= _reaction;
    const bool eagle = Eagle && Around(Eagle->GetAttackState());
    if (!eagle)
        _eagleSeen = -1.0f;
    else if (_eagleSeen < 0.0f)
        _eagleSeen = now;
    sight.EagleNear = eagle && now - _eagleSeen >= _reaction;
    const bool lunging = Whale && Whale->IsLunging();
    if (!lunging)
        _whaleSeen = -1.0f;
    else if (_whaleSeen < 0.0f)
        _whaleSeen = now;
    sight.WhaleLunge = lunging && now - _whaleSeen >= _reaction;
    return sight;
}

void Autopilot::PollPlatform() {
    engine::InputState::BeginFrame();
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    // A tap lasts one frame: it went down last frame and comes up now.
    if (_tapping) {
        Release();
        return;
    }
    Decide(now);
}

bool Autopilot::OnLaunchStretch(WaveManager& waves) const {
    // The raft is thrown off a wave while held on the last quarter of its width before the crest;
    // the hold must have lasted a moment by then, so the pilot presses a little before it.
    const engine::Vector3 p = Character->transform().LocalPosition();
    const std::vector<WaveData*>& under = waves.GetWavesAtAbsolutePosition(p);
    if (under.empty() || !waves.Ocean) return false;
    const WaveData& wave = *under.back();
    if (wave.WaveDimension.y < MinLaunchWaveHeight) return false;
    const float crest = wave.WavePeakPosition.x + waves.Ocean->FlowOffset().x;
    const float start = crest - 0.25f * wave.WaveDimension.x - LaunchLead;
    return start < p.x && p.x < crest - 0.5f;
}

void Autopilot::Decide(float now) {
    WorldManager* world = WorldManager::Instance;
    WaveManager* waves = WaveManager::Instance;
    if (!world || !waves || !Character) return;

    if (world->GameState == Enums::GameState::GameOver) {
        Release();
        // Asked to rate the game, the pilot reads the question and answers as players differ: an
        // even seed rates at once, an odd one says not now first and rates when asked again.
        if (const PromptOverlay* prompt = PromptOverlay::Instance;
            prompt && prompt->IsShown() && prompt->DeclineButton && prompt->AcceptButton) {
            if (_gameOverAt < 0.0f) _gameOverAt = now;
            if (now - _gameOverAt < RetryPause) return;
            _gameOverAt = -1.0f;
            const bool notYet = Seed % 2 == 1 && _questionsAnswered == 0;
            ++_questionsAnswered;
            const BaseButton* answer = notYet ? prompt->DeclineButton : prompt->AcceptButton;
            const engine::Vector2 c =
                answer->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
            Press(c.x, static_cast<float>(engine::Screen::Height()) - c.y);
            _tapping = true;
            return;
        }
        const GameOverOverlay* screen = GameOverOverlay::Instance;
        // A player reads the results, then presses Retry; without the screen the next run starts
        // directly.
        if (screen && !screen->IsShown()) return;
        if (_gameOverAt < 0.0f) _gameOverAt = now;
        if (now - _gameOverAt < RetryPause) return;
        _gameOverAt = -1.0f;
        StartRun();
        // From a checkpoint once one is reached, every other run: a player goes back to sea
        // from there as often as from the start.
        const bool fromCheckpoint = screen && screen->ContinueButton &&
                                    screen->ContinueButton->ActiveInHierarchy() &&
                                    _runsEnded++ % 2 == 1;
        const engine::GameObject* button = !screen          ? nullptr
                                           : fromCheckpoint ? screen->ContinueButton
                                                            : screen->RetryButton;
        const engine::RectTransform* retry =
            button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (retry) {
            const engine::Vector2 c = retry->ScreenRect().Center();
            Press(c.x, static_cast<float>(engine::Screen::Height()) - c.y);
            // Up again next frame, like a tap.
            _tapping = true;
        } else {
            world->StartNextRun(nullptr);
        }
        return;
    }
    if (world->GameState != Enums::GameState::Playing ||
        Character->CharacterState != Enums::CharacterState::Alive) {
        Release();
        return;
    }

    // What a player sees: the raft's height over the water, its nose against the slope under it.
    const engine::Vector3 p = Character->transform().Position();
    const float ahead = waves->GetWaveOffsetAtAbsolutePosition({p.x + 1.0f, 0.0f, p.z}).y;
    const float behind = waves->GetWaveOffsetAtAbsolutePosition({p.x - 1.0f, 0.0f, p.z}).y;
    const float slope = 0.5f * (ahead - behind);
    const float slopeAngle = std::atan(slope) * kRadiansToDegrees;
    const float depth = Character->DeltaPosition.y;
    const float height = Character->transform().LocalPosition().y;
    const bool gliding = Character->GravityFactor < 1.0f;
    const bool wasGliding = _wasGliding;
    _wasGliding = gliding;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (_launchHeight <= 0.0f) StartRun();
    ResolveKeys();
    const Sight sight = Look(now, p.x);
    const float velocity = world->CharacterVelocity();
    // Bombs ahead are jumped; an iceberg stands too tall to clear and a pentapus sits on a crest,
    // so both are dived under; the shark's leap is jumped, or dived under when the raft is already
    // deep.
    const bool sharkUnder = sight.SharkLeap && depth > 1.0f;
    // The whale's lunge is escaped upwards, off the nearest crest.
    const bool high =
        sight.Bomb < _lookAhead || (sight.SharkLeap && !sharkUnder) || sight.WhaleLunge;

    // A lesson on screen: the pilot reads the instruction, then does what it says, as a new
    // player would.
    const TutorialOverlay* tutorial = TutorialOverlay::Instance;
    const TutorialLesson lesson =
        tutorial && tutorial->Showing ? tutorial->Lesson : TutorialLesson::None;
    const bool awaiting = lesson != TutorialLesson::None && tutorial->AwaitingAction;
    // While it reads, a held glide stays held and nothing new begins; the slide lesson and the
    // quick taps ask for nothing to be read first.
    if (lesson != TutorialLesson::None && lesson != TutorialLesson::Slide &&
        lesson != TutorialLesson::HintedTap && !awaiting)
        return;
    // Told to hold, a finger still down from an earlier glide holds on as a fresh launch.
    const bool lessonHold = awaiting && lesson == TutorialLesson::JumpGlide;
    if (lessonHold && !_lessonHold && _touching) {
        _glided = false;
        _holdStart = now;
    }
    _lessonHold = lessonHold;
    if (awaiting && !_touching) {
        if (lesson == TutorialLesson::Tap || lesson == TutorialLesson::Rise) {
            StartTap(now);
            return;
        }
        if (lesson == TutorialLesson::HintedTap && now >= _nextTap) {
            StartTap(now);
            _nextTap = now + UrgentTapInterval;
            return;
        }
        if (lesson == TutorialLesson::JumpGlide) {
            Press(0.5f * w, 0.5f * h);
            _holdStart = now;
            return;
        }
    }
    // Told to dive, the glide is flown nose down into the water; told to glide, it is held for
    // longer than the lesson asks.
    const bool lessonDive = awaiting && lesson == TutorialLesson::Dive;
    const bool lessonGlide = awaiting && lesson == TutorialLesson::JumpGlide &&
                             now - _glideStart < tutorial->PassGlideDuration + LessonGlideMargin;
    const bool under =
        std::min(sight.Pentapus, sight.Iceberg) < 2.0f * _lookAhead || sharkUnder || lessonDive;

    if (_touching) {
        if (gliding) {
            if (!_glided) {
                _glided = true;
                _glideStart = now;
            }
            // The raft measures drags from where the finger was when each glide of the hold
            // began.
            if (!wasGliding) _dragBase = _fingerY;
            // How the glide is flown: stretched (drag up) over a hazard, nose down (drag down)
            // to come down fast, under a hazard or away from the eagle, and to gain speed.
            float factor = 0.5f;
            if (sight.EagleNear || under)
                factor = 0.0f;
            else if (high)
                factor = 1.0f;
            // A soft landing over a stingray, without plunging.
            else if (sight.Stingray)
                factor = 0.7f;
            else if (velocity < SlowVelocity)
                factor = 0.0f;
            // Level again before touching down, or the nose drives the raft deep.
            if (!under && factor < 0.5f && -depth < LevelHeight) factor = 0.5f;
            // The drag the raft reads as a whole glide factor, as it measures it.
            const float dpi = engine::Screen::Dpi();
            const FloatableControlConfig* control = Character->ControlConfig;
            const float span = !control     ? 0.0f
                               : dpi > 0.0f ? dpi * control->FloatAngleScreenInch
                                            : control->FloatAngleScreenFactor * h;
            // Window rows grow downwards: a drag up is a smaller row. Just inside the span.
            Move(_dragBase - 0.95f * (2.0f * factor - 1.0f) * span);
            // Land just above the water, onto the back of a wave rather than into a face; over a
            // hazard only once it is behind.
            const bool low = -depth < LandingHeight;
            if (!high && !under && !lessonGlide && low && slope <= RisingSlope) Release();
            if (now - _glideStart > MaxGlideTime && -depth < 2.0f * LandingHeight && !high)
                Release();
        } else if (high && now - _holdStart < MaxHazardHold) {
            // A glide over a hazard that touched a crest: held on, it glides again off the back.
        } else if (_glided || now - _holdStart > MaxLaunchHold) {
            // The glide has ended, or the launch never became one.
            Release();
        }
        return;
    }

    // Out of a dive: tap the nose up until the raft breaks the surface, unless something is to
    // be passed under (and there is still room above the depth that drowns).
    if (depth > DiveDepth) {
        const bool stayDown = under && p.y > DeepestDive;
        if (!stayDown && now >= _nextTap) {
            StartTap(now);
            // Deep down, as fast as taps go: quick taps lift the nose the most.
            if (p.y < DeepestDive) _nextTap = now + UrgentTapInterval;
        }
        return;
    }
    // Falling nose down towards the water: a hold glides the nose level before it dives deep.
    if (!under && !sight.EagleNear && -depth > FloatClearance && -depth < PlungeHeight &&
        Character->Velocity < PlungeVelocity && Character->BodyAngle < PlungeAngle) {
        Press(0.5f * w, 0.5f * h);
        _holdStart = now;
        return;
    }
    // Climbing a face towards its crest: hold in time to be thrown off it, or, high and rising
    // anyway, hold to glide on; from a lower crest when something is to be cleared, and never
    // with the eagle about or when diving.
    const float launchHeight = high ? HazardLaunchHeight : _launchHeight;
    if (!sight.EagleNear && !under &&
        ((OnLaunchStretch(*waves) && depth < 1.0f) ||
         (height > launchHeight && Character->Velocity > 0.5f && depth < 0.5f))) {
        Press(0.5f * w, 0.5f * h);
        _holdStart = now;
        return;
    }
    // On the water: keep the nose with the slope; to dive, let it drop into the wave.
    if (!under && depth > -1.0f && Character->BodyAngle < slopeAngle - NoseSlack && now >= _nextTap)
        StartTap(now);
}

Autopilot& AddAutopilot(engine::Scene& scene, std::uint64_t seed) {
    Raft* raft = scene.FindComponent<Raft>();
    const game::Shark* shark = scene.FindComponent<game::Shark>(true);
    const game::Eagle* eagle = scene.FindComponent<game::Eagle>(true);
    const game::Whale* whale = scene.FindComponent<game::Whale>(true);
    return scene.CreateObject("Autopilot").AddComponentWith<Autopilot>([&](Autopilot& a) {
        a.Character = raft;
        a.Shark = shark;
        a.Eagle = eagle;
        a.Whale = whale;
        a.Seed = seed;
    });
}

}  // namespace game
