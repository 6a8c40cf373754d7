#include "effects/prim/degree_turns.h"

#include <bit>

#include "render/math/float_math.h"
#include "render/math/four_wide.h"
#include "render/math/trig_tables.h"

namespace {

struct Turn {
    uint32_t radianBits = 0;
    bool made = false;
    float s = 0.0f, c = 0.0f;
};

// By the degree as the radian table reduces it (-360 to 360). An entry is made again when the
// table gives its degree another radian (before and after the tables are made).
Turn g_turns[721];

const Turn& TurnOf(int32_t degrees) {
    if (degrees > 360 || degrees < -360)
        degrees %= 360;
    const float radian = GetRadian(degrees);
    const uint32_t bits = std::bit_cast<uint32_t>(radian);
    Turn& t = g_turns[degrees + 360];
    if (!t.made || t.radianBits != bits) {
        t.radianBits = bits;
        t.s = FSin(radian);
        t.c = FCos(radian);
        t.made = true;
    }
    return t;
}

// The rotation matrices as Matrix makes them from the sine and cosine.
Matrix AboutX(const Turn& t) {
    Matrix r = g_identityMatrix;
    r.m[1][1] = t.c;
    r.m[1][2] = t.s;
    r.m[2][1] = -t.s;
    r.m[2][2] = t.c;
    return r;
}

Matrix AboutY(const Turn& t) {
    Matrix r = g_identityMatrix;
    r.m[0][0] = t.c;
    r.m[0][2] = -t.s;
    r.m[2][0] = t.s;
    r.m[2][2] = t.c;
    return r;
}

Matrix AboutZ(const Turn& t) {
    Matrix r = g_identityMatrix;
    r.m[0][0] = t.c;
    r.m[0][1] = t.s;
    r.m[1][0] = -t.s;
    r.m[1][1] = t.c;
    return r;
}

} // namespace

void MakeTurnX(Matrix& m, int32_t degrees) {
    m = AboutX(TurnOf(degrees));
}

void MakeTurnY(Matrix& m, int32_t degrees) {
    m = AboutY(TurnOf(degrees));
}

void MakeTurnZ(Matrix& m, int32_t degrees) {
    m = AboutZ(TurnOf(degrees));
}

#if defined(__SSE2__)
// The rotation's rows made in registers and multiplied in: a rotation built in memory a float at
// a time is read back as whole rows, and those reads wait for the stores.
namespace {

void TurnByRows(Matrix& m, __m128 r0, __m128 r1, __m128 r2) {
    const __m128 rows[4] = {r0, r1, r2, _mm_setzero_ps()};
    MultiplyRowsOfThree(&m.m[0][0], rows, &m.m[0][0]);
}

} // namespace

void TurnX(Matrix& m, int32_t degrees) {
    const Turn& t = TurnOf(degrees);
    TurnByRows(m, _mm_setr_ps(1.0f, 0.0f, 0.0f, 0.0f), _mm_setr_ps(0.0f, t.c, t.s, 0.0f),
               _mm_setr_ps(0.0f, -t.s, t.c, 0.0f));
}

void TurnY(Matrix& m, int32_t degrees) {
    const Turn& t = TurnOf(degrees);
    TurnByRows(m, _mm_setr_ps(t.c, 0.0f, -t.s, 0.0f), _mm_setr_ps(0.0f, 1.0f, 0.0f, 0.0f),
               _mm_setr_ps(t.s, 0.0f, t.c, 0.0f));
}

void TurnZ(Matrix& m, int32_t degrees) {
    const Turn& t = TurnOf(degrees);
    TurnByRows(m, _mm_setr_ps(t.c, t.s, 0.0f, 0.0f), _mm_setr_ps(-t.s, t.c, 0.0f, 0.0f),
               _mm_setr_ps(0.0f, 0.0f, 1.0f, 0.0f));
}
#else
void TurnX(Matrix& m, int32_t degrees) {
    m.Multiply(m, AboutX(TurnOf(degrees)));
}

void TurnY(Matrix& m, int32_t degrees) {
    m.Multiply(m, AboutY(TurnOf(degrees)));
}

void TurnZ(Matrix& m, int32_t degrees) {
    m.Multiply(m, AboutZ(TurnOf(degrees)));
}
#endif

const Matrix& ZXTurn::Get(int32_t zDegrees, int32_t xDegrees) {
    const uint32_t key[4] = {uint32_t(zDegrees), uint32_t(xDegrees),
                             std::bit_cast<uint32_t>(GetRadian(zDegrees)),
                             std::bit_cast<uint32_t>(GetRadian(xDegrees))};
    if (!m_made || key[0] != m_key[0] || key[1] != m_key[1] || key[2] != m_key[2] ||
        key[3] != m_key[3]) {
        MakeTurnZ(m_turn, zDegrees);
        TurnX(m_turn, xDegrees);
        for (int i = 0; i < 4; ++i)
            m_key[i] = key[i];
        m_made = true;
    }
    return m_turn;
}
