// Shows the sea running: the animated low-polygon ocean, the wave spawner's waves passing a
// stand-in rider, and a waterfall falling from a cliff in the background.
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
#include "engine/data/DataFile.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/Models.h"
#include "game/ocean/OceanData.h"
#include "game/ocean/OceanMesh.h"
#include "game/ocean/OceanSetup.h"
#include "game/ocean/StandInWaveReaders.h"
#include "game/ocean/WaveManager.h"
#include "game/scenes/GameContext.h"

using namespace engine;
using game::Models;

namespace {

// Rides the sea surface at x = 0 the way a floating body samples it, and plays the world's speed:
// it surges on the way down a wave and slows climbing one, within the world's limits.
class StandInRider : public Component {
public:
    // Borrowed, and both read and written here. In main the same object is given to the ocean, so
    // the speed and distance set by this component are the ones the ocean is given to read. Null
    // leaves the rider still.
    game::StandInWaveReaders* Readers = nullptr;
    // Fallback limits; main replaces them with the values from WorldConfig.
    float MinVelocity = 7.0f, MaxVelocity = 24.0f;
    // Distance between the two sample points, which lie at x = -1.5 and 1.5 by default. It divides
    // the height difference, so it must not be zero.
    float Width = 3.0f;

    void OnUpdate() override {
        game::WaveManager* waves = game::WaveManager::Instance;
        if (!waves || !Readers) return;
        float dt = Time::DeltaTime();
        // Two samples give both the slope and the mean height. With 0.6 on the left and 1.2 on the
        // right, the slope is 0.2 and the rider heads for a height of 0.9.
        float left = waves->GetWaveOffsetAtAbsolutePosition(Vector3{-0.5f * Width, 0.0f, 0.0f}).y;
        float right = waves->GetWaveOffsetAtAbsolutePosition(Vector3{0.5f * Width, 0.0f, 0.0f}).y;
        float slope = (right - left) / Width;
        // A surface rising to the right slows the rider and a falling one speeds it up, while a
        // weak pull draws the speed back to 12. On a steady slope of 0.05 the loss is 0.45 per
        // second, which the pull balances at a speed of 9.
        float v = Readers->Velocity - slope * 9.0f * dt + (12.0f - Readers->Velocity) * 0.15f * dt;
        // The distance below is advanced with the limited speed, so the clamp has to come first.
        Readers->Velocity = std::fmin(MaxVelocity, std::fmax(MinVelocity, v));
        Readers->DistanceSailed += Readers->Velocity * dt;
        // Closes a share of the gap to the water each frame. The cap at 1 stops a frame longer
        // than 1/12 second from overshooting the surface.
        _height += (0.5f * (left + right) - _height) * std::fmin(1.0f, dt * 12.0f);
        transform().SetLocalPosition({0.0f, _height, 0.0f});
        // The factor turns radians into degrees, so a slope of 0.2 tilts the raft by about 11.3
        // degrees.
        transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan(slope) * 57.29578f});
    }

private:
    float _height = 0.0f;
};

// Follows the rider up and down, as the game's chase camera does, so that tall waves stay in view.
class StandInChase : public Component {
public:
    // Borrowed transform of the object to follow; while it is null the camera keeps its place.
    Transform* Target = nullptr;
    // Share of the target's height that the camera takes on. Below 1 the rider still visibly rises
    // and falls in the picture.
    float Follow = 0.65f;
    // Takes the position set in main as the resting point and starts the smoothed height there, so
    // the view does not jump on the first frame.
    void OnFirstFrame() override {
        _base = transform().LocalPosition();
        _y = _base.y;
    }
    // Runs in the late pass so that it reads the height the rider set in this frame's OnUpdate,
    // not the one from the frame before.
    void OnLateUpdate() override {
        if (!Target) return;
        // With the camera resting at y = 10 and the rider lifted to 4, the wanted height is 12.6.
        float wanted = _base.y + Follow * Target->LocalPosition().y;
        // The rate of 2.5 is much slower than the rider's own 12, so quick bobbing is smoothed out
        // of the camera while tall waves still lift it.
        _y += (wanted - _y) * std::fmin(1.0f, Time::DeltaTime() * 2.5f);
        transform().SetLocalPosition({_base.x, _y, _base.z});
    }

private:
    Vector3 _base{};
    float _y = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows the animated sea with its waves and a waterfall"};
    bool headless = false;
    float duration = 0.0f;
    float startDistance = 0.0f;
    unsigned seed = 5;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string dataDir = SWELLBOUND_SOURCE_DATA_DIR;
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--duration", duration, "stop after this many seconds (headless default 10)");
    app.add_option("--screenshot-at", shots,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--seed", seed, "seed of the random source");
    app.add_option("--distance", startDistance,
                   "distance the run starts at (harder waves further in)");
    app.add_option("--data", dataDir, "designer data folder");
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    if (!pending.Parse(shots, "ocean") || !examples::ParseWindowSize(windowSize, ww, wh, "ocean"))
        return 2;
    if (headless && duration <= 0.0f) duration = 10.0f;

    game::OceanData data;
    game::StandInWaveReaders readers;
    float minVelocity = 7.0f, maxVelocity = 24.0f;
    // All designer data is read before the window opens, so a missing or out-of-range value ends
    // the run with a message and code 2.
    try {
        data = game::LoadOceanData(dataDir);
        engine::DataFile level = engine::DataFile::Load(dataDir, "LevelConfig");
        engine::RecordReader r = level.Record();
        // The values fill Factors by position, so their order must match its members: spacing,
        // width, height, profile. The lower bound of 0.01 keeps each factor above zero.
        readers.Factors = {r.Float("WaveSpacingFactor", 0.01f, 100.0f),
                           r.Float("WaveWidthFactor", 0.01f, 100.0f),
                           r.Float("WaveHeightFactor", 0.01f, 100.0f),
                           r.Float("WaveProfileFactor", 0.01f, 100.0f)};
        readers.MaxDifficultyDistance = r.Float("MaxDifficultyDistance", 1.0f, 1.0e9f);
        // Has to follow the reading of the factors, since the profiles are checked together with
        // the profile factor from LevelConfig.
        game::CheckWaveProfiles(data.Waves, readers.Factors.WaveProfileFactor);
        engine::DataFile world = engine::DataFile::Load(dataDir, "WorldConfig");
        minVelocity = world.Record().Float("MinVelocity", 0.0f, 1000.0f);
        maxVelocity = world.Record().Float("MaxVelocity", 0.0f, 1000.0f);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "ocean: %s\n", e.what());
        return 2;
    }
    // Seeded before the ocean is created and the first wave is spawned, so random draws made there
    // already follow the given seed.
    engine::Random::Seed(seed);
    // Distance and speed must be in place before SpawnStartWave, because the ocean is handed these
    // readers. With a minimum of 7 the run starts at a speed of 11.
    readers.DistanceSailed = startDistance;
    readers.Velocity = minVelocity + 4.0f;

    Window window;
    std::unique_ptr<Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound ocean", ww, wh);
    if (!renderer) return 1;

    RenderSettings::SkyTopColor = Color::Hex(0x3F7FCF);
    RenderSettings::SkyHorizonColor = Color::Hex(0xD4E9F2);
    RenderSettings::SkyBottomColor = Color::Hex(0xA9D0E2);
    RenderSettings::FogColor = Color::Hex(0xCFE5F0);
    // The falls stand about 89 units from the camera, inside the 40 to 150 fog range, so they look
    // hazy but are not hidden.
    RenderSettings::FogStartDistance = 40.0f;
    RenderSettings::FogEndDistance = 150.0f;
    RenderSettings::AmbientColor = Color(0.46f, 0.5f, 0.56f);

    // The waterfall is pooled scenery: its template must exist before the registry loads the
    // prototypes.
    game::RegisterWaterfallTemplate(data);
    Scene scene;
    game::ComponentManager& registry = *game::GameContext::Create(scene).Registry();

    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({6.0f, 10.0f, -46.0f});
    camObj.transform().SetLocalEulerAngles({11.0f, 0.0f, 0.0f});
    camObj.AddComponentWith<Camera>([](Camera& c) {
        c.FieldOfView = 44.0f;
        c.FarClipPlane = 400.0f;
    });
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({42.0f, -30.0f, 0.0f});
    sun.AddComponentWith<Light>([](Light& l) { l.Intensity = 0.75f; });

    // The ocean gets a pointer to readers. It is declared before the scene and therefore destroyed
    // after it, so the pointer holds for as long as the scene's objects exist.
    game::OceanObjects ocean = game::CreateOcean(scene, data, &readers, nullptr);
    ocean.Waves->SpawnStartWave();

    GameObject& rider = scene.CreateObject("Rider");
    GameObject& raft = rider.CreateChild("RaftModel");
    // Scales only the child, so the rider's own transform, which StandInRider writes and the
    // camera follows, stays in world-sized units.
    raft.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Models::CreateRaft(raft);
    // The rider has to exist by now because the chase stores the address of its transform.
    camObj.AddComponentWith<StandInChase>([&](StandInChase& c) { c.Target = &rider.transform(); });
    rider.AddComponentWith<StandInRider>([&](StandInRider& r) {
        r.Readers = &readers;
        r.MinVelocity = minVelocity;
        r.MaxVelocity = maxVelocity;
    });

    // A stream falling from a cliff on the far shore, handed out by the pool as the scenery would.
    auto* falls = registry.GetPooledComponent<game::KeyedPoolable>(
        game::PoolableKeyFactory::Get(data.Scenery.Key));
    falls->transform().SetLocalPosition({-30.0f, 22.0f, 34.0f});

    FrameLoop loop(scene);
    if (!headless) loop.AddHooks(window);
    loop.AddHooks(*renderer);

    examples::FrameClock clock(headless);
    int frames = 0;
    // Waves that entered, by type (the newest record changes when one enters).
    int entered[8] = {};
    const game::WaveData* newest = nullptr;
    while (true) {
        float dt = clock.NextDelta();
        double t = Time::UnscaledTime() + dt;
        pending.RequestDue(*renderer, t);
        loop.RunFrame(dt);
        ++frames;
        // Read after RunFrame so that a wave spawned during this frame is seen at once.
        const auto& live = ocean.Waves->GetWaves();
        // Compares addresses, so a wave that stays last in the list is counted once. An empty list
        // leaves the previous record in place.
        if (!live.empty() && live.back() != newest) {
            newest = live.back();
            ++entered[static_cast<int>(newest->WaveType)];
        }
        if (window.QuitRequested()) break;
        if (duration > 0.0f && Time::UnscaledTime() >= duration) break;
    }
    const RenderStats& st = renderer->Stats();
    Log::Info("ocean: %d frames, %d waves live, distance %.0f, %d triangles in the last frame",
              frames, static_cast<int>(ocean.Waves->GetWaves().size()), readers.DistanceSailed,
              st.triangles);
    // Turns each index back into its WaveType for the name and leaves out the types that never
    // entered.
    for (int t = 0; t < 8; ++t)
        if (entered[t] > 0)
            Log::Info("ocean: %d %s wave(s) entered", entered[t],
                      game::Enums::Name(static_cast<game::Enums::WaveType>(t)));
    return 0;
}
