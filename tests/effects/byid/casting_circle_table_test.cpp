// The casting circles and rings by id: what each lays on its first frame, which follow their
// caster and sound the start of the spell, and the cloaking that keeps the owner faint.

#include "launch_scene.h"

namespace {

// Starts effects by id in a scene, steps them, and checks the primitives laid, the effect's
// position, the owner's colour and the sounds heard. Each test loops over ids. What outlives a
// single effect, such as the sounds heard and the owner's position or colour, is set again at the
// top of the loop where a check depends on it, so that one id's result does not leak into the
// next.
class CastingCircleTableTest : public LaunchScene {};

TEST_F(CastingCircleTableTest, DoubleCirclesLayTwoCirclesAt45And25) {
    struct Row {
        int id;
        const char* texture;
        float scale;
    };
    for (const Row r :
         {Row{12, "effect\\ring_yellow.tga", 8.0f}, Row{58, "effect\\ring_white.tga", 5.0f}}) {
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 100);
        const auto launched = RunOwn(r.id, *e, 0, 10);
        ASSERT_EQ(launched.size(), 2u) << r.id;
        const int angles[2] = {45, 25};
        // The launches are read in order: the 45 circle has to come first and the 25 circle
        // second, both in frame 0.
        for (int k = 0; k < 2; ++k) {
            const CEffectPrim& p = *launched[size_t(k)].prim;
            EXPECT_EQ(launched[size_t(k)].frame, 0);
            EXPECT_EQ(p.m_kind, 30) << r.id;
            EXPECT_EQ(Tex(&p), r.texture) << r.id;
            EXPECT_FLOAT_EQ(p.m_scale, r.scale) << r.id;
            // The last ring of a circle starts at the circle's angle.
            EXPECT_EQ(p.m_elements[3].alpha, angles[k]) << r.id;
        }
        // The list was cleared for this id, so two circles share one sound.
        ASSERT_EQ(Heard().size(), 1u) << r.id;
        EXPECT_EQ(Heard()[0].name, "effect\\EF_BeginSpell.wav");
    }
}

TEST_F(CastingCircleTableTest, CastsFollowTheirCasterAndPlainRingsStay) {
    struct Row {
        int id;
        bool follows;
    };
    for (const Row r : {Row{12, true}, Row{55, true}, Row{58, true}, Row{59, true}, Row{172, false},
                        Row{179, false}}) {
        // The previous row left the owner at 12, -3, 7. Without this reset the expected 0 of a
        // ring that stays would depend on the row order.
        m_owner->m_pos = {0.0f, 0.0f, 0.0f};
        CVelEffect* e = Start(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        Step();
        m_owner->m_pos = {12.0f, -3.0f, 7.0f};
        // The owner moved after the first step, so only an effect that takes its owner's position
        // again in a later step reaches 12 and 7.
        Step();
        EXPECT_EQ(e->m_pos.x, r.follows ? 12.0f : 0.0f) << r.id;
        EXPECT_EQ(e->m_pos.z, r.follows ? 7.0f : 0.0f) << r.id;
    }
}

TEST_F(CastingCircleTableTest, PlainRingsLayTheirColourOnce) {
    struct Row {
        int id;
        const char* texture;
    };
    for (const Row r : {Row{172, "effect\\ring_black.tga"}, Row{173, "effect\\ring_red.tga"},
                        Row{176, "effect\\ring_jadu.tga"}, Row{177, "effect\\ring_brown.tga"},
                        Row{178, "effect\\ring_white.tga"}}) {
        CVelEffect* e = StartWith(r.id, 100);
        const auto launched = RunOwn(r.id, *e, 0, 5);
        ASSERT_EQ(launched.size(), 1u) << r.id;
        EXPECT_EQ(launched[0].prim->m_kind, 23) << r.id;
        EXPECT_FLOAT_EQ(launched[0].prim->m_scale, 3.0f) << r.id;
        EXPECT_EQ(Tex(launched[0].prim), r.texture) << r.id;
    }
    // The list is not cleared inside the loop, so this one check covers all five ids.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CastingCircleTableTest, CloakingKeepsTheOwnerFaintAndNeverRestoresIt) {
    for (int id : {120, 744}) {
        Heard().clear();
        m_owner->m_color.a = 255;
        m_owner->m_color.r = 10;
        CVelEffect* e = Start(id);
        ASSERT_NE(e, nullptr) << id;
        // Shortened so that the effect ends within the six steps of the two loops.
        e->m_lifetime = 5;
        for (int step = 0; step < 3; ++step) {
            Step();
            EXPECT_EQ(m_owner->m_color.a, 50) << id;
            // Raised again after each check, so the 50 of the next step must be newly written and
            // cannot be left over.
            m_owner->m_color.a = 200;
        }
        EXPECT_EQ(m_owner->m_color.r, 10) << "the colour stays";
        for (int step = 0; step < 3; ++step)
            Step();
        EXPECT_FALSE(Alive(e)) << id;
        // The last value written by the test was 200, so a step of the second loop set 50 again,
        // and the effect's end brought back neither 200 nor 255.
        EXPECT_EQ(m_owner->m_color.a, 50) << id;
        ASSERT_EQ(Heard().size(), 1u) << id;
        EXPECT_EQ(Heard()[0].name, "effect\\assasin_cloaking.wav");
    }
}

} // namespace
