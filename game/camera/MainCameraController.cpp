/*
 * Blends the field of view between a portrait value, read from the primary camera at creation, and
 * a narrower landscape value derived from it. Aspect events and resolution changes both end in
 * SetZoom, which writes the result to the listed cameras. The desktop key fires an event instead
 * of calling NextResolution directly, so other senders of that event take the same path.
 */
#include "game/camera/MainCameraController.h"

#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/MathfExtensions.h"

namespace game {

using MathfExtensions::Clamp01;

namespace {

constexpr float kWideAspect = 1.77778f;
constexpr float kTallAspect = 0.5625f;
// Squarer screens than 16:9 widen the view by up to this factor (at 1:1).
constexpr float kMaxWidening = 1.2f;

}  // namespace

float MainCameraController::LandscapeAspect() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // A screen of unknown size is taken as 16:9.
    if (w <= 0 || h <= 0) return kWideAspect;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    return aspect < 1.0f ? 1.0f / aspect : aspect;
}

void MainCameraController::OnCreate() {
    BaseComponent::OnCreate();
    // Must come before NextResolution, which calls SetZoom: with both fields of view still zero,
    // the cameras would be set to zero.
    InitZoom();
    NextResolution();
}

void MainCameraController::OnUpdate() {
    if (engine::Platform::Current() == engine::PlatformKind::Desktop &&
        engine::InputState::GetKeyUp(ResolutionKey))
        EventManager::Global()->Fire(Events::Keys::Resolution);
}

void MainCameraController::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void MainCameraController::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::UI::AspectRatio:
            if (data.Is<float>()) SetZoom(data.Get<float>());
            break;
        case Events::Keys::Resolution:
            NextResolution();
            break;
        default:
            break;
    }
}

void MainCameraController::InitZoom() {
    if (!PrimaryCamera) return;
    // Takes the camera's present value as the portrait base, so a call after SetZoom would take an
    // already zoomed value.
    PortraitFoV = PrimaryCamera->FieldOfView;
    LandscapeFoV = kTallAspect * PortraitFoV;
}

void MainCameraController::SetZoom(float aspect) {
    const float la = LandscapeAspect();
    // The widening depends on the screen, the blend below on the aspect passed in. With a portrait
    // value of 60, landscape is 33.75; aspect 1 gives t = 0.36 and 50.55, and a square screen
    // multiplies that by 1.2 to 60.66.
    const float k =
        1.0f + (kMaxWidening - 1.0f) * Clamp01((kWideAspect - la) / (kWideAspect - 1.0f));
    const float t = Clamp01((aspect - kTallAspect) / (kWideAspect - kTallAspect));
    const float fov = PortraitFoV + (LandscapeFoV - PortraitFoV) * t;
    for (engine::Camera* camera : Cameras)
        if (camera) camera->FieldOfView = k * fov;
}

void MainCameraController::NextResolution() {
    if (engine::Platform::Current() != engine::PlatformKind::Desktop) return;
    // Without a list there is nothing to cycle through.
    if (Resolutions.empty()) return;
    // The index starts at -1, so the first call picks entry 0; after the last entry it wraps
    // round.
    ResolutionIndex = (ResolutionIndex + 1) % static_cast<int>(Resolutions.size());
    const engine::Vector2& r = Resolutions[static_cast<std::size_t>(ResolutionIndex)];
    engine::Screen::SetResolution(static_cast<int>(r.x), static_cast<int>(r.y), false);
    SetZoom(r.x / r.y);
}

}  // namespace game
