/*
 * Turns shapes into a flat list of coloured triangles and copies it into a Mesh. Shape methods
 * compute corners in the builder's local space and pass them through Quad or Triangle, which
 * settle the facing, to Emit, which applies the transform and stores the result. _positions and
 * _colors grow in step, and every three entries form one face. The transform takes effect as a
 * face is added, so it must be set before the shape; Append, Deform and Recolor work on stored
 * positions and ignore it.
 */
#include "engine/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/render/Mesh.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Mixes seed and coordinates with wrapping unsigned arithmetic, so equal input gives equal output.
// The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends included.
float Hash01(unsigned seed, int x, int y, int z) {
    unsigned h = seed * 0x9E3779B1u ^ static_cast<unsigned>(x) * 0x85EBCA77u ^
                 static_cast<unsigned>(y) * 0xC2B2AE3Du ^ static_cast<unsigned>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Same jitter for the same point (quantised), so shared vertices move together.
float PointNoise(unsigned seed, const Vector3& p) {
    return Hash01(seed, static_cast<int>(std::lround(p.x * 1000.0f)),
                  static_cast<int>(std::lround(p.y * 1000.0f)),
                  static_cast<int>(std::lround(p.z * 1000.0f)));
}

// Determinant of the upper-left 3x3 part, leaving translation out. A negative value means the
// transform mirrors, as a scale of (-1, 1, 1) does.
float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}
}  // namespace

// The transform is kept; ResetTransform is a separate call.
void MeshBuilder::Clear() {
    _positions.clear();
    _colors.clear();
}

void MeshBuilder::Emit(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Vector3 wa = _xf.MultiplyPoint(a), wb = _xf.MultiplyPoint(b), wc = _xf.MultiplyPoint(c);
    // The squared cross product is four times the squared area, so triangles below about 5e-7 in
    // area are dropped. Shapes rely on this where two corners of a quad coincide, such as at the
    // tip of a cone.
    if (Vector3::Cross(wb - wa, wc - wa).SqrMagnitude() < 1e-12f) return;  // degenerate
    // A mirroring transform reverses the winding, which would turn the front inwards; swapping two
    // corners restores it.
    if (Determinant3(_xf) < 0.0f) std::swap(wb, wc);
    _positions.push_back(wa);
    _positions.push_back(wb);
    _positions.push_back(wc);
    for (int i = 0; i < 3; ++i) _colors.push_back(color);
}

// Facing is decided in local space, before the transform; Emit corrects for mirroring later. A
// zero outward keeps the order of the corners as given.
void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, const Color& color,
                           const Vector3& outward) {
    // Front faces are clockwise seen from outside: their normal is (b - a) x (c - a).
    if (outward.SqrMagnitude() > 0.0f && Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f)
        std::swap(b, c);
    Emit(a, b, c, color);
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Color& color, const Vector3& outward) {
    Vector3 o = outward;
    // Without a given direction, the first triangle's normal serves both halves, so the two always
    // face the same side even when the four corners are not in one plane.
    if (o.SqrMagnitude() == 0.0f) o = Vector3::Cross(b - a, c - a);
    Triangle(a, b, c, color, o);
    Triangle(a, c, d, color, o);
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size, const Color& color) {
    const Color faces[6] = {color, color, color, color, color, color};
    Box(center, size, faces);
}

void MeshBuilder::Box(const Vector3& c, const Vector3& size, const Color faces[6]) {
    Vector3 h = size * 0.5f;
    // Signs of -1 and 1 pick a corner. The corner order below need not have a consistent winding,
    // since each Quad is given its outward direction.
    auto P = [&](float sx, float sy, float sz) {
        return Vector3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z};
    };
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), faces[0], {1, 0, 0});
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1), faces[1], {-1, 0, 0});
    Quad(P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1), faces[2], {0, 1, 0});
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), faces[3], {0, -1, 0});
    Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), faces[4], {0, 0, 1});
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1), faces[5], {0, 0, -1});
}

// Joins neighbouring rings of points with two triangles per cell. The profile's direction decides
// which side is out: going up from (1, 0) to (1, 2) gives d = (0, 2) and a normal pointing away
// from the axis, while going outwards from (0, 0) to (1, 0) gives one pointing down. A profile
// with fewer than two points adds nothing.
void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, const Color& color,
                        const FaceColor& faceColor, float jitter, unsigned seed) {
    segments = std::max(3, segments);
    auto ring = [&](int i, int s) {
        const Vector2& p = profile[static_cast<std::size_t>(i)];
        // The modulo brings the last column back to column 0, with the same angle and the same
        // jitter, so the seam closes exactly.
        float a = 2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        float r = p.x;
        // The hash is spread to -1..1, so with jitter 0.1 a hash of 0.75 scales the radius by
        // 1.05. Points on the axis stay there.
        if (jitter > 0.0f && r > 1e-5f)
            r *= 1.0f + (Hash01(seed, i, s % segments, 7) * 2.0f - 1.0f) * jitter;
        return Vector3{r * std::cos(a), p.y, r * std::sin(a)};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 d = profile[i + 1] - profile[i];
        for (int s = 0; s < segments; ++s) {
            Vector3 a = ring(static_cast<int>(i), s), b = ring(static_cast<int>(i), s + 1);
            Vector3 c = ring(static_cast<int>(i) + 1, s + 1), e = ring(static_cast<int>(i) + 1, s);
            // The angle halfway across the cell gives one direction for the whole flat facet.
            float mid = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            Vector3 radial{std::cos(mid), 0.0f, std::sin(mid)};
            // Outward normal of the profile segment (radius, y) turned right: (dy, -dr).
            Vector3 outward = radial * d.y + Vector3{0, -d.x, 0};
            Vector3 center = (a + b + c + e) * 0.25f;
            Color col = faceColor ? faceColor(center, outward.Normalized()) : color;
            Triangle(a, b, c, col, outward);
            Triangle(a, c, e, col, outward);
        }
    }
}

void MeshBuilder::Prism(const Vector3& center, float radius, float height, int sides,
                        const Color& color, const Color* capColor) {
    Matrix4 saved = _xf;
    // Multiplying on the right places the shape inside the current local space, so a transform set
    // by the caller still applies. It is put back at the end.
    _xf = _xf * Matrix4::TRS(center, {}, Vector3::One());
    float h = height * 0.5f;
    Color cap = capColor ? *capColor : color;
    // Three separate lathes let the caps differ in colour from the wall. Their profiles run from
    // the axis out, up and back to the axis, which makes the caps face down and up.
    Lathe({{0, -h}, {radius, -h}}, sides, cap);
    Lathe({{radius, -h}, {radius, h}}, sides, color);
    Lathe({{radius, h}, {0, h}}, sides, cap);
    _xf = saved;
}

void MeshBuilder::Cone(const Vector3& baseCenter, float radius, float height, int sides,
                       const Color& color, float topRadius) {
    Matrix4 saved = _xf;
    _xf = _xf * Matrix4::TRS(baseCenter, {}, Vector3::One());
    // A positive top radius needs one more profile point to close the flat top; otherwise the wall
    // ends in a point on the axis.
    if (topRadius > 0.0f)
        Lathe({{0, 0}, {radius, 0}, {topRadius, height}, {0, height}}, sides, color);
    else
        Lathe({{0, 0}, {radius, 0}, {0, height}}, sides, color);
    _xf = saved;
}

void MeshBuilder::Icosphere(const Vector3& center, const Vector3& radii, int subdivisions,
                            const Color& color, float jitter, unsigned seed,
                            const FaceColor& faceColor) {
    // The golden ratio, about 1.618; with it the twelve points below are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = p.Normalized();
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each round splits every triangle into four, so 20 faces become 80 and then 320. New points
    // are pushed out to the unit sphere; radii and jitter wait until the end so that they do not
    // affect the splitting.
    for (int s = 0; s < subdivisions; ++s) {
        // Remembers the midpoint of each edge, so the two triangles sharing an edge also share the
        // new vertex: one round takes 12 vertices to 42.
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            // Sorting the pair makes edge (a, b) and edge (b, a) the same key. The result holds
            // references to the parameters, which live until the lambda returns.
            auto key = std::minmax(a, b);
            auto it = mids.find(key);
            if (it != mids.end()) return it->second;
            v.push_back(((v[static_cast<std::size_t>(a)] + v[static_cast<std::size_t>(b)]) * 0.5f)
                            .Normalized());
            int id = static_cast<int>(v.size()) - 1;
            mids[key] = id;
            return id;
        };
        std::vector<std::array<int, 3>> nf;
        for (auto& tri : f) {
            int a = mid(tri[0], tri[1]), b = mid(tri[1], tri[2]), c = mid(tri[2], tri[0]);
            // The three corner triangles and the middle one keep the parent's winding, on which
            // the normal passed to faceColor below depends.
            nf.push_back({tri[0], a, c});
            nf.push_back({tri[1], b, a});
            nf.push_back({tri[2], c, b});
            nf.push_back({a, b, c});
        }
        f = std::move(nf);
    }
    std::vector<Vector3> p(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Noise 0.25 with jitter 0.2 gives 1 - 0.5 * 0.2 = 0.9. It is taken from the point on the
        // unit sphere, so the pattern does not depend on centre or radii.
        float k = 1.0f + (PointNoise(seed, v[i]) * 2.0f - 1.0f) * jitter;
        p[i] = center + Vector3::Scale(v[i] * k, radii);
    }
    for (auto& tri : f) {
        const Vector3& a = p[static_cast<std::size_t>(tri[0])];
        const Vector3& b = p[static_cast<std::size_t>(tri[1])];
        const Vector3& c = p[static_cast<std::size_t>(tri[2])];
        Vector3 centroid = (a + b + c) / 3.0f;
        Vector3 outward = centroid - center;
        Color col =
            faceColor ? faceColor(centroid, Vector3::Cross(b - a, c - a).Normalized()) : color;
        Triangle(a, b, c, col, outward);
    }
}

// Repeatedly cuts off a convex corner that contains no other vertex. A simple polygon of n points
// gives n - 2 triangles, so five points give nine indices; fewer than three points give none.
// Triangles come out counter-clockwise whatever the outline's winding.
void TriangulatePolygon(const std::vector<Vector2>& outline, std::vector<int>& indices) {
    indices.clear();
    const int n = static_cast<int>(outline.size());
    if (n < 3) return;
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vector2& a = outline[static_cast<std::size_t>(i)];
        const Vector2& b = outline[static_cast<std::size_t>((i + 1) % n)];
        // Sums twice the signed area, positive for a counter-clockwise outline; a unit square
        // gives 2 or -2.
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ring[static_cast<std::size_t>(i)] = area >= 0.0f ? i : n - 1 - i;  // counter-clockwise
    // Positive when o, a, b turn left, which in a counter-clockwise ring marks a convex corner at
    // a.
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    int guard = 0;
    // Each pass removes one vertex or stops, and the guard also bounds the number of passes.
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vector2 &a = outline[static_cast<std::size_t>(ia)],
                          &b = outline[static_cast<std::size_t>(ib)],
                          &c = outline[static_cast<std::size_t>(ic)];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat
            bool inside = false;
            for (std::size_t j = 0; j < m && !inside; ++j) {
                int ip = ring[j];
                if (ip == ia || ip == ib || ip == ic) continue;
                const Vector2& p = outline[static_cast<std::size_t>(ip)];
                // Points on an edge count as inside, so a corner touched by another vertex is not
                // cut yet. In the square (0,0), (1,0), (1,1), (0,1), the corner at index 0 is
                // tested against (1,1), which lies beyond the diagonal, so triangle 3, 0, 1 is cut
                // and 1, 2, 3 remain.
                inside = cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
            }
            if (inside) continue;
            indices.push_back(ia);
            indices.push_back(ib);
            indices.push_back(ic);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase makes m and i out of date, so the search starts again on the shorter ring.
            break;
        }
        // When no corner can be cut, indices holds just the triangles found so far.
        if (!clipped) break;
    }
    if (ring.size() == 3) {
        indices.push_back(ring[0]);
        indices.push_back(ring[1]);
        indices.push_back(ring[2]);
    }
}

// Both caps reuse one triangulation and are turned by their outward directions. The front always
// faces -z, so z0 must be below z1 for the solid to face outwards.
void MeshBuilder::Extrude(const std::vector<Vector2>& outline, float z0, float z1,
                          const Color& front, const Color& side, const Color* back) {
    std::vector<int> idx;
    TriangulatePolygon(outline, idx);
    const Color backColor = back ? *back : front;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 &a = outline[static_cast<std::size_t>(idx[i])],
                      &b = outline[static_cast<std::size_t>(idx[i + 1])],
                      &c = outline[static_cast<std::size_t>(idx[i + 2])];
        Triangle({a.x, a.y, z0}, {b.x, b.y, z0}, {c.x, c.y, z0}, front, {0, 0, -1});
        Triangle({a.x, a.y, z1}, {b.x, b.y, z1}, {c.x, c.y, z1}, backColor, {0, 0, 1});
    }
    // The winding is needed again here, because the walls follow the outline in its original
    // order. For a counter-clockwise outline the edge (0,0) to (1,0) gives the outward direction
    // (0, -1).
    float area = 0.0f;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 &a = outline[i], &b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 &a = outline[i], &b = outline[(i + 1) % n];
        Vector2 d = b - a;
        // Outward edge normal: right of the edge for a counter-clockwise outline.
        Vector3 outward = area >= 0.0f ? Vector3{d.y, -d.x, 0} : Vector3{-d.y, d.x, 0};
        Quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, side, outward);
    }
}

void MeshBuilder::Sheet(const Vector3& c00, const Vector3& c10, const Vector3& c11,
                        const Vector3& c01, int nu, int nv, const Color& front, const Color& back,
                        const Offset& offset, float thickness) {
    // At least one cell each way, which also avoids dividing by zero in P.
    nu = std::max(1, nu);
    nv = std::max(1, nv);
    // Neighbouring cells compute their shared corners separately, so offset must return the same
    // value for the same (u, v) or the sheet will crack.
    auto P = [&](int i, int j) {
        float u = static_cast<float>(i) / static_cast<float>(nu),
              v = static_cast<float>(j) / static_cast<float>(nv);
        Vector3 p = Vector3::LerpUnclamped(Vector3::LerpUnclamped(c00, c10, u),
                                           Vector3::LerpUnclamped(c01, c11, u), v);
        return offset ? p + offset(u, v) : p;
    };
    // One normal, taken from the corners before any offset, orients the whole sheet. When two
    // corners coincide, a cross product can vanish, so other corner pairs are tried.
    Vector3 n = Vector3::Cross(c10 - c00, c01 - c00);
    if (n.SqrMagnitude() < 1e-10f) n = Vector3::Cross(c11 - c00, c01 - c00);
    if (n.SqrMagnitude() < 1e-10f) n = Vector3::Cross(c10 - c00, c11 - c00);
    n = n.Normalized();
    Vector3 half = n * (thickness * 0.5f);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
            // The front lies half the thickness towards -n and the back half towards n. No walls
            // join them at the rim.
            Quad(a - half, b - half, c - half, d - half, front, -n);
            Quad(a + half, b + half, c + half, d + half, back, n);
        }
}

void MeshBuilder::Surface(const std::function<Vector3(float u, float v)>& p, int nu, int nv,
                          const Color& along, const Color& against) {
    nu = std::max(1, nu);
    nv = std::max(1, nv);
    auto P = [&](int i, int j) {
        return p(static_cast<float>(i) / static_cast<float>(nu),
                 static_cast<float>(j) / static_cast<float>(nv));
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
            // The cross product of the diagonals weighs all four corners and points along dp/du x
            // dp/dv; for a unit cell its length is 2. If it vanishes, the two edges at a are used.
            Vector3 n = Vector3::Cross(c - a, d - b);
            if (n.SqrMagnitude() < 1e-14f) n = Vector3::Cross(b - a, d - a);
            Quad(a, b, c, d, along, n);
            // Same positions as the first quad, with no gap between the sides; only the winding
            // and the colour differ.
            Quad(a, b, c, d, against, -n);
        }
}

// Here other must not be this builder, since a vector may not insert a range of its own elements.
void MeshBuilder::Append(const MeshBuilder& other) {
    _positions.insert(_positions.end(), other._positions.begin(), other._positions.end());
    _colors.insert(_colors.end(), other._colors.begin(), other._colors.end());
}

// Emit's checks are not repeated: a function that mirrors turns the faces inside out, and
// triangles it collapses stay in the list.
void MeshBuilder::Deform(const std::function<Vector3(const Vector3&)>& f) {
    for (auto& v : _positions) v = f(v);
}

// Asks faceColor about every stored face and overwrites all three vertex colours. Centre and
// normal are taken after the transform, unlike those passed while a shape is added. An empty
// function throws when there are faces.
void MeshBuilder::Recolor(const FaceColor& faceColor) {
    for (std::size_t i = 0; i + 2 < _positions.size(); i += 3) {
        const Vector3 &a = _positions[i], &b = _positions[i + 1], &c = _positions[i + 2];
        Color col = faceColor((a + b + c) / 3.0f, Vector3::Cross(b - a, c - a).Normalized());
        _colors[i] = _colors[i + 1] = _colors[i + 2] = col;
    }
}

// No vertex is shared between triangles, so index i is simply i and the normals stay flat per
// face. Normals and bounds come last because they derive from the data set before. The builder is
// unchanged and can build again.
void MeshBuilder::Build(Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(_positions);
    mesh.SetColors(_colors);
    std::vector<int> idx(_positions.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    mesh.SetTriangles(idx);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// Each call makes a new mesh, independent of the builder afterwards.
std::shared_ptr<Mesh> MeshBuilder::Build(const char* name) const {
    auto m = std::make_shared<Mesh>(name);
    Build(*m);
    return m;
}

}  // namespace engine
