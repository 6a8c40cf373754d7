/*
 * Checks quaternion products, conversions and interpolation against known results, with components
 * in the order w, x, y, z. Rotations go in as axis and angle, Euler angles or matrices, and the
 * first and last of these are also read back. Since q and -q stand for the same rotation, the
 * matrix and Slerp tests also fix which sign comes back.
 */
#include "render/math/quaternion.h"

#include <gtest/gtest.h>

#include "render/math/matrix.h"

namespace {

void ExpectQuat(const Quaternion& q, float w, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(q.w, w, tol);
    EXPECT_NEAR(q.x, x, tol);
    EXPECT_NEAR(q.y, y, tol);
    EXPECT_NEAR(q.z, z, tol);
}

TEST(Quaternion, HamiltonProductOfUnitAxes) {
    Quaternion i, j, k;
    i.Set(0, 1, 0, 0);
    j.Set(0, 0, 1, 0);
    k.Multiply(i, j);
    ExpectQuat(k, 0, 0, 0, 1);
    k.Multiply(j, i);
    ExpectQuat(k, 0, 0, 0, -1);
    Quaternion ii;
    ii.Multiply(i, i);
    ExpectQuat(ii, -1, 0, 0, 0);
}

TEST(Quaternion, AxisAngleRoundTrip) {
    Quaternion q;
    q.FromAxisAngle(Vector3d{0, 0, 1}, 1.2f);
    Vector3d axis;
    float angle;
    q.ToAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 1.2f, 1e-5f);
    EXPECT_NEAR(axis.z, 1.0f, 1e-5f);

    q.FromAxisAngle(Vector3d{0, 1, 0}, 0.0f);
    ExpectQuat(q, 1, 0, 0, 0, 0);
    // A zero rotation has no axis to recover, as the sine of its half angle is 0; the expected
    // answer is a zero vector.
    q.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis.Length(), 0.0f);
}

TEST(Quaternion, MatrixRoundTripForEveryLargestComponent) {
    const Quaternion samples[] = {
        {0.9f, 0.1f, 0.3f, 0.2f}, {0.1f, 0.9f, 0.3f, 0.2f},  {0.1f, 0.3f, 0.9f, 0.2f},
        {0.1f, 0.2f, 0.3f, 0.9f}, {-0.5f, 0.5f, 0.5f, 0.5f}, // negative w comes back negated
    };
    for (Quaternion q : samples) {
        // ToMatrix is given unit quaternions: the first sample has a squared length of only 0.95.
        q.Scale(1.0f / std::sqrt(q.Dot(q)));
        Matrix m;
        q.ToMatrix(m);
        Quaternion back;
        back.FromMatrix(m);
        // The matrix is the same for q and -q, so the sign is lost in it.
        if (q.w < 0)
            q.Scale(-1);
        ExpectQuat(back, q.w, q.x, q.y, q.z);
    }
}

TEST(Quaternion, ToMatrixIsTheTransposeOfTheKeyRotation) {
    Quaternion q;
    q.FromAxisAngle(Vector3d{0.0f, 0.6f, 0.8f}, 0.9f);
    Matrix a, b;
    q.ToMatrix(a);
    // The key takes w last, whereas Quaternion has it first.
    b.FromQuaternionKey(RotationKey{0, q.x, q.y, q.z, q.w});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[c][r], 1e-6f);
}

TEST(Quaternion, EulerOfZeroIsIdentityAndSingleAnglesMatchHalfAngles) {
    Quaternion q;
    q.FromEuler(0, 0, 0);
    ExpectQuat(q, 1, 0, 0, 0);
    q.FromEuler(1.0f, 0, 0);
    // The first Euler angle turns about z and the third about x.
    ExpectQuat(q, std::cos(0.5f), 0, 0, std::sin(0.5f));
    q.FromEuler(0, 1.0f, 0);
    ExpectQuat(q, std::cos(0.5f), 0, std::sin(0.5f), 0);
    q.FromEuler(0, 0, 1.0f);
    ExpectQuat(q, std::cos(0.5f), std::sin(0.5f), 0, 0);
}

TEST(Quaternion, SlerpOfOppositeSignsStaysOnQ) {
    Quaternion q;
    q.FromAxisAngle(Vector3d{0, 1, 0}, 0.8f);
    Quaternion neg = q;
    neg.Scale(-1);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        Quaternion r;
        // The dot product of the two is -1; blended without a sign change, they would cancel to
        // zero halfway.
        r.Slerp(q, neg, t);
        ExpectQuat(r, q.w, q.x, q.y, q.z);
    }
}

TEST(Quaternion, SlerpHalfwayIsHalfTheAngle) {
    Quaternion a, b, r;
    a.FromAxisAngle(Vector3d{0, 0, 1}, 0.0f);
    b.FromAxisAngle(Vector3d{0, 0, 1}, 1.6f);
    r.Slerp(a, b, 0.5f);
    // Halfway is an angle of 0.8, stored as its half, 0.4.
    ExpectQuat(r, std::cos(0.4f), 0, 0, std::sin(0.4f));
}

} // namespace
