/*
 * Draws a frame: active cameras go in increasing depth, then the batched quads, then pending
 * screenshots are saved and the window is swapped. For each camera, PrepareDrawList culls and
 * sorts the renderables into _items, and DrawList draws ranges of that list, with the sky in two
 * passes around the transparent range. _items and the sky buffers are reused from camera to
 * camera, so each holds just the latest camera's data. Without a window the lists and statistics
 * are still worked out, but nothing is drawn with GL.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/FrameWorker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderable.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// The renderer built last; it does not own it.
Renderer* gInstance = nullptr;
int gScreenWidth = 1280;
int gScreenHeight = 720;

// The sky gradient is worked out at the corners of a grid over the screen and blended between
// them, so the pixels the sky covers cost no more than a flat colour.
constexpr int kSkyColumns = 8, kSkyRows = 32;
// Below this height of the view direction (about 3 degrees under the horizon) the sky is mostly
// hidden by the sea, and it is drawn after the transparent objects, only where nothing covers it:
// what blends over it there blends over the clear colour, the gradient's value further down, which
// differs from the gradient by a few levels at most.
constexpr float kLowerSkyBelow = -0.05f;
// Height whose sky colour fills the clear. The blend there is sqrt(0.3), about 0.55 of the way
// from the horizon to the bottom colour; at -0.05 it is about 0.22.
constexpr float kClearSkyAt = -0.3f;

// Positions are already in normalised device coordinates. Depth 0.9999 lies just in front of the
// far plane, so the sky passes against a cleared depth buffer and fails behind nearer geometry.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.9999, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

struct Plane {
    float a, b, c, d;
};

// Frustum planes from a view-projection matrix (points inside have a*x + b*y + c*z + d >= 0).
void ExtractPlanes(const Matrix4& m, Plane out[6]) {
    auto row = [&](int r, float* v) {
        for (int c = 0; c < 4; ++c) v[c] = m.At(r, c);
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);
    const float* rows[3] = {r0, r1, r2};
    // A point is inside when -w <= x <= w, and likewise for y and z, which gives row 3 plus and
    // minus each other row. With the identity matrix the first plane is (1, 0, 0, 1), that is x >=
    // -1. The order is left, right, bottom, top, then the two depth planes.
    for (int i = 0; i < 3; ++i) {
        out[i * 2] = {r3[0] + rows[i][0], r3[1] + rows[i][1], r3[2] + rows[i][2],
                      r3[3] + rows[i][3]};
        out[i * 2 + 1] = {r3[0] - rows[i][0], r3[1] - rows[i][1], r3[2] - rows[i][2],
                          r3[3] - rows[i][3]};
    }
    // Unit normals turn the plane equation into a distance, which SphereVisible compares with a
    // radius. A normal of nearly zero length is left as it is, to avoid dividing by it.
    for (int i = 0; i < 6; ++i) {
        float len = std::sqrt(out[i].a * out[i].a + out[i].b * out[i].b + out[i].c * out[i].c);
        if (len > 1e-8f) {
            out[i].a /= len;
            out[i].b /= len;
            out[i].c /= len;
            out[i].d /= len;
        }
    }
}

// Errs towards visible: a sphere is rejected when it lies wholly behind one plane, so one just
// outside a frustum corner can still pass.
bool SphereVisible(const Plane planes[6], const Vector3& c, float radius) {
    for (int i = 0; i < 6; ++i)
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -radius)
            return false;
    return true;
}

void SetMatrix(GLint loc, const Matrix4& m) {
    // A negative location means the program has no such uniform. The matrix is passed
    // untransposed, so its array must be in column order.
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

void SetColor(GLint loc, const Color& c, float alpha) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, alpha);
}

// The sky's colour below the horizon at a (negative) height of the view direction.
Color SkyBelowHorizon(float y) {
    // The square root makes the colour change fastest next to the horizon: -0.01 already gives
    // 0.1, and -0.25 gives 0.5.
    const float t = std::sqrt(std::clamp(-y, 0.0f, 1.0f));
    return Color::Lerp(RenderSettings::SkyHorizonColor, RenderSettings::SkyBottomColor, t);
}

// The sky's colour for a view direction of this height (-1 straight down, 1 straight up).
Color SkyColor(float y) {
    if (y < 0.0f) return SkyBelowHorizon(y);
    // With the exponent at 0.6, a height of 0.5 gives about 0.66 of the zenith colour. The clamp
    // keeps the base of the power within 0 to 1.
    const float t = std::pow(std::clamp(y, 0.0f, 1.0f), RenderSettings::SkyGradientPower);
    return Color::Lerp(RenderSettings::SkyHorizonColor, RenderSettings::SkyTopColor, t);
}

// Height of the view direction through a point of the screen (normalised device coordinates).
float ViewHeight(const Matrix4& inverseViewProjection, const Vector3& camera, float x, float y) {
    const Matrix4& m = inverseViewProjection;
    float p[4];
    // Multiplies (x, y, 1, 1), the point on the far plane, by the inverse matrix; the result needs
    // the division by its fourth component to become a world position.
    for (int r = 0; r < 4; ++r) p[r] = m.At(r, 0) * x + m.At(r, 1) * y + m.At(r, 2) + m.At(r, 3);
    const Vector3 far{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
    return (far - camera).Normalized().y;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h) {
    // The size is set here because the constructor takes it from the window and is given none.
    SetScreenSize(w, h);
    return std::unique_ptr<Renderer>(new Renderer(nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window) {
    return std::unique_ptr<Renderer>(new Renderer(&window));
}

Renderer::Renderer(Window* window) : _window(window) {
    // The grid has 9 by 33 corners, so 297 vertices of 5 floats, and 8 by 32 cells of 6 indices,
    // 1536 in all. BuildSky fills exactly these amounts, so it does not allocate during a frame.
    _skyVertices.reserve((kSkyColumns + 1) * (kSkyRows + 1) * 5);
    _skyHeights.reserve((kSkyColumns + 1) * (kSkyRows + 1));
    _skyIndices.reserve(kSkyColumns * kSkyRows * 6);
    gInstance = this;
    if (_window) SetScreenSize(_window->DrawableWidth(), _window->DrawableHeight());
}

Renderer::~Renderer() {
    // The sky's GL objects can be deleted only in the device generation that made them.
    if (_skyProgram && RenderDevice::Available() && _generation == RenderDevice::Generation()) {
        glDeleteProgram(_skyProgram);
        glDeleteVertexArrays(1, &_skyVao);
        glDeleteBuffers(1, &_skyVbo);
        glDeleteBuffers(1, &_skyIbo);
    }
    // A renderer built later may have taken the place already, and must keep it.
    if (gInstance == this) gInstance = nullptr;
}

Renderer* Renderer::Instance() {
    return gInstance;
}
int Renderer::ScreenWidth() {
    return gScreenWidth;
}
int Renderer::ScreenHeight() {
    return gScreenHeight;
}
void Renderer::SetScreenSize(int w, int h) {
    // A window can report a zero size, for example while minimised; at least one pixel each way
    // keeps later sizes and ratios valid.
    gScreenWidth = std::max(1, w);
    gScreenHeight = std::max(1, h);
}

// Reserves the whole list up front, so PrepareDrawList, which stops at the limit, adds items
// without allocating. A new limit also lets the overflow warning appear again.
void Renderer::SetDrawItemLimit(int limit) {
    _drawItemLimit = std::max(kMinDrawItems, limit);
    _items.reserve(static_cast<std::size_t>(_drawItemLimit));
    _overflowLogged = false;
}

void Renderer::FitDrawItemLimit() {
    int needs = 0;
    // A renderable without materials still counts as one. Slot counts of 1, 2 and 0 need 4 items,
    // so the limit becomes 8, or kMinDrawItems if that is larger.
    for (const Renderable* r : Renderable::All()) needs += std::max(1, r->MaterialCount());
    SetDrawItemLimit(needs * 2);
}

void Renderer::UploadMeshes() {
    if (Headless()) return;
    for (const Renderable* r : Renderable::All())
        if (const auto* m = dynamic_cast<const MeshRenderer*>(r); m && m->GetMesh())
            m->GetMesh()->BindForDraw();
    // The element buffer binding belongs to the bound vertex array, so leaving a mesh's array
    // bound would let later code change it.
    glBindVertexArray(0);
}

// Queues the path; the file is written near the end of the next Render, once the frame is
// complete.
void Renderer::RequestScreenshot(std::string path) {
    if (_screenshotCount >= kMaxScreenshots) {
        Log::Warning("too many screenshots pending; %s skipped", path.c_str());
        return;
    }
    _screenshots[static_cast<std::size_t>(_screenshotCount++)] = std::move(path);
}

// Returns _items itself, which the next call overwrites. Its entries point at live renderables and
// materials without owning them, so they must be used before either can go away.
const std::vector<DrawItem>& Renderer::PrepareDrawList(const Camera& camera) {
    auto start = std::chrono::steady_clock::now();
    // Fitted on first use only; renderables added later do not raise the limit, so call
    // FitDrawItemLimit again after adding many.
    if (_drawItemLimit == 0) FitDrawItemLimit();
    _items.clear();
    const std::size_t limit = static_cast<std::size_t>(_drawItemLimit);
    int dropped = 0;
    const Matrix4 view = camera.WorldToCameraMatrix();
    const Matrix4 viewProj = camera.ProjectionMatrix() * view;
    Plane planes[6];
    ExtractPlanes(viewProj, planes);
    const Vector3 camPos = camera.Position();
    int culled = 0;
    for (Renderable* r : Renderable::All()) {
        if (!r->Visible() || !camera.Draws(r->gameObject().Layer())) continue;
        int n = r->DrawCount();
        if (n <= 0) continue;
        Bounds b = r->GetBounds();
        // Tests the sphere around the bounding box: extents (1, 2, 2) give a radius of 3, plus the
        // small margin that keeps flat or empty bounds from being cut at the edge.
        if (!SphereVisible(planes, b.center, b.extents.Magnitude() + 0.01f)) {
            ++culled;
            continue;
        }
        float dist;
        // Distances are only compared with each other, so the squared length will do and saves a
        // square root. The slots of one renderable share one value.
        if (camera.PerspectiveTransparencySort && !camera.Orthographic)
            dist = (b.center - camPos).SqrMagnitude();
        else
            dist = view.MultiplyPoint(b.center).z;
        for (int slot = 0; slot < n; ++slot) {
            // DrawCount() must not exceed the number of material slots, because this index is not
            // checked. An empty slot is skipped.
            const Material* m = r->SharedMaterials()[static_cast<std::size_t>(slot)].get();
            if (!m) continue;
            if (_items.size() == limit) {
                // The loop carries on past the limit so that the warning can give the full number
                // left out.
                ++dropped;
                continue;
            }
            DrawItem item;
            item.renderable = r;
            item.material = m;
            item.slot = slot;
            item.sortingLayer = r->SortingLayerValue();
            item.sortingOrder = r->SortingOrder();
            item.distance = dist;
            item.transparent = m->Transparent();
            _items.push_back(item);
        }
    }
    if (dropped > 0 && !_overflowLogged) {
        Log::Warning("draw list full: %d draw items past the limit of %d not drawn", dropped,
                     _drawItemLimit);
        _overflowLogged = true;
    }
    // Opaque items come first, which RenderCamera relies on to split the list. Layer and order
    // then outrank distance. Transparent items go from far to near so that they blend correctly;
    // opaque ones are grouped by material to save state changes, then go from near to far so that
    // the depth test rejects hidden pixels. The address settles ties, as std::sort is not stable.
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.transparent) {
            if (a.distance != b.distance) return a.distance > b.distance;
        } else {
            if (a.material != b.material) return a.material < b.material;
            if (a.distance != b.distance) return a.distance < b.distance;
        }
        return a.renderable < b.renderable;
    });
    // Added to rather than set, because each camera of the frame prepares its own list.
    _frameStats.visible += static_cast<int>(_items.size());
    _frameStats.culled += culled;
    _frameStats.prepareMicros +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return _items;
}

void Renderer::BuildSky(const Camera& camera) {
    constexpr int columns = kSkyColumns + 1;
    const Matrix4 inverse = (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Inverse();
    const Vector3 eye = camera.Position();
    _skyVertices.clear();
    _skyHeights.clear();
    for (int j = 0; j <= kSkyRows; ++j)
        for (int i = 0; i <= kSkyColumns; ++i) {
            // Maps the grid to -1..1: column 2 of 8 gives -0.5. The grid is fixed to the screen,
            // so the colours alone follow the camera.
            const float x = static_cast<float>(i) / kSkyColumns * 2.0f - 1.0f;
            const float y = static_cast<float>(j) / kSkyRows * 2.0f - 1.0f;
            const float h = ViewHeight(inverse, eye, x, y);
            const Color c = SkyColor(h);
            _skyVertices.insert(_skyVertices.end(), {x, y, c.r, c.g, c.b});
            _skyHeights.push_back(h);
        }
    // Upper cells first, then the cells wholly below the line.
    _skyIndices.clear();
    // Two passes over the cells leave the upper ones at the front of the index list and the lower
    // ones after _skyLowerStart, so each part can be drawn as one range of the same buffer.
    for (int lower = 0; lower < 2; ++lower) {
        if (lower) _skyLowerStart = static_cast<int>(_skyIndices.size());
        for (int j = 0; j < kSkyRows; ++j)
            for (int i = 0; i < kSkyColumns; ++i) {
                // Vertices are stored row by row, 9 to a row: the cell in row 1, column 2 has a =
                // 11, b = 12, c = 20 and d = 21.
                const std::uint32_t a = static_cast<std::uint32_t>(j * columns + i);
                const std::uint32_t b = a + 1, c = a + columns, d = c + 1;
                const float highest = std::max(std::max(_skyHeights[a], _skyHeights[b]),
                                               std::max(_skyHeights[c], _skyHeights[d]));
                // The highest corner decides: a cell with heights from -0.08 to -0.04 counts as
                // upper, so a cell crossing the line is drawn before the transparent objects.
                if ((highest < kLowerSkyBelow) != (lower == 1)) continue;
                _skyIndices.insert(_skyIndices.end(), {a, b, d, a, d, c});
            }
    }
}

// The lower pass reuses the buffers and _skyLowerStart of the upper pass, so it must follow an
// upper pass for the same camera.
void Renderer::DrawSky(const Camera& camera, bool lower) {
    if (_generation != RenderDevice::Generation()) {
        // The buffer names need no reset: with the program at 0, the block below generates them
        // again.
        _skyProgram = 0;
        _skyVao = 0;
        _generation = RenderDevice::Generation();
    }
    if (!_skyProgram) {
        _skyProgram = CompileProgram("Sky", kSkyVertex, kSkyFragment);
        if (!_skyProgram) return;
        glGenVertexArrays(1, &_skyVao);
        glGenBuffers(1, &_skyVbo);
        glGenBuffers(1, &_skyIbo);
        glBindVertexArray(_skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
        glEnableVertexAttribArray(0);
        // A vertex takes 5 floats, 20 bytes: the position at byte 0 and the colour at byte 8.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        // Bound while the vertex array is, so the array remembers it and later draws need only the
        // array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _skyIbo);
        glBindVertexArray(0);
    }
    glUseProgram(_skyProgram);
    glBindVertexArray(_skyVao);
    if (!lower) {
        // Worked out once per camera a frame: the upper pass comes first.
        BuildSky(camera);
        // Unlike the index buffer, this binding is not part of the vertex array and has to be made
        // again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_skyVertices.size() * sizeof(float)),
                     _skyVertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_skyIndices.size() * sizeof(std::uint32_t)),
                     _skyIndices.data(), GL_STREAM_DRAW);
    }
    // If _skyLowerStart is 1200 of 1536 indices, the upper pass draws the first 1200 and the lower
    // pass the other 336, starting at byte 4800.
    const int first = lower ? _skyLowerStart : 0;
    const int count =
        lower ? static_cast<int>(_skyIndices.size()) - _skyLowerStart : _skyLowerStart;
    if (count > 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The sky is tested against depth but does not write it, so it cannot hide the transparent
        // objects drawn after its upper part.
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDrawElements(
            GL_TRIANGLES, count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
        glDepthMask(GL_TRUE);
        ++_frameStats.drawCalls;
        // The sky's triangles are drawn like any other: the frame's count includes them.
        _frameStats.triangles += count / 3;
    }
    glBindVertexArray(0);
}

void Renderer::RenderCamera(Camera& camera) {
    ++_frameStats.cameras;
    RenderTexture* target = camera.TargetTexture;
    if (Headless()) {
        PrepareDrawList(camera);
        // The CPU image gets one flat colour; for a sky camera that is the horizon's, as no
        // gradient is drawn here.
        if (target)
            target->CpuPixels().Fill(camera.ClearFlags == CameraClear::Sky
                                         ? RenderSettings::SkyHorizonColor
                                         : camera.BackgroundColor);
        return;
    }
    int w = camera.PixelWidth(), h = camera.PixelHeight();
    if (target) {
        // A target that cannot be bound skips the camera, before its draw list is made.
        if (!target->Bind()) return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, w, h);
    // glClear obeys both the depth mask and the scissor test, so settings left from earlier
    // drawing would limit the clears below.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    switch (camera.ClearFlags) {
        case CameraClear::Sky: {
            // The sky is drawn after the opaque objects, where the depth test leaves it only the
            // uncovered pixels (its lower part after the transparent ones too).
            const Color c = SkyBelowHorizon(kClearSkyAt);
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::SolidColor:
            glClearColor(camera.BackgroundColor.r, camera.BackgroundColor.g,
                         camera.BackgroundColor.b, camera.BackgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            // Keeps the colours already there, so this camera draws over the picture of the ones
            // before it.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    PrepareDrawList(camera);
    // The sorted list has its opaque items in front, so the first transparent index splits it into
    // the two ranges drawn below.
    std::size_t firstTransparent = 0;
    while (firstTransparent < _items.size() && !_items[firstTransparent].transparent)
        ++firstTransparent;
    DrawList(camera, 0, firstTransparent);
    if (camera.ClearFlags == CameraClear::Sky) DrawSky(camera, false);
    DrawList(camera, firstTransparent, _items.size());
    if (camera.ClearFlags == CameraClear::Sky) DrawSky(camera, true);
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sets blending, depth writing and culling both ways, so nothing carries over from the material
// applied before.
void Renderer::ApplyMaterial(const Material& material) {
    material.Apply();
    if (material.Transparent()) {
        glEnable(GL_BLEND);
        // Additive colours only brighten what is behind them. In the other mode alpha has its own
        // factors: 0.5 drawn over an alpha of 0 leaves 0.5, where the colour factors would leave
        // 0.25.
        if (material.Additive())
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(material.DepthWrite() ? GL_TRUE : GL_FALSE);
    if (material.DoubleSided()) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void Renderer::DrawList(const Camera& camera, std::size_t begin, std::size_t end) {
    // An empty range returns before any GL state is touched.
    if (begin >= end) return;
    DrawContext context;
    const Matrix4 view = camera.WorldToCameraMatrix();
    context.viewProjection = camera.ProjectionMatrix() * view;
    context.cameraPosition = camera.Position();
    // Camera axes in world space, for particle sprites.
    const Matrix4 camToWorld = view.Inverse();
    context.cameraRight = camToWorld.MultiplyVector({1, 0, 0}).Normalized();
    context.cameraUp = camToWorld.MultiplyVector({0, 1, 0}).Normalized();

    // Stands in when there is no main light; it is not of unit length, hence the normalising
    // below.
    Vector3 lightDir{-0.35f, -0.8f, 0.45f};
    Color lightColor = RenderSettings::DefaultLightColor;
    if (Light* l = Light::Main()) {
        lightDir = l->Direction();
        lightColor = l->color * l->Intensity;
    }
    lightDir = lightDir.Normalized();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Triangles wound clockwise on screen count as front faces, which decides what ApplyMaterial's
    // back-face culling removes.
    glFrontFace(GL_CW);
    // Starting from no program and no material makes the first item set both; later items set only
    // what differs from the one before.
    unsigned program = 0;
    const Material* material = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const DrawItem& item = _items[i];
        const Shader& shader = item.material->shader();
        unsigned p = shader.Program();
        // A shader without a usable program drops its items and leaves the current state alone.
        if (!p) continue;
        if (p != program) {
            program = p;
            // GL keeps uniform values per program, so the material has to be applied again after a
            // switch.
            material = nullptr;
            glUseProgram(p);
            const StandardUniforms& u = shader.Uniforms();
            // Renderables reach the uniform locations through the context in Draw, so this must be
            // set before the first Draw with the program.
            context.uniforms = &u;
            SetMatrix(u.viewProjection, context.viewProjection);
            const Vector3& cp = context.cameraPosition;
            if (u.cameraPosition >= 0) glUniform3f(u.cameraPosition, cp.x, cp.y, cp.z);
            SetColor(u.fogColor, RenderSettings::FogColor, RenderSettings::FogColor.a);
            if (u.fogRange >= 0)
                glUniform2f(u.fogRange, RenderSettings::FogStartDistance,
                            RenderSettings::FogEndDistance);
            if (u.fogEnabled >= 0) glUniform1f(u.fogEnabled, RenderSettings::Fog ? 1.0f : 0.0f);
            if (u.lightDirection >= 0)
                glUniform3f(u.lightDirection, lightDir.x, lightDir.y, lightDir.z);
            SetColor(u.lightColor, lightColor, 1.0f);
            SetColor(u.ambientColor, RenderSettings::AmbientColor, 1.0f);
        }
        if (item.material != material) {
            material = item.material;
            ApplyMaterial(*material);
        }
        const int triangles = item.renderable->Draw(context, item.slot);
        if (triangles <= 0) continue;
        ++_frameStats.drawCalls;
        _frameStats.triangles += triangles;
    }
    // Puts back neutral state: the next glClear needs depth writing on to reach the depth buffer.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Render() {
    // What the frame's components made beside it reaches their meshes before anything is drawn.
    // Without a window nothing reads it: the work runs on into the next frame, and its owner
    // takes it back when it next changes it.
    if (!Headless()) FrameWorker::Shared().FinishAll();
    _frameStats = RenderStats{};
    if (_window) SetScreenSize(_window->DrawableWidth(), _window->DrawableHeight());

    // Cameras in increasing depth; at most 16 per frame.
    std::array<Camera*, 16> cams{};
    int n = 0;
    // The limit applies in the order of Camera::At, before sorting: a 17th active camera is left
    // out whatever its depth.
    for (int i = 0; i < Camera::CameraCount() && n < 16; ++i) {
        Camera* c = Camera::At(i);
        if (c->IsActiveAndEnabled() && c->gameObject().scene().Shown())
            cams[static_cast<std::size_t>(n++)] = c;
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cams[static_cast<std::size_t>(j)]->Depth <
                                     cams[static_cast<std::size_t>(j - 1)]->Depth;
             --j)
            std::swap(cams[static_cast<std::size_t>(j)], cams[static_cast<std::size_t>(j - 1)]);

    if (!Headless()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, gScreenWidth, gScreenHeight);
        // With no camera nothing else would clear the window, and the quads would be drawn over
        // leftover contents.
        if (n == 0) {
            const Color& c = RenderSettings::SkyHorizonColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    for (int i = 0; i < n; ++i) RenderCamera(*cams[static_cast<std::size_t>(i)]);

    QuadBatch& quads = QuadBatch::Main();
    // Counted before the batch is cleared or flushed below.
    _frameStats.quads = quads.QuadCount();
    if (Headless()) {
        quads.Clear();
        if (_screenshotCount > 0) {
            for (int i = 0; i < _screenshotCount; ++i)
                Log::Warning("no window: screenshot %s not saved (run without --headless)",
                             _screenshots[static_cast<std::size_t>(i)].c_str());
            // The requests are dropped, so the warning is not repeated every frame.
            _screenshotCount = 0;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, gScreenWidth, gScreenHeight);
        int before = quads.QuadCount();
        quads.Flush(gScreenWidth, gScreenHeight);
        if (before > 0) ++_frameStats.drawCalls;
        // Has to come before the swap, after which the contents of the back buffer are undefined.
        SaveScreenshots();
        _window->SwapBuffers();
    }
    // Published once the frame is finished, so _stats holds whole frames and not running totals.
    _stats = _frameStats;
}

void Renderer::SaveScreenshots() {
    if (_screenshotCount == 0) return;
    Image img(gScreenWidth, gScreenHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gScreenWidth, gScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, img.Data());
    const std::size_t row = static_cast<std::size_t>(gScreenWidth) * 4;
    std::vector<std::uint8_t> tmp(row);
    // GL returns the bottom row first, so rows are swapped from both ends: with 720 rows, 0 goes
    // with 719, up to 359 with 360.
    for (int y = 0; y < gScreenHeight / 2; ++y) {
        std::uint8_t* a = img.Data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = img.Data() + static_cast<std::size_t>(gScreenHeight - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending leaves arbitrary alpha in the back buffer; without this the saved picture could
    // look partly transparent.
    for (std::size_t i = 3; i < img.Pixels().size(); i += 4) img.Pixels()[i] = 255;
    for (int i = 0; i < _screenshotCount; ++i) {
        const std::string& path = _screenshots[static_cast<std::size_t>(i)];
        if (img.WritePng(path, false))
            Log::Info("screenshot saved: %s", path.c_str());
        else
            ++_failedScreenshots;
    }
    // Failed writes are counted but not tried again, as the whole queue is emptied.
    _screenshotCount = 0;
}

}  // namespace engine
