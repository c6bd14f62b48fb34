/*
 * Builds the animator controllers of the sailor and the raft body from keyframes written in code.
 * Both follow one plan: a looping ride, a crash and a drown reachable from any state, and a way
 * back to the ride once both flags are clear. The sailor also has a glide state, entered and left
 * by the sail's angle. Positions are keyed as offsets from the rest positions given to Build, so a
 * controller fits only the rest position it was built with.
 */
#include "game/player/RaftAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "game/player/Floatable.h"

namespace game {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Ease;
using engine::Vector3;

namespace {

constexpr const char* kSelf = "";

// The length should equal the time of the clip's last key, as it does in each clip here. Poses
// that repeat loop; crash and drown play once.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The pose of the riding sailor, leaning by `lean` degrees (positive leans back) and lowered by
// `crouch`, with a small bob on the waves.
std::shared_ptr<AnimationClip> RidePose(const char* name, const Vector3& rest, float lean,
                                        float crouch) {
    // First and last keys are equal, so the loop closes without a jump. A lean of -14 sways
    // between -15.5 and -12.5, and a crouch of 0.05 bobs between 0.05 and 0.038 below rest.
    auto c = Clip(name, 1.6f, true);
    const Vector3 low = rest + Vector3{0.0f, -crouch, 0.0f};
    c->AddPositionKey(kSelf, 0.0f, low, Ease::EaseInOut)
        .AddPositionKey(kSelf, 0.8f, low + Vector3{0.0f, 0.012f, 0.0f}, Ease::EaseInOut)
        .AddPositionKey(kSelf, 1.6f, low, Ease::EaseInOut)
        .AddRotationKey(kSelf, 0.0f, {0.0f, 0.0f, lean - 1.5f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 0.8f, {0.0f, 0.0f, lean + 1.5f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 1.6f, {0.0f, 0.0f, lean - 1.5f}, Ease::EaseInOut);
    return c;
}

std::shared_ptr<const AnimatorController> Sailor(const Vector3& rest, float glidePose) {
    auto c = std::make_shared<AnimatorController>();
    // Raft::OnFixedStep writes the velocity and depth, and PivotSail writes the gravity parameter,
    // which carries the sail's x angle and not a gravity factor.
    c->AddFloat(Floatable::VelocityAnimationParameter);
    c->AddFloat(Floatable::DepthAnimationParameter);
    c->AddFloat(Floatable::GravityAnimationParameter);
    c->AddBool(Floatable::CrashAnimationParameter);
    c->AddBool(Floatable::DrownAnimationParameter);

    // Steering: nose up (the raft above its float line, depth below 0) leans the sailor forward
    // into the climb; nose down (diving) crouches him back against the drop.
    const int ride = c->AddBlendState("Ride", Floatable::DepthAnimationParameter,
                                      {{RidePose("RideHigh", rest, -14.0f, 0.0f), -1.0f},
                                       {RidePose("Ride", rest, 0.0f, 0.0f), 0.0f},
                                       {RidePose("RideDeep", rest, 10.0f, 0.05f), 1.0f}});

    // Gliding: leaning back under the boom, a little raised, legs braced.
    auto glideClip = Clip("Glide", 1.0f, true);
    // Equal start and end keys close the loop; halfway he is 0.015 higher and has rolled 8 degrees
    // about x.
    glideClip->AddPositionKey(kSelf, 0.0f, rest + Vector3{-0.03f, 0.02f, 0.0f})
        .AddPositionKey(kSelf, 0.5f, rest + Vector3{-0.03f, 0.035f, 0.0f}, Ease::EaseInOut)
        .AddPositionKey(kSelf, 1.0f, rest + Vector3{-0.03f, 0.02f, 0.0f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 0.0f, {-4.0f, 0.0f, 18.0f})
        .AddRotationKey(kSelf, 0.5f, {4.0f, 0.0f, 20.0f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 1.0f, {-4.0f, 0.0f, 18.0f}, Ease::EaseInOut);
    const int glide = c->AddState("Glide", glideClip);

    // Thrown forward over the bow, tumbling, into the water ahead of the raft.
    auto crashClip = Clip("Crash", 2.4f, false);
    // The rise eases out and the fall eases in, as for a thrown body. Of the 350 degrees of
    // tumble, 300 come in the first 0.9 seconds. The angle is written as -300 rather than 60,
    // which is the same pose but, as a number, a short turn the other way.
    crashClip->AddPositionKey(kSelf, 0.0f, rest)
        .AddPositionKey(kSelf, 0.35f, rest + Vector3{0.7f, 0.75f, 0.1f}, Ease::EaseOut)
        .AddPositionKey(kSelf, 0.9f, rest + Vector3{1.6f, -0.55f, 0.25f}, Ease::EaseIn)
        .AddPositionKey(kSelf, 2.4f, rest + Vector3{1.9f, -1.1f, 0.3f}, Ease::EaseOut)
        .AddRotationKey(kSelf, 0.0f, {0.0f, 0.0f, 0.0f})
        .AddRotationKey(kSelf, 0.9f, {20.0f, 0.0f, -300.0f})
        .AddRotationKey(kSelf, 2.4f, {30.0f, 0.0f, -350.0f}, Ease::EaseOut);
    const int crash = c->AddState("Crashed", crashClip);

    // Slumped over the logs as the raft goes under.
    auto drownClip = Clip("Drown", 2.0f, false);
    drownClip->AddPositionKey(kSelf, 0.0f, rest)
        .AddPositionKey(kSelf, 2.0f, rest + Vector3{0.05f, -0.12f, 0.0f}, Ease::EaseOut)
        .AddRotationKey(kSelf, 0.0f, {0.0f, 0.0f, 0.0f})
        .AddRotationKey(kSelf, 2.0f, {0.0f, 0.0f, -55.0f}, Ease::EaseOut);
    const int drown = c->AddState("Drowned", drownClip);

    // The sail's angle runs from 0 at rest to glidePose, and the sailor changes pose at the
    // middle. For a glidePose of -40 the threshold is -20: he glides below it and rides above it.
    // At exactly -20 neither transition fires.
    const float halfway = glidePose * 0.5f;
    if (glidePose < 0.0f) {
        c->AddTransition(ride, glide)
            .Less(Floatable::GravityAnimationParameter, halfway)
            .Duration(0.2f);
        c->AddTransition(glide, ride)
            .Greater(Floatable::GravityAnimationParameter, halfway)
            .Duration(0.25f);
    } else {
        // The tests are reversed for a positive angle: with a glidePose of 30 he glides above 15.
        c->AddTransition(ride, glide)
            .Greater(Floatable::GravityAnimationParameter, halfway)
            .Duration(0.2f);
        c->AddTransition(glide, ride)
            .Less(Floatable::GravityAnimationParameter, halfway)
            .Duration(0.25f);
    }
    // Leaving from any state lets a defeat interrupt riding and gliding alike. The crash sets no
    // blend time, while the drown blends over 0.2 seconds.
    c->AddAnyStateTransition(crash).When(Floatable::CrashAnimationParameter);
    c->AddAnyStateTransition(drown).When(Floatable::DrownAnimationParameter).Duration(0.2f);
    // Both flags must be clear, so clearing one while the other is still set does not flash the
    // ride pose in between.
    c->AddTransition(crash, ride)
        .WhenNot(Floatable::CrashAnimationParameter)
        .WhenNot(Floatable::DrownAnimationParameter);
    c->AddTransition(drown, ride)
        .WhenNot(Floatable::DrownAnimationParameter)
        .WhenNot(Floatable::CrashAnimationParameter);
    c->SetDefaultState(ride);
    return c;
}

std::shared_ptr<const AnimatorController> RaftBody(const Vector3& rest) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat(Floatable::DepthAnimationParameter);
    c->AddBool(Floatable::CrashAnimationParameter);
    c->AddBool(Floatable::DrownAnimationParameter);

    // A slow rock about the long axis on the swell.
    auto rideClip = Clip("Rock", 2.2f, true);
    // The position is keyed although it stays still, so that the ride puts the body back at rest
    // after a crash or drown clip has moved it.
    rideClip->AddPositionKey(kSelf, 0.0f, rest)
        .AddPositionKey(kSelf, 2.2f, rest)
        .AddRotationKey(kSelf, 0.0f, {-2.0f, 0.0f, 0.0f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 1.1f, {2.0f, 0.0f, 0.0f}, Ease::EaseInOut)
        .AddRotationKey(kSelf, 2.2f, {-2.0f, 0.0f, 0.0f}, Ease::EaseInOut);
    const int ride = c->AddState("Ride", rideClip);

    // Kicked up at the bow and flipped over backwards, landing upside down behind.
    auto crashClip = Clip("Crash", 2.4f, false);
    // The flip turns 170 of its 180 degrees in the first second. The body dips to 0.45 below rest
    // as it lands, then comes up to 0.3 below.
    crashClip->AddPositionKey(kSelf, 0.0f, rest)
        .AddPositionKey(kSelf, 0.4f, rest + Vector3{-0.3f, 0.9f, 0.0f}, Ease::EaseOut)
        .AddPositionKey(kSelf, 1.0f, rest + Vector3{-0.9f, -0.45f, 0.0f}, Ease::EaseIn)
        .AddPositionKey(kSelf, 2.4f, rest + Vector3{-1.0f, -0.3f, 0.0f}, Ease::EaseOut)
        .AddRotationKey(kSelf, 0.0f, {0.0f, 0.0f, 0.0f})
        .AddRotationKey(kSelf, 1.0f, {-10.0f, 0.0f, 170.0f}, Ease::EaseOut)
        .AddRotationKey(kSelf, 2.4f, {-6.0f, 0.0f, 180.0f}, Ease::EaseOut);
    const int crash = c->AddState("Crashed", crashClip);

    // Settles nose first and keels over as it fills.
    auto drownClip = Clip("Drown", 3.0f, false);
    // Runs for 3 seconds, one longer than the sailor's slump, so the raft is still settling when
    // he lies still.
    drownClip->AddPositionKey(kSelf, 0.0f, rest)
        .AddPositionKey(kSelf, 3.0f, rest + Vector3{0.0f, -0.35f, 0.0f}, Ease::EaseOut)
        .AddRotationKey(kSelf, 0.0f, {0.0f, 0.0f, 0.0f})
        .AddRotationKey(kSelf, 3.0f, {-25.0f, 0.0f, -12.0f}, Ease::EaseOut);
    const int drown = c->AddState("Drowned", drownClip);

    // Triggered by the same flags as the sailor's states, so both change together when both
    // animators are given the same values.
    c->AddAnyStateTransition(crash).When(Floatable::CrashAnimationParameter);
    c->AddAnyStateTransition(drown).When(Floatable::DrownAnimationParameter).Duration(0.3f);
    c->AddTransition(crash, ride)
        .WhenNot(Floatable::CrashAnimationParameter)
        .WhenNot(Floatable::DrownAnimationParameter);
    c->AddTransition(drown, ride)
        .WhenNot(Floatable::DrownAnimationParameter)
        .WhenNot(Floatable::CrashAnimationParameter);
    c->SetDefaultState(ride);
    return c;
}

}  // namespace

// The glide angle goes to the sailor alone, as the raft body has no glide state. Both controllers
// are returned as pointers to const, finished before anyone can share them.
RaftAnimators RaftAnimations::Build(const Vector3& sailorRest, const Vector3& raftRest,
                                    float glidePose) {
    return {Sailor(sailorRest, glidePose), RaftBody(raftRest)};
}

}  // namespace game
