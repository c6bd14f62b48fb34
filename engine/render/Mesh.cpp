/*
 * Holds mesh data in CPU vectors and mirrors it into GL buffers when the mesh is drawn. Edits
 * touch only the vectors and raise a dirty flag for the stream; BindForDraw later uploads the
 * flagged streams and leaves the vertex array bound. GL names are valid for one RenderDevice
 * generation only, and are forgotten rather than deleted once it has changed. Normals and bounds
 * do not follow edits to the vertices, so callers must recalculate or set them afterwards.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

namespace {
// The values are used as indices: all five into _dirty and _capacity, and 0 to 3 also into _vbo
// and as the vertex attribute locations, so they cannot be reordered alone.
enum Stream { kPositions = 0, kNormals = 1, kColors = 2, kUvs = 3, kIndices = 4 };

// Returns whether dst changed, so that setting identical data causes no upload. The comparison is
// by bytes, so 0.0 and -0.0 count as different, which costs only an extra upload. The n == 0 test
// keeps memcmp away from null pointers.
template <typename T>
bool Assign(std::vector<T>& dst, const T* src, int count) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (dst.size() == n && (n == 0 || std::memcmp(dst.data(), src, n * sizeof(T)) == 0))
        return false;
    dst.assign(src, src + n);
    return true;
}
}  // namespace

Mesh::~Mesh() {
    ReleaseGpu();
}

void Mesh::ReleaseGpu() const {
    // Names from an earlier generation may by now belong to other objects, so they are deleted
    // only while the generation still matches.
    if (_vao && RenderDevice::Available() && _generation == RenderDevice::Generation()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(4, _vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = 0;
    std::fill(std::begin(_vbo), std::end(_vbo), 0u);
    _ibo = 0;
    std::fill(std::begin(_capacity), std::end(_capacity), std::size_t{0});
    std::fill(std::begin(_dirty), std::end(_dirty), true);
}

void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    // Covers all kMaxSubMeshes lists, not just those in use. The bounds keep their old value.
    for (auto& s : _subIndices) s.clear();
    _subMeshCount = 1;
    std::fill(std::begin(_dirty), std::end(_dirty), true);
}

void Mesh::ReservePoints(int vertices) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, vertices));
    const auto renew = [n](auto& v, std::size_t room) {
        // Swapping with an empty temporary frees the old storage; clear() would keep it, and
        // reserve() never shrinks.
        std::remove_reference_t<decltype(v)>().swap(v);
        v.reserve(room);
    };
    renew(_positions, n);
    renew(_normals, 0);
    renew(_colors, n);
    renew(_uvs, n);
    std::fill(std::begin(_dirty), std::end(_dirty), true);
}

std::vector<Vector3>& Mesh::EditVertices() {
    // The flag is raised once per call. Writing through a reference kept from before a BindForDraw
    // would go unnoticed, so fetch it again for each update.
    _dirty[kPositions] = true;
    return _positions;
}
std::vector<Color>& Mesh::EditColors() {
    _dirty[kColors] = true;
    return _colors;
}
std::vector<Vector2>& Mesh::EditUVs() {
    _dirty[kUvs] = true;
    return _uvs;
}

void Mesh::SetVertices(const Vector3* data, int count) {
    // Using |= keeps a change that is still waiting for upload when the same data is set a second
    // time.
    _dirty[kPositions] |= Assign(_positions, data, count);
}
void Mesh::SetNormals(const Vector3* data, int count) {
    _dirty[kNormals] |= Assign(_normals, data, count);
}
void Mesh::SetColors(const Color* data, int count) {
    _dirty[kColors] |= Assign(_colors, data, count);
}
void Mesh::SwapVertices(std::vector<Vector3>& v) {
    // Nothing is compared here, so every swap leads to an upload. The caller's vector comes back
    // holding the old contents, not empty.
    _positions.swap(v);
    _dirty[kPositions] = true;
}
void Mesh::SwapNormals(std::vector<Vector3>& v) {
    _normals.swap(v);
    _dirty[kNormals] = true;
}
void Mesh::SwapColors(std::vector<Color>& v) {
    _colors.swap(v);
    _dirty[kColors] = true;
}
void Mesh::SetUVs(const Vector2* data, int count) {
    _dirty[kUvs] |= Assign(_uvs, data, count);
}

void Mesh::SetSubMeshCount(int count) {
    count = std::clamp(count, 1, kMaxSubMeshes);
    // Dropped lists are emptied so that their old triangles do not reappear if the count is raised
    // again.
    for (int i = count; i < _subMeshCount; ++i) _subIndices[i].clear();
    if (count != _subMeshCount) _dirty[kIndices] = true;
    _subMeshCount = count;
}

void Mesh::SetTriangles(const int* data, int count, int subMesh) {
    if (subMesh < 0 || subMesh >= kMaxSubMeshes) {
        Log::Warning("mesh %s: sub-mesh %d out of range", _name.c_str(), subMesh);
        return;
    }
    // This comes before the comparison, so an empty list can still add a sub-mesh. That needs no
    // upload, as the packed indices stay the same.
    if (subMesh >= _subMeshCount) _subMeshCount = subMesh + 1;
    // Drops an incomplete last triangle: 7 indices become 6.
    count -= count % 3;
    auto& dst = _subIndices[subMesh];
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    bool same = dst.size() == n;
    for (std::size_t i = 0; same && i < n; ++i)
        same = dst[i] == static_cast<std::uint32_t>(data[i]);
    if (same) return;
    dst.resize(n);
    // Negative indices are stored as 0, which keeps the cast from turning -1 into 4294967295.
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = static_cast<std::uint32_t>(data[i] < 0 ? 0 : data[i]);
    _dirty[kIndices] = true;
}

void Mesh::GetTriangles(std::vector<int>& out, int subMesh) const {
    // Emptied before the range check, so an invalid sub-mesh gives an empty list rather than stale
    // data.
    out.clear();
    if (subMesh < 0 || subMesh >= _subMeshCount) return;
    for (std::uint32_t i : _subIndices[subMesh]) out.push_back(static_cast<int>(i));
}

// Counts indices, not bytes, in the order in which BindForDraw packs the sub-meshes. With lists of
// 6, 12 and 3 indices, sub-mesh 2 starts at 18.
int Mesh::IndexStart(int subMesh) const {
    int start = 0;
    for (int i = 0; i < subMesh && i < _subMeshCount; ++i)
        start += static_cast<int>(_subIndices[i].size());
    return start;
}

int Mesh::IndexCount(int subMesh) const {
    return subMesh >= 0 && subMesh < _subMeshCount ? static_cast<int>(_subIndices[subMesh].size())
                                                   : 0;
}

int Mesh::TriangleCount() const {
    int n = 0;
    for (int i = 0; i < _subMeshCount; ++i) n += static_cast<int>(_subIndices[i].size());
    return n / 3;
}

void Mesh::RecalculateNormals() {
    _normals.assign(_positions.size(), Vector3{});
    const std::size_t nv = _positions.size();
    for (int s = 0; s < _subMeshCount; ++s) {
        const auto& idx = _subIndices[s];
        // Written as t + 2 < size because size() - 2 would wrap round to a huge value for an empty
        // list.
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            std::uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
            if (a >= nv || b >= nv || c >= nv) continue;
            // Left-handed world with clockwise-from-front winding gives (b - a) x (c - a) outward;
            // the kit and the ocean both emit clockwise triangles as seen from the outside.
            Vector3 n =
                Vector3::Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // gives larger faces more weight. Normalising must therefore wait until all sub-meshes
            // have been summed.
            _normals[a] += n;
            _normals[b] += n;
            _normals[c] += n;
        }
    }
    for (auto& n : _normals) n = n.Normalized();
    _dirty[kNormals] = true;
}

void Mesh::SplitForFlatShading() {
    std::vector<Vector3> pos;
    std::vector<Color> col;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> newIdx[kMaxSubMeshes];
    for (int s = 0; s < _subMeshCount; ++s) {
        // Emits one new vertex per index, numbered on across the sub-meshes: a quad with 4
        // vertices and 6 indices ends up with 6 vertices.
        for (std::uint32_t i : _subIndices[s]) {
            if (i >= _positions.size()) continue;
            newIdx[s].push_back(static_cast<std::uint32_t>(pos.size()));
            pos.push_back(_positions[i]);
            // Colours and uvs are read with the position's index, so when present they need an
            // entry for every vertex.
            if (!_colors.empty()) col.push_back(_colors[i]);
            if (!_uvs.empty()) uv.push_back(_uvs[i]);
        }
    }
    _positions = std::move(pos);
    _colors = std::move(col);
    _uvs = std::move(uv);
    for (int s = 0; s < _subMeshCount; ++s) _subIndices[s] = std::move(newIdx[s]);
    // The old normals no longer line up with the new vertices. Until they are recalculated,
    // BindForDraw supplies a constant normal.
    _normals.clear();
    std::fill(std::begin(_dirty), std::end(_dirty), true);
}

void Mesh::RecalculateBounds() {
    if (_positions.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starts from a real vertex, not from zero, so that the box of a mesh far from the origin does
    // not stretch back to it.
    Vector3 mn = _positions[0], mx = _positions[0];
    for (const auto& p : _positions) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    _bounds.SetMinMax(mn, mx);
}

bool Mesh::BindForDraw() const {
    if (!RenderDevice::Available() || _positions.empty()) return false;
    // The stored names belong to an earlier generation, so they are dropped without GL calls. Zero
    // capacities and raised flags then make everything upload again into new buffers.
    if (_generation != RenderDevice::Generation()) {
        _vao = 0;
        std::fill(std::begin(_vbo), std::end(_vbo), 0u);
        _ibo = 0;
        std::fill(std::begin(_capacity), std::end(_capacity), std::size_t{0});
        std::fill(std::begin(_dirty), std::end(_dirty), true);
        _generation = RenderDevice::Generation();
    }
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(4, _vbo);
        glGenBuffers(1, &_ibo);
    }
    // Must be bound before the attribute and index buffer calls below, because the vertex array
    // records their settings.
    glBindVertexArray(_vao);
    const GLenum usage = _dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    auto upload = [&](int stream, GLenum target, const void* data, std::size_t bytes) {
        if (!_dirty[stream]) return;
        // A buffer is made anew only to grow; an update that fits rewrites it in place, so the
        // driver neither frees and allocates its storage every frame nor keeps two copies.
        if (bytes > _capacity[stream]) {
            glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
            _capacity[stream] = bytes;
        } else if (bytes > 0) {
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        }
        _dirty[stream] = false;
    };
    struct Attr {
        int stream;
        int components;
        const void* data;
        std::size_t count;
        std::size_t stride;
    };
    // A stream whose length differs from the positions gets count 0 and is treated as absent, so
    // the GPU never reads past the end of a shorter buffer.
    const Attr attrs[4] = {
        {kPositions, 3, _positions.data(), _positions.size(), sizeof(Vector3)},
        {kNormals, 3, _normals.data(), _normals.size() == _positions.size() ? _normals.size() : 0,
         sizeof(Vector3)},
        {kColors, 4, _colors.data(), _colors.size() == _positions.size() ? _colors.size() : 0,
         sizeof(Color)},
        {kUvs, 2, _uvs.data(), _uvs.size() == _positions.size() ? _uvs.size() : 0, sizeof(Vector2)},
    };
    for (const Attr& a : attrs) {
        glBindBuffer(GL_ARRAY_BUFFER, _vbo[a.stream]);
        if (a.count == 0) {
            glDisableVertexAttribArray(static_cast<GLuint>(a.stream));
            _dirty[a.stream] = false;
            continue;
        }
        // Capacity is tracked in bytes and never shrinks here: after 1200 bytes, an update of 600
        // rewrites the first half, and a later one of 1200 still fits.
        upload(a.stream, GL_ARRAY_BUFFER, a.data, a.count * a.stride);
        glEnableVertexAttribArray(static_cast<GLuint>(a.stream));
        // The attribute takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so
        // the bind above has to come first; the null pointer means offset 0.
        glVertexAttribPointer(static_cast<GLuint>(a.stream), a.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(a.stride), nullptr);
    }
    // Missing streams read constants (attribute constants are context state, so set them every
    // draw).
    if (attrs[1].count == 0) glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    if (attrs[2].count == 0) glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    if (attrs[3].count == 0) glVertexAttrib2f(3, 0.0f, 0.0f);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    if (_dirty[kIndices]) {
        if (_subMeshCount == 1) {
            upload(kIndices, GL_ELEMENT_ARRAY_BUFFER, _subIndices[0].data(),
                   _subIndices[0].size() * sizeof(std::uint32_t));
        } else {
            // The sub-meshes go one after another straight from their own lists, with no packed
            // copy kept beside them.
            std::size_t bytes = 0;
            for (int s = 0; s < _subMeshCount; ++s)
                bytes += _subIndices[s].size() * sizeof(std::uint32_t);
            // Passing null only reserves storage for all the lists together; the loop below fills
            // it piece by piece.
            if (bytes > _capacity[kIndices]) {
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr,
                             usage);
                _capacity[kIndices] = bytes;
            }
            std::size_t offset = 0;
            for (int s = 0; s < _subMeshCount; ++s) {
                const std::size_t n = _subIndices[s].size() * sizeof(std::uint32_t);
                if (n > 0)
                    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                                    static_cast<GLsizeiptr>(n), _subIndices[s].data());
                // The offset advances in bytes: after a first list of 6 indices the second starts
                // at 6 * 4 = 24, which matches IndexStart(1) times the index size.
                offset += n;
            }
            _dirty[kIndices] = false;
        }
    }
    return true;
}

}  // namespace engine
