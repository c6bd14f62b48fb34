#include "game/scenes/LoaderScene.h"

#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/audio/GameAudio.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/IntroSetup.h"
#include "game/screens/LoaderOverlay.h"

namespace game {

namespace {

// The load's bar, canvas units (1920 x 1080 reference).
constexpr float kBarWidth = 640.0f;
constexpr float kBarHeight = 12.0f;
constexpr float kBarFromBottom = 150.0f;

}  // namespace

LoaderOverlay& BuildLoaderScene(engine::Scene& scene, const GameData& data) {
    // The clocks run on into the game scene: its fixed step from the start.
    engine::Time::SetFixedDeltaTime(data.Time.FixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(data.Time.MaximumDeltaTime);
    // The sky the game opens on.
    engine::RenderSettings::SkyTopColor = data.Look.SkyTopColor;
    engine::RenderSettings::SkyHorizonColor = data.Look.SkyHorizonColor;
    engine::RenderSettings::SkyBottomColor = data.Look.SkyBottomColor;

    // Where the game camera stands when its scene starts, so the title does not jump at the change.
    engine::GameObject& camera = scene.CreateObject("Loader Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(data.Camera.Chase.StartTarget);
    camera.transform().SetLocalEulerAngles(data.Look.CameraRotation);
    camera.AddComponentWith<engine::Camera>([&](engine::Camera& c) {
        c.FieldOfView = data.RunScreens.Loader.CameraFieldOfView;
        c.FarClipPlane = data.Look.CameraFarClip;
        c.BackgroundColor = data.Look.SkyHorizonColor;
    });

    engine::GameObject& title = scene.CreateObject("Title");
    title.transform().SetPosition(data.RunScreens.Title.Position);
    engine::Text3D& text = CreateTitle(title, data.RunScreens.Title);

    engine::Canvas& canvas = engine::UIFactory::CreateCanvas(scene, "Loader");
    engine::GameObject& root = canvas.gameObject();
    engine::UIImage& track = engine::UIFactory::CreateImage(
        root, "Track", engine::ImageShape::RoundedRectangle, {0, kBarFromBottom},
        {kBarWidth, kBarHeight}, data.RunScreens.Loader.BarTrackColor, {0.5f, 0.0f});
    track.CornerRadius = kBarHeight / 2.0f;
    track.RaycastTarget = false;
    // The fill grows from the track's left end.
    engine::UIImage& fill = engine::UIFactory::CreateImage(
        track.gameObject(), "Fill", engine::ImageShape::RoundedRectangle, {0, 0},
        {kBarWidth, kBarHeight}, data.RunScreens.Loader.BarColor, {0.0f, 0.5f});
    fill.CornerRadius = kBarHeight / 2.0f;
    fill.RaycastTarget = false;
    engine::RectTransform* fillRect = fill.gameObject().GetComponent<engine::RectTransform>();
    fillRect->Pivot = {0.0f, 0.5f};

    return root.AddComponentWith<LoaderOverlay>([&](LoaderOverlay& o) {
        o.Title = &text;
        o.FadeDuration = data.RunScreens.Loader.FadeDuration;
        o.ProgressBar = fillRect;
    });
}

float SoundClipProgress() {
    if (!GameAudio::Loaded()) return 1.0f;
    const engine::AudioClipLibrary& library = GameAudio::Clips();
    if (library.Count() == 0) return 1.0f;
    std::size_t ready = 0;
    for (const auto& clip : library.Clips()) ready += clip->Ready() ? 1 : 0;
    return static_cast<float>(ready) / static_cast<float>(library.Count());
}

std::vector<engine::SceneManager::WeightedStep> GameSceneSteps(engine::Scene& scene,
                                                               GameData& data) {
    std::vector<engine::SceneManager::WeightedStep> steps;
    // A stage of the scene a frame.
    auto build = std::make_shared<engine::Routine>(BuildGameSceneInStages(scene, data));
    auto built = std::make_shared<int>(0);
    steps.push_back({1.0f, [build, built] {
                         if (!build->Step()) return 1.0f;
                         return static_cast<float>(++*built) / static_cast<float>(GameSceneStages);
                     }});
    // The sounds take many times longer than the scene, when they are not made yet.
    steps.push_back({4.0f, [] { return SoundClipProgress(); }});
    return steps;
}

}  // namespace game
