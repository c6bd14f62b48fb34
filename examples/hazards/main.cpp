// Shows the stingray, the pentapus, an iceberg and both mountain rows on the running sea: the
// pentapus sits on a wave ahead of a stand-in raft, the stingray swims its path, and both can be
// made to strike.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/audio/SoundData.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/hazards/Mantaray.h"
#include "game/hazards/Pentapus.h"
#include "game/hazards/PooledHazards.h"
#include "game/models/Models.h"
#include "game/ocean/OceanData.h"
#include "game/ocean/OceanSetup.h"
#include "game/ocean/StandInWaveReaders.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Moveable.h"
#include "game/scenery/Iceberg.h"
#include "game/scenery/Mountain.h"
#include "game/scenery/Scenery.h"
#include "game/scenes/GameContext.h"

using namespace engine;

namespace {

// Keeps the objects it is given moving with the sea at the stand-in raft's speed, as the world
// would scroll them.
class ScrollWithSea : public Component {
public:
    // Read without a null check, so it must be set before the first update.
    const game::StandInWaveReaders* Readers = nullptr;
    std::vector<game::Moveable*> Moving;
    void OnUpdate() override {
        // Negated because the raft stays at x = 0 and the world moves past it: readers at 12 give
        // the objects -12.
        for (game::Moveable* m : Moving) m->Velocity = -Readers->Velocity;
    }
};

// Rides the sea surface at x = 0, the raft's place.
class StandInRider : public Component {
public:
    void OnUpdate() override {
        game::WaveManager* waves = game::WaveManager::Instance;
        // Without a wave manager the rider keeps its last pose.
        if (!waves) return;
        // Samples the surface 1.5 units to either side of the raft. Heights of 1.0 and 1.3 place
        // it at 1.15 and tilt it by atan(0.3 / 3), about 5.7 degrees; 57.3 turns radians into
        // degrees.
        const float left = waves->GetWaveOffsetAtAbsolutePosition(Vector3{-1.5f, 0, 0}).y;
        const float right = waves->GetWaveOffsetAtAbsolutePosition(Vector3{1.5f, 0, 0}).y;
        transform().SetLocalPosition({0.0f, 0.5f * (left + right), 0.0f});
        transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan((right - left) / 3.0f) * 57.3f});
    }
};

// Fetches a pooled component by its key. The manager instance is used unchecked, so main calls
// this only after the prototypes are registered and the game context is created.
template <class T>
T* Take(std::string_view key) {
    return game::ComponentManager::Instance->GetPooledComponent<T>(
        game::PoolableKeyFactory::Get(key));
}

// Fills a row from x0 to x1 the way the spawner does: each mountain's left end where the last one
// left off, with a random gap.
void FillRow(std::string_view key, float x0, float x1, float z) {
    for (float x = x0; x < x1;) {
        game::Mountain* m = Take<game::Mountain>(key);
        const Bounds b = m->Renderer->GetBounds();
        // The offset from the bounds' centre to the object's origin, which need not coincide. With
        // the origin at 3, the centre at 5 and a width of 20, p.x is -2; for x = 0 the object goes
        // to 10 - 2 = 8, its centre to 10 and its left edge to 0.
        Vector3 p = m->transform().LocalPosition() - b.center;
        p.y = 0.0f;
        m->transform().SetLocalPosition(Vector3{x, 0.0f, z} + Vector3{b.Size().x / 2, 0, 0} + p);
        // Steps by a tenth to seven tenths of the width, but at least 6: a mountain 20 wide
        // advances x by 6 to 14, so the next one overlaps it. The minimum also guarantees that the
        // loop ends when the bounds are very narrow.
        x += std::fmax(6.0f, b.Size().x * Random::Range(0.1f, 0.7f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows the stingray, the pentapus, an iceberg and the mountain rows"};
    bool headless = false;
    // A negative attack time means the hazards are never struck.
    float duration = 0.0f, attackAt = -1.0f, rayAt = 1.0f, pentapusAt = 0.5f;
    unsigned seed = 3;
    float raise = 0.0f;
    std::vector<float> cameraAt;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--duration", duration, "stop after this many seconds (headless default 10)");
    app.add_option("--screenshot-at", shots, "S:FILE save a PNG of the frame at S seconds");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--ray-at", rayAt, "second at which the stingray sets out");
    app.add_option("--pentapus-at", pentapusAt, "second at which the pentapus is put on a wave");
    app.add_option("--attack-at", attackAt, "second at which both hazards are struck");
    app.add_option("--raise", raise,
                   "lift the stingray's path by this much, to see it out of the water");
    app.add_option("--camera", cameraAt, "X Y Z where the camera stands (it looks along +z)")
        ->expected(3);
    app.add_option("--data", dataDir, "designer data folder");
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    if (!pending.Parse(shots, "hazards") ||
        !examples::ParseWindowSize(windowSize, ww, wh, "hazards"))
        return 2;
    // A headless run has no window to close, so without a limit it would have no end.
    if (headless && duration <= 0.0f) duration = 10.0f;

    game::OceanData ocean;
    game::PooledHazardData hazards;
    game::SceneryData scenery;
    try {
        ocean = game::LoadOceanData(dataDir);
        hazards = game::LoadPooledHazardData(dataDir);
        scenery = game::LoadSceneryData(dataDir);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "hazards: %s\n", e.what());
        return 2;
    }
    // All four points rise by the same amount, which keeps the shape of the path. This has to
    // happen before the data is handed to RegisterPrototypes.
    if (raise != 0.0f)
        for (Vector3* p : {&hazards.Mantaray.SpawnLocation, &hazards.Mantaray.WaitLocation,
                           &hazards.Mantaray.AttackLocation, &hazards.Mantaray.ExitLocation})
            p->y += raise;
    // Seeded before FillRow draws its random steps, so that the seed governs the mountain rows.
    Random::Seed(seed);

    // Declared before the renderer so that it is destroyed after it.
    Window window;
    std::unique_ptr<Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound hazards", ww, wh);
    if (!renderer) return 1;
    RenderSettings::SkyTopColor = Color::Hex(0x2F6FC4);
    RenderSettings::SkyHorizonColor = Color::Hex(0xCFE6F2);
    RenderSettings::SkyBottomColor = Color::Hex(0x9CC9E0);
    RenderSettings::FogColor = Color::Hex(0xCFE6F2);
    RenderSettings::FogStartDistance = 40.0f;
    RenderSettings::FogEndDistance = 150.0f;
    RenderSettings::AmbientColor = Color::Hex(0x757F8F);

    // Prototypes are registered before anything is taken from the pools by key.
    game::RegisterWaterfallTemplate(ocean);
    game::PooledHazards::RegisterPrototypes(hazards, game::SoundData{});
    game::Scenery::RegisterPrototypes(scenery);
    Scene scene;
    game::GameContext::Create(scene);

    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    // The option demands exactly three numbers, so the list is either empty or complete.
    camObj.transform().SetPosition(cameraAt.size() == 3
                                       ? Vector3{cameraAt[0], cameraAt[1], cameraAt[2]}
                                       : Vector3{6.0f, 10.0f, -46.0f});
    camObj.transform().SetLocalEulerAngles({11.0f, 0.0f, 0.0f});
    camObj.AddComponentWith<Camera>([](Camera& c) {
        c.FieldOfView = 44.0f;
        c.FarClipPlane = 400.0f;
    });
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({42.0f, -30.0f, 0.0f});
    sun.AddComponentWith<Light>([](Light& l) { l.Intensity = 0.75f; });

    // The ocean and ScrollWithSea are given the same object, so both work from one speed.
    game::StandInWaveReaders readers;
    readers.Velocity = 12.0f;
    game::OceanObjects sea = game::CreateOcean(scene, ocean, &readers, nullptr);
    sea.Waves->SpawnStartWave();
    GameObject& rider = scene.CreateObject("Rider");
    rider.AddComponent<StandInRider>();
    // The model is a child so that its scale stays apart from the position and tilt StandInRider
    // writes to the parent.
    GameObject& raft = rider.CreateChild("RaftModel");
    raft.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    game::Models::CreateRaft(raft);

    // The farther row spans 300 units against 240 for the nearer one, as the view widens with
    // distance.
    FillRow(game::Scenery::BackMountainKey, -140.0f, 160.0f, 125.0f);
    FillRow(game::Scenery::MountainKey, -110.0f, 130.0f, 80.0f);
    game::Iceberg* berg = Take<game::Iceberg>(game::Scenery::IcebergKey);
    berg->transform().SetLocalPosition({-16.0f, 1.2f, 12.0f});
    berg->transform().SetLocalScale({7.0f, 5.0f, 7.0f});
    berg->transform().SetLocalEulerAngles({0.0f, 35.0f, 0.0f});

    // Its list starts empty; the pentapus joins it once placed.
    ScrollWithSea& scroll = scene.CreateObject("Scroll").AddComponentWith<ScrollWithSea>(
        [&](ScrollWithSea& s) { s.Readers = &readers; });
    game::Pentapus* pentapus = nullptr;
    game::Mantaray* ray = nullptr;

    FrameLoop loop(scene);
    // A headless run never opened the window, so it gets no hooks.
    if (!headless) loop.AddHooks(window);
    loop.AddHooks(*renderer);
    examples::FrameClock clock(headless);
    bool struck = false;
    while (true) {
        const float dt = clock.NextDelta();
        // The time the coming frame will reach. Events and screenshots are tested against it
        // before the frame runs, so they take effect within that frame.
        const double t = Time::UnscaledTime() + dt;
        // If no wave qualifies, the pointer stays null and the search is repeated on the next
        // frame.
        if (!pentapus && t >= pentapusAt) {
            // The first tall wave ahead, as the spawner chooses one.
            for (game::WaveData* w : sea.Waves->GetWaves()) {
                const Vector3 peak =
                    sea.Waves->GetAbsolutePositionFromPosition(w->WavePeakPosition);
                // Skips waves that peak closer than 14 units ahead or are lower than 1.5: a peak
                // at x 20 but only 1.2 high is passed over.
                if (peak.x < 14.0f || w->WaveDimension.y < 1.5f) continue;
                pentapus = Take<game::Pentapus>(game::PooledHazards::PentapusKey);
                pentapus->transform().SetLocalPosition({peak.x, 0.0f, 0.0f});
                pentapus->FollowWave(w, -1.2f);
                Log::Info("hazards: pentapus at x %.1f on a wave %.1f high", peak.x,
                          w->WaveDimension.y);
                // From here on ScrollWithSea sets its velocity, so it drifts with the sea.
                scroll.Moving.push_back(pentapus->gameObject().GetComponent<game::Moveable>());
                break;
            }
        }
        // Taken once only. The pointer is kept even after the stingray returns to its pool, which
        // is why later uses also ask Pooled().
        if (!ray && t >= rayAt) ray = Take<game::Mantaray>(game::PooledHazards::MantarayKey);
        if (!struck && attackAt >= 0.0f && t >= attackAt) {
            // Set whether or not a hazard is present, so the strike is a single event: with
            // --attack-at 0.2 and the default times, neither hazard is out yet and none is struck
            // later.
            struck = true;
            if (ray && !ray->Pooled())
                ray->LocalEventManager()->Fire(game::Events::Collidable::Collided);
            if (pentapus) pentapus->LocalEventManager()->Fire(game::Events::Collidable::Collided);
        }
        pending.RequestDue(*renderer, t);
        loop.RunFrame(dt);
        if (window.QuitRequested()) break;
        // Checked after the frame, so at least one always runs. A duration of 0 leaves a windowed
        // run going until it is closed.
        if (duration > 0.0f && Time::UnscaledTime() >= duration) break;
    }
    // "Parked" covers both a stingray that never set out and one already back in its pool.
    Log::Info("hazards: stingray %s, pentapus %s", ray && !ray->Pooled() ? "swimming" : "parked",
              pentapus ? "placed" : "not placed");
    return 0;
}
