// Draws every canvas and world text through a painter once per frame (a frame hook before the
// renderer).
#pragma once

#include <functional>

#include "engine/core/FrameHooks.h"
#include "engine/core/Matrix4.h"

namespace engine {

class Canvas;
class GameObject;
class UIPainter;
struct UINodeState;

class UIRenderer : public FrameHooks {
public:
    // Draws into the renderer's 2D quad batch.
    UIRenderer();
    explicit UIRenderer(UIPainter& painter) : _painter(&painter) {}

    // The camera world texts are seen through: returns false when there is none this frame. Without
    // a source, the main camera (engine::Camera::Main) is used.
    using CameraSource = std::function<bool(Matrix4& viewProjection)>;
    void SetCameraSource(CameraSource source) { _camera = std::move(source); }
    // A fixed camera (the view-projection matrix), for tools and tests.
    void SetWorldCamera(const Matrix4& viewProjection);

    void Render() override { Draw(); }
    // World texts (far to near), then canvases from the lowest sort order up.
    void Draw();
    // Gives the shape textures (star, tick, circle), the bitmaps of every canvas's images and every
    // 3D text's bitmap their painter's copy now, drawing nothing, so that the first screen or label
    // that shows one does not make it in the middle of a run. Call it once the scene is built.
    void Prepare();

    static void DrawCanvas(Canvas& canvas, UIPainter& painter);

private:
    static void DrawNode(GameObject& go, const UINodeState& parent, bool root, UIPainter& painter,
                         float screenHeight);

    UIPainter* _painter;
    CameraSource _camera;
};

}  // namespace engine
