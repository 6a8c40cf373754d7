// The turns by whole degrees give Matrix's rotations of the degree's radian bit for bit, before
// and after the radian table is made.
#include "effects/prim/degree_turns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "render/math/trig_tables.h"

namespace {

bool SameBits(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// A start that is not a plain rotation, so that the products have work to do.
Matrix Start() {
    Matrix m;
    m.MakeRotationAxis(Vector3d{0.0f, 0.6f, 0.8f}, 0.9f);
    m.m[3][0] = 4.5f;
    m.m[3][2] = -7.25f;
    return m;
}

void ExpectTurnsMatch() {
    using Make = void (Matrix::*)(float);
    using Turn = void (Matrix::*)(float);
    struct Axis {
        void (*makeTurn)(Matrix&, int32_t);
        Make make;
        void (*turn)(Matrix&, int32_t);
        Turn rotate;
    };
    const Axis axes[] = {{MakeTurnX, &Matrix::MakeRotationX, TurnX, &Matrix::RotateX},
                         {MakeTurnY, &Matrix::MakeRotationY, TurnY, &Matrix::RotateY},
                         {MakeTurnZ, &Matrix::MakeRotationZ, TurnZ, &Matrix::RotateZ}};
    for (const Axis& axis : axes) {
        for (int32_t d = -1100; d <= 1100; ++d) {
            Matrix made, plain;
            axis.makeTurn(made, d);
            (plain.*axis.make)(GetRadian(d));
            ASSERT_TRUE(SameBits(made, plain)) << "made at " << d;
            Matrix turned = Start(), rotated = Start();
            axis.turn(turned, d);
            (rotated.*axis.rotate)(GetRadian(d));
            ASSERT_TRUE(SameBits(turned, rotated)) << "turned at " << d;
        }
    }
}

TEST(DegreeTurns, MatchTheRotationsOfTheRadianTable) {
    InitTrigTables();
    ExpectTurnsMatch();
}

TEST(DegreeTurns, FollowTheRadianTableWhenItChanges) {
    InitTrigTables();
    ExpectTurnsMatch();
    const float saved = g_radianTable[30];
    g_radianTable[30] = 0.25f;
    ExpectTurnsMatch();
    g_radianTable[30] = saved;
    ExpectTurnsMatch();
}

// The Y turn written out keeps the product's zero and one terms: matrices holding signed zeros,
// infinities, NaNs and the smallest floats turn to the bits of the full product. Which of two NaNs
// a sum passes on follows the compiler's order of its operands, so NaNs only need to be NaNs.
bool SameBitsOrBothNaN(const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            const bool nans = std::isnan(a.m[i][j]) && std::isnan(b.m[i][j]);
            if (!nans && std::memcmp(&a.m[i][j], &b.m[i][j], sizeof(float)) != 0)
                return false;
        }
    }
    return true;
}

TEST(DegreeTurns, YTurnOfAwkwardValuesMatchesTheFullProduct) {
    InitTrigTables();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float values[] = {0.0f, -0.0f, inf, -inf, nan, tiny, -tiny, 1.0f, -3.5f, 1e30f};
    constexpr int kCount = int(sizeof values / sizeof values[0]);
    for (int32_t d : {0, 1, 45, 90, 180, -90, 270, 359, 360, -725}) {
        for (int k = 0; k < kCount * kCount; ++k) {
            Matrix m = Start();
            // Each row gets a different pair of the values in two of its columns.
            for (int i = 0; i < 4; ++i) {
                m.m[i][(i + k) % 3] = values[(k + i) % kCount];
                m.m[i][(i + k + 1) % 3] = values[(k / kCount + 2 * i) % kCount];
            }
            Matrix turned = m, rotated = m;
            TurnY(turned, d);
            rotated.RotateY(GetRadian(d));
            ASSERT_TRUE(SameBitsOrBothNaN(turned, rotated)) << "at " << d << ", case " << k;
        }
    }
}

// The kept Z-then-X turn is the one made afresh at every call, through repeats, changes of either
// degree and a change of the radian table under an unchanged degree.
TEST(DegreeTurns, KeptZXTurnMatchesTheTurnMadeAfresh) {
    InitTrigTables();
    const int32_t steps[][2] = {{0, 0},   {0, 0},   {30, 0},   {30, 0}, {30, 45},
                                {30, 45}, {-30, 45}, {400, -725}, {400, -725}, {0, 30}};
    ZXTurn kept;
    const auto check = [&](int32_t z, int32_t x) {
        Matrix fresh;
        MakeTurnZ(fresh, z);
        TurnX(fresh, x);
        EXPECT_TRUE(SameBits(kept.Get(z, x), fresh)) << z << "," << x;
    };
    for (const auto& s : steps)
        check(s[0], s[1]);
    const float saved = g_radianTable[30];
    g_radianTable[30] = 0.25f;
    check(0, 30);
    check(30, 45);
    g_radianTable[30] = saved;
    check(30, 45);
}

} // namespace
