#include "game/scenes/GameScene.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/input/InputState.h"
#include "engine/routine/RoutinePool.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/audio/GameAudio.h"
#include "game/audio/WaveSoundPool.h"
#include "game/camera/CameraSetup.h"
#include "game/framework/GameManager.h"
#include "game/hazards/Whale.h"
#include "game/hazards/WhaleSetup.h"
#include "game/input/KeyManager.h"
#include "game/input/TouchManager.h"
#include "game/milestones/Landmarks.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/OceanSetup.h"
#include "game/ocean/RunOcean.h"
#include "game/player/Raft.h"
#include "game/player/WaterEffects.h"
#include "game/progression/UpgradesManager.h"
#include "game/scenes/DevOverlay.h"
#include "game/scenes/GameCameraReaders.h"
#include "game/scenes/GameContext.h"
#include "game/scenes/GameWaveReaders.h"
#include "game/scenes/RaftSetup.h"
#include "game/scenes/SceneView.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// The resolution list with the screen the game was started at first: the desktop controller
// switches to the first entry as it starts, and the launch size must stand.
std::vector<engine::Vector2> LaunchSizeFirst(std::vector<engine::Vector2> list) {
    const engine::Vector2 launch{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    if (launch.x <= 0.0f || launch.y <= 0.0f) return list;
    auto same = [&](const engine::Vector2& r) { return r.x == launch.x && r.y == launch.y; };
    list.erase(std::remove_if(list.begin(), list.end(), same), list.end());
    list.insert(list.begin(), launch);
    return list;
}

// What the scene owns on behalf of the run controller and the ocean.
class RunWiring : public engine::Component {
public:
    RunOcean Ocean;
};

}  // namespace

void RegisterGameTemplates(const GameData& data) {
    GameAudio::RegisterPrototypes();
    RegisterWaterfallTemplate(data.Ocean);
    WaterEffects::RegisterPrototypes(data.WaterEffects);
    Landmarks::RegisterPrototypes();
}

void BuildGameScene(engine::Scene& scene, GameData& data) {
    // The registry copies the prototypes as it is made, so their templates come first.
    RegisterGameTemplates(data);
    GameContext::Create(scene);
    engine::Time::SetFixedDeltaTime(data.Time.FixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(data.Time.MaximumDeltaTime);
    WaterEffects::Prewarm(data.WaterEffects);
    // The current milestone's landmark and a passed one's may stand at once.
    Landmarks::Prewarm(2);
    // Room for the routines of the run's rarer moments (defeats, milestones, respawns), which may
    // first start long after the warm-up.
    engine::RoutinePool::Reserve(4096, 8);
    scene.Routines().Reserve(128);

    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    engine::GameObject& input = scene.CreateObject("Input");
    input.AddComponent<TouchManager>();
    input.AddComponent<KeyManager>();
    scene.CreateObject("UpgradesManager")
        .AddComponentWith<UpgradesManager>(
            [&](UpgradesManager& u) { static_cast<UpgradesSettings&>(u) = data.Upgrades; });

    WorldManager& world =
        scene.CreateObject("WorldManager").AddComponentWith<WorldManager>([&](WorldManager& w) {
            w.LevelConfig = data.Level;
            w.Config = data.World;
            w.MetersPerPoint = data.WorldManager.MetersPerPoint;
            w.MinTrackRange = data.WorldManager.MinTrackRange;
            w.TransparentOceanDepth = data.OceanFade.TransparentOceanDepth;
            w.MinOceanOpacity = data.OceanFade.MinOceanOpacity;
            w.MaxOceanOpacity = data.OceanFade.MaxOceanOpacity;
        });

    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    if (mixer) BindFloatableSounds(data.Sound, *mixer);
    Raft& raft = CreateRaft(scene, data);

    MilestoneManager& milestones =
        scene.CreateObject("MilestoneManager")
            .AddComponentWith<MilestoneManager>([&](MilestoneManager& m) {
                ApplyMilestoneData(data.Milestones, m);
                m.DiscoverAudio = GameAudio::Clip("milestone_discover");
                if (mixer) m.MixerGroup = GameAudio::Group(*mixer, "UI");
                m.Character = &raft;
            });
    raft.Milestones = &milestones;
    raft.Whale = &CreateWhale(scene, data.Whale, raft, &milestones);

    if (mixer) GameAudio::AddToScene(scene, *mixer, &raft);

    engine::GameObject& wiring = scene.CreateObject("OceanWiring");
    GameWaveReaders& readers = wiring.AddComponentWith<GameWaveReaders>([&](GameWaveReaders& r) {
        r.Character = &raft;
        r.Milestones = &milestones;
    });
    OceanObjects ocean =
        CreateOcean(scene, data.Ocean, &readers, &wiring.AddComponent<WaveSoundPool>());
    RunWiring& run = wiring.AddComponent<RunWiring>();
    run.Ocean.Waves = ocean.Waves;
    run.Ocean.Surface = ocean.Ocean;
    world.Character = &raft;
    world.Milestones = &milestones;
    world.Ocean = &run.Ocean;

    engine::GameObject& camera = BuildSceneView(scene, data.Look, data.Ocean.Scenery.Key);
    CameraData cameraData = data.Camera;
    cameraData.Resolutions = LaunchSizeFirst(std::move(cameraData.Resolutions));
    GameCameraReaders& cameraReaders = wiring.AddComponentWith<GameCameraReaders>(
        [&](GameCameraReaders& r) { r.Milestones = &milestones; });
    AddGameCameras(camera, cameraData, &raft, &cameraReaders);

    std::vector<DevOverlay::Line> lines;
    for (const auto& [language, sample] : data.DevOverlay.Lines)
        lines.push_back({language, sample});
    DevOverlay::Create(scene, std::move(lines), data.DevOverlay.StartVisible);
}

}  // namespace game
