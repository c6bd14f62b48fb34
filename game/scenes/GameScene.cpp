#include "game/scenes/GameScene.h"

#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/audio/GameAudio.h"
#include "game/audio/WaveSoundPool.h"
#include "game/framework/GameManager.h"
#include "game/input/KeyManager.h"
#include "game/input/TouchManager.h"
#include "game/ocean/GameWaveReaders.h"
#include "game/ocean/OceanSetup.h"
#include "game/scenes/DevOverlay.h"
#include "game/scenes/GameContext.h"
#include "game/scenes/SceneView.h"
#include "game/world/WorldManager.h"

namespace game {

void RegisterGameTemplates(const GameData& data) {
    GameAudio::RegisterPrototypes();
    RegisterWaterfallTemplate(data.Ocean);
}

void BuildGameScene(engine::Scene& scene, const GameData& data) {
    // The registry copies the prototypes as it is made, so their templates come first.
    RegisterGameTemplates(data);
    GameContext::Create(scene);
    engine::Time::SetFixedDeltaTime(data.Time.FixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(data.Time.MaximumDeltaTime);

    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    engine::GameObject& input = scene.CreateObject("Input");
    input.AddComponent<TouchManager>();
    input.AddComponent<KeyManager>();

    scene.CreateObject("WorldManager").AddComponentWith<WorldManager>([&](WorldManager& w) {
        w.LevelConfig = data.Level;
        w.Config = data.World;
        w.MetersPerPoint = data.WorldManager.MetersPerPoint;
        w.MinTrackRange = data.WorldManager.MinTrackRange;
    });

    if (engine::AudioMixer* mixer = engine::AudioMixer::Current())
        GameAudio::AddToScene(scene, *mixer);

    engine::GameObject& wiring = scene.CreateObject("OceanWiring");
    CreateOcean(scene, data.Ocean, &wiring.AddComponent<GameWaveReaders>(),
                &wiring.AddComponent<WaveSoundPool>());

    BuildSceneView(scene, data.Look, data.Ocean.Scenery.Key);

    std::vector<DevOverlay::Line> lines;
    for (const auto& [language, sample] : data.DevOverlay.Lines)
        lines.push_back({language, sample});
    DevOverlay::Create(scene, std::move(lines), data.DevOverlay.StartVisible);
}

}  // namespace game
