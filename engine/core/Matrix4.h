// Column-major 4x4 matrix for transforms and projections.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Holds the identity until filled in. Vectors multiply as columns on the right, so the translation
// sits in m[12], m[13] and m[14].
struct Matrix4 {
    // m[column * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                                float farZ);
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    Matrix4 operator*(const Matrix4& o) const;
    // Applies the translation and any divide by w, unlike MultiplyVector.
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // Gives the identity when the determinant is too close to zero.
    Matrix4 Inverse() const;

    // At(0, 3) is m[12].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
