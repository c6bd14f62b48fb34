/*
 * Builds the whole game scene on a headless renderer from the shipped data, steps it through the
 * frame loop, and checks wiring, shared instances, clocks and allocations. Every test seeds the
 * random generator, resets the input, and sets the screen and the preferences store before loading
 * the data, because that state is process-wide and would carry over from an earlier test. The
 * scenes live in an inner block, so the checks after it see what their destruction leaves in the
 * statics. The data and the renderer are declared outside that block and so outlive the scenes
 * that use them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Raft.h"
#include "game/scenes/DevOverlay.h"
#include "game/scenes/GameContext.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/screens/PauseOverlay.h"
#include "game/world/WorldManager.h"

namespace {

// Covers 20 seconds of play: 8 to get under way, 4 in which the untouched raft may sink, and 8 in
// which allocations are counted.
TEST(GameScene, BuildsFromTheShippedDataAndSailsWithoutAllocating) {
    engine::Random::Seed(11);
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    game::CachedPrefs::SetStore(nullptr);
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    {
        // The loop is declared after the scene it refers to, so it is destroyed first.
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        loop.AddHooks(*renderer);
        game::BuildGameScene(scene, data);

        // The context, the registry and the global bus come first, before anything that registers
        // or subscribes.
        ASSERT_GE(scene.Objects().size(), 3u);
        // These objects are found by index, so creating another object ahead of them in the scene
        // builder breaks the lookups. The size assertion keeps the three indices in range.
        auto* context = scene.Objects()[0]->GetComponent<game::GameContext>();
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(scene.Objects()[1]->GetComponent<game::ComponentManager>(), context->Registry());
        EXPECT_EQ(game::ComponentManager::Instance, context->Registry());
        auto* bus = scene.Objects()[2]->GetComponent<game::EventManager>();
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(context->Bus(), bus);
        EXPECT_EQ(game::EventManager::Global(), bus);

        loop.RunFor(8.0f);
        ASSERT_NE(game::WaveManager::Instance, nullptr);
        EXPECT_FALSE(game::WaveManager::Instance->GetWaves().empty());
        const game::WorldManager* world = game::WorldManager::Instance;
        // Compared with the configured minimum rather than a fixed number, so retuning the speed
        // in the data does not break the test.
        EXPECT_GE(world->CharacterVelocity(), world->Config.MinVelocity);
        EXPECT_GT(world->Distance(), 0.0f);

        // Soon after the start the raft has spawned for the first run and sails it at x = 0 on the
        // swell, and the run controller, the milestones and the ocean read it.
        engine::GameObject* raft = scene.Find("Raft");
        ASSERT_NE(raft, nullptr);
        auto* sailor = raft->GetComponent<game::Raft>();
        ASSERT_NE(sailor, nullptr);
        EXPECT_EQ(world->GameState, game::Enums::GameState::Playing);
        EXPECT_EQ(sailor->CharacterState, game::Enums::CharacterState::Alive);
        EXPECT_EQ(world->Character, sailor);
        EXPECT_EQ(world->Milestones, game::MilestoneManager::Instance);
        EXPECT_NE(world->Ocean, nullptr);
        EXPECT_NE(scene.Find("FlagBodies"), nullptr);
        engine::Vector3 p = raft->transform().Position();
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        // The sea is sampled at x = 0, where the raft sits, so the two heights can be compared.
        // The margin of 3 lets the raft be above or below the surface.
        float sea = game::WaveManager::Instance->GetWaveOffsetAtAbsolutePosition({0, 0, 0}).y;
        EXPECT_NEAR(p.y, sea, 3.0f);

        // An untouched raft sinks before long; the run goes on (defeat, the game-over screen)
        // without allocating.
        loop.RunFor(4.0f);
        // The music is made on a worker thread, whose allocations are not the frames'.
        game::GameAudio::WaitForClips();
        // Counting starts 12 seconds in, so building and first-use allocations fall outside the
        // window. The later check is an equality: a single allocation during the next 8 seconds
        // fails it.
        long long before = AllocCounter::Count();
        loop.RunFor(8.0f);
        EXPECT_EQ(AllocCounter::Count(), before);

        auto* overlay = scene.FindComponent<game::DevOverlay>();
        ASSERT_NE(overlay, nullptr);
        // The expected count has to change together with the overlay whenever it gains or loses a
        // line.
        EXPECT_EQ(overlay->Lines.size(), 11u);
    }
    // With the scene gone the bus falls back to a dummy object, not to null.
    EXPECT_EQ(game::EventManager::Global(), &game::EventManager::DummyEventManager);
}

// Everything the first scene pointed the statics at goes with it; the second starts as fresh.
TEST(GameScene, ASecondSceneStartsFromCleanSharedState) {
    engine::Random::Seed(5);
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    game::CachedPrefs::SetStore(nullptr);
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    // Round 0 dirties the statics and tears them down; round 1 shows that a scene built afterwards
    // starts as the first one did.
    for (int round = 0; round < 2; ++round) {
        {
            engine::Scene scene;
            engine::FrameLoop loop(scene);
            loop.AddHooks(*renderer);
            game::BuildGameScene(scene, data);
            // Read before the loop has run a frame, so any count left by the previous round would
            // show here.
            EXPECT_EQ(engine::Time::FrameCount(), 0u) << "round " << round;
            EXPECT_EQ(game::WorldManager::Instance, scene.FindComponent<game::WorldManager>());
            EXPECT_EQ(game::WaveManager::Instance, scene.FindComponent<game::WaveManager>());
            EXPECT_EQ(game::ComponentManager::Instance,
                      scene.FindComponent<game::ComponentManager>());
            EXPECT_EQ(game::EventManager::Global(), scene.FindComponent<game::EventManager>());
            // One second moves the distance off zero, which leaves real state behind for the
            // teardown to clear.
            loop.RunFor(1.0f);
            EXPECT_GT(game::WorldManager::Instance->Distance(), 0.0f) << "round " << round;
        }
        // The three managers return to null while the bus returns to its dummy, so code running
        // between scenes has to check the managers before using them.
        EXPECT_EQ(game::WorldManager::Instance, nullptr);
        EXPECT_EQ(game::WaveManager::Instance, nullptr);
        EXPECT_EQ(game::ComponentManager::Instance, nullptr);
        EXPECT_EQ(game::EventManager::Global(), &game::EventManager::DummyEventManager);
        EXPECT_EQ(engine::Time::FrameCount(), 0u);
    }
}

// Loaded beside a running scene, the game comes a stage a frame, hidden, on the clocks that already
// run, and plays once it is let in.
TEST(GameScene, LoadedInStagesBesideARunningSceneKeepsTheClocksAndPlays) {
    engine::Random::Seed(3);
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    // Starts the unscaled clock at zero, which the sums of elapsed time further down rely on.
    engine::Time::Reset();
    game::CachedPrefs::SetStore(nullptr);
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    // Waiting here keeps clip work on the worker thread from stretching the load, whose frames are
    // counted exactly.
    game::GameAudio::WaitForClips();
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    {
        engine::Scene none(false);
        engine::FrameLoop loop(none);
        engine::SceneManager scenes(loop);
        loop.AddHooks(scenes);
        loop.AddHooks(*renderer);
        // Scene 0 has a single step that reports full progress on its first call, so it is ready
        // at once and serves as the running scene.
        scenes.Register(0, [](engine::Scene&) {
            return std::vector<engine::SceneManager::WeightedStep>{{1.0f, [] { return 1.0f; }}};
        });
        // The data is captured by reference and read as the stages run, so it must stay alive
        // until the load is over.
        scenes.Register(1, [&](engine::Scene& s) { return game::GameSceneSteps(s, data); });
        ASSERT_TRUE(scenes.LoadScene(0));
        loop.RunFor(1.0f);
        engine::AsyncOperation* load = scenes.LoadSceneAsync(1);
        ASSERT_NE(load, nullptr);
        // Set before the first frame of the load, so the scene is built but held back until the
        // flag is raised again.
        load->AllowSceneActivation = false;
        int frames = 0;
        // The bound of 100 turns a stalled load into a failed frame count instead of an endless
        // loop.
        for (; frames < 100 && load->Progress() < 0.9f; ++frames) {
            loop.RunFrame(1.0f / 60.0f);
            EXPECT_EQ(engine::Camera::Main(), nullptr) << "the game's camera shows only once in";
        }
        EXPECT_EQ(frames, game::GameSceneStages + 1) << "a stage a frame, then the sounds";
        // One second in scene 0 plus the load frames: 30 frames, for example, would give 1.5. A
        // clock restarted by the load would read less.
        EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0 + frames / 60.0, 1e-3);
        ASSERT_NE(game::WorldManager::Instance, nullptr);
        EXPECT_EQ(game::WorldManager::Instance->GameState, game::Enums::GameState::Loading);

        load->AllowSceneActivation = true;
        loop.RunFrame(1.0f / 60.0f);
        // Fetched only after the activating frame, since scene 0 is active until then. The local
        // name hides the namespace for plain uses, but lookup before :: considers only namespaces
        // and types, so game::PauseOverlay still resolves.
        engine::Scene& game = *scenes.ActiveScene();
        ASSERT_NE(engine::Camera::Main(), nullptr);
        EXPECT_EQ(&engine::Camera::Main()->gameObject().scene(), &game);
        EXPECT_NE(game.FindComponent<game::PauseOverlay>(), nullptr);
        EXPECT_NE(game.Find("Title"), nullptr);
        loop.RunFor(8.0f);
        EXPECT_EQ(game::WorldManager::Instance->GameState, game::Enums::GameState::Playing);
        // One second in scene 0 and eight here make 9, with the load frames on top; a clock
        // restarted on activation would read about 8.
        EXPECT_GE(engine::Time::UnscaledTime(), 9.0);
    }
    EXPECT_EQ(game::EventManager::Global(), &game::EventManager::DummyEventManager);
}

}  // namespace
