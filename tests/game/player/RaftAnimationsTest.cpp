/*
 * Plays the animators that RaftAnimations::Build makes for the sailor and the raft, and checks
 * which state and pose the floating body's animation parameters lead to. The fixture hangs both
 * parts under one body object and steps their animators by hand, so no game loop or physics is
 * involved. Each test sets parameters, runs long enough for the transitions to settle, and then
 * reads state names and local positions.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/Floatable.h"
#include "game/player/RaftAnimations.h"

namespace {

using engine::Animator;
using engine::Vector3;
using game::Floatable;

// Handed to Build and later fed back as the gravity parameter, so the pose value and the value
// that selects it stay the same number.
constexpr float kGlidePose = -50.0f;

struct RaftAnimationsTest : ::testing::Test {
    // Must stay above the object references: members are initialised in declaration order, and
    // those references come from this scene.
    engine::Scene scene;
    const Vector3 sailorRest{-0.45f, 0.125f, 0.0f};
    engine::GameObject& body = scene.CreateObject("Body");
    engine::GameObject& raft = body.CreateChild("RaftBody");
    engine::GameObject& sailor = body.CreateChild("Sailor");
    Animator* sailorAnimator = nullptr;
    Animator* raftAnimator = nullptr;

    void SetUp() override {
        // The transform and Build get the same rest position, so the pose the tests compare with
        // is also where the sailor starts.
        sailor.transform().SetLocalPosition(sailorRest);
        const game::RaftAnimators a = game::RaftAnimations::Build(sailorRest, {}, kGlidePose);
        sailorAnimator = &sailor.AddComponent<Animator>(a.Sailor);
        raftAnimator = &raft.AddComponent<Animator>(a.Raft);
    }
    void Run(float seconds) {
        // Steps both animators together at 60 per second. The float sum may add or drop a step, so
        // checks should not depend on an exact count.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            sailorAnimator->Update(1.0f / 60.0f);
            raftAnimator->Update(1.0f / 60.0f);
        }
    }
};

// The crash tracking splashes each part once it falls below the water, so the throw must carry
// both parts well under their rest height, and clearing the flag must bring the rest pose back.
TEST_F(RaftAnimationsTest, CrashThrowsBothPartsIntoTheWaterAndRespawnRestoresThem) {
    // Settles in the riding pose first, so the crash starts from there.
    Run(0.5f);
    for (Animator* a : {sailorAnimator, raftAnimator})
        a->SetBool(Floatable::CrashAnimationParameter, true);
    Run(1.2f);
    EXPECT_TRUE(sailorAnimator->IsInState("Crashed"));
    // With a rest of (-0.45, 0.125) the sailor has to end below y = -0.275 and beyond x = 0.55.
    EXPECT_LT(sailor.transform().LocalPosition().y, sailorRest.y - 0.4f);
    EXPECT_GT(sailor.transform().LocalPosition().x, sailorRest.x + 1.0f);
    EXPECT_LT(raft.transform().LocalPosition().y, -0.2f);

    for (Animator* a : {sailorAnimator, raftAnimator})
        a->SetBool(Floatable::CrashAnimationParameter, false);
    // Only about six steps, so the way back to the riding pose has to be quick.
    Run(0.1f);
    EXPECT_TRUE(sailorAnimator->IsInState("Ride"));
    EXPECT_TRUE(raftAnimator->IsInState("Ride"));
    EXPECT_NEAR(sailor.transform().LocalPosition().x, sailorRest.x, 0.01f);
    EXPECT_NEAR(raft.transform().LocalPosition().y, 0.0f, 0.01f);
}

// The cases share one animator and build on each other: the last one, -15, has to bring the sailor
// back out of the glide that -50 started.
TEST_F(RaftAnimationsTest, TheSailPivotsGlidePoseSwitchesTheSailorsPose) {
    const struct {
        float gravity;
        const char* state;
    } cases[] = {{0.0f, "Ride"}, {kGlidePose, "Glide"}, {kGlidePose * 0.3f, "Ride"}};
    for (const auto& c : cases) {
        sailorAnimator->SetFloat(Floatable::GravityAnimationParameter, c.gravity);
        Run(0.5f);
        EXPECT_TRUE(sailorAnimator->IsInState(c.state)) << c.gravity;
    }
}

TEST_F(RaftAnimationsTest, DrowningSinksTheRaftAndOutranksTheRidePoses) {
    // A depth is set as well, so the drowned state has to win while another input is also asking
    // for a pose.
    sailorAnimator->SetFloat(Floatable::DepthAnimationParameter, 1.0f);
    for (Animator* a : {sailorAnimator, raftAnimator})
        a->SetBool(Floatable::DrownAnimationParameter, true);
    Run(3.0f);
    EXPECT_TRUE(sailorAnimator->IsInState("Drowned"));
    EXPECT_TRUE(raftAnimator->IsInState("Drowned"));
    EXPECT_LT(raft.transform().LocalPosition().y, -0.3f);
}

}  // namespace
