#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/log/Log.h"
#include "engine/services/GamesService.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text3D.h"
#include "game/screens/LoaderOverlay.h"

namespace {

using engine::Scene;
using engine::SceneManager;
using game::LoaderOverlay;

constexpr float kFrame = 1.0f / 60.0f;

// Kept outside the fixture because the sink lambda captures nothing; SetUp empties it so that one
// test's lines do not count in the next.
std::vector<std::string> g_log;

// Signs in at once, with the answer the test sets.
class FakeGamesService : public engine::GamesService {
public:
    int signIns = 0;
    bool answer = true;
    void Activate(bool) override {}
    // The callback runs before SignIn returns, so the answer reaches the loader in the same frame
    // that asked for it.
    void SignIn(DoneCallback done) override {
        ++signIns;
        done(answer);
    }
    bool SignedIn() const override { return signIns > 0 && answer; }
    std::string PlayerId() const override { return {}; }
    std::string PlayerName() const override { return {}; }
    void LoadScores(engine::Leaderboard&, DoneCallback) override {}
    void ReportScore(const std::string&, std::int64_t, DoneCallback) override {}
    void LoadFriends(FriendsCallback) override {}
    void LoadAchievements(AchievementsCallback) override {}
    void Update() override {}
};

class LoaderOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Platform::ResetForTesting();
        engine::InputState::Reset();
        g_log.clear();
        engine::Log::SetSink([](engine::LogLevel, const char* line) { g_log.push_back(line); });
        // The sign-in answer is a debug line.
        _level = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Debug);
        engine::GamesService::SetCurrent(&service);
        // Hooks the scene manager into the loop, so that running a frame also moves scene loads
        // along.
        loop.AddHooks(scenes);
        scenes.Register(0, [this](Scene& s) {
            return std::vector<SceneManager::WeightedStep>{
                {1.0f, [this, &s] {
                     engine::GameObject& root = s.CreateObject("Loader");
                     title = &root.AddComponent<engine::Text3D>();
                     bar = &s.CreateObject("Bar").AddComponent<engine::RectTransform>();
                     // The full width has to be there before the overlay is added: by the first
                     // check the bar is already at 0, and later widths are expected as a share of
                     // 600.
                     bar->SizeDelta = {600, 10};
                     overlay = &root.AddComponentWith<LoaderOverlay>([this](LoaderOverlay& o) {
                         o.Title = title;
                         o.ProgressBar = bar;
                     });
                     // A step returns how far it has got; 1 on the first call means the loader
                     // scene is built in one go.
                     return 1.0f;
                 }}};
        });
        // The game scene: a build, then a wait that the test lets run out.
        scenes.Register(LoaderOverlay::GameSceneIndex, [this](Scene& s) {
            // Counts how often a load is started, since the builder runs at the start of a load
            // and not when its steps finish.
            ++loads;
            // Two steps of equal weight: the first is done at once, the second reports whatever
            // the test has put in made.
            return std::vector<SceneManager::WeightedStep>{{1.0f,
                                                            [&s] {
                                                                s.CreateObject("Game");
                                                                return 1.0f;
                                                            }},
                                                           {1.0f, [this] { return made; }}};
        });
        // Has to be set before the loader scene is loaded, because the test expects index 0 as the
        // first entry.
        scenes.Activated = [this](int index, Scene&) { activated.push_back(index); };
        scenes.LoadScene(0);
    }
    // The service and the scenes die with the fixture while these globals live on, so the pointer
    // and the sink are cleared and the log level goes back to what SetUp found.
    void TearDown() override {
        engine::GamesService::SetCurrent(nullptr);
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_level);
        engine::Platform::ResetForTesting();
    }
    engine::LogLevel _level = engine::LogLevel::Info;
    // The small margin absorbs rounding in the summed frame times. Run(1.0f) gives 60 frames;
    // without it a sum just short of 1 would add a 61st.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) loop.RunFrame(kFrame);
    }

    FakeGamesService service;
    Scene none{false};
    // The order of declaration matters: the loop takes the empty scene and the scene manager takes
    // the loop, so each must be built after the one it refers to.
    engine::FrameLoop loop{none};
    SceneManager scenes{loop};
    engine::Text3D* title = nullptr;
    engine::RectTransform* bar = nullptr;
    LoaderOverlay* overlay = nullptr;
    int loads = 0;
    float made = 0.0f;
    std::vector<int> activated;
};

TEST_F(LoaderOverlayTest, TitleFadesInThenTheGameSceneLoadsWithItsProgressAndComesIn) {
    EXPECT_EQ(title->color.a, 0.0f);
    EXPECT_EQ(bar->SizeDelta.x, 0.0f);
    Run(1.0f);
    // Half the alpha after one second and all of it by 2.05 seconds fits a fade of two seconds;
    // the tolerance allows for a frame more or less.
    EXPECT_NEAR(title->color.a, 0.5f, 0.02f);
    EXPECT_EQ(loads, 0) << "nothing loads while the title fades in";
    Run(1.05f);
    EXPECT_EQ(title->color.a, 1.0f);
    EXPECT_TRUE(overlay->FadedIn);
    EXPECT_EQ(loads, 1);
    ASSERT_NE(overlay->Operation, nullptr);
    EXPECT_FALSE(overlay->Operation->AllowSceneActivation);

    Run(0.1f);  // built, waiting for the sounds
    EXPECT_EQ(loads, 1) << "the load starts once";
    // One of two equal steps is done, which is a half, and the loader reports nine tenths of that:
    // 0.45. The bar follows at 600 * 0.45 = 270.
    EXPECT_FLOAT_EQ(overlay->Progress(), 0.45f);
    EXPECT_FLOAT_EQ(bar->SizeDelta.x, 600.0f * 0.45f);
    EXPECT_FALSE(overlay->LoadComplete);
    EXPECT_EQ(activated, (std::vector<int>{0}));

    made = 1.0f;
    loop.RunFrame(kFrame);  // built: held back until the loader sees it
    EXPECT_FALSE(overlay->LoadComplete);
    // The loader now sees the finished build and lets the scene activate, so the index shows up in
    // activated one frame after made was raised.
    loop.RunFrame(kFrame);
    EXPECT_TRUE(overlay->LoadComplete);
    EXPECT_EQ(activated, (std::vector<int>{0, LoaderOverlay::GameSceneIndex}));
    loop.RunFrame(kFrame);  // the loader scene has gone with its overlay
    // By now title, bar and overlay point into a scene that is gone, so only the scene manager may
    // be asked.
    EXPECT_NE(scenes.ActiveScene()->Find("Game"), nullptr);
}

TEST_F(LoaderOverlayTest, SignsInOnceOnTheFirstFrameAndOnlyLogsTheAnswer) {
    // Still in time although the loader scene is already loaded, because the sign-in waits for the
    // first frame.
    service.answer = false;
    Run(0.5f);
    EXPECT_EQ(service.signIns, 1);
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_NE(g_log[0].find("Authentication Result: False"), std::string::npos) << g_log[0];
}

TEST_F(LoaderOverlayTest, BackOnTheLoaderLeavesOnADesktopAndSendsThePhoneAppAway) {
    auto back = [&] {
        // Press and release take a frame each, and BeginFrame comes before the key so that the key
        // belongs to the frame about to run.
        for (bool down : {true, false}) {
            engine::InputState::BeginFrame();
            engine::InputState::OnKey("escape", down);
            loop.RunFrame(kFrame);
        }
    };
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Android);
    back();
    EXPECT_EQ(engine::Platform::MoveTaskToBackRequests(), 1);
    EXPECT_FALSE(engine::Platform::QuitRequested());
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Desktop);
    back();
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

}  // namespace
