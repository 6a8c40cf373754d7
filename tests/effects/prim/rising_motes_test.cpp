// Rising motes: swaying, rising and rebirth below the ground over steps with a scripted
// generator, and their fading quads.
#include <gtest/gtest.h>

#include <vector>

#include "support/prim_scripted_test.h"

namespace {

// Steps and draws one element of kind 150 whose four motes have their positions in vel, pos, vel2
// and pos2. Motes() puts them at one height with a rise of 1 per step, and the tests then
// overwrite what they study before calling UpdateRisingMotes() or Draw(). Y grows downwards, so a
// rising mote's y falls.
class RisingMotesTest : public PrimScriptedTest {
protected:
    // Motes all on the ground line, rising by 1 per step, wandering angles parked.
    CEffectPrim* Motes(float y) {
        CEffectPrim* prim = Make(150);
        PrimElement& e = prim->m_elements[0];
        e.angle2 = 10;
        e.limit = 1.0f;
        e.radius = 1.0f;
        e.vel = e.pos = e.vel2 = e.pos2 = {0, y, 0};
        return prim;
    }
};

TEST_F(RisingMotesTest, MotesRiseSwayAndAreRebornBelowTheGround) {
    CEffectPrim* prim = Motes(0.5f);
    PrimElement& e = prim->m_elements[0];
    for (int k = 0; k < 16; k += 2)
        e.values[k] = e.values[k + 1] = 91.0f; // they swing down from 91
    prim->UpdateRisingMotes();
    // Below the ground: no sway, but it rises.
    EXPECT_FLOAT_EQ(e.vel.y, -0.5f);
    EXPECT_FLOAT_EQ(e.vel.x, 0.0f);
    prim->UpdateRisingMotes();
    // By the second step the motes are above the ground at -0.5 and sway: vel and pos move
    // oppositely along x, vel2 and pos2 along z.
    const float sway = 0.01f * g_sinTable[89];
    EXPECT_NEAR(e.vel.x, sway, 1e-7);
    EXPECT_NEAR(e.pos.x, -sway, 1e-7);
    EXPECT_NEAR(e.vel2.z, -sway, 1e-7);
    EXPECT_NEAR(e.pos2.z, sway, 1e-7);
    // Past 8 above the ground: reborn at (x, y, z) = (rand % 45 - 22, rand % 30, rand % 11 - 5).
    e.vel.y = -8.5f;
    // The draws are taken in the order x, y, z: 40 - 22 = 18, 29, and 10 - 5 = 5. The newborn mote
    // also rises in this step, so its y ends at 28.
    Script({40, 29, 10});
    prim->UpdateRisingMotes();
    EXPECT_FLOAT_EQ(e.vel.x, 18.0f);
    EXPECT_FLOAT_EQ(e.vel.y, 28.0f);
    EXPECT_FLOAT_EQ(e.vel.z, 5.0f);
}

TEST_F(RisingMotesTest, RebirthAreaScalesTurnsAndNarrowsForTheFirstMote) {
    struct Case {
        int mote;
        int blue;
        int size, turn;
        float x, z;
    } cases[] = {{0, 0, 10, 0, -22, -5},
                 {0, 40, 10, 0, -12, -5},
                 {1, 40, 10, 0, -22, -5},
                 {0, 0, 20, 0, -44, -10},
                 {0, 0, 10, 90, 5, -22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mote * 1000 + c.blue * 10 + c.turn);
        CEffectPrim* prim = Motes(0.5f);
        PrimElement& e = prim->m_elements[0];
        e.modes[12] = uint8_t(c.blue);
        e.angle2 = int16_t(c.size);
        e.angle = int16_t(c.turn);
        Vector3d* motes[2] = {&e.vel, &e.pos};
        motes[c.mote]->y = -float(c.size) - 0.5f;
        prim->UpdateRisingMotes();
        // A quarter turn takes the corner (-22, -5) to (5, -22).
        EXPECT_NEAR(motes[c.mote]->x, c.x, 1e-4);
        EXPECT_NEAR(motes[c.mote]->z, c.z, 1e-4);
        EXPECT_FLOAT_EQ(motes[c.mote]->y, -1.0f);
    }
}

TEST_F(RisingMotesTest, MoteAlphaByHeightAndColourInPercent) {
    struct Case {
        float y;
        size_t records;
        uint32_t alpha;
    } cases[] = {{-0.25f, 8, 25}, {-2.0f, 8, 50}, {-5.0f, 8, 35}, {-7.5f, 8, 0}, {0.5f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        CEffectPrim* prim = Motes(c.y);
        PrimElement& e = prim->m_elements[0];
        e.modes[10] = 99;
        e.modes[11] = 50;
        // Four motes at one height give two triangles each or none. Alpha 0 at -7.5 still files 8
        // records; below the ground nothing is filed.
        ASSERT_EQ(Draw(prim), c.records);
        if (c.records == 0)
            continue;
        const PrimPoly& p = prim->m_polys[0];
        EXPECT_EQ(p.vertices[0].diffuse, c.alpha << 24 | 0xFE8000u);
        EXPECT_EQ(p.destBlend, 2);
        ExpectAt(p.vertices[0], {g_cosTable[45], c.y, 100 + g_sinTable[45]});
    }
}

} // namespace
