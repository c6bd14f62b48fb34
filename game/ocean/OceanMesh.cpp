#include "game/ocean/OceanMesh.h"

#include <cmath>

#include "engine/core/FrameWorker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ocean/GridAnimation.h"
#include "game/ocean/OceanLook.h"
#include "game/ocean/WaveManager.h"

namespace game {

using engine::Random;
using engine::Vector3;

OceanMesh::OceanMesh() = default;

OceanMesh::~OceanMesh() {
    engine::FrameWorker::Shared().Forget(this);
}

void OceanMesh::TakeFaces() {
    engine::FrameWorker::Shared().Finish(this);
}

int OceanMesh::RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

void OceanMesh::SetOpacity(float opacity) {
    if (SurfaceRenderer && SurfaceRenderer->SharedMaterial())
        SurfaceRenderer->SharedMaterial()->SetFloat(MaterialOpacity, opacity);
}

float OceanMesh::GetOpacity() const {
    if (SurfaceRenderer && SurfaceRenderer->SharedMaterial())
        return SurfaceRenderer->SharedMaterial()->GetFloat(MaterialOpacity);
    return 1.0f;
}

void OceanMesh::OnCreate() {
    Poolable::OnCreate();
    if (AutoBuild) {
        Build();
        StopAllRoutines();
        StartRoutine(Animate());
    }
}

void OceanMesh::Deactivate() {
    TakeFaces();
    StopAllRoutines();
    Poolable::Deactivate();
}

Vector3 OceanMesh::SurfaceOrigin() const {
    return transform().LocalPosition() + _flowOffset;
}

WaveManager* OceanMesh::Manager() const {
    return Waves ? Waves : WaveManager::Instance;
}

void OceanMesh::ComputeCounts() {
    _xCount = RoundHalfEven(Config.Size.x / Config.VertexSpacing.x);
    _zCount = RoundHalfEven(Config.Size.z / Config.VertexSpacing.z);
    if (_xCount < 0) _xCount = 0;
    if (_zCount < 0) _zCount = 0;
    _countsKnown = true;
}

void OceanMesh::MakeVertex(OceanVertexPoint& v, int row, int column) const {
    Vector3 origin{-Config.Size.x / 2.0f, 0.0f, -Config.Size.z / 2.0f};
    float r1 = Random::Value();
    v.Point = origin + Vector3{Config.VertexSpacing.x * static_cast<float>(column) -
                                   0.5f * Config.VertexSpacing.x * static_cast<float>(row % 2),
                               Config.VertexHeight * r1,
                               Config.VertexSpacing.z * static_cast<float>(row)};
    float speed = Random::Range(Config.MinVelocity, Config.MaxVelocity);
    v.Velocity = Random::Value() > 0.5f ? speed : -speed;
    v.WaveOffset = {};
    v.FlowOffset = {};
}

void OceanMesh::Build() {
    TakeFaces();
    VertexPoints.clear();
    Vertices.clear();
    Triangles.clear();
    ComputeCounts();
    // The points, and the faces made from them, take the room the grid needs when first built
    // and keep it; the counts come from the config, so a rebuild allocates nothing.
    VertexPoints.reserve(static_cast<std::size_t>(InterleavedGrid::PointCount(_xCount, _zCount)));
    for (int i = 0; i < _zCount; ++i) {
        for (int j = 0; j < RowLength(i); ++j) {
            OceanVertexPoint v;
            MakeVertex(v, i, j);
            VertexPoints.push_back(v);
        }
    }
    Triangles.clear();
    RenderVertices();
}

engine::Routine OceanMesh::Animate() {
    return GridAnimation::EveryFrame(*this);
}

void OceanMesh::AnimateFrame(float deltaTime) {
    TakeFaces();
    if (!_countsKnown) ComputeCounts();
    const IWaveReaders* readers = Readers;
    WaveManager* waves = Manager();
    if (!readers && waves) readers = waves->Readers;
    float velocity = readers ? readers->CharacterVelocity() : 0.0f;
    _flowOffset += Vector3{-velocity * deltaTime, 0.0f, 0.0f};

    if (std::fabs(_flowOffset.x) > Config.FlowResetDistance) {
        int f = static_cast<int>(std::floor(std::fabs(_flowOffset.x) / Config.VertexSpacing.x));
        float shift = static_cast<float>(f) * Config.VertexSpacing.x;
        int rowStart = 0;
        for (int i = 0; i < _zCount; ++i) {
            int n = RowLength(i);
            for (int j = 0; j < n; ++j) {
                OceanVertexPoint& v = VertexPoints[static_cast<std::size_t>(rowStart + j)];
                // Measured against the even rows' length, so an odd row renews its last f + 1
                // vertices.
                if (j < _xCount - f) {
                    const OceanVertexPoint& u =
                        VertexPoints[static_cast<std::size_t>(rowStart + j + f)];
                    v.Point = u.Point - Vector3{shift, 0.0f, 0.0f};
                    v.WaveOffset = u.WaveOffset;
                    v.Velocity = u.Velocity;
                } else {
                    MakeVertex(v, i, j);
                }
            }
            rowStart += n;
        }
        _flowOffset = Vector3{shift - std::fabs(_flowOffset.x), 0.0f, 0.0f};
        if (waves) waves->OffsetWaves(Vector3{-shift, 0.0f, 0.0f});
    }

    if (waves) waves->ProcessWaves(deltaTime);

    for (OceanVertexPoint& v : VertexPoints) {
        GridAnimation::Bounce(v.Point.y, v.Velocity, deltaTime, Config.VertexHeight,
                              Config.MinVelocity, Config.MaxVelocity);
        v.FlowOffset = _flowOffset;
    }
    // The lift reads only a point's x and z, which the bounce leaves alone.
    if (waves) {
        waves->SetWaveOffsets(VertexPoints);
    } else {
        for (OceanVertexPoint& v : VertexPoints) v.WaveOffset = {};
    }
    RenderVertices();
}

void OceanMesh::RenderVertices() {
    TakeFaces();
    _drawnPoints.resize(VertexPoints.size());
    for (std::size_t k = 0; k < VertexPoints.size(); ++k)
        _drawnPoints[k] = VertexPoints[k].AbsolutePoint();
    // Read here, on the frame's thread: the themes blend the material's colours as they change.
    _look = LookColors();
    engine::FrameWorker::Shared().Start(
        [](void* sea) { static_cast<OceanMesh*>(sea)->BuildFaces(); },
        [](void* sea) { static_cast<OceanMesh*>(sea)->UploadMesh(); }, this);
}

void OceanMesh::BuildFaces() {
    const auto pointAt = [this](int k) { return _drawnPoints[static_cast<std::size_t>(k)]; };
    // Each face is coloured as it is made, by its mean height (only a sea with a look has colours).
    const FaceColors& look = _look;
    Colors.resize(look.known
                      ? static_cast<std::size_t>(InterleavedGrid::FaceCount(_xCount, _zCount)) * 3
                      : 0);
    engine::Color* colors = Colors.data();
    const auto colorFace = [&](std::size_t first, const Vector3& a, const Vector3& b,
                               const Vector3& c) {
        if (!look.known) return;
        const engine::Color color = look.At((a.y + b.y + c.y) * (1.0f / 3.0f));
        colors[first] = color;
        colors[first + 1] = color;
        colors[first + 2] = color;
    };
    if (InterleavedGrid::BuildFaces(_xCount, _zCount, pointAt, Vertices, Normals, Triangles,
                                    colorFace))
        _uploadIndices = true;
}

OceanMesh::FaceColors OceanMesh::LookColors() {
    FaceColors look;
    if (!MeshHolder) MeshHolder = gameObject().GetComponent<engine::MeshRenderer>();
    if (!SurfaceRenderer) SurfaceRenderer = MeshHolder;
    const engine::Material* material =
        SurfaceRenderer ? SurfaceRenderer->SharedMaterial() : nullptr;
    if (!material) return look;
    look.known = true;
    look.deep = material->GetColor(OceanLook::DeepColorName);
    look.shallow = material->GetColor(OceanLook::ShallowColorName);
    look.crest = material->GetColor(OceanLook::CrestColorName);
    look.shallowHeight = material->GetFloat(OceanLook::ShallowHeightName);
    const float crestHeight = material->GetFloat(OceanLook::CrestHeightName);
    look.lower = look.shallowHeight > 0.0f ? 1.0f / look.shallowHeight : 0.0f;
    look.upper =
        crestHeight > look.shallowHeight ? 1.0f / (crestHeight - look.shallowHeight) : 0.0f;
    return look;
}

void OceanMesh::UploadMesh() {
    if (!MeshHolder) MeshHolder = gameObject().GetComponent<engine::MeshRenderer>();
    if (!SurfaceRenderer) SurfaceRenderer = MeshHolder;
    if (!MeshHolder) return;  // a sea without a renderer only keeps its CPU buffers (tools, tests)
    if (!Mesh) {
        Mesh = std::make_shared<engine::Mesh>("Ocean");
        Mesh->MarkDynamic();
        MeshHolder->SetMesh(Mesh);
        _uploadIndices = true;
    }
    // Every vertex, normal and colour is written anew each frame, so the buffers change places
    // with the mesh's instead of being copied: the next frame is built into the mesh's old ones.
    if (Colors.size() == Vertices.size()) Mesh->SwapColors(Colors);
    Mesh->SwapVertices(Vertices);
    Mesh->SwapNormals(Normals);
    if (_uploadIndices) {
        Mesh->SetTriangles(Triangles, 0);
        _uploadIndices = false;
    }
    // Mesh bounds live in the mesh's own space: centred there, the box sits on the ocean object's
    // position.
    Mesh->SetBounds(engine::Bounds(Vector3{}, Config.Size));
}

}  // namespace game
