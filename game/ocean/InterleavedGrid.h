// The grid the sea and the waterfall share: odd rows hold one point more and sit half a step over,
// and each face is drawn with its own three vertices.
#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace game::InterleavedGrid {

inline int RowLength(int baseCount, int row) {
    return baseCount + (row % 2);
}

// Calls emit(a, b, c) with the point indices of every triangle, row pair by row pair.
template <typename Emit>
void ForEachTriangle(int baseCount, int zCount, Emit&& emit) {
    int s = 0;
    for (int i = 0; i + 1 < zCount; ++i) {
        const int n = RowLength(baseCount, i);
        const int t = s + n;
        for (int j = 0; j < n; ++j) {
            if (i % 2 == 1) {
                if (j <= n - 2) emit(s + j, s + j + 1, t + j);
                if (j >= 1 && j <= n - 2) emit(s + j, t + j, t + j - 1);
            } else {
                emit(s + j, t + j + 1, t + j);
                if (j <= n - 2) emit(s + j, s + j + 1, t + j + 1);
            }
        }
        s = t;
    }
}

// Appends one face as three unshared vertices with the face's normal on each (flat shading); the
// index buffer, built once, takes them in reverse. Returns true when it added indices.
inline bool AppendFace(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                       std::vector<int>& triangles, const engine::Vector3& a,
                       const engine::Vector3& b, const engine::Vector3& c, bool buildIndices) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    // The indices run c, b, a: the outward normal of that clockwise triangle.
    const engine::Vector3 n = engine::Vector3::Cross(b - c, a - c).Normalized();
    normals.push_back(n);
    normals.push_back(n);
    normals.push_back(n);
    if (!buildIndices) return false;
    triangles.push_back(first + 2);
    triangles.push_back(first + 1);
    triangles.push_back(first);
    return true;
}

}  // namespace game::InterleavedGrid
