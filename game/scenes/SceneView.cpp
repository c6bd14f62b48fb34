/*
 * Builds the fixed part of the scene from a SceneLook: the global render settings, then the
 * camera, the light, the placed models and the pooled waterfall. Model names choose both the mesh
 * and the theme key, so the two lookups below must agree on spelling. AddThemes later finds the
 * camera by its tag, the light by its component and the themed scenery by scanning the scene, so
 * these objects must exist before it runs.
 */
#include "game/scenes/SceneView.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/CaptureCamera.h"
#include "game/camera/ScreenshotManager.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/Models.h"
#include "game/scenes/SurfaceFloat.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/Themeable.h"

namespace game {

namespace {

// An unknown name gives null, which goes on to CreateModel as it is. Mountain and Ridge are two
// variants of one model.
std::shared_ptr<engine::Mesh> ModelMesh(const std::string& name) {
    if (name == "Bomb") return Models::Bomb();
    if (name == "Bird") return Models::Bird();
    if (name == "Fish") return Models::Fish();
    if (name == "Iceberg") return Models::Iceberg();
    if (name == "Mountain") return Models::Mountain(0);
    if (name == "Ridge") return Models::Mountain(1);
    return nullptr;
}

// The far scenery follows the themes of its kind.
const char* ThemeKey(const std::string& name) {
    if (name == "Iceberg") return ThemeKeys::Iceberg;
    if (name == "Mountain" || name == "Ridge") return ThemeKeys::BackMountain;
    // Null means that the model gets no Themeable, so the themes leave its material alone.
    return nullptr;
}

}  // namespace

engine::GameObject& BuildSceneView(engine::Scene& scene, const SceneLook& look,
                                   const std::string& waterfallKey) {
    using engine::RenderSettings;
    // These are static settings, so they replace whatever an earlier scene left there.
    RenderSettings::SkyTopColor = look.SkyTopColor;
    RenderSettings::SkyHorizonColor = look.SkyHorizonColor;
    RenderSettings::SkyBottomColor = look.SkyBottomColor;
    RenderSettings::FogColor = look.FogColor;
    RenderSettings::FogStartDistance = look.FogStartDistance;
    RenderSettings::FogEndDistance = look.FogEndDistance;
    RenderSettings::AmbientColor = look.AmbientColor;

    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(look.CameraPosition);
    camera.transform().SetLocalEulerAngles(look.CameraRotation);
    camera.AddComponentWith<engine::Camera>([&](engine::Camera& c) {
        c.FieldOfView = look.CameraFieldOfView;
        c.FarClipPlane = look.CameraFarClip;
        // The clear colour repeats the horizon colour, so both have to change together.
        c.BackgroundColor = look.SkyHorizonColor;
    });
    camera.AddComponent<engine::AudioListener>();
    camera.AddComponent<CaptureCamera>();
    camera.AddComponentWith<ScreenshotManager>(
        [&](ScreenshotManager& m) { m.Resolutions = look.ScreenshotResolutions; });

    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(look.SunRotation);
    sun.AddComponentWith<engine::Light>([&](engine::Light& l) { l.Intensity = look.SunIntensity; });

    engine::GameObject& scenery = scene.CreateObject("Scenery");
    for (const SceneryPlacement& p : look.Scenery) {
        engine::GameObject& o = Models::CreateModel(scenery, p.Model.c_str(), ModelMesh(p.Model));
        o.transform().SetLocalPosition(p.Position);
        o.transform().SetLocalEulerAngles(p.Rotation);
        o.transform().SetLocalScale({p.Scale, p.Scale, p.Scale});
        if (const char* key = ThemeKey(p.Model)) Themeable::Add(o, key);
        // For a floating item the placed y becomes a height above the water: placed at 0.5 over a
        // wave of 0.3, it rides at 0.8.
        if (p.Floats)
            o.AddComponentWith<SurfaceFloat>([&](SurfaceFloat& f) { f.Offset = p.Position.y; });
    }

    // The component registry must exist and be able to supply this key by now, since both results
    // are used directly.
    auto* falls = ComponentManager::Instance->GetPooledComponent<KeyedPoolable>(
        PoolableKeyFactory::Get(waterfallKey));
    falls->transform().SetLocalPosition(look.WaterfallPosition);
    return camera;
}

}  // namespace game
