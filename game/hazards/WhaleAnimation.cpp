/*
 * Builds five keyed clips and the state machine that joins them. Positions under the empty path
 * move the body relative to the whale, whose own place is set elsewhere by its fixed step, while
 * jaw and tail are turned by path. The whale's triggers choose the way through the states, and
 * events inside the clips call the whale back. Those event times drive the bite and the attack
 * cycle, so retiming a clip changes play as well as looks.
 */
#include "game/hazards/WhaleAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "game/hazards/Whale.h"

namespace game {

using engine::AnimationClip;
using engine::Ease;
using engine::Vector3;

namespace {

// Where the body rests, relative to the whale's own position: deep out of sight, and swimming
// with its back just breaking the surface.
constexpr Vector3 kDeep{0.0f, -12.0f, 0.0f};
// Emerge ends at this pose, Swim loops through it, and Attack and Crashed begin at it; that keeps
// the joins between these clips smooth.
constexpr Vector3 kSwim{0.0f, -2.3f, 0.0f};

// Turns about z: on a body heading along +x, positive degrees raise the nose. For the jaw, the
// negative turns open it.
Vector3 Pitch(float degrees) {
    return {0.0f, 0.0f, degrees};
}

// The first and last keys of body and tail are equal, so the 4 second loop repeats without a jump.
std::shared_ptr<AnimationClip> Submerged() {
    auto c = std::make_shared<AnimationClip>(WhaleAnimation::SubmergedState, 4.0f, true);
    c->AddPositionKey("", 0.0f, kDeep).AddPositionKey("", 4.0f, kDeep);
    c->AddRotationKey("", 0.0f, Pitch(0.0f)).AddRotationKey("", 4.0f, Pitch(0.0f));
    c->AddRotationKey(WhaleAnimation::JawPath, 0.0f, Pitch(0.0f));
    c->AddRotationKey(WhaleAnimation::TailPath, 0.0f, Pitch(8.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 2.0f, Pitch(-8.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 4.0f, Pitch(8.0f), Ease::EaseInOut);
    return c;
}

// Rises from 12 below and 6 behind, passes -3.4 at 1.5 s and settles at the swimming height of
// -2.3, while the nose comes down from 18 degrees to level.
std::shared_ptr<AnimationClip> Emerge() {
    auto c = std::make_shared<AnimationClip>(WhaleAnimation::EmergeState, 2.4f);
    c->AddPositionKey("", 0.0f, {-6.0f, kDeep.y, 0.0f})
        .AddPositionKey("", 1.5f, {-1.0f, -3.4f, 0.0f}, Ease::EaseOut)
        .AddPositionKey("", 2.4f, kSwim, Ease::EaseInOut);
    c->AddRotationKey("", 0.0f, Pitch(18.0f))
        .AddRotationKey("", 1.5f, Pitch(6.0f))
        .AddRotationKey("", 2.4f, Pitch(0.0f), Ease::EaseInOut);
    c->AddRotationKey(WhaleAnimation::JawPath, 0.0f, Pitch(0.0f));
    c->AddRotationKey(WhaleAnimation::TailPath, 0.0f, Pitch(20.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 0.6f, Pitch(-20.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 1.2f, Pitch(20.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 1.8f, Pitch(-15.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 2.4f, Pitch(10.0f), Ease::EaseInOut);
    // Placed 0.05 s before the clip ends, so it is reached before the exit to Swim. It clears
    // HasAttacked; without it the whale would never strike again.
    c->AddEvent(2.35f, "OnResetFinish");
    return c;
}

std::shared_ptr<AnimationClip> Swim() {
    auto c = std::make_shared<AnimationClip>(WhaleAnimation::SwimState, 3.2f, true);
    // The back bobs from -2.3 up to -1.95 and down again once a loop, while the tail below
    // completes two beats of 1.6 s. Both return to their first keys at 3.2 s.
    c->AddPositionKey("", 0.0f, kSwim)
        .AddPositionKey("", 1.6f, kSwim + Vector3{0.0f, 0.35f, 0.0f}, Ease::EaseInOut)
        .AddPositionKey("", 3.2f, kSwim, Ease::EaseInOut);
    c->AddRotationKey("", 0.0f, Pitch(-2.0f))
        .AddRotationKey("", 1.6f, Pitch(2.0f), Ease::EaseInOut)
        .AddRotationKey("", 3.2f, Pitch(-2.0f), Ease::EaseInOut);
    c->AddRotationKey(WhaleAnimation::JawPath, 0.0f, Pitch(0.0f))
        .AddRotationKey(WhaleAnimation::JawPath, 1.6f, Pitch(-3.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::JawPath, 3.2f, Pitch(0.0f), Ease::EaseInOut);
    c->AddRotationKey(WhaleAnimation::TailPath, 0.0f, Pitch(12.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 0.8f, Pitch(-12.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 1.6f, Pitch(12.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 2.4f, Pitch(-12.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 3.2f, Pitch(12.0f), Ease::EaseInOut);
    return c;
}

// A dip to gather speed, a lunge up and forward with the mouth wide open through the raft's
// place, the bite, the fall back into the sea, the flukes thrown up and a dive out of sight.
std::shared_ptr<AnimationClip> Attack() {
    auto c = std::make_shared<AnimationClip>(WhaleAnimation::AttackState, 2.8f);
    // The body travels up to 14.5 ahead while the whale's own position is not touched by the clip.
    // It ends at the deep height, so the return to x = 0 in the submerged pose happens out of
    // sight.
    c->AddPositionKey("", 0.0f, kSwim)
        .AddPositionKey("", 0.35f, {-0.6f, -4.0f, 0.0f}, Ease::EaseInOut)
        .AddPositionKey("", 0.75f, {6.2f, -1.6f, 0.0f})
        .AddPositionKey("", 1.15f, {9.5f, 0.6f, 0.0f}, Ease::EaseOut)
        .AddPositionKey("", 1.6f, {12.5f, -2.2f, 0.0f}, Ease::EaseIn)
        .AddPositionKey("", 2.1f, {14.5f, -6.5f, 0.0f})
        .AddPositionKey("", 2.8f, {14.0f, kDeep.y, 0.0f}, Ease::EaseOut);
    // The pitch follows the path: nose down for the dip, 32 degrees up in the climb, nearly level
    // at the top, then steeply down into the sea.
    c->AddRotationKey("", 0.0f, Pitch(0.0f))
        .AddRotationKey("", 0.35f, Pitch(-10.0f), Ease::EaseInOut)
        .AddRotationKey("", 0.75f, Pitch(32.0f))
        .AddRotationKey("", 1.15f, Pitch(8.0f), Ease::EaseOut)
        .AddRotationKey("", 1.6f, Pitch(-28.0f), Ease::EaseIn)
        .AddRotationKey("", 2.1f, Pitch(-45.0f))
        .AddRotationKey("", 2.8f, Pitch(-20.0f), Ease::EaseOut);
    // The mouth is fully open at 0.7 s, just before OnAttackPeak switches the bite on at 0.72 s,
    // and shut again at 1.15 s. Moving these keys means moving that event too.
    c->AddRotationKey(WhaleAnimation::JawPath, 0.0f, Pitch(0.0f))
        .AddRotationKey(WhaleAnimation::JawPath, 0.35f, Pitch(-6.0f))
        .AddRotationKey(WhaleAnimation::JawPath, 0.7f, Pitch(-40.0f), Ease::EaseOut)
        .AddRotationKey(WhaleAnimation::JawPath, 0.95f, Pitch(-38.0f))
        .AddRotationKey(WhaleAnimation::JawPath, 1.15f, Pitch(0.0f), Ease::EaseIn)
        .AddRotationKey(WhaleAnimation::JawPath, 2.8f, Pitch(0.0f));
    // The flukes reach 45 degrees at 2.0 s and swing down to -10 by 2.2 s; OnTailWhip at 2.05 s
    // falls at the start of that swing.
    c->AddRotationKey(WhaleAnimation::TailPath, 0.0f, Pitch(0.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 0.35f, Pitch(25.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 0.75f, Pitch(-20.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 1.15f, Pitch(-10.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 1.6f, Pitch(10.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 2.0f, Pitch(45.0f), Ease::EaseOut)
        .AddRotationKey(WhaleAnimation::TailPath, 2.2f, Pitch(-10.0f), Ease::EaseIn)
        .AddRotationKey(WhaleAnimation::TailPath, 2.8f, Pitch(0.0f), Ease::EaseOut);
    // The names must match those WhaleEvents registers. The bite lasts from 0.72 s to 2.7 s, and
    // OnAttackEnd sits 0.1 s before the clip's end so that it is reached before the exit; it is
    // what switches the collider off and schedules the return.
    c->AddEvent(0.02f, "OnAttackStart")
        .AddEvent(0.72f, "OnAttackPeak")
        .AddEvent(0.8f, "OnSplash")
        .AddEvent(1.6f, "OnHitWater")
        .AddEvent(2.05f, "OnTailWhip")
        .AddEvent(2.7f, "OnAttackEnd");
    return c;
}

// Sinks from wherever it swims, with a last flick of the tail.
std::shared_ptr<AnimationClip> Crashed() {
    auto c = std::make_shared<AnimationClip>(WhaleAnimation::CrashedState, 1.6f);
    // Starts at the swimming pose and drifts 4 back while sinking, ending at the deep height that
    // the submerged state holds.
    c->AddPositionKey("", 0.0f, kSwim)
        .AddPositionKey("", 1.6f, {-4.0f, kDeep.y, 0.0f}, Ease::EaseIn);
    c->AddRotationKey("", 0.0f, Pitch(0.0f))
        .AddRotationKey("", 0.5f, Pitch(-18.0f), Ease::EaseOut)
        .AddRotationKey("", 1.6f, Pitch(-10.0f));
    c->AddRotationKey(WhaleAnimation::JawPath, 0.0f, Pitch(0.0f));
    c->AddRotationKey(WhaleAnimation::TailPath, 0.0f, Pitch(0.0f))
        .AddRotationKey(WhaleAnimation::TailPath, 0.4f, Pitch(30.0f), Ease::EaseOut)
        .AddRotationKey(WhaleAnimation::TailPath, 0.9f, Pitch(-15.0f), Ease::EaseInOut)
        .AddRotationKey(WhaleAnimation::TailPath, 1.6f, Pitch(0.0f), Ease::EaseInOut);
    // Timed with the tail's highest key, 30 degrees at 0.4 s.
    c->AddEvent(0.4f, "OnSplash");
    return c;
}

// The parameters are declared under the names Whale sets, and the ids that AddState returns serve
// as the ends of the transitions.
std::shared_ptr<const engine::AnimatorController> Build() {
    auto a = std::make_shared<engine::AnimatorController>();
    a->AddTrigger(Whale::AttackParameter);
    a->AddTrigger(Whale::ResetParameter);
    a->AddTrigger(Whale::CrashedParameter);
    a->AddBool(Whale::DidDestroyParameter);
    const int submerged = a->AddState(WhaleAnimation::SubmergedState, Submerged());
    const int emerge = a->AddState(WhaleAnimation::EmergeState, Emerge());
    const int swim = a->AddState(WhaleAnimation::SwimState, Swim());
    const int attack = a->AddState(WhaleAnimation::AttackState, Attack());
    const int crashed = a->AddState(WhaleAnimation::CrashedState, Crashed());
    a->SetDefaultState(submerged);
    // A whale that has taken the raft stays down until it is told to emerge for the next run.
    a->AddTransition(submerged, emerge)
        .When(Whale::ResetParameter)
        .WhenNot(Whale::DidDestroyParameter);
    // An exit time of 1 lets the whole clip play, so OnResetFinish is passed before swimming
    // begins.
    a->AddTransition(emerge, swim).ExitTime(1.0f);
    // Swim is the only state that leads to an attack, so every lunge starts from the swimming
    // pose.
    a->AddTransition(swim, attack).When(Whale::AttackParameter).Duration(0.15f);
    // Attack has no way to Crashed: a whale told to submerge during a lunge finishes the clip, and
    // OnAttackEnd still closes the bite.
    a->AddTransition(attack, submerged).ExitTime(1.0f).Duration(0.3f);
    // These are the two states in which the whale is up or on its way up; from the submerged state
    // there is nothing to sink.
    for (int from : {swim, emerge})
        a->AddTransition(from, crashed).When(Whale::CrashedParameter).Duration(0.3f);
    a->AddTransition(crashed, submerged).ExitTime(1.0f).Duration(0.3f);
    return a;
}

}  // namespace

// The static local is built once, on the first call, and every caller shares it. It is const
// because a change would reach all of them.
std::shared_ptr<const engine::AnimatorController> WhaleAnimation::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

}  // namespace game
