// A triangle mesh on the CPU (positions, normals, vertex colours, uvs, sub-mesh index lists) and
// its GPU copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    static constexpr int kMaxSubMeshes = 8;

    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Removes every vertex and index (capacity is kept, so refilling allocates nothing).
    void Clear();
    // Room for exactly this many vertices in the position, colour and uv streams and none in the
    // others, giving back any larger room held before: for a point cloud (emptied first).
    void ReservePoints(int vertices);
    // Per-frame uploads: the GPU buffers are created for frequent updates.
    void MarkDynamic() { _dynamic = true; }
    bool Dynamic() const { return _dynamic; }

    void SetVertices(const Vector3* data, int count);
    void SetVertices(const std::vector<Vector3>& v) {
        SetVertices(v.data(), static_cast<int>(v.size()));
    }
    void SetNormals(const Vector3* data, int count);
    void SetNormals(const std::vector<Vector3>& v) {
        SetNormals(v.data(), static_cast<int>(v.size()));
    }
    void SetColors(const Color* data, int count);
    void SetColors(const std::vector<Color>& v) { SetColors(v.data(), static_cast<int>(v.size())); }
    // Take the caller's buffer in exchange for the mesh's own, with no copy: for data made anew
    // every frame. The caller gets the mesh's old buffer back to build the next frame into.
    void SwapVertices(std::vector<Vector3>& v);
    void SwapNormals(std::vector<Vector3>& v);
    void SwapColors(std::vector<Color>& v);
    // The streams themselves, marked changed, for data rebuilt in place every frame (resizing
    // within the reserved room allocates nothing).
    std::vector<Vector3>& EditVertices();
    std::vector<Color>& EditColors();
    std::vector<Vector2>& EditUVs();
    void SetUVs(const Vector2* data, int count);
    void SetUVs(const std::vector<Vector2>& v) { SetUVs(v.data(), static_cast<int>(v.size())); }
    void SetSubMeshCount(int count);
    int SubMeshCount() const { return _subMeshCount; }
    // Indices into the vertex list, three per triangle, clockwise as seen from the front face.
    void SetTriangles(const int* data, int count, int subMesh = 0);
    void SetTriangles(const std::vector<int>& t, int subMesh = 0) {
        SetTriangles(t.data(), static_cast<int>(t.size()), subMesh);
    }

    const std::vector<Vector3>& Vertices() const { return _positions; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<Vector2>& UVs() const { return _uvs; }
    // The index list of one sub-mesh.
    void GetTriangles(std::vector<int>& out, int subMesh = 0) const;
    int IndexStart(int subMesh) const;
    int IndexCount(int subMesh) const;
    int VertexCount() const { return static_cast<int>(_positions.size()); }
    int TriangleCount() const;

    // Area-weighted vertex normals. On a mesh whose triangles share no vertices (as the model kit
    // and the ocean build them) every vertex takes its face's normal: flat shading.
    void RecalculateNormals();
    // Splits shared vertices so that every triangle owns its three (then call RecalculateNormals).
    void SplitForFlatShading();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }

    // Renderer use: binds the vertex array, uploading what changed; false without GL or vertices.
    bool BindForDraw() const;

private:
    void ReleaseGpu() const;

    std::string _name;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs;
    std::vector<std::uint32_t> _subIndices[kMaxSubMeshes];
    int _subMeshCount = 1;
    Bounds _bounds{};
    bool _dynamic = false;

    // GPU state (mutable: uploads happen while drawing a const scene).
    mutable unsigned _vao = 0, _vbo[4] = {0, 0, 0, 0}, _ibo = 0;
    mutable unsigned _generation = 0;
    mutable std::size_t _capacity[5] = {0, 0, 0, 0, 0};
    mutable bool _dirty[5] = {true, true, true, true,
                              true};  // positions, normals, colours, uvs, indices
};

}  // namespace engine
