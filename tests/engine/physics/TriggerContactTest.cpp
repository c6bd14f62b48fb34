/*
 * Follows trigger contacts through their life in the physics world: entered once, kept while the
 * overlap lasts, then left or silently forgotten. The fixture gives a raft with a trigger sphere
 * and a hazard with a box each a ContactLog, and both logs write to one shared journal, so the
 * order in which the sides are told can be checked too. A test moves the hazard, steps the world
 * and takes the journal. Later tests cover the order inside the frame loop, separate worlds for
 * separate scenes, and steps that allocate nothing once warm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Scene;
using engine::SphereCollider;
using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// Writes "object:enter:other" and "object:exit:other" for every contact its object is told of.
struct ContactLog : Component {
    // Belongs to the test and must be set before the first contact, since Note writes through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    void Note(const char* what, Collider& other) {
        journal->push_back(gameObject().Name() + ":" + what + ":" + other.gameObject().Name());
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

class TriggerContactTest : public ::testing::Test {
protected:
    // A trigger sphere of radius 1 at the origin and a unit box far to its right.
    TriggerContactTest() : raft(scene.CreateObject("raft")), hazard(scene.CreateObject("hazard")) {
        trigger = &raft.AddComponentWith<SphereCollider>([](SphereCollider& s) {
            s.Radius = 1.0f;
            s.IsTrigger = true;
        });
        raft.AddComponent<ContactLog>().journal = &journal;
        box = &hazard.AddComponent<BoxCollider>();
        hazard.AddComponent<ContactLog>().journal = &journal;
        // Starts the hazard well clear of the sphere, so the first step of a test finds no
        // contact.
        Place(10.0f);
    }

    void Place(float x) { hazard.transform().SetPosition({x, 0.0f, 0.0f}); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world().FixedStep(kStep);
    }
    PhysicsWorld& world() { return scene.System<PhysicsWorld>(); }
    // Hands over the entries and leaves the journal empty, so each check sees only what was
    // written since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    // Must stay ahead of the two references: members are initialised in the order of declaration,
    // and the references are bound to objects created in this scene.
    Scene scene;
    GameObject& raft;
    GameObject& hazard;
    SphereCollider* trigger = nullptr;
    BoxCollider* box = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(TriggerContactTest, AnOverlapIsEnteredOnceAndLeftOnce) {
    Step();
    EXPECT_TRUE(Take().empty());

    Place(1.2f);  // the box face at 0.7: inside the sphere
    Step(3);
    // Three steps of overlap give one entry per side, with the trigger's side first.
    EXPECT_EQ(Take(), (Journal{"raft:enter:hazard", "hazard:enter:raft"}));
    EXPECT_TRUE(world().InContact(*trigger, *box));

    Place(1.6f);  // face at 1.1: clear of the sphere
    Step(2);
    EXPECT_EQ(Take(), (Journal{"raft:exit:hazard", "hazard:exit:raft"}));
    EXPECT_EQ(world().ContactCount(), 0u);

    Place(0.0f);
    Step();
    EXPECT_EQ(Take(), (Journal{"raft:enter:hazard", "hazard:enter:raft"}));
}

TEST_F(TriggerContactTest, NoContactWithoutATriggerOrWithinOneObject) {
    // Both colliders are solid now, so their overlap makes no contact.
    trigger->IsTrigger = false;
    Place(0.0f);
    Step(2);
    EXPECT_TRUE(Take().empty());

    // A trigger beside a solid collider of the same object touches nothing.
    raft.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.IsTrigger = true; });
    // With the hazard out of reach, only the raft's own sphere and box still overlap.
    Place(10.0f);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

// Switching either side off during an overlap reports nothing and forgets the pair; switching it
// on again while still overlapping is a new contact.
struct SwitchCase {
    const char* name;
    bool onTriggerSide;
    // True switches the whole game object, false just its collider.
    bool wholeObject;
};

class TriggerSwitchTest : public TriggerContactTest,
                          public ::testing::WithParamInterface<SwitchCase> {
protected:
    void Switch(bool on) {
        const SwitchCase& c = GetParam();
        GameObject& object = c.onTriggerSide ? raft : hazard;
        // The cast to the base class lets both branches of the conditional yield the same
        // reference type.
        Collider& collider = c.onTriggerSide ? static_cast<Collider&>(*trigger) : *box;
        if (c.wholeObject)
            object.SetActive(on);
        else
            collider.SetEnabled(on);
    }
};

TEST_P(TriggerSwitchTest, ASwitchedOffSideIsForgottenSilently) {
    Place(0.5f);
    Step();
    // One enter for each side; taking them also clears the journal for the silent part that
    // follows.
    EXPECT_EQ(Take().size(), 2u);

    Switch(false);
    Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().ContactCount(), 0u);

    // Leaving while switched off is not reported either.
    Place(10.0f);
    // The hazard goes away and comes back while one side is off, so neither an exit nor an enter
    // may appear.
    Step();
    Place(0.5f);
    Step();
    EXPECT_TRUE(Take().empty());

    Switch(true);
    Step();
    // The pair was forgotten, so the overlap that already exists is reported as a new one.
    EXPECT_EQ(Take(), (Journal{"raft:enter:hazard", "hazard:enter:raft"}));
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerSwitchTest,
                         ::testing::Values(SwitchCase{"TriggerDisabled", true, false},
                                           SwitchCase{"TriggerObjectInactive", true, true},
                                           SwitchCase{"OtherDisabled", false, false},
                                           SwitchCase{"OtherObjectInactive", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, OnlyEnabledComponentsAreTold) {
    raft.GetComponent<ContactLog>()->SetEnabled(false);
    Place(0.0f);
    Step();
    // Switching off the raft's log silences that one listener; the collider stays on and the
    // hazard is still told.
    EXPECT_EQ(Take(), (Journal{"hazard:enter:raft"}));
}

// The raft's side reacts first; a reaction that switches the hazard off keeps it from being told.
struct SwitchOffOther : Component {
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerContactTest, AHookThatSwitchesTheOtherSideOffEndsTheContact) {
    // Added after the raft's ContactLog, which has noted the contact by the time this one switches
    // the hazard off.
    raft.AddComponent<SwitchOffOther>();
    Place(0.0f);
    Step();
    EXPECT_EQ(Take(), (Journal{"raft:enter:hazard"}));
    Step();
    // The pair is dropped without an exit: the journal, last emptied before this step, holds only
    // the new enter at the end of the test.
    EXPECT_EQ(world().ContactCount(), 0u);
    hazard.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"raft:enter:hazard"}));
}

TEST_F(TriggerContactTest, DestroyingAnObjectForgetsItsContacts) {
    Place(0.0f);
    Step();
    // Throws away the two enter entries, so that anything found later would come from the
    // destruction.
    Take();
    scene.Destroy(hazard);
    scene.CollectDestroyed();
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().ContactCount(), 0u);
    // Only the raft's sphere is still registered.
    EXPECT_EQ(world().Colliders().size(), 1u);
}

// In the frame loop, contacts follow the fixed-step hooks of the same step.
struct MoveInFixedStep : Component {
    std::vector<std::string>* journal = nullptr;
    // Moves the hazard onto the raft within the step, so a contact in that same step shows that
    // the world looks for overlaps after the hooks.
    void OnFixedStep() override {
        journal->push_back("fixed");
        transform().SetPosition({0.0f, 0.0f, 0.0f});
    }
};

TEST_F(TriggerContactTest, ContactsAreReportedInTheFixedStepAfterTheHooks) {
    // The clock is shared by the whole program, so it is reset before the test and again at its
    // end.
    engine::Time::Reset();
    engine::Time::SetFixedDeltaTime(kStep);
    engine::FrameLoop loop(scene);
    loop.RunFrame(kStep);  // first-frame hooks run after this frame's fixed steps
    Take();
    hazard.AddComponent<MoveInFixedStep>().journal = &journal;
    loop.RunFrame(kStep);
    loop.RunFrame(kStep);
    loop.RunFrame(kStep);
    // The first of the three frames does not yet call the new component's hook. The second moves
    // the hazard and reports the contact in the same step. The third calls the hook again, but the
    // overlap is no longer new.
    EXPECT_EQ(Take(), (Journal{"fixed", "raft:enter:hazard", "hazard:enter:raft", "fixed"}));
    engine::Time::Reset();
}

TEST(PhysicsWorldTest, EachSceneHasItsOwnWorld) {
    Scene first, second;
    // Both spheres are triggers at the same place and would be in contact if the scenes shared one
    // world.
    first.CreateObject("a").AddComponent<SphereCollider>().IsTrigger = true;
    second.CreateObject("b").AddComponent<SphereCollider>().IsTrigger = true;
    first.System<PhysicsWorld>().FixedStep(kStep);
    second.System<PhysicsWorld>().FixedStep(kStep);
    EXPECT_NE(&first.System<PhysicsWorld>(), &second.System<PhysicsWorld>());
    EXPECT_EQ(first.System<PhysicsWorld>().ContactCount(), 0u);
    EXPECT_EQ(second.System<PhysicsWorld>().Colliders().size(), 1u);
}

TEST(PhysicsWorldTest, AWarmStepAllocatesNothing) {
    Scene scene;
    GameObject& raft = scene.CreateObject("raft");
    raft.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.IsTrigger = true; });
    raft.AddComponent<engine::Rigidbody>().Velocity = {0, 0, 0.1f};
    raft.AddComponent<engine::Cloth>();
    engine::Rigidbody2D* previous = &raft.AddComponent<engine::Rigidbody2D>();
    previous->IsKinematic = true;
    // Hangs three linked bodies from the kinematic one on the raft, so the measured steps also
    // solve joints. Afterwards previous points to the last of them, which the run below keeps
    // pushing.
    for (int i = 0; i < 3; ++i) {
        GameObject& segment = scene.CreateObject("segment");
        auto& body = segment.AddComponent<engine::Rigidbody2D>();
        segment.AddComponent<engine::DistanceJoint2D>().ConnectedBody = previous;
        previous = &body;
    }
    std::vector<GameObject*> hazards;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.CreateObject("hazard");
        // Odd hazards are solid boxes and even ones trigger spheres, so hazards can also touch
        // each other.
        if (i % 2)
            o.AddComponent<BoxCollider>();
        else
            o.AddComponent<SphereCollider>().IsTrigger = true;
        hazards.push_back(&o);
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    // Every hazard sweeps over the raft and away, entering and leaving contacts on the way.
    auto run = [&](int steps) {
        for (int s = 0; s < steps; ++s) {
            // The position is (s + i) % 20 - 10, so x runs from -10 to 9 and starts over every 20
            // steps, with five of the 100 hazards at each place.
            for (std::size_t i = 0; i < hazards.size(); ++i)
                hazards[i]->transform().SetPosition(
                    {static_cast<float>((s + static_cast<int>(i)) % 20) - 10.0f, 0.0f, 0.0f});
            previous->AddForce({1, 0});
            world.FixedStep(kStep);
        }
    };
    // Two full sweeps of 20 steps let the storage grow to the size it needs before counting
    // starts; the 200 measured steps repeat the same positions.
    run(40);
    long long before = AllocCounter::Count();
    run(200);
    EXPECT_EQ(AllocCounter::Count(), before);
    // Shows that the measured steps really had contacts to handle.
    EXPECT_GT(world.ContactCount(), 0u);
}

}  // namespace
