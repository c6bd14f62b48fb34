// The grid the sea and the waterfall share: odd rows hold one point more and sit half a step over,
// and each face is drawn with its own three vertices.
#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace game::InterleavedGrid {

inline int RowLength(int baseCount, int row) {
    return baseCount + (row % 2);
}

// How many points the grid holds: every odd row has one more.
inline int PointCount(int baseCount, int zCount) {
    return baseCount > 0 && zCount > 0 ? zCount * baseCount + zCount / 2 : 0;
}

// How many triangles ForEachTriangle emits: each pair of neighbouring rows holds 2 * baseCount - 1.
inline int FaceCount(int baseCount, int zCount) {
    return baseCount > 0 && zCount > 1 ? (zCount - 1) * (2 * baseCount - 1) : 0;
}

// Calls emit(a, b, c) with the point indices of every triangle, row pair by row pair.
template <typename Emit>
void ForEachTriangle(int baseCount, int zCount, Emit&& emit) {
    int s = 0;
    for (int i = 0; i + 1 < zCount; ++i) {
        const int n = RowLength(baseCount, i);
        const int t = s + n;
        if (i % 2 == 1) {
            for (int j = 0; j < n; ++j) {
                if (j <= n - 2) emit(s + j, s + j + 1, t + j);
                if (j >= 1 && j <= n - 2) emit(s + j, t + j, t + j - 1);
            }
        } else {
            for (int j = 0; j < n; ++j) {
                emit(s + j, t + j + 1, t + j);
                if (j <= n - 2) emit(s + j, s + j + 1, t + j + 1);
            }
        }
        s = t;
    }
}

// Writes every face of the grid as three unshared vertices with the face's normal on each (flat
// shading); pointAt(k) is point k as drawn, and onFace(first, a, b, c) is told of each face as it
// is made (its first vertex's index and its three points), for what else goes with the faces. The
// index list is built when it is empty, taking each face's vertices in reverse. Returns true when
// it built the index list.
template <typename PointAt, typename OnFace>
bool BuildFaces(int baseCount, int zCount, PointAt&& pointAt,
                std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                std::vector<int>& triangles, OnFace&& onFace) {
    const std::size_t count = static_cast<std::size_t>(FaceCount(baseCount, zCount)) * 3;
    vertices.resize(count);
    normals.resize(count);
    engine::Vector3* v = vertices.data();
    engine::Vector3* n = normals.data();
    std::size_t first = 0;
    ForEachTriangle(baseCount, zCount, [&](int ia, int ib, int ic) {
        const engine::Vector3 a = pointAt(ia), b = pointAt(ib), c = pointAt(ic);
        v[first] = a;
        v[first + 1] = b;
        v[first + 2] = c;
        // The indices run c, b, a: the outward normal of that clockwise triangle. It is scaled
        // by one reciprocal rather than divided three times: this loop runs for every face of
        // every frame.
        const engine::Vector3 cross = engine::Vector3::Cross(b - c, a - c);
        const float length = cross.Magnitude();
        const engine::Vector3 face = length > 1e-5f ? cross * (1.0f / length) : engine::Vector3{};
        n[first] = face;
        n[first + 1] = face;
        n[first + 2] = face;
        onFace(first, a, b, c);
        first += 3;
    });
    if (!triangles.empty()) return false;
    triangles.resize(count);
    for (std::size_t k = 0; k < count; k += 3) {
        triangles[k] = static_cast<int>(k + 2);
        triangles[k + 1] = static_cast<int>(k + 1);
        triangles[k + 2] = static_cast<int>(k);
    }
    return true;
}

template <typename PointAt>
bool BuildFaces(int baseCount, int zCount, PointAt&& pointAt,
                std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                std::vector<int>& triangles) {
    return BuildFaces(
        baseCount, zCount, pointAt, vertices, normals, triangles,
        [](std::size_t, const engine::Vector3&, const engine::Vector3&, const engine::Vector3&) {});
}

}  // namespace game::InterleavedGrid
