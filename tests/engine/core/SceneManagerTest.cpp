/*
 * Loads two small scenes through SceneManager and checks, frame by frame, when the second takes
 * over. Scene 0 is loaded directly; scene 1 is loaded beside it in two weighted steps, the second
 * driven by the test through the field made. Witness components write to a shared journal that
 * Frame clears first, so a check after Frame sees only that frame's hooks. The finished load can
 * be held back, and once let in, the new scene starts running a frame after the switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace {

using engine::AsyncOperation;
using engine::Scene;
using engine::SceneManager;

std::vector<std::string>* g_journal = nullptr;

// Notes its first frame, its updates and its end under a name.
struct Witness : engine::Component {
    std::string id;
    explicit Witness(std::string i) : id(std::move(i)) {}
    // Objects still alive when the fixture is destroyed get here after TearDown has cleared
    // g_journal, hence the null check that the hooks do without.
    ~Witness() override {
        if (g_journal) g_journal->push_back(id + ":gone");
    }
    void OnFirstFrame() override { g_journal->push_back(id + ":first"); }
    void OnUpdate() override { g_journal->push_back(id + ":update"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        g_journal = &journal;
        loop.AddHooks(scenes);
        // A step pairs a weight with a function that returns the share of its work done, from 0 to
        // 1. This build finishes in one call, so it returns 1.
        scenes.Register(0, [](Scene& s) {
            return std::vector<SceneManager::WeightedStep>{{1.0f, [&s] {
                                                                auto& o = s.CreateObject("Loader");
                                                                o.AddComponent<Witness>("loader");
                                                                o.SetTag("MainCamera");
                                                                o.AddComponent<engine::Camera>();
                                                                return 1.0f;
                                                            }}};
        });
        // Three frames' work: a build, and a wait for something made elsewhere.
        scenes.Register(1, [this](Scene& s) {
            // Weights 1 and 3 make the build a quarter of the load. The second step returns
            // whatever the test last put in made, so it stays unfinished for as long as the test
            // wants.
            return std::vector<SceneManager::WeightedStep>{{1.0f,
                                                            [&s] {
                                                                auto& o = s.CreateObject("Game");
                                                                o.AddComponent<Witness>("game");
                                                                o.SetTag("MainCamera");
                                                                o.AddComponent<engine::Camera>();
                                                                return 1.0f;
                                                            }},
                                                           {3.0f, [this] { return made; }}};
        });
        scenes.Activated = [this](int index, Scene&) { activated.push_back(index); };
    }
    void TearDown() override { g_journal = nullptr; }
    void Frame() {
        journal.clear();
        loop.RunFrame(1.0f / 60.0f);
    }

    std::vector<std::string> journal;
    // The order of these members matters: loop is built from none and scenes from loop, and they
    // are destroyed the other way round.
    Scene none{false};
    engine::FrameLoop loop{none};
    SceneManager scenes{loop};
    float made = 0.0f;
    std::vector<int> activated;
};

TEST_F(SceneManagerTest, SceneLoadedBesideTheRunningOneIsHiddenUntilLetInThenReplacesIt) {
    ASSERT_TRUE(scenes.LoadScene(0));
    Scene* loader = scenes.ActiveScene();
    EXPECT_EQ(&loop.scene(), loader);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"loader:first", "loader:update"}));

    AsyncOperation* load = scenes.LoadSceneAsync(1);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(scenes.LoadSceneAsync(1), nullptr) << "one load at a time";
    load->AllowSceneActivation = false;
    EXPECT_EQ(load->Progress(), 0.0f);

    Frame();  // the build step: a quarter of the weight
    EXPECT_FLOAT_EQ(load->Progress(), 0.25f * 0.9f);
    EXPECT_EQ(engine::Camera::Main()->gameObject().Name(), "Loader") << "the new scene is hidden";
    made = 0.5f;
    Frame();
    // The build counts 1 and the half-done wait 3 * 0.5 = 1.5, so 2.5 of 4 is done, scaled by 0.9
    // to 0.5625. The last tenth is left for the activation.
    EXPECT_FLOAT_EQ(load->Progress(), (1.0f + 1.5f) / 4.0f * 0.9f);
    made = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    Frame();
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "held back";
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(journal, (std::vector<std::string>{"loader:update"})) << "only the loader runs";

    load->AllowSceneActivation = true;
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    // The 0 comes from the direct LoadScene at the top, which reports its activation too.
    EXPECT_EQ(activated, (std::vector<int>{0, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"loader:update"})) << "the frame ends on the old";
    Frame();
    // The old scene's objects outlive the frame of the switch and go in the next one, before the
    // new scene's first hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"loader:gone", "game:first", "game:update"}));
    EXPECT_NE(scenes.ActiveScene(), loader);
    EXPECT_EQ(engine::Camera::Main()->gameObject().Name(), "Game");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(scenes.LoadScene(7));
    EXPECT_EQ(scenes.LoadSceneAsync(7), nullptr);
    EXPECT_EQ(SceneManager::Current(), &scenes);
}

}  // namespace
