/*
 * Checks the life of scenes, objects and components: the order of hooks, activation through the
 * hierarchy, templates, component lookup and reparenting, with a short test of Euler angles.
 * Recorder components append "id:hook" entries to a journal owned by the fixture, and several
 * tests compare the whole list, so that an extra, missing or misplaced hook fails. Create and
 * enable hooks can run without a frame, while the first-frame, fixed-step and update hooks are
 * driven here by a FrameLoop.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Points at the running fixture's journal and is null between tests, so it never refers to a
// destroyed one; Note skips its entry when it is null.
std::vector<std::string>* g_journal = nullptr;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Note(const char* what) {
        if (g_journal) g_journal->push_back(id + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnDisabled() override { Note("disable"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        g_journal = &journal;
    }
    void TearDown() override { g_journal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, HooksRunInFrameOrder) {
    Scene scene;
    engine::FrameLoop loop(scene);
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    scene.CreateObject("a").AddComponent<Recorder>("a");
    loop.RunFrame(1.0f / 60.0f);
    loop.RunFrame(1.0f / 60.0f);
    // The fixed step runs before the update, but only from the second frame on: the first has
    // none, although it is as long as one whole step.
    std::vector<std::string> expected = {"a:create", "a:enable", "a:first",
                                         "a:update", "a:fixed",  "a:update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, InactiveObjectDefersCreationUntilActivated) {
    Scene scene;
    engine::FrameLoop loop(scene);
    GameObject& go = scene.CreateObject("a");
    // Switched off before the component is added, so create and enable have to wait until the
    // object is active; afterwards they run ahead of its first frame.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>("a");
    loop.RunFrame(0.016f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r.Created());
    go.SetActive(true);
    loop.RunFrame(0.016f);
    std::vector<std::string> expected = {"a:create", "a:enable", "a:first", "a:update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, DeactivatingParentDisablesChildrenAndStopsTheirRoutines) {
    Scene scene;
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = parent.CreateChild("c");
    auto& r = child.AddComponent<Recorder>("c");
    int ticks = 0;
    // As a parameter, the reference to the counter is kept in the coroutine's own frame; a capture
    // would depend on the lambda outliving the routine.
    auto routine = [](int& t) -> engine::Routine {
        // The loop has no end of its own, so below IsRunning can turn false only because the
        // parent was switched off.
        for (;;) {
            ++t;
            co_await engine::Yield::NextFrame();
        }
    };
    engine::RoutineHandle h = r.StartRoutine(routine(ticks));
    EXPECT_TRUE(r.IsRunning(h));
    parent.SetActive(false);
    EXPECT_FALSE(r.IsRunning(h));
    EXPECT_EQ(journal.back(), "c:disable");
    // Only the state derived from the parents changes; the child's own flag stays set, so it can
    // come back with its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(SceneTest, ActiveInHierarchyFollowsFlagsParentsAndDestruction) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = root.CreateChild("mid");
    GameObject& leaf = mid.CreateChild("leaf");
    GameObject& other = scene.CreateObject("other");
    const auto& onLeaf = leaf.AddComponent<Recorder>("leaf");
    // Returns root, mid, leaf and other in that order, and checks on each call that the component
    // on leaf agrees with its object.
    const auto states = [&] {
        EXPECT_EQ(onLeaf.IsActiveAndEnabled(), leaf.ActiveInHierarchy());
        return std::vector<bool>{root.ActiveInHierarchy(), mid.ActiveInHierarchy(),
                                 leaf.ActiveInHierarchy(), other.ActiveInHierarchy()};
    };
    root.SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    // A child switched off under an inactive parent stays off when the parent comes back.
    mid.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, true}));
    // Moving under an active parent turns the subtree on, under an inactive one off.
    leaf.transform().SetParent(&other.transform());
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, true}));
    other.SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false}));
    // Without a parent leaf depends on its own flag alone, which was never cleared, so it is
    // active again.
    leaf.transform().SetParent(nullptr);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, false}));
    // Turns the old relation round: mid was leaf's parent and becomes its child, so destroying
    // leaf below must take mid with it but leave root alone.
    mid.transform().SetParent(&leaf.transform());
    mid.SetActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, false}));
    // The objects are still read after this call, so the test relies on Destroy making them
    // inactive at once but freeing them later.
    scene.Destroy(leaf);
    EXPECT_FALSE(onLeaf.IsActiveAndEnabled());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(mid.ActiveInHierarchy());
    EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST_F(SceneTest, TemplateRunsHooksOnlyAfterTheWholeObjectIsBuilt) {
    engine::Templates::Register("Test", "Pair", [](GameObject& go) {
        go.AddComponent<Recorder>("first");
        // Marks the middle of the build: if hooks ran as components were added, first:create would
        // come before this entry.
        if (g_journal) g_journal->push_back("built-one");
        go.CreateChild("child").AddComponent<Recorder>("second");
    });
    Scene scene;
    GameObject& copy = scene.Instantiate("Pair");
    EXPECT_EQ(copy.TemplateName(), "Pair");
    std::vector<std::string> expected = {"built-one", "first:create", "first:enable",
                                         "second:create", "second:enable"};
    EXPECT_EQ(journal, expected);

    Scene prototypes(false);
    journal.clear();
    auto loaded = prototypes.LoadAll("Test");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"built-one"});  // dormant: no hooks
    GameObject& second = scene.Instantiate(*loaded[0]);
    EXPECT_NE(&second, &copy);
    EXPECT_NE(second.GetComponent<Recorder>(), nullptr);
}

// Components without per-frame hooks of their own drop out of the phases; the others keep their
// creation order, components added or destroyed mid-frame included.
struct Quiet : Component {};
// Changes the set of components from inside an update, while the phase is being walked: it adds
// one Recorder on its first update and destroys victim when a test has set it.
struct Spawner : Recorder {
    using Recorder::Recorder;
    Recorder* spawned = nullptr;
    GameObject* victim = nullptr;
    void OnUpdate() override {
        Recorder::OnUpdate();
        if (!spawned) spawned = &gameObject().AddComponent<Recorder>("late");
        // The exchange clears victim before Destroy is called, so later updates do not destroy the
        // same object again.
        if (victim) scene().Destroy(*std::exchange(victim, nullptr));
    }
};

TEST_F(SceneTest, PhasesKeepCreationOrderAsComponentsComeAndGo) {
    Scene scene;
    engine::FrameLoop loop(scene);
    // With frames of 0.5 s, a step of 1 s falls due only in the last of the three frames, so the
    // fixed hooks come once, between the two updates in the journal.
    engine::Time::SetFixedDeltaTime(1.0f);
    scene.CreateObject("q").AddComponent<Quiet>();
    auto& spawner = scene.CreateObject("s").AddComponent<Spawner>("s");
    scene.CreateObject("q2").AddComponent<Quiet>();
    GameObject& doomed = scene.CreateObject("d");
    doomed.AddComponent<Recorder>("d");
    // A first frame gets the first-frame hooks of s and d out of the way and lets s add late,
    // whose own first hook waits for the next frame.
    loop.RunFrame(0.5f);
    journal.clear();
    spawner.victim = &doomed;
    for (int i = 0; i < 2; ++i) loop.RunFrame(0.5f);
    // late was added in the first frame's update; d is destroyed in s's update before its own.
    std::vector<std::string> expected = {"late:first", "s:update",   "d:disable", "late:update",
                                         "s:fixed",    "late:fixed", "s:update",  "late:update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, ComponentLookupsSeeComponentsAddedLater) {
    struct A : Component {};
    struct B : Component {};
    struct C : Component {};
    struct D : Component {};
    struct E : Component {};
    Scene scene;
    GameObject& go = scene.CreateObject("a");
    // Asked before the component exists, so that a remembered miss would show up as a wrong answer
    // after the add.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    auto& r = go.AddComponent<Recorder>("r");
    EXPECT_EQ(go.GetComponent<Recorder>(), &r);
    EXPECT_EQ(go.GetComponent<Component>(), &r);
    auto& b = go.AddComponent<B>();
    auto& d = go.AddComponent<D>();
    // More types asked for than the object remembers: each still gets its own answer.
    for (int round = 0; round < 2; ++round) {
        // The second round repeats the questions after all the others, so an answer kept for one
        // type must not be given for another, whether it was a hit or a miss.
        EXPECT_EQ(go.GetComponent<A>(), nullptr);
        EXPECT_EQ(go.GetComponent<B>(), &b);
        EXPECT_EQ(go.GetComponent<C>(), nullptr);
        EXPECT_EQ(go.GetComponent<D>(), &d);
        EXPECT_EQ(go.GetComponent<E>(), nullptr);
        EXPECT_EQ(go.GetComponent<Recorder>(), &r);
    }
}

TEST_F(SceneTest, ReparentingKeepsWorldPosition) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    b.transform().SetLocalPosition({1, 2, 3});
    // The parent is shifted and turned, so b needs new local values to stay put: (1, 2, 3) less
    // (10, 0, 0) is (-9, 2, 3), and turned back by 90 degrees about z that is (2, 9, 3).
    b.transform().SetParent(&a.transform());
    engine::Vector3 p = b.transform().Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_EQ(a.transform().ChildCount(), 1);
    b.transform().SetParent(nullptr);
    // With no parent, local and world position are the same, so y is 2 again instead of the 9 it
    // had under a.
    EXPECT_NEAR(b.transform().LocalPosition().y, 2, 1e-4);
}

TEST(Quaternion, EulerRoundTrip) {
    struct Case {
        engine::Vector3 euler;
    };
    // 350 and 270 must come back as they are, not as the equal turns -10 and -90.
    for (Case c : {Case{{10, 20, 30}}, Case{{0, 0, 350}}, Case{{45, 0, 0}}, Case{{0, 270, 15}}}) {
        engine::Vector3 back = engine::Quaternion::Euler(c.euler).EulerAngles();
        EXPECT_NEAR(back.x, c.euler.x, 1e-2);
        EXPECT_NEAR(back.y, c.euler.y, 1e-2);
        EXPECT_NEAR(back.z, c.euler.z, 1e-2);
    }
    // A quarter turn about z takes +x to +y. This fixes the direction of rotation, which a round
    // trip alone would not reveal.
    engine::Vector3 v = engine::Quaternion::Euler(0, 0, 90) * engine::Vector3{1, 0, 0};
    EXPECT_NEAR(v.y, 1, 1e-5);
}

}  // namespace
