/*
 * Turns touches into the raft's rotation, glide and speed, and moves the sail, animators, bubbles
 * and sounds to match. OnUpdate and OnTap record the hold, the drag and a target body angle, which
 * the floating-body overrides turn into motion. GravityFactor links them: SetGravityFactor lowers
 * it from 1 for a glide, and rotation, world speed, sail and glide sound read it. A milestone
 * takes control from the player and hands it back once the earlier speed is restored.
 */
#include "game/player/Raft.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/TimeManager.h"
#include "game/input/TouchManager.h"
#include "game/ocean/OceanMesh.h"
#include "game/ocean/WaveData.h"
#include "game/ocean/WaveManager.h"
#include "game/player/IMilestoneProgress.h"
#include "game/progression/UpgradesManager.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::AccelerationState;
using Enums::CharacterState;
using MathfExtensions::Lerp;

namespace {

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

float Now() {
    return static_cast<float>(engine::Time::GameTime());
}

float UnscaledNow() {
    return static_cast<float>(engine::Time::RealTimeSinceStartup());
}

// The three-point lerp over glide factors 0, 0.5 and 1.
float ByGlide(float atMin, float atDefault, float atMax, float g) {
    return MathfExtensions::LerpBetween(atMin, atDefault, atMax, g, 0.0f, 0.5f, 1.0f);
}

void ModifyVelocity(float change) {
    if (WorldManager::Instance) WorldManager::Instance->ModifyVelocity(change);
}

void ShowAll(const std::vector<engine::GameObject*>& objects, bool show) {
    for (engine::GameObject* o : objects)
        if (o) o->SetActive(show);
}

bool IsMasterGlider() {
    return UpgradesManager::Instance && UpgradesManager::Instance->IsMasterGlider();
}

bool IsMasterDiver() {
    return UpgradesManager::Instance && UpgradesManager::Instance->IsMasterDiver();
}

}  // namespace

bool Raft::NoobMode() const {
    return ForceNoobMode || !LocalDataHelper::WaveTutorialComplete();
}

// A master diver without a master config falls back to the base one. The choice is made on each
// call, so mastery gained mid-run counts at once.
const game::VelocityConfig& Raft::ActiveVelocityConfig() const {
    return IsMasterDiver() && MasterVelocityConfig ? *MasterVelocityConfig : *VelocityConfig;
}

// Gliding mastery, not diving, decides here. The base config must be set, which is why OnFixedStep
// tests GravityConfig before calling this.
const game::GravityConfig& Raft::ActiveGravityConfig() const {
    return IsMasterGlider() && MasterGravityConfig ? *MasterGravityConfig : *GravityConfig;
}

bool Raft::MilestoneInProgress() const {
    return Milestones && Milestones->IsMilestoneInProgress();
}

float Raft::SurfaceHeightAt(const Vector3& position) const {
    return WaveManager::Instance
               ? WaveManager::Instance->GetWaveOffsetAtAbsolutePosition(position).y
               : 0.0f;
}

void Raft::OnCreate() {
    Floatable::OnCreate();
    if (CharacterConfig) {
        transform().SetLocalPosition(CharacterConfig->DestroyPosition);
        DestroyWait = engine::Yield::WaitSeconds(CharacterConfig->DestroyDuration);
    }
    SetRaftComponents();
}

void Raft::SubscribeEvents() {
    Floatable::SubscribeEvents();
    EventManager::Global()->Subscribe(this, EventTypes);
}

void Raft::OnEvent(int eventName, const Payload& data) {
    Floatable::OnEvent(eventName, data);
    switch (eventName) {
        case Events::World::StartMilestone:
            StartRoutine(StartMilestone());
            break;
        case Events::World::EndMilestone:
            StartRoutine(EndMilestone());
            break;
        case Events::Character::MasterGlide:
            PlayMasteryParticles(GlideMasteryParticlesKey);
            // The looks are read from UpgradesManager, not from the event, so the mastery must
            // already be recorded there when the event arrives.
            SetRaftComponents();
            break;
        case Events::Character::MasterDive:
            PlayMasteryParticles(DiveMasteryParticlesKey);
            SetRaftComponents();
            break;
        default:
            break;
    }
}

void Raft::PlayMasteryParticles(const std::string& key) {
    if (key.empty() || !ComponentManager::Instance) return;
    ParticleAnimator* effect = ComponentManager::Instance->GetPooledComponent<ParticleAnimator>(
        PoolableKeyFactory::Get(key));
    effect->transform().SetParent(&transform(), false);
    effect->transform().SetLocalPosition(MasteryParticlePosition);
    effect->Play(false);
}

// Each pair of lists gets opposite values, so calling this again is harmless. Gliding and diving
// looks are chosen independently of each other.
void Raft::SetRaftComponents() {
    const bool glider = IsMasterGlider();
    const bool diver = IsMasterDiver();
    ShowAll(BaseGliderObjects, !glider);
    ShowAll(MasterGliderObjects, glider);
    ShowAll(BaseDiverObjects, !diver);
    ShowAll(MasterDiverObjects, diver);
}

// Measured in unscaled time, so slow motion does not lengthen the hold. With a FloatHoldTime of
// 0.2, a press at 10.0 counts only after 10.2; a shorter tap just lifts the nose.
bool Raft::Jump() const {
    return IsTapHolding && ControlConfig &&
           UnscaledNow() - TapHoldTime > ControlConfig->FloatHoldTime;
}

Vector3 Raft::CurrentTouchPosition() const {
    TouchManager* touch = TouchManager::Current;
    return touch && touch->Handler() ? touch->TouchPosition() : TouchPosition;
}

void Raft::OnUpdate() {
    // Toggles slow motion: speed 1 becomes 0.1, and other speeds go back to 1. It works without
    // player control, as the check comes after it.
    if (engine::InputState::GetKeyDown("s") && TimeManager::Instance)
        TimeManager::Instance->SetSpeed(engine::Time::TimeScale() != 1.0f ? 1.0f : 0.1f);

    if (CharacterState != CharacterState::Alive || !PlayerHasControl) return;
    TouchManager* touch = TouchManager::Current;
    GestureHandler* handler = touch ? touch->Handler() : nullptr;
    if (!handler) return;
    if (handler->GetTouchStart()) OnTap();
    if (!touch->IsTouching())
        IsTapHolding = false;
    else if (IsTapHolding)
        TouchPosition = touch->TouchPosition();
}

void Raft::OnTap() {
    const FloatableControlConfig& c = *ControlConfig;
    IsTapHolding = true;
    TapHoldTime = UnscaledNow();
    InitialTouchPosition = TouchPosition = CurrentTouchPosition();
    // A tap adds to a target still pending, otherwise to the present angle. Two taps of 10 from an
    // angle of 5 aim at 25, even if the raft has only turned to 8 in between.
    if (!HasTargetBodyAngle) {
        HasTargetBodyAngle = true;
        TargetBodyAngle = BodyAngle;
    }
    const float now = Now();
    // Quick tapping turns the raft more: an interval of MinTapInterval earns MaxAnglePerTap. With
    // intervals of 0.1 and 0.5 and angles of 20 and 10, a tap 0.3 after the last adds 15. The two
    // intervals must differ.
    const float step =
        Lerp(c.MaxAnglePerTap, c.MinAnglePerTap,
             (now - LastTap - c.MinTapInterval) / (c.MaxTapInterval - c.MinTapInterval));
    TargetBodyAngle = std::min(RotationConfig->MaxBodyAngle, TargetBodyAngle + step);
    LastTap = now;
}

// Maps the vertical drag to 0 to 1, with 0.5 at the anchor. The anchor is pulled along by a finger
// that leaves the span, so turning back takes effect at once. With a span of 100, an anchor at 300
// and a finger at 450, the anchor moves to 350 and the factor is 1; back at 400 it is 0.75.
float Raft::GetFloatFactor() {
    const FloatableControlConfig& c = *ControlConfig;
    const float dpi = engine::Screen::Dpi();
    const float span =
        dpi > 0.0f ? dpi * c.FloatAngleScreenInch
                   : c.FloatAngleScreenFactor * static_cast<float>(engine::Screen::Height());
    // Without a usable span, answer with the default glide instead of dividing by it.
    if (!(span > 0.0f)) return 0.5f;
    const float dy = TouchPosition.y - InitialTouchPosition.y;
    if (std::fabs(dy) > span) InitialTouchPosition.y = TouchPosition.y - span * Sign(dy);
    return (span + TouchPosition.y - InitialTouchPosition.y) / (2.0f * span);
}

void Raft::SetGravityFactor(const Vector3& deltaPosition) {
    // Reset first, so a glide lasts only while each call confirms it. IsFloating compares with
    // exactly 1.
    GravityFactor = 1.0f;
    RockSpeedMultiplier = RockAngleMultiplier = 1.0f;
    if (!Jump()) {
        StartFloating = false;
        return;
    }
    const FloatableControlConfig& c = *ControlConfig;
    const float d = deltaPosition.y;
    // Starting and keeping a glide have separate limits: a new one needs d under
    // FloatMinClearance, a running one goes on until d reaches 0.
    const bool clear = StartFloating ? d < 0.0f : d < c.FloatMinClearance;
    if (clear && transform().LocalPosition().y > c.FloatMinHeight &&
        Velocity < c.MaxFloatVelocity) {
        const game::GravityConfig& g = ActiveGravityConfig();
        const float f = GetFloatFactor();
        // Puts a floor under the vertical velocity: with a floor of -3, a fall of -12 becomes -3,
        // while a rise of 2 stays 2.
        Velocity = std::max(
            Velocity, ByGlide(g.FloatMinVelocity, g.FloatDefaultVelocity, g.FloatMaxVelocity, f));
        // Drops a pending tap target, so the raft does not turn back to it when the glide ends.
        HasTargetBodyAngle = false;
        RockSpeedMultiplier = c.FloatRockSpeedMultiplier;
        RockAngleMultiplier = c.FloatRockAngleMultiplier;
        GravityFactor = Lerp(g.FloatMaxGravityFactor, g.FloatMinGravityFactor, f);
        if (!StartFloating) {
            StartFloating = true;
            // Re-anchors the drag where the finger is now, so movement during the hold is
            // forgotten and the next factor starts from 0.5.
            InitialTouchPosition = TouchPosition;
        }
    } else if (StartFloating) {
        // The glide broke off during the hold. Timing restarts, so FloatHoldTime must pass again
        // before the next one.
        StartFloating = false;
        TapHoldTime = UnscaledNow();
    }
}

// True on the quarter of the wave's width just before the peak, ends excluded. With the shifted
// peak at 100 and a width of 40, x must lie between 90 and 100.
bool Raft::CanJumpWave(const WaveData* wave) const {
    if (!wave) return false;
    const float flow = WaveManager::Instance && WaveManager::Instance->Ocean
                           ? WaveManager::Instance->Ocean->FlowOffset().x
                           : 0.0f;
    const float c = wave->WavePeakPosition.x + flow;
    const float x = transform().LocalPosition().x;
    return c - 0.25f * wave->WaveDimension.x < x && x < c;
}

// Gives 0 at the wave's low-x edge, 0.5 at the peak and 1 at the far edge: with a shifted peak at
// 100 and a width of 40, x of 90 gives 0.25. No wave gives -1, which is off the wave.
float Raft::GetRelativePositionToWave(const WaveData* wave) const {
    if (!wave) return -1.0f;
    const float origin = WaveManager::Instance && WaveManager::Instance->Ocean
                             ? WaveManager::Instance->Ocean->SurfaceOrigin().x
                             : 0.0f;
    const float width = wave->WaveDimension.x;
    return (transform().Position().x - (wave->WavePeakPosition.x + origin - 0.5f * width)) / width;
}

// Works in two passes on BodyAngle: first towards the tap target or the glide angle, then the pull
// of water or air. The limits are applied last, to the sum of both.
void Raft::ApplyRotation(const Vector3& deltaPosition, const Vector3& centerPosition,
                         float deltaAngle, float angle, float deltaTime, const WaveData* wave) {
    const game::RotationConfig& r = *RotationConfig;
    const float d = deltaPosition.y;
    const float diveDepth = BuoyancyConfig->DiveBuoyancyDepth;
    const bool gliding = GravityFactor < 1.0f;

    if (HasTargetBodyAngle || gliding) {
        const FloatableControlConfig& c = *ControlConfig;
        const float pos = GetRelativePositionToWave(wave);
        const bool near = -1.0f < d && d < diveDepth;
        const float margin = pos < SlipStart || pos > SlipEnd ? SlipAngle : 0.0f;
        float target = TargetBodyAngle;
        // A beginner's taps cannot lift the nose further above the wave's slope.
        if (NoobMode() && near && 0.0f <= pos && pos <= 1.0f && target > angle + margin &&
            BodyAngle > angle + margin)
            TargetBodyAngle = target = BodyAngle;
        float speed = Lerp(c.MinManualRotationSpeed, c.MaxManualRotationSpeed,
                           std::fabs(target - BodyAngle) / c.ManualRotationSpeedFactor);
        if (gliding) {
            target =
                ByGlide(r.MinFloatAngle, r.DefaultFloatAngle, r.MaxFloatAngle, GetFloatFactor());
            speed = r.FloatRotationSpeed;
        }
        // A gap within one step is closed exactly, so the nose does not swing past the target. At
        // speed 90 and 0.02 seconds that is 1.8 degrees.
        if (std::fabs(target - BodyAngle) <= speed * deltaTime) {
            BodyAngle = target;
            HasTargetBodyAngle = false;
        } else {
            BodyAngle += speed * deltaTime * Sign(target - BodyAngle);
        }
    }

    if (d > -1.0f) {
        if (d >= diveDepth) {
            BodyAngle -= r.UnderWaterRotationSpeed * deltaTime;
        } else if (deltaAngle < 0.0f || angle <= 0.0f) {
            // Turns the nose to the water's slope and stops exactly on it. When angle is above 0
            // and deltaAngle is not negative this is skipped, so lifting the nose up a slope is
            // left to taps.
            const float step = r.WaterRotationSpeed * Sign(deltaAngle) * deltaTime;
            if (std::fabs(step) > std::fabs(deltaAngle))
                BodyAngle = angle;
            else
                BodyAngle += step;
        }
    } else {
        State = Enums::FloatableState::Freefall;
        if (!(Jump() && BodyAngle <= r.DefaultFloatAngle)) {
            // The nose drops at a rate set by the vertical speed: with
            // MinAirRotationVerticalVelocity at -20, a Velocity of -10 gives the halfway rate and
            // 0 gives MaxAirRotationSpeed.
            const float s = Lerp(r.MinAirRotationSpeed, r.MaxAirRotationSpeed,
                                 (Velocity - r.MinAirRotationVerticalVelocity) /
                                     (0.0f - r.MinAirRotationVerticalVelocity));
            if (transform().LocalPosition().y - centerPosition.y > 1.0f &&
                BodyAngle > r.MinBodyAngle)
                BodyAngle -= s * deltaTime;
        }
    }
    BodyAngle = std::clamp(BodyAngle, r.MinBodyAngle, r.MaxBodyAngle);
}

float Raft::GetWorldVelocity() const {
    return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f;
}

void Raft::ApplyWorldVelocity(const Vector3& deltaPosition, const Vector3& centerPosition,
                              float angle, float deltaTime) {
    // Surface handling uses the base config even for a master diver; only the deceleration below
    // the acceleration range comes from ActiveVelocityConfig.
    const game::VelocityConfig& v = *VelocityConfig;
    const float d = deltaPosition.y;
    if (GravityFactor < 1.0f) {
        const game::GravityConfig& g = ActiveGravityConfig();
        ModifyVelocity(ByGlide(g.FloatMinDeceleration, g.FloatDefaultDeceleration,
                               g.FloatMaxDeceleration, GetFloatFactor()) *
                       deltaTime);
    }
    if (std::fabs(d) <= v.AccelerationRange) {
        const float a = std::fabs(BodyAngle - angle);
        if (a < 45.0f && centerPosition.y >= v.AccelerationHeight) {
            // The closer the body angle is to the water's, the greater the gain: a gap of 0 gives
            // k of 1, 15 gives 0.67. Falling and rising have their own rates, and a Velocity of
            // exactly 0 adds nothing.
            const float k = (45.0f - a) / 45.0f;
            const float speed = std::fabs(Velocity);
            if (Velocity < 0.0f)
                ModifyVelocity(k * (v.DownwardsAcceleration * deltaTime +
                                    v.DownwardsAccelerationVelocityFactor * deltaTime * speed));
            else if (Velocity > 0.0f)
                ModifyVelocity(k * (v.UpwardsAcceleration * deltaTime +
                                    v.UpwardsAccelerationVelocityFactor * deltaTime * speed));
            AccelerationState = AccelerationState::Accelerate;
        } else {
            // Reached with a gap of 45 or more, or with the centre below AccelerationHeight. A gap
            // of 67.5 gives 0.5; one under 45 clamps to 0, so a good angle at a low point counts
            // as Steady.
            const float c = std::clamp((a - 45.0f) / 45.0f, 0.0f, 1.0f);
            ModifyVelocity(c * v.SurfaceDeceleration * deltaTime);
            AccelerationState =
                c == 0.0f ? AccelerationState::Steady : AccelerationState::Decelerate;
        }
    } else if (d > v.AccelerationRange) {
        const game::VelocityConfig& active = ActiveVelocityConfig();
        const float dec = transform().LocalPosition().y < 0.0f ? active.SubmergedDeceleration
                                                               : active.InWaveDeceleration;
        // Depth raises the effect from half to full: with MaxDecelerationDepth at 8, a d of 4
        // gives 0.75.
        ModifyVelocity(dec * Lerp(0.5f, 1.0f, std::fabs(d) / v.MaxDecelerationDepth) * deltaTime);
        AccelerationState = AccelerationState::Decelerate;
    } else {
        AccelerationState = AccelerationState::Steady;
    }
}

float Raft::GetBuoyancy(const Vector3& deltaPosition) const {
    // Tested before the depth, as a drowned raft may also be past the dive limit.
    if (CharacterState == CharacterState::Drowned && CharacterConfig)
        return CharacterConfig->DrownBuoyancy;
    if (deltaPosition.y > BuoyancyConfig->DiveBuoyancyDepth) return BuoyancyConfig->DiveBuoyancy;
    return Floatable::GetBuoyancy(deltaPosition);
}

void Raft::CreateParticles(const Vector3& centerPosition, const Vector3& deltaPosition,
                           float angle) {
    if (BreatheParticles) {
        const bool deep = deltaPosition.y >= BreatheDepth;
        if (deep && !BreatheParticles->IsPlaying())
            BreatheParticles->Play();
        else if (!deep && BreatheParticles->IsPlaying())
            BreatheParticles->Stop();
    }
    Floatable::CreateParticles(centerPosition, deltaPosition, angle);
}

void Raft::OnFixedStep() {
    const float dt = engine::Time::FixedDeltaTime();
    // The base step runs first, so the sail, animators and drown check below read the state it
    // leaves.
    Floatable::OnFixedStep();
    if (CharacterState == CharacterState::Alive) {
        if (GravityConfig) {
            // The weakest glide is the reference for the pose. If it is 0.6, a GravityFactor of
            // 0.6 gives 0, and 0.5 gives -0.25, which also rounds to 0: the glide pose. A factor
            // of 1 gives the rest pose. This value must not be 1 itself, or the division fails.
            const float maxFactor = ActiveGravityConfig().FloatMaxGravityFactor;
            // Rounded to the nearest whole number, halves to the even one: the sail takes its glide
            // pose or its rest pose, nothing between.
            const float t = std::clamp(
                std::nearbyint((GravityFactor - maxFactor) / (1.0f - maxFactor)), 0.0f, 1.0f);
            PivotSail(Vector3::Lerp(FloatSailPivotRotation, Vector3{}, t), dt);
        }
        if (SailorAnimator) {
            SailorAnimator->SetFloat(VelocityAnimationParameter, Velocity);
            SailorAnimator->SetFloat(DepthAnimationParameter, -DeltaPosition.y);
        }
        if (RaftAnimator) RaftAnimator->SetFloat(DepthAnimationParameter, -DeltaPosition.y);
        // Depth does not drown the raft during a milestone; StartMilestone taps its nose up
        // instead.
        if (CharacterConfig && !MilestoneInProgress() &&
            transform().LocalPosition().y < CharacterConfig->DrownDepth)
            _defeatRoutine = StartRoutine(Drown());
    }
    if (CharacterState == CharacterState::Crashed) {
        // Raft and sailor come apart in a crash, so each has its own latch, and the sailor gets
        // half the count and velocity.
        if (RaftAnimator)
            TrackCrashedPart(RaftAnimator->transform(), TrackCrashedRaft, 100, 300.0f);
        if (SailorAnimator)
            TrackCrashedPart(SailorAnimator->transform(), TrackCrashedSailor, 50, 150.0f);
    }
}

void Raft::PivotSail(const Vector3& rotation, float deltaTime) {
    const Vector3 diff = rotation - CurrentSailPivotRotation;
    const float step = PivotRotationSpeed * deltaTime;
    // Turns by one step per call, 1.8 degrees at a speed of 90 and 0.02 seconds. The remainder is
    // set directly, so a zero difference is not normalized.
    if (diff.Magnitude() > step)
        CurrentSailPivotRotation += diff.Normalized() * step;
    else
        CurrentSailPivotRotation = rotation;
    // The sailor gets the sail's present angle, not the glide flag, so he changes pose partway
    // through the swing, at the threshold built in RaftAnimations.cpp.
    if (SailorAnimator)
        SailorAnimator->SetFloat(GravityAnimationParameter, CurrentSailPivotRotation.x);
    if (SailPivot) SailPivot->SetLocalRotation(engine::Quaternion::Euler(CurrentSailPivotRotation));
}

void Raft::PlaySounds(float deltaTime) {
    Floatable::PlaySounds(deltaTime);
    if (!SoundConfig) return;
    const game::SoundConfig& c = *SoundConfig;
    float target = c.GlideMinVolume;
    if (CharacterState == CharacterState::Alive) {
        if (SoundManager* sound = SoundManager::Instance) {
            // Runs from 1 at the least depth towards WorldLowpassFactor at the greatest: with
            // depths of 2 and 6 and a factor of 0.2, a depth of 4 gives 0.6.
            sound->MaxWorldLowpassFactor =
                DeltaPosition.y > c.WorldLowpassMinDepth
                    ? Lerp(1.0f, c.WorldLowpassFactor,
                           (DeltaPosition.y - c.WorldLowpassMinDepth) /
                               (c.WorldLowpassMaxDepth - c.WorldLowpassMinDepth))
                    : 1.0f;
            sound->UpdateWorldLowpassFrequency();
        }
        if (IsFloating()) target = c.GlideMaxVolume;
    }
    if (GlideSound)
        GlideSound->SetVolume(TweenVolume(GlideSound->GetVolume(), target, c.GlideVolumeVelocity,
                                          engine::Time::FixedDeltaTime()));
}

Vector3 Raft::ChaseLocalPosition() const {
    return transform().LocalPosition();
}

Vector3 Raft::ChaseSpawnPosition() const {
    return CharacterConfig ? CharacterConfig->SpawnPosition : Vector3{};
}

engine::Routine Raft::StartMilestone() {
    StartMilestoneVelocity = GetWorldVelocity();
    while (!(WaveManager::Instance &&
             WaveManager::Instance->PositionIsPastLastWave(transform().Position())))
        co_await engine::Yield::WaitSeconds(MilestoneCheckInterval);
    PlayerHasControl = false;
    if (WorldManager::Instance)
        VelocityOverrideRoutine = StartRoutine(
            WorldManager::Instance->ToOverrideVelocity(MilestoneVelocity, 4.0f, false));
    while (MilestoneInProgress()) {
        const Vector3 p = transform().Position();
        // The player has no control now, so a raft too far below the surface gets a tap from here.
        if (SurfaceHeightAt(p) - p.y > MilestoneLiftDepth) OnTap();
        co_await engine::Yield::WaitSeconds(MilestoneCheckInterval);
    }
}

engine::Routine Raft::EndMilestone() {
    // Stopped first, or two routines would override the world speed at the same time.
    StopRoutine(VelocityOverrideRoutine);
    if (WorldManager::Instance) {
        VelocityOverrideRoutine = StartRoutine(
            WorldManager::Instance->ToOverrideVelocity(StartMilestoneVelocity, 1.0f, true));
        // Control returns only after the change back to the earlier speed has finished.
        co_await VelocityOverrideRoutine;
    }
    PlayerHasControl = true;
}

}  // namespace game
