/*
 * Quaternion arithmetic for rotations: products, conversions to and from axis and angle, Euler
 * angles and Matrix, and interpolation between two keys. The conversions assume unit quaternions
 * and don't normalise. ToMatrix and FromMatrix share one sign layout, so changing either means
 * changing both.
 */
#include "render/math/quaternion.h"

#include <cmath>

#include "render/math/matrix.h"

// The Hamilton product a b. Through ToMatrix it equals a's matrix x b's, so with row vectors a
// applies first. The locals let this be a or b.
void Quaternion::Multiply(const Quaternion& a, const Quaternion& b) {
    float nw = a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z);
    float nx = a.x * b.w + a.y * b.z - a.z * b.y + a.w * b.x;
    float ny = a.y * b.w - a.x * b.z + a.z * b.x + a.w * b.y;
    float nz = a.x * b.y - a.y * b.x + a.z * b.w + a.w * b.z;
    Set(nw, nx, ny, nz);
}

// The axis must be unit length for a unit result.
void Quaternion::FromAxisAngle(const Vector3d& axis, float angle) {
    float s = FSin(angle * 0.5f);
    Set(FCos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s);
}

void Quaternion::ToAxisAngle(Vector3d& axis, float& angle) const {
    // Rounding can push w just past 1, where acos would give not-a-number.
    float cw = w > 1.0f ? 1.0f : (w < -1.0f ? -1.0f : w);
    angle = 2.0f * std::acos(cw);
    if (angle != 0.0f) {
        float inv = 1.0f / FSin(angle * 0.5f);
        axis.Set(x * inv, y * inv, z * inv);
    } else {
        axis.Set(0.0f, 0.0f, 0.0f);
    }
}

// Equals the product of a turn by a about z, b about y and c about x, in that order.
void Quaternion::FromEuler(float a, float b, float c) {
    float sa = FSin(a * 0.5f), ca = FCos(a * 0.5f);
    float sb = FSin(b * 0.5f), cb = FCos(b * 0.5f);
    float sc = FSin(c * 0.5f), cc = FCos(c * 0.5f);
    x = cb * sc * ca - cc * sb * sa;
    y = cc * sb * ca + cb * sc * sa;
    z = sa * cb * cc - ca * sb * sc;
    w = sa * sb * sc + ca * cb * cc;
}

// A quarter turn about z (w = z = 0.7071) gives row 0 = (0, -1, 0).
void Quaternion::ToMatrix(Matrix& m) const {
    m = g_identityMatrix;
    m.m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    m.m[0][1] = 2.0f * (x * y - w * z);
    m.m[0][2] = 2.0f * (x * z + w * y);
    m.m[1][0] = 2.0f * (x * y + w * z);
    m.m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    m.m[1][2] = 2.0f * (y * z - w * x);
    m.m[2][0] = 2.0f * (x * z - w * y);
    m.m[2][1] = 2.0f * (y * z + w * x);
    m.m[2][2] = 1.0f - 2.0f * (x * x + y * y);
}

void Quaternion::FromMatrix(const Matrix& m) {
    // For a rotation these are 4x², 4y², 4z² and 4w², which sum to 4. The largest is thus at least
    // 1, keeping the divisor well off zero.
    const float xx = m.m[0][0] - m.m[1][1] - m.m[2][2] + 1.0f;
    const float yy = m.m[1][1] - m.m[0][0] - m.m[2][2] + 1.0f;
    const float zz = m.m[2][2] - m.m[0][0] - m.m[1][1] + 1.0f;
    const float ww = m.m[0][0] + m.m[1][1] + m.m[2][2] + 1.0f;
    if (ww >= xx && ww >= yy && ww >= zz) {
        float s = FSqrt(ww);
        float inv = 1.0f / (2.0f * s);
        w = 0.5f * s;
        x = (m.m[2][1] - m.m[1][2]) * inv;
        y = (m.m[0][2] - m.m[2][0]) * inv;
        z = (m.m[1][0] - m.m[0][1]) * inv;
    } else if (xx >= yy && xx >= zz) {
        float s = FSqrt(xx);
        float inv = 1.0f / (2.0f * s);
        x = 0.5f * s;
        y = (m.m[0][1] + m.m[1][0]) * inv;
        z = (m.m[0][2] + m.m[2][0]) * inv;
        w = (m.m[2][1] - m.m[1][2]) * inv;
    } else if (yy >= zz) {
        float s = FSqrt(yy);
        float inv = 1.0f / (2.0f * s);
        y = 0.5f * s;
        x = (m.m[0][1] + m.m[1][0]) * inv;
        z = (m.m[1][2] + m.m[2][1]) * inv;
        w = (m.m[0][2] - m.m[2][0]) * inv;
    } else {
        float s = FSqrt(zz);
        float inv = 1.0f / (2.0f * s);
        z = 0.5f * s;
        x = (m.m[0][2] + m.m[2][0]) * inv;
        y = (m.m[1][2] + m.m[2][1]) * inv;
        w = (m.m[1][0] - m.m[0][1]) * inv;
    }
    // q and -q are the same rotation; the one with w not negative is kept.
    if (w < 0.0f)
        Scale(-1.0f);
}

void Quaternion::Slerp(const Quaternion& q0, const Quaternion& q1, float t) {
    Quaternion a = q0;
    Quaternion b = q1;
    float c = a.Dot(b);
    // Negating b takes the shorter arc.
    if (c < 0.0f) {
        c = -c;
        b.Scale(-1.0f);
    }
    float s0, s1;
    // Nearly equal keys would divide by a sine near zero, so they blend linearly; so does a c
    // rounded above 1, which never reaches acos.
    if (1.0f - c > 0.00001f) {
        float angle = std::acos(c);
        float sinAngle = FSin(angle);
        s0 = FSin((1.0f - t) * angle) / sinAngle;
        s1 = FSin(t * angle) / sinAngle;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    Set(s0 * a.w + s1 * b.w, s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z);
}
