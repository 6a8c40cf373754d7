#pragma once

#include <cstdint>

#include "render/math/vector.h"

struct Matrix;

// A rotation key of a key-frame track: a time, then the quaternion in x, y, z, w order (unlike
// Quaternion, which keeps w first).
struct RotationKey {
    int32_t time = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Set(float nw, float nx, float ny, float nz) {
        w = nw;
        x = nx;
        y = ny;
        z = nz;
    }
    void Add(const Quaternion& q) {
        w += q.w;
        x += q.x;
        y += q.y;
        z += q.z;
    }
    void Scale(float s) {
        w *= s;
        x *= s;
        y *= s;
        z *= s;
    }
    float Dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // Hamilton product; safe when a or b is this quaternion.
    void Multiply(const Quaternion& a, const Quaternion& b);
    // The library's conversions and blend; the tracks turn their keys by their own steps.
    void FromAxisAngle(const Vector3d& axis, float angle);
    void ToAxisAngle(Vector3d& axis, float& angle) const;
    void FromEuler(float a, float b, float c);
    void ToMatrix(Matrix& m) const;
    void FromMatrix(const Matrix& m);
    void Slerp(const Quaternion& q0, const Quaternion& q1, float t);
};
