#pragma once

#include "render/math/quaternion.h"
#include "render/math/vector.h"

// The 4x3 affine matrix of all 3D code. Rows 0 to 2 are the images of the x, y and z axes,
// row 3 the translation; points are row vectors (v' = v x M), so in A x B, A applies first.
// Rotations follow Direct3D's left-handed layout. Angles are radians.
struct Matrix {
    float m[4][3] = {
        {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};

    void MakeTranslation(float x, float y, float z);
    void MakeScale(float sx, float sy, float sz);
    void MakeRotationX(float a);
    void MakeRotationY(float a);
    void MakeRotationZ(float a);
    void MakeRotationAxis(const Vector3d& axis, float a);
    void MakeRotationAxis(const Vector3d& axis, float a, const Vector3d& point);
    void FromQuaternionKey(const RotationKey& key);
    void MakeLookAt(const Vector3d& eye, const Vector3d& target, const Vector3d& up);

    // this = a x b; safe when a or b is this matrix.
    void Multiply(const Matrix& a, const Matrix& b);
    void Translate(const Vector3d& v);
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    void Scale(float sx, float sy, float sz);
    // The pre-multiplying forms complete the library; no drawing step needs them.
    void PreTranslate(const Vector3d& v);
    void PreScale(float sx, float sy, float sz);
    // Inverse of an affine matrix whose 3x3 part is invertible.
    void Invert(const Matrix& src);
    bool IsIdentity() const;

    void FromRows(const Vector3d& row0, const Vector3d& row1, const Vector3d& row2,
                  const Vector3d& translation);
    void FromAxes(const Vector3d& position, const Vector3d& zAxis, const Vector3d& yAxis,
                  const Vector3d& xAxis);
    Vector3d GetZColumn() const;
    // The library's further builders; nothing of the program builds its frames this way.
    void DivideByRowLengths(const Matrix& src);
    void InvertOrthogonal(const Matrix& src);
    void MakeFromDirection(const Vector3d& dir);
    void MakeFromDirection2(float x, float y, float z);
    void MakeAlongDirection(const Vector3d& a, const Vector3d& b, int angle);
    void MakeViewAlongDirection(const Vector3d& a, const Vector3d& b, int angle);
};

extern const Matrix g_identityMatrix;
