/*
 * Outfits the object that carries the engine camera with a chase camera and a field-of-view
 * controller, and hands back pointers to both. Their fields are filled in the callbacks because
 * OnCreate of either component already reads them, for instance StartTarget and PrimaryCamera.
 */
#include "game/camera/CameraSetup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/MainCameraController.h"

namespace game {

GameCameras AddGameCameras(engine::GameObject& cameraObject, const CameraData& data,
                           IChaseTarget* target, const IChaseCameraReaders* readers) {
    engine::Camera* camera = cameraObject.GetComponent<engine::Camera>();
    GameCameras cameras;
    cameras.Chase = &cameraObject.AddComponentWith<ChaseCamera>([&](ChaseCamera& c) {
        // Assigns just the settings base, leaving the component's running state (position,
        // velocity, offsets) alone.
        static_cast<ChaseCameraSettings&>(c) = data.Chase;
        c.Camera = camera;
        c.Target = target;
        c.Readers = readers;
    });
    cameras.Controller =
        &cameraObject.AddComponentWith<MainCameraController>([&](MainCameraController& m) {
            m.PrimaryCamera = camera;
            if (camera) m.Cameras.push_back(camera);
            m.Resolutions = data.Resolutions;
        });
    return cameras;
}

}  // namespace game
