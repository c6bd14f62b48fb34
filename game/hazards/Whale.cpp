/*
 * Runs a cycle of emerging, following, lunging and diving. Game and milestone events start or stop
 * the delayed emergence, the fixed step moves the whale and starts a lunge, and moments in the
 * animation clips call back to switch the bite, play effects and end the attack. HasAttacked
 * blocks a new lunge until the emergence has finished, and DidDestroyCharacter keeps the whale
 * down. The animator parameters mirror these changes, so flags and triggers have to be changed
 * together.
 */
#include "game/hazards/Whale.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/TutorialState.h"
#include "game/hazards/IIcebergWatch.h"
#include "game/player/IFloatableParticles.h"
#include "game/player/IMilestoneProgress.h"
#include "game/player/Raft.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;

// Without a world the factor is 1, so MinVelocity is used as set.
float Whale::ScaledMinVelocity() const {
    const WorldManager* world = WorldManager::Instance;
    const float factor =
        world ? world->GetDifficultyFactor(world->LevelConfig.WhaleMinVelocityFactor, 0.0f) : 1.0f;
    return MinVelocity * factor;
}

void Whale::OnCreate() {
    BaseComponent::OnCreate();
    SetCollider(false);
    WaitEmerge = engine::Yield::WaitSeconds(EmergeDelay);
    // Starts as if an attack were spent: no lunge can begin until OnResetFinish clears this.
    HasAttacked = true;
    position = transform().LocalPosition();
}

void Whale::SubscribeEvents() {
    BaseComponent::SubscribeEvents();
    EventManager::Global()->Subscribe(this, EventTypes);
}

void Whale::OnEvent(int eventName, const Payload& data) {
    BaseComponent::OnEvent(eventName, data);
    switch (eventName) {
        case Events::Game::Start:
        case Events::Game::Retry:
            // Here a wait already under way is left to run, whereas the end of a milestone starts
            // it afresh.
            if (!TutorialState::WaveLessonsLearned())
                Submerge();
            else if (!IsRunning(_emergeRoutine))
                StartEmerge();
            break;
        case Events::Game::GameOver:
        case Events::World::SpawnMilestone:
            // The pending return is stopped first; otherwise it would bring the whale up again
            // after the dive.
            StopEmerge();
            Submerge();
            break;
        case Events::World::EndMilestone:
            StopEmerge();
            // A player still learning the waves meets the whale only once they are learned.
            if (TutorialState::WaveLessonsLearned()) StartEmerge();
            break;
        default:
            break;
    }
}

bool Whale::IcebergOnScreen() const {
    return Icebergs && Icebergs->IcebergOnScreen();
}

void Whale::OnFixedStep() {
    const WorldManager* world = WorldManager::Instance;
    if (!world) return;
    const float dt = engine::Time::FixedDeltaTime();
    const float velocity = world->CharacterVelocity();
    const float minVelocity = ScaledMinVelocity();
    // A minimum at or above the maximum leaves no range to spread over: the whale stays close.
    const float range = MaxVelocity - minVelocity;
    // With a scaled minimum of 4 and a maximum of 12, a velocity of 6 gives t = 0.25, a quarter of
    // the way from the near place to the far one.
    const float t = range > 0.0f ? std::clamp((velocity - minVelocity) / range, 0.0f, 1.0f) : 0.0f;
    position = Vector3::Lerp(MinVelocityPosition, MaxVelocityPosition, t);
    if (IcebergOnScreen()) position += AvoidIcebergOffset;

    const Vector3 current = transform().LocalPosition();
    const Vector3 toTarget = position - current;
    const float step = SwimVelocity * dt;
    const float distance = toTarget.Magnitude();
    // Snapping within one step prevents overshoot and also covers a distance of 0, which the
    // division below could not take.
    if (distance <= step)
        transform().SetLocalPosition(position);
    else
        transform().SetLocalPosition(current + toTarget * (step / distance));

    if (CanAttack(velocity)) {
        HasAttacked = true;
        _lunging = true;
        if (Animator) {
            Animator->SetTrigger(AttackParameter);
            // A Reset left over from before would lift the whale out of the submerged state right
            // after the lunge, ahead of EmergeDelay.
            Animator->ResetTrigger(ResetParameter);
        }
    }
}

// Besides the raft being slow and vulnerable, the whale itself must have come near: with places at
// x = -20 and x = -8 it has to be past -14. This relies on the near place having the larger x.
bool Whale::CanAttack(float characterVelocity) const {
    const bool milestone = Milestones && Milestones->IsMilestoneInProgress();
    const float midpoint = (MinVelocityPosition.x + MaxVelocityPosition.x) * 0.5f;
    return !IcebergOnScreen() && !DidDestroyCharacter && !milestone && !HasAttacked &&
           characterVelocity <= ScaledMinVelocity() && Character && Character->IsVulnerable() &&
           transform().LocalPosition().x > midpoint;
}

// Clears the DidDestroy bool because the animator lets Reset through only while it is false.
// HasAttacked stays set until the emergence clip reports its end.
void Whale::Emerge() {
    SetCollider(false);
    _lunging = false;
    DidDestroyCharacter = false;
    if (!Animator) return;
    Animator->SetBool(DidDestroyParameter, false);
    Animator->SetTrigger(ResetParameter);
    // Crashed may have been set where no transition uses it, such as in the submerged state; left
    // set, it could sink the whale as it rises.
    Animator->ResetTrigger(CrashedParameter);
}

// Sets DidDestroyCharacter even when no raft was taken: here it means "stay down", which bars
// attacks and holds the animator in its submerged state.
void Whale::Submerge() {
    DidDestroyCharacter = true;
    _lunging = false;
    if (!Animator) return;
    Animator->SetTrigger(CrashedParameter);
    Animator->ResetTrigger(ResetParameter);
    Animator->SetBool(DidDestroyParameter, true);
}

void Whale::StartEmerge() {
    _emergeRoutine = StartRoutine(EmergeAfterDelay());
}

engine::Routine Whale::EmergeAfterDelay() {
    co_await WaitEmerge;
    // Forgets the handle before acting, so IsEmerging tells of the wait and not of the rise.
    _emergeRoutine = {};
    Emerge();
}

void Whale::StopEmerge() {
    StopRoutine(_emergeRoutine);
    _emergeRoutine = {};
}

// Only records the catch; the lunge plays on, and OnAttackEnd sees the flag.
void Whale::OnCollided() {
    DidDestroyCharacter = true;
    if (Animator) Animator->SetBool(DidDestroyParameter, true);
}

void Whale::SetCollider(bool enabled) {
    if (Collider) Collider->SetEnabled(enabled);
}

void Whale::PlaySound(const engine::AudioClip* clip) const {
    SoundManager* sound = SoundManager::Instance;
    if (!sound || !sound->SharedSoundMaker) return;
    sound->SharedSoundMaker->Play(clip, transform().LocalPosition(), SoundMakerOptions::Default,
                                  AudioGroup);
}

Vector3 Whale::ParticleOrigin() const {
    return (SurfacePoint ? *SurfacePoint : transform()).Position();
}

void Whale::Splash(const Vector3& offset) const {
    if (Particles && !SplashParticleKey.empty())
        Particles->SpawnParticles(SplashParticleKey, ParticleOrigin() + offset);
}

void Whale::Ripple(const Vector3& offset) const {
    if (Particles && !RippleParticleKey.empty())
        Particles->SpawnParticles(RippleParticleKey, ParticleOrigin() + offset);
}

void Whale::OnAttackStart() {
    PlaySound(GrowlSound);
}

void Whale::OnAttackPeak() {
    // The bite opens here and not at the start of the lunge, so touching the whale while it
    // gathers speed is no catch.
    SetCollider(true);
    Splash(RippleParticleOffset);
    Ripple(RippleParticleOffset);
}

void Whale::OnHitWater() {
    Splash(RippleParticleOffset);
    PlaySound(SplashSound);
}

void Whale::OnTailWhip() {
    Splash(RippleParticleOffset);
    PlaySound(WhipSound);
}

void Whale::OnSplash() {
    Splash(SplashParticleOffset);
}

// Ends the bite first, whatever the outcome. A raft taken, or a dive ordered during the lunge,
// stops here; a miss schedules the return and reports the close call and the avoided hazard.
void Whale::OnAttackEnd() {
    SetCollider(false);
    _lunging = false;
    if (DidDestroyCharacter) return;
    StartEmerge();
    EventManager::Global()->Fire(Events::Collidable::CloseCall,
                                 Payload(Enums::CollidableType::Whale));
    EventManager::Global()->Fire(Events::Collidable::Avoided,
                                 Payload(static_cast<const game::Collidable*>(Collidable)));
}

// Called near the end of the emergence clip, which allows one lunge for each time the whale comes
// up.
void Whale::OnResetFinish() {
    HasAttacked = false;
}

}  // namespace game
