/*
 * Loads the game data once, then builds a fresh scene and frame loop for each weather kind and
 * compares what runs with that kind's flags. The emitters and the lightning are reached through
 * WorldManager::Instance, read after the scene is built. Following a 12 s warm-up, allocations and
 * bolts are counted over the same 240 frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/weather/Lightning.h"
#include "game/weather/LightningArc.h"
#include "game/weather/WeatherParticles.h"
#include "game/world/WorldManager.h"

namespace {

// A null emitter, or one of another type, makes the cast give null and counts as not playing.
bool Playing(const game::IWeatherEmitter* e) {
    auto* w = dynamic_cast<const game::WeatherParticles*>(e);
    return w && w->Particles && w->Particles->IsPlaying();
}

// The game scene under each kind of weather: the chosen effects run, rain and snow follow the
// world's speed, and a frame allocates nothing once warm.
TEST(WeatherScene, EveryKindRunsInTheGameSceneWithoutAllocating) {
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    // Strikes often enough to fall in the measured stretch.
    data.Weather.Lightning.MinStrikeInterval = data.Weather.Lightning.MaxStrikeInterval = 2.5f;
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    for (const game::WeatherKind& kind : data.Weather.Kinds) {
        SCOPED_TRACE(kind.Name);
        // Reseeding for each kind keeps its random draws independent of the kinds run before it.
        engine::Random::Seed(11);
        game::CachedPrefs::SetStore(nullptr);
        data.Weather.Weather = kind.Name;
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        loop.AddHooks(*renderer);
        game::BuildGameScene(scene, data);
        const game::WorldManager* world = game::WorldManager::Instance;
        ASSERT_NE(world->Lightning, nullptr);
        EXPECT_EQ(Playing(world->RainParticles), kind.Rain);
        EXPECT_EQ(Playing(world->SnowParticles), kind.Snow);
        EXPECT_EQ(Playing(world->StarParticles), kind.Stars);
        auto* storm = static_cast<game::Lightning*>(world->Lightning);

        loop.RunFor(12.0f);
        // The wait comes before the count is read, so clip loading cannot add allocations to the
        // measured frames.
        game::GameAudio::WaitForClips();
        int bolts = 0;
        long long before = AllocCounter::Count();
        for (int frame = 0; frame < 240; ++frame) {
            // A bolt is counted when Arcs goes from empty to filled, so one that stays visible
            // over many frames counts once. The 240 frames last 4 s, longer than the 2.5 s strike
            // interval.
            bool shown = !storm->Arcs.empty();
            loop.RunFrame(1.0f / 60.0f);
            if (!shown && !storm->Arcs.empty()) ++bolts;
        }
        EXPECT_EQ(AllocCounter::Count(), before);
        EXPECT_EQ(storm->StrikeRunning(), kind.Lightning);
        EXPECT_EQ(bolts > 0, kind.Lightning);
        if (kind.Rain) {
            auto* rain = dynamic_cast<const game::WeatherParticles*>(world->RainParticles);
            // The maximum constant is built from the authored minimum plus the signed world
            // velocity.
            EXPECT_FLOAT_EQ(rain->Particles->VelocityOverLifetime.X.ConstantMax,
                            rain->MinVelocity + world->WorldVelocity());
            EXPECT_GT(rain->Particles->ParticleCount(), 0);
        }
    }
}

}  // namespace
