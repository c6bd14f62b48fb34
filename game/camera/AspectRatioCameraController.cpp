/*
 * Slides the anchor between two local positions according to the screen's aspect ratio. The check
 * runs on creation and on each fixed step, but acts only when the width or height has changed.
 */
#include "game/camera/AspectRatioCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "game/framework/MathfExtensions.h"
#include "game/ocean/WaveReaders.h"

namespace game {

namespace {

// 4:3 and 16:9, the ends of the blend.
constexpr float kNarrowAspect = 1.33333f;
constexpr float kWideAspect = 1.77778f;

}  // namespace

AspectRatioCameraController::~AspectRatioCameraController() {
    if (Instance == this) Instance = nullptr;
}

float AspectRatioCameraController::AspectRatioFactor() {
    // The qualifier is needed: the bare name would find this member, not the free function.
    return game::AspectRatioFactor(engine::Screen::Width(), engine::Screen::Height());
}

void AspectRatioCameraController::OnCreate() {
    Instance = this;
    // Must be read before the first check, which moves the anchor.
    if (Anchor) DefaultAspectOffset = Anchor->transform().LocalPosition();
    CheckResolution();
}

void AspectRatioCameraController::OnFixedStep() {
    CheckResolution();
}

void AspectRatioCameraController::CheckResolution() {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (width == LastResolutionWidth && height == LastResolutionHeight) return;
    LastResolutionWidth = width;
    LastResolutionHeight = height;
    // Also keeps the division below from a zero height.
    if (!Anchor || height <= 0) return;

    // The title leaves the anchor while it moves, so that it keeps its place on screen.
    engine::Transform* titleParent = TitleTransform ? TitleTransform->Parent() : nullptr;
    if (TitleTransform) TitleTransform->SetParent(nullptr);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A 1600 by 1000 screen has aspect 1.6, so the blend is about 0.6 of the way from the narrow
    // place to the default one.
    Anchor->transform().SetLocalPosition(engine::Vector3::Lerp(
        NarrowAspectOffset, DefaultAspectOffset,
        MathfExtensions::Clamp01((aspect - kNarrowAspect) / (kWideAspect - kNarrowAspect))));
    if (TitleTransform) TitleTransform->SetParent(titleParent);
}

}  // namespace game
