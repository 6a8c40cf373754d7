// The turns by whole degrees give Matrix's rotations of the degree's radian bit for bit, before
// and after the radian table is made.
#include "effects/prim/degree_turns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "render/math/trig_tables.h"

namespace {

bool SameBits(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// A start that is not a plain rotation, so that the products have work to do; the second one
// holds a negative zero, an infinity and a not-a-number, whose products with the turn's zeros
// decide the signs of zero and the not-a-numbers of the result.
Matrix Start(int which) {
    Matrix m;
    m.MakeRotationAxis(Vector3d{0.0f, 0.6f, 0.8f}, 0.9f);
    m.m[3][0] = 4.5f;
    m.m[3][2] = -7.25f;
    if (which == 1) {
        m.m[0][1] = -0.0f;
        m.m[1][0] = -0.0f;
        m.m[1][2] = -0.0f;
        m.m[2][1] = std::numeric_limits<float>::infinity();
        m.m[3][1] = std::numeric_limits<float>::quiet_NaN();
    }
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
            for (int which = 0; which < 2; ++which) {
                Matrix turned = Start(which), rotated = Start(which);
                axis.turn(turned, d);
                (rotated.*axis.rotate)(GetRadian(d));
                ASSERT_TRUE(SameBits(turned, rotated)) << "turned at " << d << ", start " << which;
            }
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
