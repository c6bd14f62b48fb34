/*
 * Animates a sheet of water that runs flat, bends over an edge and drops. Each grid point keeps a
 * distance along the sheet and a ripple; every frame the flow moves the points on, and the
 * distance is folded into a position and a normal. The faces are then made through the shared
 * frame worker and handed to the renderer's mesh. While that job is pending it reads the points
 * and writes the face buffers, so TakeFaces must come before any change to them.
 */
#include "game/ocean/WaterfallMesh.h"

#include <cmath>

#include "engine/core/FrameWorker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ocean/GridAnimation.h"
#include "game/ocean/OceanMesh.h"

namespace game {

using engine::Random;
using engine::Vector3;

namespace {
constexpr float kHalfPi = 1.57079632679490f;
}

WaterfallMesh::WaterfallMesh() = default;

WaterfallMesh::~WaterfallMesh() {
    // The worker holds a bare pointer to this object, so it must drop it before the members go.
    engine::FrameWorker::Shared().Forget(this);
}

void WaterfallMesh::TakeFaces() {
    engine::FrameWorker::Shared().Finish(this);
}

void WaterfallMesh::Activate() {
    BaseComponent::Activate();
    if (AutoBuild) {
        Build();
        // A second activation would otherwise leave two routines moving the water at double speed.
        StopAllRoutines();
        StartRoutine(Animate());
    }
}

void WaterfallMesh::Deactivate() {
    TakeFaces();
    StopAllRoutines();
    BaseComponent::Deactivate();
}

void WaterfallMesh::ComputeCounts() {
    float dx = Config.VertexSpacing.x;
    _flatXCount = OceanMesh::RoundHalfEven(Config.Size.x / dx);
    // The columns cover the whole path: a flat length of 10, a bend of 3 and a drop of 20 at
    // spacing 1 give 33, of which 10 are flat.
    _totalXCount =
        OceanMesh::RoundHalfEven((Config.FallHeight + Config.Size.x + Config.CurveDistance()) / dx);
    _zCount = OceanMesh::RoundHalfEven(Config.Size.z / Config.VertexSpacing.z);
    if (_totalXCount < 0) _totalXCount = 0;
    if (_zCount < 0) _zCount = 0;
    _countsKnown = true;
}

// Folds a distance x along the sheet into a position; z is the row number, not a depth. Up to c
// the water is flat, over the next L it follows a quarter circle of radius R, and beyond that it
// falls straight down. Both ends of the bend meet at (c + R, -R), so the sheet has no step there.
Vector3 WaterfallMesh::GetPointForXOffset(float x, float z) const {
    int p = static_cast<int>(z) % 2;
    float dx = Config.VertexSpacing.x;
    float c = static_cast<float>(p + _flatXCount) * dx - Config.Size.x / 2.0f;
    float R = Config.FallRadius;
    float L = Config.CurveDistance();
    float depth = Config.VertexSpacing.z * z;
    if (x <= c) return {x, 0.0f, depth};
    if (x <= c + L) {
        // x is past c here, so a bend of zero length never reaches this division.
        float u = (x - c) / L;
        float theta = u * kHalfPi;
        Vector3 point{c + R * std::sin(theta), R * std::cos(theta) - R, depth};
        // An odd row's bend starts one spacing further on. Taking that spacing back gradually, by
        // u, keeps the bend joined to the flat part.
        return point + Vector3{-1.0f, -1.0f, 0.0f} * (dx * static_cast<float>(p) * u);
    }
    Vector3 point{c + R, c + L - x - R, depth};
    // Brings odd rows into the even rows' plane: with spacing 1 and R 2, bends at 5 and 6 would
    // fall at x 7 and 8, and this makes both 7.
    return point + Vector3{-1.0f, -1.0f, 0.0f} * (dx * static_cast<float>(p));
}

Vector3 WaterfallMesh::GetNormalForXOffset(float x, float z) const {
    int p = static_cast<int>(z) % 2;
    float c = static_cast<float>(p + _flatXCount) * Config.VertexSpacing.x - Config.Size.x / 2.0f;
    float R = Config.FallRadius;
    float L = Config.CurveDistance();
    if (x <= c) return Vector3::Up();
    if (x > c + L) return Vector3::Right();
    float theta = (x - c) / L * kHalfPi;
    float s = R * std::sin(theta);
    // Rounding near the end of the bend can take this just below zero, hence the clamp before the
    // root. For R 2 at 30 degrees, s is 1 and the normal is (0.5, 0.87).
    float rest = R * R - s * s;
    return Vector3{s, std::sqrt(rest > 0.0f ? rest : 0.0f), 0.0f}.Normalized();
}

void WaterfallMesh::UpdateAbsolutePoints() {
    std::size_t k = 0;
    for (int i = 0; i < _zCount; ++i) {
        int n = RowLength(i);
        float row = static_cast<float>(i);
        for (int j = 0; j < n; ++j, ++k) {
            WaterfallVertexPoint& v = VertexPoints[k];
            float s = v.Point.x + v.FlowOffset.x;
            // Along the normal, a ripple lifts the flat water but pushes the falling water
            // outwards.
            v.AbsolutePoint = GetPointForXOffset(s, row) + GetNormalForXOffset(s, row) * v.Ripple;
        }
    }
}

// Sets the point in its unfolded place, odd rows half a spacing back, with a random ripple and
// direction. FlowOffset is left to the caller.
void WaterfallMesh::MakeVertex(WaterfallVertexPoint& v, int row, int column) const {
    float dx = Config.VertexSpacing.x;
    v.Point = {-Config.Size.x / 2.0f + dx * static_cast<float>(column) -
                   0.5f * dx * static_cast<float>(row % 2),
               0.0f, Config.VertexSpacing.z * static_cast<float>(row)};
    v.Ripple = Config.VertexHeight * Random::Value();
    float speed = Random::Range(Config.MinVelocity, Config.MaxVelocity);
    v.Velocity = Random::Value() > 0.5f ? speed : -speed;
}

void WaterfallMesh::Build() {
    TakeFaces();
    VertexPoints.clear();
    Vertices.clear();
    Triangles.clear();
    ComputeCounts();
    // The points, and the faces made from them, take the room the grid needs when first built
    // and keep it; the counts come from the config, so a rebuild allocates nothing.
    VertexPoints.reserve(
        static_cast<std::size_t>(InterleavedGrid::PointCount(_totalXCount, _zCount)));
    for (int i = 0; i < _zCount; ++i) {
        for (int j = 0; j < RowLength(i); ++j) {
            WaterfallVertexPoint v;
            MakeVertex(v, i, j);
            // The flow is not reset by a rebuild, so new points must start from the current slide.
            v.FlowOffset = _flowOffset;
            VertexPoints.push_back(v);
        }
    }
    RenderVertices();
}

engine::Routine WaterfallMesh::Animate() {
    return GridAnimation::EveryFrame(*this);
}

void WaterfallMesh::AnimateFrame(float deltaTime) {
    TakeFaces();
    if (!_countsKnown) ComputeCounts();
    float dx = Config.VertexSpacing.x;
    _flowOffset.x += Config.FlowVelocity * deltaTime;

    if (_flowOffset.x > Config.FlowResetDistance) {
        // Moves the slide back by whole columns: at 2.3 with spacing 1, e is 2, the ripples move
        // on two columns and 0.3 remains, so the water does not jump.
        int e = static_cast<int>(std::floor(_flowOffset.x / dx));
        float shift = static_cast<float>(e) * dx;
        int rowStart = 0;
        for (int i = 0; i < _zCount; ++i) {
            int n = RowLength(i);
            // Runs from the end because each vertex copies from a lower index, which must still
            // hold its old value.
            for (int j = n - 1; j >= 0; --j) {
                WaterfallVertexPoint& v = VertexPoints[static_cast<std::size_t>(rowStart + j)];
                if (j > e) {
                    const WaterfallVertexPoint& u =
                        VertexPoints[static_cast<std::size_t>(rowStart + j - e)];
                    v.Ripple = u.Ripple;
                    v.Velocity = u.Velocity;
                    v.Point = u.Point + Vector3{shift, 0.0f, 0.0f};
                } else {
                    MakeVertex(v, i, j);
                }
            }
            rowStart += n;
        }
        _flowOffset.x -= shift;
    }

    for (WaterfallVertexPoint& v : VertexPoints) {
        // Bounces the ripple rather than a height, as up is not the surface's direction on the
        // drop.
        GridAnimation::Bounce(v.Ripple, v.Velocity, deltaTime, Config.VertexHeight,
                              Config.MinVelocity, Config.MaxVelocity);
        v.FlowOffset = _flowOffset;
    }
    RenderVertices();
}

void WaterfallMesh::RenderVertices() {
    TakeFaces();
    // Must be done before the job starts, since BuildFaces reads these positions.
    UpdateAbsolutePoints();
    engine::FrameWorker::Shared().Start(
        [](void* fall) { static_cast<WaterfallMesh*>(fall)->BuildFaces(); },
        [](void* fall) { static_cast<WaterfallMesh*>(fall)->UploadMesh(); }, this);
}

void WaterfallMesh::BuildFaces() {
    const auto pointAt = [this](int k) {
        return VertexPoints[static_cast<std::size_t>(k)].AbsolutePoint;
    };
    if (InterleavedGrid::BuildFaces(_totalXCount, _zCount, pointAt, Vertices, Normals, Triangles))
        _uploadIndices = true;
}

Vector3 WaterfallMesh::BoundsCenter() const {
    float R = Config.FallRadius;
    // Below the object by half the bend and drop; the renderer carries it to world space.
    return Vector3{0.0f, -0.5f * (R + Config.FallHeight), 0.0f};
}

Vector3 WaterfallMesh::BoundsSize() const {
    float R = Config.FallRadius;
    return Config.Size + Vector3{R, R + Config.FallHeight, 0.0f};
}

void WaterfallMesh::UploadMesh() {
    if (!MeshHolder) MeshHolder = gameObject().GetComponent<engine::MeshRenderer>();
    if (!SurfaceRenderer) SurfaceRenderer = MeshHolder;
    if (!MeshHolder) return;
    if (!Mesh) {
        Mesh = std::make_shared<engine::Mesh>("Waterfall");
        Mesh->MarkDynamic();
        MeshHolder->SetMesh(Mesh);
        // A new mesh has no indices yet, even if the grid has not changed since the last upload.
        _uploadIndices = true;
    }
    // Every vertex and normal is written anew each frame, so the buffers change places with the
    // mesh's instead of being copied. A new mesh takes a copy first, so that both sets of buffers
    // are made while the mesh is.
    if (Mesh->Vertices().empty()) {
        Mesh->SetVertices(Vertices);
        Mesh->SetNormals(Normals);
    } else {
        // After the swap these vectors hold the mesh's former buffers, so the current frame must
        // be read from Mesh.
        Mesh->SwapVertices(Vertices);
        Mesh->SwapNormals(Normals);
    }
    if (_uploadIndices) {
        Mesh->SetTriangles(Triangles, 0);
        _uploadIndices = false;
    }
    Mesh->SetBounds(engine::Bounds(BoundsCenter(), BoundsSize()));
}

}  // namespace game
