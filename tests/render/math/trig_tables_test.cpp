/*
 * Checks the degree tables and the functions that read them, which must also handle negative
 * angles and angles beyond a full turn. The suite set-up fills the tables once before the first
 * test.
 */
#include "render/math/trig_tables.h"

#include <gtest/gtest.h>

namespace {

class TrigTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
};

TEST_F(TrigTables, NegativeAnglesMirrorThePositiveEntries) {
    EXPECT_FLOAT_EQ(GetSin(-90), -1.0f);
    EXPECT_FLOAT_EQ(GetCos(-180), -1.0f);
    // Cosine is even and keeps its sign for a negative angle; sine and radians are odd and flip.
    EXPECT_EQ(GetCos(-60), GetCos(60));
    EXPECT_EQ(GetSin(-30), -GetSin(30));
    EXPECT_EQ(GetRadian(-45), -g_radianTable[45]);
}

TEST_F(TrigTables, AnglesBeyondAFullTurnAreReducedKeepingTheirSign) {
    EXPECT_EQ(GetSin(450), GetSin(90));
    // -400 is reduced to -40, not to 320.
    EXPECT_EQ(GetRadian(-400), -GetRadian(40));
    EXPECT_EQ(GetRadian(720), g_radianTable[0]);
    // Exactly one turn is not reduced.
    EXPECT_EQ(GetRadian(360), 6.283184f);
    EXPECT_EQ(GetRadian(-360), -6.283184f);
}

TEST_F(TrigTables, EntriesUseTheProgramsPi) {
    EXPECT_EQ(g_radianTable[180], 3.141592f);
    // With pi cut to 3.141592 the quarter-turn cosine is a small positive number, not zero.
    EXPECT_GT(g_cosTable[90], 1e-7f);
    // The cut takes about 6e-7 off pi, so the cosine is about half that, 3e-7.
    EXPECT_LT(g_cosTable[90], 1e-6f);
    EXPECT_FLOAT_EQ(g_sinTable[30], 0.5f);
    EXPECT_FLOAT_EQ(g_cosTable[60], 0.5f);
}

TEST_F(TrigTables, DegreeToRadianMatchesTheTable) {
    EXPECT_EQ(DegreeToRadian(180.0f), 3.141592f);
    EXPECT_FLOAT_EQ(DegreeToRadian(90.0f), g_radianTable[90]);
    EXPECT_FLOAT_EQ(DegreeToRadian(-45.0f), -g_radianTable[45]);
}

} // namespace
