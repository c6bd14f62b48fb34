#include "game/scenes/GameScene.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/input/InputState.h"
#include "engine/routine/RoutinePool.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/GameAudio.h"
#include "game/audio/WaveSoundPool.h"
#include "game/camera/CameraSetup.h"
#include "game/framework/GameManager.h"
#include "game/framework/TutorialState.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/PooledHazards.h"
#include "game/hazards/Shark.h"
#include "game/hazards/StalkerSetup.h"
#include "game/hazards/Whale.h"
#include "game/hazards/WhaleSetup.h"
#include "game/hud/GameLayer.h"
#include "game/hud/GameLayerView.h"
#include "game/input/KeyManager.h"
#include "game/input/TouchManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/milestones/Landmarks.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/OceanSetup.h"
#include "game/ocean/RunOcean.h"
#include "game/player/ActionManager.h"
#include "game/player/Raft.h"
#include "game/player/WaterEffects.h"
#include "game/progression/QuestManager.h"
#include "game/progression/UpgradesManager.h"
#include "game/scenery/Scenery.h"
#include "game/scenes/CreaturePrototypes.h"
#include "game/scenes/CreatureWiring.h"
#include "game/scenes/DevOverlay.h"
#include "game/scenes/GameCameraReaders.h"
#include "game/scenes/GameContext.h"
#include "game/scenes/GameWaveReaders.h"
#include "game/scenes/IntroSetup.h"
#include "game/scenes/PauseSetup.h"
#include "game/scenes/RaftSetup.h"
#include "game/scenes/SceneView.h"
#include "game/scenes/ScreensSetup.h"
#include "game/scenes/ServicesSetup.h"
#include "game/scenes/SocialSetup.h"
#include "game/scenes/ThemeSetup.h"
#include "game/scenes/TutorialSetup.h"
#include "game/spawning/WarningMarker.h"
#include "game/spawning/WorldSpawner.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/ui/RewardText.h"
#include "game/weather/Weather.h"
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

// What the screens reach in the rest of the game.
ScreenSeams ScreenSeamsFor() {
    ScreenSeams seams;
    seams.ResetTutorial = [] {
        if (TutorialOverlay::Instance) TutorialOverlay::Instance->ResetTutorial();
    };
    seams.SendAnalytics = [](const char* name) {
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->PrepareAndFire(name);
    };
    seams.AnalyticsEnabled = [] { return AnalyticsManager::IsOn(); };
    seams.ToggleAnalytics = [] { AnalyticsManager::Toggle(); };
    return seams;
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
    CreaturePrototypes::RegisterPrototypes(data.Creatures);
    RewardText::RegisterPrototypes(data.RewardText);
    Weather::RegisterPrototypes(data.Weather);
    WarningMarker::RegisterPrototypes(data.Spawning.WarningKey);
    PooledHazards::RegisterPrototypes(data.PooledHazards, data.Sound);
    Scenery::RegisterPrototypes(data.Scenery);
    RegisterTutorialTemplates(data.Tutorial);
}

void BuildGameScene(engine::Scene& scene, GameData& data) {
    engine::Routine build = BuildGameSceneInStages(scene, data);
    while (build.Step()) {
    }
}

engine::Routine BuildGameSceneInStages(engine::Scene& scene, GameData& data) {
    // The registry copies the prototypes as it is made, so their templates come first.
    RegisterGameTemplates(data);
    GameContext::Create(scene);
    // The lessons of the first runs come with the tutorial; until it is in the scene nobody waits
    // for them.
    TutorialState::InScene = false;
    engine::Time::SetFixedDeltaTime(data.Time.FixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(data.Time.MaximumDeltaTime);
    WaterEffects::Prewarm(data.WaterEffects);
    // The current milestone's landmark and a passed one's may stand at once.
    Landmarks::Prewarm(2);
    CreaturePrototypes::Prewarm(data.Creatures);
    RewardText::Prewarm(data.RewardText);
    // A marker stays with the pooled hazard it was put on, so each warning the player can see on
    // one takes a marker of its own; the shark and the eagle give theirs back.
    const WorldSpawnSettings& spawning = data.Spawning;
    WarningMarker::Prewarm(spawning.WarningKey, spawning.BombWarnings + spawning.StingrayWarnings +
                                                    spawning.PentapusWarnings +
                                                    spawning.IcebergWarnings + 2);
    PooledHazards::Prewarm(data.PooledHazards);
    // Before the run controller exists: parked mountains must not count as tracked.
    Scenery::Prewarm(data.Scenery);
    // Room for the routines of the run's rarer moments (defeats, milestones, respawns), which may
    // first start long after the warm-up.
    engine::RoutinePool::Reserve(4096, 24);
    scene.Routines().Reserve(512);
    co_await engine::Yield::NextFrame();

    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    engine::GameObject& input = scene.CreateObject("Input");
    input.AddComponent<TouchManager>();
    input.AddComponent<KeyManager>();
    scene.CreateObject("LocalizationManager")
        .AddComponentWith<LocalizationManager>(
            [&](LocalizationManager& l) { l.Localizations = data.Localizations; });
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
            static_cast<WorldSpawnSettings&>(w) = data.Spawning;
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
    scene.CreateObject("QuestManager").AddComponentWith<QuestManager>([&](QuestManager& q) {
        q.Apply(data.Quests);
    });
    AddServices(scene, data.Services);
    GameLayer& layer = CreateGameLayer(scene, data.GameLayer);
    layer.Character = &raft;
    AddScreens(scene, data, ScreenSeamsFor());
    AddSocial(scene, data, raft, layer);
    scene.CreateObject("ActionManager").AddComponentWith<ActionManager>([&](ActionManager& a) {
        static_cast<ActionSettings&>(a) = data.Actions;
        a.Character = &raft;
        a.Chain = &layer;
    });
    // No whale yet: a respawn ramps the speed up to the initial offset alone.
    CreatureWiring& creatures = scene.CreateObject("CreatureWiring").AddComponent<CreatureWiring>();
    creatures.Warnings.World = &world;
    creatures.Icebergs.World = &world;
    Whale& whale = CreateWhale(scene, data.Whale, raft, &milestones, &creatures.Icebergs);
    raft.Whale = &whale;

    if (mixer) GameAudio::AddToScene(scene, *mixer, &raft);

    co_await engine::Yield::NextFrame();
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
    const Stalkers stalkers = CreateStalkers(scene, data.Stalkers, mixer);
    stalkers.Shark->WarningMarkers = &creatures.Warnings;
    stalkers.Eagle->WarningMarkers = &creatures.Warnings;
    // The themes tell the spawner theirs once they are in.
    WorldSpawner& spawner = world.gameObject().AddComponentWith<WorldSpawner>([&](WorldSpawner& s) {
        s.World = &world;
        s.CharacterTransform = &raft.transform();
        s.Shark = stalkers.Shark;
        s.Eagle = stalkers.Eagle;
    });
    AddTutorial(scene, data, raft, whale, stalkers.Shark, &spawner);

    engine::GameObject& camera = BuildSceneView(scene, data.Look, data.Ocean.Scenery.Key);
    CameraData cameraData = data.Camera;
    cameraData.Resolutions = LaunchSizeFirst(std::move(cameraData.Resolutions));
    GameCameraReaders& cameraReaders = wiring.AddComponentWith<GameCameraReaders>(
        [&](GameCameraReaders& r) { r.Milestones = &milestones; });
    AddGameCameras(camera, cameraData, &raft, &cameraReaders);
    Weather::AddToScene(scene, camera, data.Weather, &world);
    AddThemes(scene, data);
    AddIntro(scene, data);
    AddPause(scene, data);

    // Each language's own name and a line of its record, to check the fonts.
    std::vector<DevOverlay::Line> lines;
    for (const Localization& l : data.Localizations.Localizations)
        lines.push_back({l.LocalizationId, l.LocalizationName + ": " + l.GameOver});
    DevOverlay::Create(scene, std::move(lines), data.DevOverlay.StartVisible);
}

}  // namespace game
