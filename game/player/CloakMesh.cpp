/*
 * Turns the grid of a cloth into a mesh with a front and a back. OnCreate sizes the buffers and
 * sets the colours and triangles once; Refresh then copies the cloth's current points into the
 * same layout, once at creation and again in every late update. Both walk the cells row by row
 * with twelve vertices each, and that shared order is what keeps colours and positions matched.
 */
#include "game/player/CloakMesh.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

void CloakMesh::OnCreate() {
    _cloth = gameObject().GetComponent<engine::Cloth>();
    // Leaves the mesh empty as well, so OnLateUpdate does nothing.
    if (!_cloth) return;
    const int columns = _cloth->Columns, rows = _cloth->Rows;
    // A cloth of 3 columns and 4 rows has 2 * 3 = 6 cells and so 72 vertices.
    const int cells = (columns - 1) * (rows - 1);
    // Flat shading wants every triangle to own its corners: two faces of two triangles a cell.
    const int vertices = cells * 12;
    _positions.assign(static_cast<std::size_t>(vertices), Vector3{});
    std::vector<Color> colors(static_cast<std::size_t>(vertices));
    std::vector<int> triangles(static_cast<std::size_t>(vertices));
    int v = 0;
    for (int r = 0; r + 1 < rows; ++r) {
        // Runs from 0 in the top row of cells to 1 in the last: 5 rows of points give 0, 1/3, 2/3
        // and 1. A single row of cells would divide by zero, hence the 1.
        const float t = static_cast<float>(r) / static_cast<float>(rows - 2 > 0 ? rows - 2 : 1);
        const Color outer = Mix(TopColor, HemColor, t);
        const Color inner{outer.r * 0.6f, outer.g * 0.6f, outer.b * 0.6f, 1.0f};
        for (int c = 0; c + 1 < columns; ++c) {
            for (int i = 0; i < 12; ++i) {
                // The first six vertices of a cell are its front, as Refresh writes them.
                colors[static_cast<std::size_t>(v + i)] = i < 6 ? outer : inner;
                triangles[static_cast<std::size_t>(v + i)] = v + i;
            }
            v += 12;
        }
    }
    _mesh = std::make_shared<engine::Mesh>("Cloak");
    _mesh->MarkDynamic();
    _mesh->SetVertices(_positions);
    _mesh->SetColors(colors);
    _mesh->SetTriangles(triangles);
    Refresh();
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        renderer->SetMesh(_mesh);
    else
        gameObject().AddComponentWith<engine::MeshRenderer>(
            [&](engine::MeshRenderer& m) { m.SetMesh(_mesh); });
}

void CloakMesh::OnLateUpdate() {
    if (_cloth && _mesh) Refresh();
}

void CloakMesh::Refresh() {
    const std::vector<Vector3>& p = _cloth->Vertices();
    const int columns = _cloth->Columns, rows = _cloth->Rows;
    // Ends exactly at the size of _positions, provided the cloth still has the columns and rows it
    // had in OnCreate; a larger grid would write past the end.
    std::size_t v = 0;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const Vector3& a = p[static_cast<std::size_t>(_cloth->Index(c, r))];
            const Vector3& b = p[static_cast<std::size_t>(_cloth->Index(c + 1, r))];
            const Vector3& d = p[static_cast<std::size_t>(_cloth->Index(c, r + 1))];
            const Vector3& e = p[static_cast<std::size_t>(_cloth->Index(c + 1, r + 1))];
            // Front face, then the same quad wound the other way for the back.
            for (const Vector3* q : {&a, &b, &e, &a, &e, &d, &a, &e, &b, &a, &d, &e})
                _positions[v++] = *q;
        }
    _mesh->SetVertices(_positions);
    // Normals and bounds follow from the positions, so they are renewed after each upload.
    _mesh->RecalculateNormals();
    _mesh->RecalculateBounds();
}

}  // namespace game
