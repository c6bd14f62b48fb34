// The low-polygon kit: flat-shaded primitives (boxes, prisms, cones, icospheres, extrusions,
// lathes, sheets) with a colour per face, collected into one mesh.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh;

class MeshBuilder {
public:
    // Colour of a face from its centre and outward normal (in the builder's local space).
    using FaceColor = std::function<Color(const Vector3& center, const Vector3& normal)>;
    // Moves a vertex (sheets, deformations); t is the sheet's (u, v).
    using Offset = std::function<Vector3(float u, float v)>;

    // Transform applied to everything added afterwards (positions are given in its local space).
    void SetTransform(const Matrix4& m) { _xf = m; }
    void SetTransform(const Vector3& position, const Quaternion& rotation = {},
                      const Vector3& scale = Vector3::One()) {
        _xf = Matrix4::TRS(position, rotation, scale);
    }
    void ResetTransform() { _xf = Matrix4::Identity(); }

    // One triangle; it is turned so that its front faces along outward (when outward is not zero).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Color& color, const Vector3& outward = {});
    // Four corners in order around the face.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Color& color, const Vector3& outward = {});

    // Axis-aligned box (before the transform); faces: +x, -x, +y, -y, +z, -z.
    void Box(const Vector3& center, const Vector3& size, const Color& color);
    void Box(const Vector3& center, const Vector3& size, const Color faces[6]);
    // A regular prism of `sides` sides along the y axis, centred on center.
    void Prism(const Vector3& center, float radius, float height, int sides, const Color& color,
               const Color* capColor = nullptr);
    // A cone (or a frustum when topRadius > 0) standing on its base centre along +y.
    void Cone(const Vector3& baseCenter, float radius, float height, int sides, const Color& color,
              float topRadius = 0.0f);
    // A subdivided icosahedron (0: 20 faces, 1: 80) scaled per axis; jitter moves vertices radially
    // by up to that fraction, the same way for shared vertices, so the surface stays closed.
    void Icosphere(const Vector3& center, const Vector3& radii, int subdivisions,
                   const Color& color, float jitter = 0.0f, unsigned seed = 1,
                   const FaceColor& faceColor = nullptr);
    // Revolves a profile of (radius, y) points, from bottom to top, around the y axis.
    void Lathe(const std::vector<Vector2>& profile, int segments, const Color& color,
               const FaceColor& faceColor = nullptr, float jitter = 0.0f, unsigned seed = 1);
    // Extrudes a simple polygon drawn in the x-y plane along z, from z0 to z1 (front at z0).
    void Extrude(const std::vector<Vector2>& outline, float z0, float z1, const Color& front,
                 const Color& side, const Color* back = nullptr);
    // A two-sided patch over four corners (c00, c10, c11, c01), nu x nv cells, each vertex moved by
    // offset. Two equal corners make a triangular sheet.
    void Sheet(const Vector3& c00, const Vector3& c10, const Vector3& c11, const Vector3& c01,
               int nu, int nv, const Color& front, const Color& back,
               const Offset& offset = nullptr, float thickness = 0.01f);

    // A parametric surface p(u, v) over [0,1]^2 drawn from both sides: colour `along` on the side
    // its (dp/du x dp/dv) normal points to, `against` on the other.
    void Surface(const std::function<Vector3(float u, float v)>& p, int nu, int nv,
                 const Color& along, const Color& against);
    // Moves every vertex added so far by a function of its (world) position; equal positions move
    // alike, so closed shapes stay closed.
    void Deform(const std::function<Vector3(const Vector3&)>& f);

    // Adds every face of another builder (already in its final place).
    void Append(const MeshBuilder& other);

    int TriangleCount() const { return static_cast<int>(_positions.size() / 3); }
    bool Empty() const { return _positions.empty(); }
    void Clear();
    // Recolours every face added so far that passes the test.
    void Recolor(const FaceColor& faceColor);

    // Fills a mesh: vertices (three per triangle), colours, indices, flat normals and bounds.
    void Build(Mesh& mesh) const;
    std::shared_ptr<Mesh> Build(const char* name) const;

private:
    void Emit(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);

    Matrix4 _xf = Matrix4::Identity();
    std::vector<Vector3> _positions;  // world (after the transform)
    std::vector<Color> _colors;       // one per vertex
};

// Ear-clipping triangulation of a simple polygon (either winding); indices into outline.
void TriangulatePolygon(const std::vector<Vector2>& outline, std::vector<int>& indices);

}  // namespace engine
