/*
 * Checks the 4x3 affine Matrix with points worked out by hand, inverse round trips and comparison
 * with plain loops. Vectors are rows: a point is multiplied into rows 0 to 2 and row 3 is added as
 * the translation, so in a product the left operand acts first. Most tests build a matrix, send a
 * point through Apply and compare with ExpectVec, which allows for rounding. Tests that write
 * single elements rely on a new Matrix being the identity.
 */
#include "render/math/matrix.h"

#include <gtest/gtest.h>

namespace {

// kPi / 2 is only close to a quarter turn, so its cosine is a tiny non-zero number and results
// built on it need a tolerance.
constexpr float kPi = 3.14159265f;

void ExpectVec(const Vector3d& v, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// A tolerance of 0 demands equal values, though 0 and -0 still pass.
void ExpectMatrixNear(const Matrix& a, const Matrix& b, float tol = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << "element " << r << c;
}

// The result goes to a separate vector, so the in-place case has to call Transform directly.
Vector3d Apply(const Vector3d& v, const Matrix& m) {
    Vector3d r;
    r.Transform(v, m);
    return r;
}

TEST(Matrix, DefaultIsIdentity) {
    Matrix m;
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_TRUE(g_identityMatrix.IsIdentity());
}

TEST(Matrix, IsIdentityToleratesOnlyTinyDifferences) {
    struct Case {
        int row, col;
        float delta;
        bool identity;
    };
    // The deltas bracket the tolerance: 0.000005 must pass and 0.00002 must fail, on the diagonal,
    // off it and in the translation row. The negative ones catch a test without the absolute
    // value, for which -0.00002 would count as small.
    const Case cases[] = {
        {0, 0, 0.000005f, true},  {0, 0, 0.00002f, false},  {1, 2, 0.000005f, true},
        {1, 2, -0.00002f, false}, {3, 1, 0.000005f, true},  {3, 1, 0.00002f, false},
        {2, 2, -0.000005f, true}, {2, 2, -0.00002f, false},
    };
    for (const Case& c : cases) {
        Matrix m;
        m.m[c.row][c.col] += c.delta;
        EXPECT_EQ(m.IsIdentity(), c.identity) << c.row << c.col << " " << c.delta;
    }
}

TEST(Matrix, RotationYTakesXAxisToCosZeroMinusSin) {
    for (float a : {0.3f, 1.0f, -2.0f}) {
        Matrix m;
        m.MakeRotationY(a);
        // The x axis picks out row 0, which pins the sign of the sine: a = 1 gives about (0.540,
        // 0, -0.841).
        ExpectVec(Apply({1, 0, 0}, m), std::cos(a), 0.0f, -std::sin(a));
    }
}

TEST(Matrix, RotationsFollowTheLeftHandedLayout) {
    Matrix x, z;
    x.MakeRotationX(kPi / 2);
    // With the sine signs swapped, this would give -z, and the turn about z below would give -y.
    ExpectVec(Apply({0, 1, 0}, x), 0, 0, 1);
    z.MakeRotationZ(kPi / 2);
    ExpectVec(Apply({1, 0, 0}, z), 0, 1, 0);
}

TEST(Matrix, TransformAppliesRowsThenTranslation) {
    Matrix m;
    // The elements not written here keep their identity values: m[1][1] and m[2][2] stay 1 and
    // supply the 2*1 in y' and the 3*1 in z'.
    m.m[0][0] = 2;
    m.m[0][1] = 1;
    m.m[1][2] = 3;
    m.m[2][0] = -1;
    m.m[3][0] = 10;
    m.m[3][1] = 20;
    m.m[3][2] = 30;
    // x' = 1*2 + 2*0 + 3*-1 + 10, y' = 1*1 + 2*1 + 0 + 20, z' = 0 + 2*3 + 3*1 + 30
    ExpectVec(Apply({1, 2, 3}, m), 9, 23, 39);
}

TEST(Matrix, ProductAppliesLeftOperandFirst) {
    Matrix t, r, tr, rt;
    t.MakeTranslation(5, 0, 0);
    r.MakeRotationZ(kPi / 2);
    tr.Multiply(t, r);
    rt.Multiply(r, t);
    // Translate to (5,0,0), then rotate a quarter turn about z: (0,5,0).
    ExpectVec(Apply({0, 0, 0}, tr), 0, 5, 0);
    // In the other order the rotation leaves the origin where it is, and only the translation
    // moves it.
    ExpectVec(Apply({0, 0, 0}, rt), 5, 0, 0);
}

TEST(Matrix, MultiplyIntoAnOperandGivesTheSameResult) {
    Matrix a, b, expected;
    a.MakeRotationX(0.4f);
    a.m[3][1] = 2;
    b.MakeRotationY(1.1f);
    b.m[3][2] = -3;
    expected.Multiply(a, b);
    Matrix self = a;
    // self is both destination and left operand. Each result row needs all three old values of the
    // same row, so none may be overwritten before the row is worked out.
    self.Multiply(self, b);
    ExpectMatrixNear(self, expected, 0);
}

// The product as a plain row-by-column loop, the form the written-out one must match bit for bit.
Matrix PlainProduct(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 3; ++c) {
            // The terms are added from left to right, with the translation last. Float addition is
            // not associative, so another order could change the last bits.
            float v = a.m[i][0] * b.m[0][c] + a.m[i][1] * b.m[1][c] + a.m[i][2] * b.m[2][c];
            // Only row 3 takes b's translation, as if a had a fourth column of (0, 0, 0, 1).
            if (i == 3)
                v += b.m[3][c];
            r.m[i][c] = v;
        }
    }
    return r;
}

TEST(Matrix, ProductMatchesThePlainLoopBitForBit) {
    Matrix turned, moved, odd;
    turned.MakeRotationAxis(Vector3d{0.6f, -0.8f, 0.0f}, 0.77f);
    turned.m[3][0] = 12.5f;
    moved.MakeTranslation(-3.25f, 7.0f, 1e-3f);
    moved.RotateY(2.2f);
    // The elements climb from -1.9 in steps of 0.37, with 1e7 added on the diagonal. Floats near
    // 1e7 are 1 apart, so small terms get rounded away and the order of the sums shows in the
    // result.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            odd.m[r][c] = float(r * 3 + c) * 0.37f - 1.9f + (r == c ? 1e7f : 0.0f);
    const Matrix cases[] = {g_identityMatrix, turned, moved, odd};
    // All 16 ordered pairs run, including a matrix times itself, where both operands are the same
    // object.
    for (const Matrix& a : cases) {
        for (const Matrix& b : cases) {
            Matrix product;
            product.Multiply(a, b);
            const Matrix plain = PlainProduct(a, b);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(product.m[r][c], plain.m[r][c]) << "element " << r << c;
        }
    }
}

// A point through a matrix as the plain sums, which the transform must match bit for bit, also
// when the point is transformed in place.
TEST(Matrix, TransformMatchesThePlainSumsBitForBit) {
    Matrix turned, odd;
    turned.MakeRotationAxis(Vector3d{0.6f, -0.8f, 0.0f}, 0.77f);
    turned.m[3][0] = 12.5f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            odd.m[r][c] = float(r * 3 + c) * 0.37f - 1.9f + (r == c ? 1e7f : 0.0f);
    const Vector3d points[] = {{0, 0, 0}, {1, -2, 3}, {1e-3f, 7e5f, -0.1f}, {-1e7f, 3.3f, 1e-20f}};
    for (const Matrix& m : {g_identityMatrix, turned, odd}) {
        for (const Vector3d& p : points) {
            const float want[3] = {
                p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
            Vector3d out = Apply(p, m), self = p;
            // Input and output are the same vector here, so the old x must still be at hand when y
            // and z are worked out.
            self.Transform(self, m);
            for (const Vector3d& got : {out, self}) {
                EXPECT_EQ(got.x, want[0]);
                EXPECT_EQ(got.y, want[1]);
                EXPECT_EQ(got.z, want[2]);
            }
        }
    }
}

TEST(Matrix, PostAndPreMultiplyingForms) {
    Matrix m;
    m.MakeScale(2, 2, 2);
    m.Translate({1, 2, 3});
    // Translate acts after the scale: 1*2 + 1, 1*2 + 2, 1*2 + 3.
    ExpectVec(Apply({1, 1, 1}, m), 3, 4, 5);

    Matrix p;
    p.MakeScale(2, 2, 2);
    p.PreTranslate({1, 2, 3});
    // PreTranslate acts before the scale: (1+1)*2, (1+2)*2, (1+3)*2.
    ExpectVec(Apply({1, 1, 1}, p), 4, 6, 8);

    Matrix s;
    s.MakeTranslation(1, 0, 0);
    s.Scale(3, 1, 1);
    // The later scale also stretches the translation: (0+1)*3 = 3.
    ExpectVec(Apply({0, 0, 0}, s), 3, 0, 0);
    Matrix ps;
    ps.MakeTranslation(1, 0, 0);
    ps.PreScale(3, 1, 1);
    // The scale comes first and leaves the translation alone: 1*3 + 1 = 4.
    ExpectVec(Apply({1, 0, 0}, ps), 4, 0, 0);

    Matrix r;
    r.MakeTranslation(1, 0, 0);
    r.RotateY(kPi / 2);
    // The origin moves to (1, 0, 0) first, and the quarter turn about y then takes it to -z.
    ExpectVec(Apply({0, 0, 0}, r), 0, 0, -1);
}

TEST(Matrix, InvertUndoesAnAffineTransform) {
    Matrix m, inv, product;
    m.MakeRotationAxis(Vector3d{0.6f, 0.0f, 0.8f}, 0.7f);
    // Unequal factors applied after the rotation leave rows that are not at right angles, so this
    // matrix needs the general inverse.
    m.Scale(2, 3, 0.5f);
    m.Translate({4, -5, 6});
    inv.Invert(m);
    product.Multiply(m, inv);
    ExpectMatrixNear(product, g_identityMatrix, 1e-5f);
    ExpectVec(Apply(Apply({1, 2, 3}, m), inv), 1, 2, 3, 1e-4f);
}

TEST(Matrix, InvertOfScaleAndTranslationByHand) {
    Matrix m, inv;
    m.MakeScale(2, 4, 5);
    m.m[3][0] = 2;
    m.m[3][1] = 8;
    m.m[3][2] = -10;
    inv.Invert(m);
    EXPECT_FLOAT_EQ(inv.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(inv.m[1][1], 0.25f);
    EXPECT_FLOAT_EQ(inv.m[2][2], 0.2f);
    // The inverse translation is the negated one divided by the scale: -2/2 = -1, -8/4 = -2, 10/5
    // = 2.
    EXPECT_FLOAT_EQ(inv.m[3][0], -1.0f);
    EXPECT_FLOAT_EQ(inv.m[3][1], -2.0f);
    EXPECT_FLOAT_EQ(inv.m[3][2], 2.0f);
}

TEST(Matrix, InvertOrthogonalMatchesGeneralInverse) {
    Matrix m, a, b;
    // Scaling the rows keeps them orthogonal.
    m.MakeRotationY(0.9f);
    // PreScale puts the factors on the rows; Scale would put them on the columns, and 2, 2, 3
    // would then spoil the right angles. Rows of length 2 and 3 also mean that a bare transpose is
    // not the inverse.
    m.PreScale(2, 2, 3);
    m.Translate({1, 2, 3});
    a.Invert(m);
    b.InvertOrthogonal(m);
    ExpectMatrixNear(a, b, 1e-5f);
}

TEST(Matrix, FromQuaternionKeyMatchesAxisRotation) {
    // The sine and the cosine of 45 degrees, the half angle that a quaternion holds for a quarter
    // turn.
    const float h = std::sqrt(0.5f);
    RotationKey key{0, 0.0f, h, 0.0f, h}; // a quarter turn about y
    Matrix q, y;
    q.FromQuaternionKey(key);
    y.MakeRotationY(kPi / 2);
    ExpectMatrixNear(q, y, 1e-6f);

    Matrix axis;
    axis.MakeRotationAxis(Vector3d{0, 1, 0}, kPi / 2, Vector3d{7, 8, 9});
    // The rotation takes +x to (0, 0, -1), and the translation (7, 8, 9) is added after it.
    ExpectVec(Apply({1, 0, 0}, axis), 7, 8, 8);
}

TEST(Matrix, LookAtBuildsAViewMatrix) {
    Matrix view;
    view.MakeLookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    // The target lies 10 in front of the eye and gets a positive depth.
    ExpectVec(Apply({0, 0, 0}, view), 0, 0, 10);
    ExpectVec(Apply({1, 2, -10}, view), 1, 2, 0);

    // Looking along +x from the origin: world +x is view depth, world -z is view right.
    Matrix side;
    side.MakeLookAt({0, 0, 0}, {5, 0, 0}, {0, 1, 0});
    ExpectVec(Apply({3, 0, 0}, side), 0, 0, 3);
    // View right is up x forward: (0,1,0) x (1,0,0) = (0,0,-1).
    ExpectVec(Apply({0, 0, -1}, side), 1, 0, 0);
}

TEST(Matrix, AxesAndDirectionBuilders) {
    Matrix f;
    f.FromAxes({1, 2, 3}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    // The position argument maps to the origin, so this is a world-to-local matrix; its z column
    // holds the first axis argument.
    ExpectVec(Apply({1, 2, 3}, f), 0, 0, 0);
    ExpectVec(f.GetZColumn(), 0, 0, 1);

    Matrix d;
    d.MakeFromDirection({0, 0, 1});
    ExpectVec(Apply({0, 0, 1}, d), 0, 0, 1);
    Matrix up;
    up.MakeFromDirection({0, 1, 0}); // vertical: x axis falls back to (1, 0, 0)
    EXPECT_FLOAT_EQ(up.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(up.m[1][2], 1.0f);

    Matrix d2;
    d2.MakeFromDirection2(0, 0, 2);
    // Row 1 carries the direction here, brought to unit length from (0, 0, 2).
    ExpectVec(Vector3d{d2.m[1][0], d2.m[1][1], d2.m[1][2]}, 0, 0, 1);

    Matrix along;
    // The difference of the points has length 4 and must be normalised; used as it is, (0, 0, 2)
    // would land at z = 1 + 2*4 = 9.
    along.MakeAlongDirection({1, 1, 1}, {1, 1, 5}, 0);
    // Row 2 is the direction, the translation is the start point.
    ExpectVec(Apply({0, 0, 2}, along), 1, 1, 3);
    Matrix view;
    view.MakeViewAlongDirection({1, 1, 1}, {1, 1, 5}, 0);
    // This matrix goes the other way: the point 2 units past the start gets depth 2.
    ExpectVec(Apply({1, 1, 3}, view), 0, 0, 2);

    Matrix rows;
    rows.DivideByRowLengths([] {
        Matrix s;
        s.MakeScale(2, 4, 8);
        s.m[3][0] = 2;
        return s;
    }());
    // Each diagonal element is the whole length of its row, so 2/2 and 8/8 give 1. The translation
    // is divided as well, from 2 to 1.
    EXPECT_FLOAT_EQ(rows.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(rows.m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(rows.m[3][0], 1.0f);
}

} // namespace
