/*
 * Keeps a registry of created cameras and converts points between world, viewport and screen
 * space. Screen conversions scale to and from viewport points, which in turn use the view and
 * projection matrices. Each matrix is rebuilt from the current fields and transform on every call,
 * so nothing has to be refreshed after a change.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    // Because the list outlives static destruction, a camera destroyed late in shutdown can still
    // remove itself.
    static auto* c = new std::vector<Camera*>();  // never freed, like the renderable registry
    return *c;
}
}  // namespace

Camera::~Camera() {
    if (_registered) {
        auto& c = Cameras();
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
}

void Camera::OnCreate() {
    // The flag keeps a repeated OnCreate from listing the camera twice; the destructor relies on
    // it too.
    if (!_registered) Cameras().push_back(this);
    _registered = true;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        // Cameras in scenes that are not shown are passed over, even when tagged.
        if (!c->IsActiveAndEnabled() || !c->gameObject().scene().Shown()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::CameraCount() {
    return static_cast<int>(Cameras().size());
}
Camera* Camera::At(int i) {
    // No range check: i must be from 0 to CameraCount() - 1, and inactive cameras are counted as
    // well.
    return Cameras()[static_cast<std::size_t>(i)];
}

int Camera::PixelWidth() const {
    return TargetTexture ? TargetTexture->Width() : Renderer::ScreenWidth();
}
int Camera::PixelHeight() const {
    return TargetTexture ? TargetTexture->Height() : Renderer::ScreenHeight();
}
float Camera::Aspect() const {
    int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::Position() const {
    return transform().Position();
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left at one so that scaling the camera's object does not distort the view.
    return Matrix4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        // A size of 5 at 16:9 gives h = 5 and w of about 8.89, a view 10 units high.
        float h = OrthographicSize, w = h * Aspect();
        return Matrix4::Orthographic(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return Matrix4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint(world);
    Matrix4 p = ProjectionMatrix();
    float nx, ny;
    if (Orthographic) {
        nx = p.At(0, 0) * view.x + p.At(0, 3);
        ny = p.At(1, 1) * view.y + p.At(1, 3);
    } else {
        // Depths too near zero become 1e-6 to avoid dividing by zero. The returned z is not
        // clamped, so a negative one marks a point behind the camera.
        float w = std::fabs(view.z) > 1e-6f ? view.z : 1e-6f;
        nx = p.At(0, 0) * view.x / w;
        ny = p.At(1, 1) * view.y / w;
    }
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    Matrix4 p = ProjectionMatrix();
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    Vector3 view;
    if (Orthographic) {
        view = {(nx - p.At(0, 3)) / p.At(0, 0), (ny - p.At(1, 3)) / p.At(1, 1), vp.z};
    } else {
        // Multiplying by the depth undoes the perspective divide; at depth 0 every viewport point
        // lands on the camera's position.
        view = {nx * vp.z / p.At(0, 0), ny * vp.z / p.At(1, 1), vp.z};
    }
    const Transform& t = transform();
    return Matrix4::TRS(t.Position(), t.Rotation(), Vector3::One()).MultiplyPoint(view);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    // A target of zero size is treated as one pixel, which avoids a division by zero.
    float w = static_cast<float>(std::max(1, PixelWidth())),
          h = static_cast<float>(std::max(1, PixelHeight()));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    // The ray starts on the near plane and aims at the same pixel one unit deeper, so it works for
    // both projections: orthographic rays come out parallel, perspective ones fan out.
    Vector3 nearP = ScreenToWorldPoint({s.x, s.y, NearClipPlane});
    Vector3 farP = ScreenToWorldPoint({s.x, s.y, NearClipPlane + 1.0f});
    return {nearP, (farP - nearP).Normalized()};
}

void Camera::Render() {
    if (Renderer* r = Renderer::Instance()) r->RenderCamera(*this);
}

}  // namespace engine
