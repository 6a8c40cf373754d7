/*
 * Builds and combines matrices of four rows by three columns for row vectors: rows 0 to 2 say
 * where the axes go, row 3 is the translation, and the fourth column is taken as 0, 0, 0, 1.
 * Translate, Scale and the Rotate calls multiply a small matrix on the right, so it acts after
 * what is there; the Pre forms multiply on the left and act first. Axes go into rows to place an
 * object and into columns for a view.
 */
#include "render/math/matrix.h"

#include "render/math/four_wide.h"

const Matrix g_identityMatrix{};

namespace {

// The rotation of a unit quaternion; the shared core of the axis and key builders.
void SetQuaternionRotation(Matrix& out, float x, float y, float z, float w) {
    // The quaternion must have unit length, or the result is no rotation. A quarter turn about z
    // has z = w = 0.7071, so m[0][1] = 2 * 0.5 = 1 and m[1][0] = -1, as MakeRotationZ gives.
    out = g_identityMatrix;
    out.m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    out.m[0][1] = 2.0f * (x * y + w * z);
    out.m[0][2] = 2.0f * (x * z - w * y);
    out.m[1][0] = 2.0f * (x * y - w * z);
    out.m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    out.m[1][2] = 2.0f * (y * z + w * x);
    out.m[2][0] = 2.0f * (x * z + w * y);
    out.m[2][1] = 2.0f * (y * z - w * x);
    out.m[2][2] = 1.0f - 2.0f * (x * x + y * y);
}

const Vector3d kWorldUp{0.0f, 1.0f, 0.0f};

Vector3d Normalized(Vector3d v) {
    v.Normalize();
    return v;
}

Vector3d CrossOf(const Vector3d& a, const Vector3d& b) {
    Vector3d r;
    r.Cross(a, b);
    return r;
}

// The three axes shared by the along-direction builders: x = up x dir (or the x axis when dir is
// vertical), y = dir x x, z = dir.
void DirectionAxes(const Vector3d& a, const Vector3d& b, Vector3d& xAxis, Vector3d& yAxis,
                   Vector3d& zAxis) {
    Vector3d dir;
    dir.Subtract(b, a);
    dir.Normalize();
    // World up crossed with a vertical direction is the zero vector, which cannot be normalised,
    // so the x axis stands in.
    if (dir.x == 0.0f && dir.z == 0.0f)
        xAxis.Set(1.0f, 0.0f, 0.0f);
    else
        xAxis = Normalized(CrossOf(kWorldUp, dir));
    yAxis = Normalized(CrossOf(dir, xAxis));
    zAxis = dir;
}

} // namespace

void Matrix::MakeTranslation(float x, float y, float z) {
    *this = g_identityMatrix;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

void Matrix::MakeScale(float sx, float sy, float sz) {
    *this = g_identityMatrix;
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

// The angle is in radians, and a positive one turns y towards z. MakeRotationY turns z towards x,
// and MakeRotationZ turns x towards y.
void Matrix::MakeRotationX(float a) {
    *this = g_identityMatrix;
    float c = FCos(a), s = FSin(a);
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void Matrix::MakeRotationY(float a) {
    *this = g_identityMatrix;
    float c = FCos(a), s = FSin(a);
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

void Matrix::MakeRotationZ(float a) {
    *this = g_identityMatrix;
    float c = FCos(a), s = FSin(a);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void Matrix::MakeRotationAxis(const Vector3d& axis, float a) {
    // A unit quaternion carries the sine and cosine of half the angle; the axis must have unit
    // length for it to be one.
    float s = FSin(a * 0.5f);
    SetQuaternionRotation(*this, axis.x * s, axis.y * s, axis.z * s, FCos(a * 0.5f));
}

void Matrix::MakeRotationAxis(const Vector3d& axis, float a, const Vector3d& point) {
    // This resets row 3, so the point has to be written afterwards. The point is where the origin
    // lands.
    MakeRotationAxis(axis, a);
    m[3][0] = point.x;
    m[3][1] = point.y;
    m[3][2] = point.z;
}

void Matrix::FromQuaternionKey(const RotationKey& key) {
    SetQuaternionRotation(*this, key.x, key.y, key.z, key.w);
}

void Matrix::MakeLookAt(const Vector3d& eye, const Vector3d& target, const Vector3d& up) {
    Vector3d z;
    z.Subtract(target, eye);
    z.Normalize();
    // x is square to both up and z, and y is then rebuilt from z and x, so up may lean but must
    // not be parallel to the view direction.
    Vector3d x = Normalized(CrossOf(up, z));
    Vector3d y = Normalized(CrossOf(z, x));
    *this = g_identityMatrix;
    m[0][0] = x.x;
    m[1][0] = x.y;
    m[2][0] = x.z;
    m[0][1] = y.x;
    m[1][1] = y.y;
    m[2][1] = y.z;
    m[0][2] = z.x;
    m[1][2] = z.y;
    m[2][2] = z.z;
    // Row 3 moves the eye to the origin: from (0, 0, -5) looking at (0, 0, 0), z is (0, 0, 1) and
    // m[3][2] is 5, so the target lies 5 ahead.
    m[3][0] = -x.Dot(eye);
    m[3][1] = -y.Dot(eye);
    m[3][2] = -z.Dot(eye);
}

// A point goes through a first, then b. With a moving by (1, 0, 0) and b scaling by 2, row 3
// becomes (2, 0, 0).
void Matrix::Multiply(const Matrix& a, const Matrix& b) {
#if defined(__SSE2__)
    // b's rows are read before anything is stored: either matrix may be this one.
    __m128 row[4];
    LoadFourRowsOfThree(&b.m[0][0], row);
    MultiplyRowsOfThree(&a.m[0][0], row, &m[0][0]);
#else
    // Written out: the effects rebuild orientations every step, and the loop with its row-3 test
    // cost several times the arithmetic. Same sums in the same order.
    const float b00 = b.m[0][0], b01 = b.m[0][1], b02 = b.m[0][2];
    const float b10 = b.m[1][0], b11 = b.m[1][1], b12 = b.m[1][2];
    const float b20 = b.m[2][0], b21 = b.m[2][1], b22 = b.m[2][2];
    // The whole product is gathered here before any of it is stored, so a or b may be this matrix.
    float r[4][3];
    for (int i = 0; i < 4; ++i) {
        const float x = a.m[i][0], y = a.m[i][1], z = a.m[i][2];
        r[i][0] = x * b00 + y * b10 + z * b20;
        r[i][1] = x * b01 + y * b11 + z * b21;
        r[i][2] = x * b02 + y * b12 + z * b22;
    }
    // Only row 3 has a 1 in the unstored fourth column, so only it picks up b's translation.
    r[3][0] += b.m[3][0];
    r[3][1] += b.m[3][1];
    r[3][2] += b.m[3][2];
    for (int i = 0; i < 4; ++i) {
        m[i][0] = r[i][0];
        m[i][1] = r[i][1];
        m[i][2] = r[i][2];
    }
#endif
}

// Adds v to row 3 as it stands. PreTranslate sends v through the present matrix first: over a
// scale of 2, (1, 0, 0) moves by 1 here and by 2 there.
void Matrix::Translate(const Vector3d& v) {
    Matrix t;
    t.MakeTranslation(v.x, v.y, v.z);
    Multiply(*this, t);
}

void Matrix::RotateX(float a) {
    Matrix r;
    r.MakeRotationX(a);
    Multiply(*this, r);
}

void Matrix::RotateY(float a) {
    Matrix r;
    r.MakeRotationY(a);
    Multiply(*this, r);
}

void Matrix::RotateZ(float a) {
    Matrix r;
    r.MakeRotationZ(a);
    Multiply(*this, r);
}

// Row 3 is scaled too: a translation of (3, 0, 0) scaled by 2 becomes (6, 0, 0), where PreScale
// leaves it alone.
void Matrix::Scale(float sx, float sy, float sz) {
    Matrix s;
    s.MakeScale(sx, sy, sz);
    Multiply(*this, s);
}

void Matrix::PreTranslate(const Vector3d& v) {
    Matrix t;
    t.MakeTranslation(v.x, v.y, v.z);
    Multiply(t, *this);
}

void Matrix::PreScale(float sx, float sy, float sz) {
    Matrix s;
    s.MakeScale(sx, sy, sz);
    Multiply(s, *this);
}

void Matrix::Invert(const Matrix& src) {
    const auto& a = src.m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // Cofactors over the determinant invert the upper three rows, so the determinant must not be
    // zero.
    float inv = 1.0f / det;
    Matrix r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[2][1] * a[1][2]) * inv;
    r.m[0][1] = -(a[0][1] * a[2][2] - a[0][2] * a[2][1]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = -(a[1][0] * a[2][2] - a[2][0] * a[1][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = -(a[0][0] * a[1][2] - a[0][2] * a[1][0]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[2][0] * a[1][1]) * inv;
    r.m[2][1] = -(a[0][0] * a[2][1] - a[2][0] * a[0][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[1][0] * a[0][1]) * inv;
    // The translation needs the inverted rows above: with a scale of 2 and a move of 4 along x,
    // r.m[0][0] is 0.5 and r.m[3][0] is -2.
    for (int c = 0; c < 3; ++c)
        r.m[3][c] = -(a[3][0] * r.m[0][c] + a[3][1] * r.m[1][c] + a[3][2] * r.m[2][c]);
    *this = r;
}

bool Matrix::IsIdentity() const {
    constexpr float kTolerance = 0.00001f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (FAbs(m[r][c] - g_identityMatrix.m[r][c]) > kTolerance)
                return false;
    return true;
}

void Matrix::FromRows(const Vector3d& row0, const Vector3d& row1, const Vector3d& row2,
                      const Vector3d& translation) {
    const Vector3d* rows[4] = {&row0, &row1, &row2, &translation};
    for (int r = 0; r < 4; ++r) {
        m[r][0] = rows[r]->x;
        m[r][1] = rows[r]->y;
        m[r][2] = rows[r]->z;
    }
}

// Takes the axes in the order z, y, x and writes them as columns. With unit axes at right angles
// this is the inverse of FromRows for the same position, which it sends to the origin.
void Matrix::FromAxes(const Vector3d& position, const Vector3d& zAxis, const Vector3d& yAxis,
                      const Vector3d& xAxis) {
    const Vector3d* cols[3] = {&xAxis, &yAxis, &zAxis};
    for (int c = 0; c < 3; ++c) {
        m[0][c] = cols[c]->x;
        m[1][c] = cols[c]->y;
        m[2][c] = cols[c]->z;
        m[3][c] = -position.Dot(*cols[c]);
    }
}

Vector3d Matrix::GetZColumn() const {
    return Vector3d{m[0][2], m[1][2], m[2][2]};
}

void Matrix::DivideByRowLengths(const Matrix& src) {
    float len[3];
    for (int j = 0; j < 3; ++j)
        len[j] = Vector3d{src.m[j][0], src.m[j][1], src.m[j][2]}.Length();
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = src.m[i][j] / len[j];
    *this = r;
}

// Valid only when rows 0 to 2 are at right angles to one another and none is zero. Their lengths
// may differ: transposing and dividing by the squared length turns a row (2, 0, 0) into a column
// starting 2 / 4 = 0.5.
void Matrix::InvertOrthogonal(const Matrix& src) {
    Vector3d rows[3];
    float lenSq[3];
    for (int j = 0; j < 3; ++j) {
        rows[j] = Vector3d{src.m[j][0], src.m[j][1], src.m[j][2]};
        lenSq[j] = rows[j].Dot(rows[j]);
    }
    const Vector3d t{src.m[3][0], src.m[3][1], src.m[3][2]};
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = src.m[j][i] / lenSq[j];
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = -t.Dot(rows[j]) / lenSq[j];
    *this = r;
}

// dir becomes the z column unchanged, so it must already have unit length for a rotation; row 3
// stays zero.
void Matrix::MakeFromDirection(const Vector3d& dir) {
    Vector3d x;
    if (dir.x == 0.0f && dir.z == 0.0f)
        x.Set(1.0f, 0.0f, 0.0f);
    else
        x = Normalized(CrossOf(kWorldUp, dir));
    Vector3d y = Normalized(CrossOf(dir, x));
    *this = g_identityMatrix;
    const Vector3d* cols[3] = {&x, &y, &dir};
    for (int c = 0; c < 3; ++c) {
        m[0][c] = cols[c]->x;
        m[1][c] = cols[c]->y;
        m[2][c] = cols[c]->z;
    }
}

void Matrix::MakeFromDirection2(float x, float y, float z) {
    // The direction becomes the y row here: (0, 1, 0) gives row 0 = (1, 0, 0) and row 2 = (0, 0,
    // 1), the identity.
    Vector3d row1 = Normalized(Vector3d{x, y, z});
    Vector3d row0 = Normalized(Vector3d{row1.y, -row1.x, 0.0f});
    Vector3d row2 = Normalized(CrossOf(row0, row1));
    FromRows(row0, row1, row2, Vector3d{});
}

void Matrix::MakeAlongDirection(const Vector3d& a, const Vector3d& b, int angle) {
    Vector3d xAxis, yAxis, zAxis;
    DirectionAxes(a, b, xAxis, yAxis, zAxis);
    FromRows(xAxis, yAxis, zAxis, a);
    RotateZ(static_cast<float>(angle));
}

void Matrix::MakeViewAlongDirection(const Vector3d& a, const Vector3d& b, int angle) {
    Vector3d xAxis, yAxis, zAxis;
    DirectionAxes(a, b, xAxis, yAxis, zAxis);
    // As columns the axes carry the world into the view, so the turn that follows is about the
    // line of sight.
    FromAxes(a, zAxis, yAxis, xAxis);
    RotateZ(static_cast<float>(angle));
}
