// A camera component: projection, culling mask, clear mode, render target and screen <-> world
// conversions.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RenderTexture;

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    ~Camera() override;
    void OnCreate() override;

    // Designer fields.
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 500.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the view height in world units
    int CullingMask = ~0;           // bit n set: objects on layer n are drawn
    CameraClear ClearFlags = CameraClear::Sky;
    Color BackgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
    float Depth = 0.0f;  // cameras draw in increasing depth order
    RenderTexture* TargetTexture = nullptr;
    // Transparent objects sorted by distance to the camera position (perspective) or along its view
    // axis.
    bool PerspectiveTransparencySort = true;

    // The first active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* Main();
    static int CameraCount();
    static Camera* At(int i);

    // Pixel size of what it renders into: its target, else the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Vector3 Position() const;

    // Screen points are the game's screen pixels: origin at the bottom-left, y up (as InputState
    // reports touches and the pointer); z is the distance in front of the camera along its view
    // axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points: (0,0) bottom-left, (1,1) top-right, z the view distance.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((CullingMask >> layer) & 1); }

    // Renders this camera now into its target texture (or the screen); nothing headless but the
    // target's CPU stand-in taking the clear colour.
    void Render();

private:
    bool _registered = false;
};

}  // namespace engine
