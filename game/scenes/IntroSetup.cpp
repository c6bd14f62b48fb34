/*
 * Hangs the main camera and the title from a shared anchor, then gives the title its fade and the
 * anchor its response to the screen's shape. The components hold plain pointers to one another's
 * objects, so the anchor, title and text are made before the components that refer to them. The
 * game scene calls AddIntro after its view is built, because the camera is looked up by tag.
 */
#include "game/scenes/IntroSetup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text3D.h"
#include "game/camera/AspectRatioCameraController.h"
#include "game/screens/IntroLayer.h"
#include "game/screens/OrientationTracker.h"

namespace game {

engine::Text3D& CreateTitle(engine::GameObject& object, const TitleSettings& settings) {
    return object.AddComponentWith<engine::Text3D>([&](engine::Text3D& t) {
        t.CharacterSize = settings.CharacterSize;
        t.FontSize = settings.FontSize;
        t.SetText(settings.Text);
    });
}

void AddIntro(engine::Scene& scene, const GameData& data) {
    // The camera hangs from the anchor, which a narrow screen moves back; the title hangs from it
    // too and keeps its place in the world while the anchor moves.
    engine::GameObject& anchor = scene.CreateObject("CameraAnchor");
    // With no tagged camera the anchor is still made, but only the title hangs from it.
    if (engine::GameObject* camera = scene.FindWithTag("MainCamera"))
        camera->transform().SetParent(&anchor.transform());
    engine::GameObject& title = scene.CreateObject("Title", &anchor.transform());
    // The loader places its own title from this same record, so the two stand in one spot when the
    // scenes change.
    title.transform().SetPosition(data.RunScreens.Title.Position);
    engine::Text3D& text = CreateTitle(title, data.RunScreens.Title);
    title.AddComponentWith<IntroLayer>([&](IntroLayer& intro) {
        intro.WaitDuration = data.RunScreens.Intro.WaitDuration;
        intro.FadeDuration = data.RunScreens.Intro.FadeDuration;
        intro.Title = &text;
    });
    anchor.AddComponentWith<AspectRatioCameraController>([&](AspectRatioCameraController& a) {
        a.Anchor = &anchor;
        a.TitleTransform = &title.transform();
        a.NarrowAspectOffset = data.Camera.NarrowAspectOffset;
    });
    scene.CreateObject("OrientationTracker").AddComponent<OrientationTracker>();
}

}  // namespace game
