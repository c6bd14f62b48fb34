#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/Eagle.h"
#include "game/player/Raft.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/world/WorldManager.h"

namespace {

using game::Enums::CharacterState;
using game::Enums::GameState;

enum class Hazard { None, Eagle, Bomb, Pentapus };

// Frames the pilot has to notice a hazard and end a glide it is already in.
constexpr int SettleFrames = 60 * 3;

// How the pilot flew the raft while one hazard was kept in front of it.
struct Flight {
    int aliveFrames = 0;
    int glideFrames = 0;
    // Glide frames, a moment into each glide, flown stretched (the finger dragged well up).
    int settledGlideFrames = 0;
    int stretchedFrames = 0;
};

// The game scene flown by the pilot for a while. A bomb or a pentapus is kept a little ahead of the
// raft, off its lane so that it never hits; the eagle is kept waiting by the sea.
Flight Fly(Hazard hazard) {
    engine::Random::Seed(4);
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    game::CachedPrefs::SetStore(nullptr);
    // A player past the first runs' lessons, so that the hazards alone shape the flight.
    game::LocalDataHelper::SetWaveTutorialComplete(true);
    game::LocalDataHelper::SetDiveTutorialComplete(true);
    game::LocalDataHelper::SetRiseTutorialComplete(true);
    game::CachedPrefs::Flush();
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    Flight flight;
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    loop.AddHooks(*renderer);
    game::BuildGameScene(scene, data);
    loop.AddHooks(game::AddAutopilot(scene, 9));
    auto* raft = scene.FindComponent<game::Raft>();
    auto* eagle = scene.FindComponent<game::Eagle>(true);
    EXPECT_NE(raft, nullptr);
    EXPECT_NE(eagle, nullptr);
    if (!raft || !eagle) return flight;
    game::WorldManager& world = *game::WorldManager::Instance;

    loop.RunFor(7.0f);
    game::KeyedPoolable* kept = nullptr;
    if (hazard == Hazard::Bomb || hazard == Hazard::Pentapus) {
        kept = world.TakePooled(hazard == Hazard::Bomb ? world.BombKey : world.PentapusKey);
        EXPECT_NE(kept, nullptr);
        if (!kept) return flight;
        world.TrackObject(kept);
    }
    int glideFor = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (hazard == Hazard::Eagle) eagle->State = game::Enums::AttackState::Entered;
        if (kept) {
            const engine::Vector3 p = raft->transform().Position();
            kept->transform().SetPosition({p.x + 6.0f, 0.0f, 40.0f});
        }
        loop.RunFrame(1.0f / 60.0f);
        if (world.GameState != GameState::Playing || raft->CharacterState != CharacterState::Alive)
            continue;
        ++flight.aliveFrames;
        const bool gliding = raft->GravityFactor < 1.0f;
        glideFor = gliding ? glideFor + 1 : 0;
        // A glide under way when the hazard comes is brought down, not counted.
        if (frame >= SettleFrames) flight.glideFrames += gliding;
        // The drag takes a few frames to reach the raft after the glide begins.
        if (glideFor > 6) {
            ++flight.settledGlideFrames;
            flight.stretchedFrames += raft->GetFloatFactor() > 0.9f;
        }
    }
    return flight;
}

// Left alone the pilot glides off the crests; it keeps low while the eagle is about and while a
// pentapus waits ahead (it dives under instead), and it stretches every glide over a bomb.
TEST(Autopilot, MeetsEachHazardTheWayAPlayerWould) {
    const Flight free = Fly(Hazard::None);
    ASSERT_GT(free.aliveFrames, 60 * 10);
    EXPECT_GT(free.glideFrames, 0);
    EXPECT_LT(free.stretchedFrames, free.settledGlideFrames);

    for (Hazard hazard : {Hazard::Eagle, Hazard::Pentapus}) {
        SCOPED_TRACE(static_cast<int>(hazard));
        const Flight low = Fly(hazard);
        EXPECT_GT(low.aliveFrames, 60 * 10);
        EXPECT_EQ(low.glideFrames, 0);
    }

    const Flight over = Fly(Hazard::Bomb);
    EXPECT_GT(over.settledGlideFrames, 0);
    EXPECT_EQ(over.stretchedFrames, over.settledGlideFrames);
}

}  // namespace
