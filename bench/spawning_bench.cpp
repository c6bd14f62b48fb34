// Cost of one pass of every spawning schedule over a sea of waves, and how it grows with the
// number of live tracked objects the hazard queries walk (allocations per pass reported too).
#include <benchmark/benchmark.h>

#include "app/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/WaveManager.h"
#include "game/scenes/GameContext.h"
#include "game/spawning/WorldSpawner.h"
#include "game/world/WorldManager.h"

namespace {

struct Sea : game::IOceanSurface {
    game::OceanMeshConfig config;
    engine::Vector3 flow{};
    const game::OceanMeshConfig& SurfaceConfig() const override { return config; }
    engine::Vector3 SurfaceOrigin() const override { return flow; }
    const engine::Vector3& FlowOffset() const override { return flow; }
};

// Used by position: 0 to 3 are the hazards, 4 the world item, 5 the filler objects and 6 the
// warning. Reordering the list means changing those indices below. The strings are literals, so
// pointers to them stay valid in the templates' callbacks.
const char* const kKeys[] = {"Bench.Bomb", "Bench.Iceberg", "Bench.Pentapus", "Bench.Mantaray",
                             "Bench.Item", "Bench.Other",   "Bench.Warning"};

// A controller and its spawner with every kind's pool, playing far into a run.
struct SpawningScene {
    engine::Scene scene;
    Sea sea;
    game::WorldManager* world = nullptr;
    game::WorldSpawner* spawner = nullptr;

    SpawningScene() {
        // Registers a bare prototype for each key, holding just the poolable component, so the
        // passes are not charged for models or other parts of real hazards. The callback captures
        // the key by value because the loop variable changes.
        for (const char* key : kKeys)
            engine::Templates::Register(game::ComponentManager::PrototypeFolder, key,
                                        [key](engine::GameObject& o) {
                                            o.AddComponent<game::KeyedPoolable>().SetUniqueKey(key);
                                        });
        // A fixed seed starts each scene from the same random sequence, which keeps runs with
        // different object counts comparable.
        engine::Random::Seed(3);
        game::CachedPrefs::SetStore(nullptr);
        game::GameContext::Create(scene);
        sea.config.Size = {125.0f, 1.0f, 100.0f};
        auto& waves = scene.CreateObject("Waves").AddComponentWith<game::WaveManager>(
            [&](game::WaveManager& m) { m.Ocean = &sea; });
        for (int i = 0; i < 6; ++i) {
            game::WaveData w;
            w.WaveDimension = {18.0f, 2.0f, 20.0f};
            // Puts the six peaks 20 apart, at x = 10, 30 and so on up to 110.
            w.WavePeakPosition = {10.0f + 20.0f * static_cast<float>(i), 0.0f, 0.0f};
            w.WaveVelocity = -20.0f;
            w.Spacing = 4.0f;
            w.WaveType = game::Enums::WaveType::Rolling;
            waves.AddWave(w);
        }
        engine::GameObject& run = scene.CreateObject("World");
        world = &run.AddComponentWith<game::WorldManager>([](game::WorldManager& w) {
            w.LevelConfig.MaxDifficultyDistance = 10000.0f;
            // All four hazards share one timing, so none of them is configured to come more often
            // than another.
            for (game::SpawnTiming* t : {&w.LevelConfig.Bomb, &w.LevelConfig.Iceberg,
                                         &w.LevelConfig.Pentapus, &w.LevelConfig.Mantaray})
                *t = {5.0f, 9.0f, 0.5f, 1.0f, 10.0f};
            w.LevelConfig.IcebergMaxWaveHeight = w.LevelConfig.IcebergMaxHeight = 5.0f;
            w.BombKey = kKeys[0];
            w.IcebergKey = kKeys[1];
            w.PentapusKey = kKeys[2];
            w.MantarayKey = kKeys[3];
            w.WarningKey = kKeys[6];
            w.IcebergMinX = -20.0f;
            w.IcebergMaxX = 60.0f;
            for (int i = 0; i < 5; ++i) {
                game::WorldItemConfig item;
                item.PoolableKey = kKeys[4];
                item.MinCount = 1;
                item.MaxCount = 3;
                // Equal bounds leave no random spread in the interval. The five entries also share
                // one key and so draw on the same pool.
                item.MinInterval = item.MaxInterval = 1.0f;
                w.WorldSpawnConfigs.push_back(item);
            }
        });
        spawner = &run.AddComponent<game::WorldSpawner>();
        world->GameState = game::Enums::GameState::Playing;
        world->SetVelocity(12.0f);
        // Half of the MaxDifficultyDistance set above.
        world->SetDistance(5000.0f);
        game::LocalDataHelper::SetWaveTutorialComplete(true);
    }

    // Every timer run out, then one pass of each schedule; what came goes back to its pool.
    // Returns how many objects came.
    std::size_t Round(std::size_t keep) {
        // No frames run in this benchmark, so game time does not carry the timers forward. Each
        // round therefore moves them one second into the past itself.
        const float past = static_cast<float>(engine::Time::GameTime()) - 1.0f;
        world->NextBomb = world->NextIceberg = world->NextPentapus = world->NextMantaray = past;
        for (auto& entry : world->NextWorldItemInterval) entry.second = 0.0f;
        spawner->BombPass();
        spawner->IcebergPass();
        spawner->PentapusPass();
        spawner->MantarayPass();
        spawner->SharkPass();
        spawner->EaglePass();
        spawner->WorldItemPass();
        // The caller's own objects must occupy the first keep places, with new ones added behind
        // them. With keep = 50 and 53 tracked after the passes, 3 came. The list must not be
        // shorter than keep, since the unsigned subtraction would wrap.
        const std::size_t came = world->TrackedObjects.size() - keep;
        // Trims from the back, so the kept objects are untouched. Each object is deactivated
        // before its pointer is dropped; without this cleanup the list would grow every round and
        // the queries would walk more objects than the argument says.
        while (world->TrackedObjects.size() > keep) {
            world->TrackedObjects.back()->Deactivate();
            world->TrackedObjects.pop_back();
        }
        return came;
    }
};

void BM_SpawningPasses(benchmark::State& state) {
    SpawningScene s;
    // Objects of a kind no query looks for, far out, so every query walks them all.
    const auto live = static_cast<std::size_t>(state.range(0));
    // These are tracked before any round, so they take the first places in the list, which is what
    // Round relies on when it is given live as the number to keep.
    for (std::size_t i = 0; i < live; ++i) {
        game::KeyedPoolable* p = s.world->TakePooled(kKeys[5]);
        p->transform().SetPosition({200.0f, 0.0f, 0.0f});
        s.world->TrackObject(p);
    }
    // Ten untimed rounds let the pools and lists grow first, so the counter shows the steady
    // state.
    for (int i = 0; i < 10; ++i) s.Round(live);
    const long long before = AllocCounter::Count();
    std::size_t came = 0;
    for (auto _ : state) came += s.Round(live);
    // The average divides by the iterations, and one iteration is a full round of all seven
    // schedules: 30 objects over 10 iterations would read as 3.
    state.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(AllocCounter::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["spawned_per_pass"] =
        benchmark::Counter(static_cast<double>(came), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawningPasses)->Arg(10)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
