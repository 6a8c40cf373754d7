#pragma once

#include "render/math/float_math.h"

struct Matrix;

struct Vector2d {
    float x = 0.0f;
    float y = 0.0f;

    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }
    void Normalize();
};

// Passed and stored by value everywhere: positions, directions, normals and light colours.
struct Vector3d {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }
    void Copy(const Vector3d& v) { *this = v; }
    void Add(const Vector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
    }
    void Subtract(const Vector3d& a, const Vector3d& b) {
        x = a.x - b.x;
        y = a.y - b.y;
        z = a.z - b.z;
    }
    // Safe when a or b is this vector.
    void Cross(const Vector3d& a, const Vector3d& b) {
        float cx = a.y * b.z - a.z * b.y;
        float cy = a.z * b.x - a.x * b.z;
        float cz = a.x * b.y - b.x * a.y;
        Set(cx, cy, cz);
    }
    float Dot(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    float Length() const { return FSqrt(x * x + y * y + z * z); }
    // Inline: the ground and model builds call it for every vertex.
    void Normalize() {
        float inv = 1.0f / Length();
        x *= inv;
        y *= inv;
        z *= inv;
    }
    // this = v x m (row vector times the affine matrix); safe when v is this vector.
    void Transform(const Vector3d& v, const Matrix& m);
};
