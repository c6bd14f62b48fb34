#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/framework/KeyedPoolable.h"
#include "tests/game/creatures/CreatureTestSupport.h"

namespace {

using creature_test::CreatureSea;
using engine::Vector3;
using game::Collidable;
using game::Enums::CharacterState;
using game::Enums::CollidableType;
namespace Events = game::Events;

// A unit box at the origin, judged as soon as it is at or behind x = 0.
class CollidableTest : public CreatureSea {
protected:
    Collidable& AddHazard(float closeCallDistance, bool duringMilestone = false) {
        engine::GameObject& o = scene.CreateObject("Hazard");
        o.AddComponentWith<game::KeyedPoolable>(
            [](game::KeyedPoolable& p) { p.SetUniqueKey("TestHazard"); });
        o.AddComponentWith<engine::BoxCollider>([](engine::BoxCollider& b) { b.IsTrigger = true; });
        return o.AddComponentWith<Collidable>([&](Collidable& c) {
            c.CollidableType = CollidableType::Shark;
            c.CheckCloseCall = true;
            c.FireAvoided = true;
            c.CloseCallDistance = closeCallDistance;
            c.CloseCallTriggerPosition = 0.0f;
            c.CollideDuringMilestone = duringMilestone;
        });
    }
    void Steps(Collidable& c, int n) {
        for (int i = 0; i < n; ++i) c.OnFixedStep();
    }
};

// The closest approach is measured to the box, and a close call needs a positive distance that
// the approach does not exceed.
TEST_F(CollidableTest, CloseCallByClosestApproachOnTheBox) {
    struct Case {
        float closeCallDistance;
        Vector3 raft;
        bool closeCall;
    };
    const Case cases[] = {
        {1.0f, {0.0f, 1.5f, 0.0f}, true},    // exactly the distance above the top face
        {1.0f, {0.0f, 1.75f, 0.0f}, false},  // a quarter beyond it
        {0.0f, {0.0f, 0.0f, 0.0f}, false},   // 0 never, even from inside the box
        {-1.0f, {0.0f, 0.5f, 0.0f}, false},  // nor below 0
        {2.0f, {-1.5f, -1.5f, 0.0f}, true},  // a corner: sqrt(2) from (-0.5, -0.5)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeCallDistance);
        log->Entries.clear();
        raft.Position = c.raft;
        Collidable& hazard = AddHazard(c.closeCallDistance);
        Steps(hazard, 3);
        EXPECT_EQ(log->Count(Events::Collidable::CloseCall), c.closeCall ? 1 : 0);
        EXPECT_EQ(hazard.WasCloseCall, c.closeCall);
        EXPECT_EQ(log->Count(Events::Collidable::Avoided), 1);
        if (c.closeCall) {
            EXPECT_EQ(log->Entries.back().Data.Get<CollidableType>(), CollidableType::Shark);
        }
    }
}

TEST_F(CollidableTest, RecordsTheClosestApproachAndWhichSideTheRaftPassed) {
    Collidable& hazard = AddHazard(1.0f);
    hazard.transform().SetPosition({5.0f, 0.0f, 0.0f});
    // Not yet past the raft: measured but not judged.
    raft.Position = {0.0f, 3.0f, 0.0f};
    Steps(hazard, 1);
    raft.Position = {5.0f, -2.5f, 0.0f};
    Steps(hazard, 1);
    raft.Position = {0.0f, 4.0f, 0.0f};
    Steps(hazard, 1);
    EXPECT_FLOAT_EQ(hazard.MinDistance, 2.0f);
    EXPECT_FLOAT_EQ(hazard.MinDistanceDelta.y, -2.0f);  // under the object
    EXPECT_TRUE(log->Entries.empty());

    hazard.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(hazard, 1);
    ASSERT_EQ(log->Count(Events::Collidable::Avoided), 1);
    EXPECT_EQ(log->Entries[0].Data.Get<const Collidable*>(), &hazard);
    // 2 is beyond the close-call distance.
    EXPECT_EQ(log->Count(Events::Collidable::CloseCall), 0);
}

TEST_F(CollidableTest, JudgesEachPassOnceUntilThePooledObjectComesBack) {
    raft.Position = {0.0f, 1.0f, 0.0f};
    Collidable& hazard = AddHazard(1.0f);
    Steps(hazard, 10);
    EXPECT_EQ(log->Count(Events::Collidable::Avoided), 1);
    EXPECT_EQ(log->Count(Events::Collidable::CloseCall), 1);

    auto* pooled = hazard.gameObject().GetComponent<game::KeyedPoolable>();
    pooled->Deactivate();
    pooled->Activate();
    EXPECT_EQ(hazard.MinDistance, Collidable::NoApproach);
    EXPECT_EQ(hazard.MinDistanceDelta, Vector3{});
    EXPECT_FALSE(hazard.WasCloseCall);
    EXPECT_FALSE(hazard.DidFireAvoided);

    hazard.transform().SetPosition({});
    Steps(hazard, 10);
    EXPECT_EQ(log->Count(Events::Collidable::Avoided), 2);
    EXPECT_EQ(log->Count(Events::Collidable::CloseCall), 2);
}

// Nothing is measured or fired while the raft is not alive, while a milestone is in progress
// (unless the hazard stays dangerous then), or when the hazard judges nothing.
TEST_F(CollidableTest, StandsDownWhileTheRaftIsNotAliveOrAMilestoneRuns) {
    struct Case {
        const char* name;
        CharacterState state;
        bool milestone;
        bool duringMilestone;
        bool judging;
        bool judged;
    };
    const Case cases[] = {
        {"alive", CharacterState::Alive, false, false, true, true},
        {"dead", CharacterState::Dead, false, false, true, false},
        {"crashed", CharacterState::Crashed, false, false, true, false},
        {"taken", CharacterState::Vulnerable, false, false, true, false},
        {"milestone", CharacterState::Alive, true, false, true, false},
        {"milestone, dangerous then", CharacterState::Alive, true, true, true, true},
        {"judging off", CharacterState::Alive, false, false, false, false},
    };
    raft.Position = {0.0f, 1.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Entries.clear();
        raft.State = c.state;
        milestones.Current = c.milestone ? &milestone : nullptr;
        Collidable& hazard = AddHazard(1.0f, c.duringMilestone);
        hazard.CheckCloseCall = hazard.FireAvoided = c.judging;
        Steps(hazard, 2);
        EXPECT_EQ(hazard.MinDistance < Collidable::NoApproach, c.judged);
        EXPECT_EQ(log->Count(Events::Collidable::Avoided), c.judged ? 1 : 0);
        EXPECT_EQ(log->Count(Events::Collidable::CloseCall), c.judged ? 1 : 0);
    }
}

}  // namespace
