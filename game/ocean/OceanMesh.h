// The animated low-polygon sea: a staggered, flat-shaded grid that slides with the raft's speed and
// rises with the waves.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/Poolable.h"
#include "game/ocean/InterleavedGrid.h"
#include "game/ocean/OceanMeshConfig.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/OceanVertexPoint.h"
#include "game/ocean/WaveReaders.h"

namespace game {

class WaveManager;

}  // namespace game

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class OceanMesh : public Poolable, public IOceanSurface {
public:
    static constexpr const char* MaterialOpacity = "_Opacity";
    // The sea subscribes to no event.
    static constexpr std::array<int, 0> EventTypes{};

    OceanMesh();
    ~OceanMesh() override;

    // Designer fields.
    bool AutoBuild = false;
    OceanMeshConfig Config;
    // Null: the scene's WaveManager::Instance; the readers null: velocity 0.
    WaveManager* Waves = nullptr;
    const IWaveReaders* Readers = nullptr;
    // The renderer whose shared material holds the look, and the one that holds the mesh (usually
    // one).
    engine::MeshRenderer* SurfaceRenderer = nullptr;
    engine::MeshRenderer* MeshHolder = nullptr;
    // Made on the first render when missing.
    std::shared_ptr<engine::Mesh> Mesh;

    const engine::Vector3& FlowOffset() const override { return _flowOffset; }
    void SetFlowOffset(const engine::Vector3& offset) { _flowOffset = offset; }
    const OceanMeshConfig& SurfaceConfig() const override { return Config; }
    engine::Vector3 SurfaceOrigin() const override;

    // The "_Opacity" of the renderer's shared material.
    void SetOpacity(float opacity);
    float GetOpacity() const;

    // Builds and starts animating when AutoBuild is set.
    void OnCreate() override;
    void Deactivate() override;

    void Build();
    // The per-frame routine: one AnimateFrame with the scaled frame time, then the next frame.
    engine::Routine Animate();
    void AnimateFrame(float deltaTime);
    // Makes the faces from the grid as it stands; with the frame worker threaded they are made
    // beside the rest of the frame and reach the mesh before it is drawn.
    void RenderVertices();

    int XCount() const { return _xCount; }
    int ZCount() const { return _zCount; }
    int RowLength(int row) const { return InterleavedGrid::RowLength(_xCount, row); }

    std::vector<OceanVertexPoint> VertexPoints;
    // The render vertices, normals and colours as built; with a renderer, the frame's buffers go to
    // its mesh and these hold the ones the next frame is built into (read the frame from Mesh).
    std::vector<engine::Vector3> Vertices;
    // The face normal on each render vertex, made with the faces.
    std::vector<engine::Vector3> Normals;
    std::vector<int> Triangles;
    // One colour per render vertex, by the height of its face.
    std::vector<engine::Color> Colors;

    // Nearest whole number, a half to the even neighbour.
    static int RoundHalfEven(float value);

private:
    void ComputeCounts();
    void MakeVertex(OceanVertexPoint& v, int row, int column) const;
    WaveManager* Manager() const;
    // Hands the CPU buffers to the renderer (nothing headless).
    void UploadMesh();
    // Makes the faces, their normals and colours from the drawn points and the look (on the
    // frame worker: it reads nothing else).
    void BuildFaces();
    // Takes back the faces still being made, before the grid changes.
    void TakeFaces();

    // The look's face colours by height, read from the surface's material once a frame.
    struct FaceColors {
        bool known = false;
        engine::Color deep, shallow, crest;
        float shallowHeight = 0.0f, lower = 0.0f, upper = 0.0f;
        engine::Color At(float height) const {
            return height < shallowHeight
                       ? engine::Color::Lerp(deep, shallow, height * lower)
                       : engine::Color::Lerp(shallow, crest, (height - shallowHeight) * upper);
        }
    };
    FaceColors LookColors();
    FaceColors _look;

    engine::Vector3 _flowOffset{};
    // Each grid point as drawn, gathered once a frame before the faces are made.
    std::vector<engine::Vector3> _drawnPoints;
    bool _uploadIndices = true;
    int _xCount = 0;
    int _zCount = 0;
    bool _countsKnown = false;
};

}  // namespace game
