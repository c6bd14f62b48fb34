// The animated low-polygon sea: a staggered, flat-shaded grid that slides with the raft's speed and rises with the waves.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/ocean/OceanMeshConfig.h"
#include "game/ocean/OceanVertexPoint.h"
#include "game/ocean/WaveReaders.h"

namespace game {

class WaveManager;

class OceanMesh : public engine::Component {
public:
    static constexpr const char* MaterialOpacity = "_Opacity";
    static constexpr int InitialCapacity = 10000;

    OceanMesh();

    // Designer fields.
    bool AutoBuild = false;
    OceanMeshConfig Config;
    // Null: the scene's WaveManager::Instance; the readers null: velocity 0.
    WaveManager* Waves = nullptr;
    const IWaveReaders* Readers = nullptr;

    const engine::Vector3& FlowOffset() const { return _flowOffset; }
    void SetFlowOffset(const engine::Vector3& offset) { _flowOffset = offset; }

    void SetOpacity(float opacity);
    float GetOpacity() const { return _opacity; }

    void OnCreate() override;
    void OnDisabled() override;

    void Build();
    // The per-frame routine: one AnimateFrame with the scaled frame time, then the next frame.
    engine::Routine Animate();
    void AnimateFrame(float deltaTime);
    void RenderVertices();

    int XCount() const { return _xCount; }
    int ZCount() const { return _zCount; }
    int RowLength(int row) const { return _xCount + (row % 2); }

    std::vector<OceanVertexPoint> VertexPoints;
    std::vector<engine::Vector3> Vertices;
    std::vector<int> Triangles;

    // Nearest whole number, a half to the even neighbour.
    static int RoundHalfEven(float value);

private:
    void ComputeCounts();
    void MakeVertex(OceanVertexPoint& v, int row, int column) const;
    WaveManager* Manager() const;
    void EmitTriangle(int a, int b, int c, bool buildIndices);
    // Hands the CPU buffers to the renderer (nothing headless).
    void UploadMesh();

    engine::Vector3 _flowOffset{};
    float _opacity = 1.0f;
    int _xCount = 0;
    int _zCount = 0;
    bool _countsKnown = false;
};

}  // namespace game
