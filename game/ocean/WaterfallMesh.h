// A strip of water that flows along a flat stretch, bends over an edge and drops, rippling along
// its normals.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/ocean/InterleavedGrid.h"
#include "game/ocean/WaterfallMeshConfig.h"
#include "game/ocean/WaterfallVertexPoint.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class WaterfallMesh : public BaseComponent {
public:
    WaterfallMesh();
    ~WaterfallMesh() override;

    bool AutoBuild = false;
    WaterfallMeshConfig Config;
    engine::MeshRenderer* SurfaceRenderer = nullptr;
    engine::MeshRenderer* MeshHolder = nullptr;
    // Made on the first render when missing.
    std::shared_ptr<engine::Mesh> Mesh;

    const engine::Vector3& FlowOffset() const { return _flowOffset; }
    void SetFlowOffset(const engine::Vector3& offset) { _flowOffset = offset; }

    // Rebuilds and starts animating when AutoBuild is set.
    void Activate() override;
    void Deactivate() override;

    engine::Vector3 GetPointForXOffset(float x, float z) const;
    engine::Vector3 GetNormalForXOffset(float x, float z) const;
    void UpdateAbsolutePoints();
    // Makes the faces from the grid as it stands; with the frame worker threaded they are made
    // beside the rest of the frame and reach the mesh before it is drawn.
    void RenderVertices();
    void Build();
    engine::Routine Animate();
    void AnimateFrame(float deltaTime);

    int FlatXCount() const { return _flatXCount; }
    int TotalXCount() const { return _totalXCount; }
    int ZCount() const { return _zCount; }
    int RowLength(int row) const { return InterleavedGrid::RowLength(_totalXCount, row); }

    // Mesh bounds in the mesh's own space: centre and size.
    engine::Vector3 BoundsCenter() const;
    engine::Vector3 BoundsSize() const;

    std::vector<WaterfallVertexPoint> VertexPoints;
    // The render vertices and normals as built; with a renderer, the frame's buffers go to its
    // mesh and these hold the ones the next frame is built into (read the frame from Mesh).
    std::vector<engine::Vector3> Vertices;
    // The face normal on each render vertex, made with the faces.
    std::vector<engine::Vector3> Normals;
    std::vector<int> Triangles;

private:
    void ComputeCounts();
    void MakeVertex(WaterfallVertexPoint& v, int row, int column) const;
    void UploadMesh();
    // Makes the faces and their normals from the points as drawn (on the frame worker: it reads
    // nothing else).
    void BuildFaces();
    // Takes back the faces still being made, before the grid changes.
    void TakeFaces();

    engine::Vector3 _flowOffset{};
    int _flatXCount = 0;
    int _totalXCount = 0;
    int _zCount = 0;
    bool _countsKnown = false;
    bool _uploadIndices = true;
};

}  // namespace game
