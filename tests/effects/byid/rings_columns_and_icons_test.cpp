// Ring columns, twirls, ring bands, floating and status icons, flames, snow flakes, safe lines,
// ground decals, white flashes, footprints and cross rings: what each launches on its first
// frame, with the program's draws scripted, and what the rows that call them run.

#include "launch_scene.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Packs a texture and two numbers as a table row would hand them to a routine. The first number is
// mostly the variant, but ProcessCrossRings picks its colour by the second. A null texture is for
// routines that choose their own pictures.
CallArgs Args(const char* texture, int i0 = 0, int i1 = 0) {
    CallArgs a;
    a.texture = texture;
    a.i[0] = i0;
    a.i[1] = i1;
    return a;
}

// Runs one routine at a time on a short-lived effect and inspects the elements of the primitive it
// launches. Tests that care about random values call Script before the launch, since the draws are
// used up in order while the elements are filled. The last two tests go through the effect rows
// instead, to show that these call the routines with the right arguments.
class RingsColumnsAndIconsTest : public LaunchScene {
protected:
    // The owner can be moved only after the base set-up. Its three coordinates differ, so a
    // swapped axis shows, and the heights expected below are offsets from its y of -20: -26 is 6
    // above it, -32 is 12 above it.
    void SetUp() override {
        LaunchScene::SetUp();
        m_owner->m_pos = {10.0f, -20.0f, 30.0f};
    }
    // An effect living 77 frames whose routine is called directly.
    CVelEffect* Effect() { return StartWith(0, 77); }
    // The routine's launch on frame 0.
    CEffectPrim* First(RoutineEntry& routine, const CallArgs& args, CVelEffect* e = nullptr) {
        // A test that sets a parameter or target first passes its own effect; otherwise a fresh
        // one is made, so earlier launches don't mix in.
        if (!e)
            e = Effect();
        // The range covers frame 0 alone. A wrong launch count fails the test without stopping it,
        // and with no launch the result is null, so callers assert on it before reading elements.
        const auto launched = RunFrames(routine, *e, 0, 0, args);
        EXPECT_EQ(launched.size(), 1u) << routine.name;
        return launched.empty() ? nullptr : launched[0].prim;
    }
    // Writes each element's state as one digit in element order: states 1, 1, 0, 0 give "1100",
    // meaning that the first two elements run.
    static std::string Active(const CEffectPrim& p) {
        std::string s;
        for (const PrimElement& e : p.m_elements)
            s += char('0' + e.state);
        return s;
    }
};

TEST_F(RingsColumnsAndIconsTest, EachRoutineLaunchesItsKindWithItsTexturesOnFrameZero) {
    struct Row {
        RoutineEntry* routine;
        CallArgs args;
        int kind, flags;
        float scale;
        // The size of the picture table. The names of its first and last picture are checked with
        // it, so a table that is shifted or wrongly numbered shows.
        int textures;
        const char* first;
        const char* last;
        const char* active;
    };
    // Some cases differ in one argument to pin what it does. Ring bands run four elements in
    // variant 0 but two in variant 4, the animated flame has 9 dust pictures in variant 0 and 13
    // violet ones in variant 3, and the twirl's number 8 comes back as its scale. The footprints
    // are the rows with render flags 1 instead of 5.
    const Row rows[] = {
        {&effect_rows::ProcessRingColumns, Args("effect\\alpha_down.tga", 0), 90, 5, 0.0f, 1,
         "effect\\alpha_down.tga", "effect\\alpha_down.tga", "1111"},
        {&effect_rows::ProcessTwirl, Args("effect\\twirl.bmp", 8), 50, 5, 8.0f, 1,
         "effect\\twirl.bmp", "effect\\twirl.bmp", "1000"},
        {&effect_rows::ProcessRingBands, Args("effect\\ring_blue.tga", 0), 48, 5, 0.0f, 1,
         "effect\\ring_blue.tga", "effect\\ring_blue.tga", "1111"},
        {&effect_rows::ProcessRingBands, Args("effect\\safeline.bmp", 4), 48, 5, 0.0f, 1,
         "effect\\safeline.bmp", "effect\\safeline.bmp", "1100"},
        {&effect_rows::ProcessFloatingIcon, Args("effect\\zz.bmp", 1), 47, 5, 0.0f, 1,
         "effect\\zz.bmp", "effect\\zz.bmp", "1000"},
        {&effect_rows::ProcessTorchFlame, Args(nullptr, 0), 133, 5, 0.0f, 13,
         "effect\\torch_red01.bmp", "effect\\torch_red13.bmp", "1000"},
        {&effect_rows::ProcessSnowFlakes, Args(nullptr, 0), 134, 5, 0.0f, 4, "effect\\E9_snow.tga",
         "effect\\E9_snow03.tga", "1111"},
        {&effect_rows::ProcessAnimatedFlame, Args(nullptr, 0), 128, 5, 0.0f, 9,
         "effect\\dust01.bmp", "effect\\dust09.bmp", "1000"},
        {&effect_rows::ProcessAnimatedFlame, Args(nullptr, 3), 128, 5, 0.0f, 13,
         "effect\\torch_violet01.bmp", "effect\\torch_violet13.bmp", "1000"},
        {&effect_rows::ProcessStatusIcon, Args("effect\\glow01.bmp", 14), 82, 5, 0.0f, 1,
         "effect\\glow01.bmp", "effect\\glow01.bmp", "1000"},
        // The safe line leaves its scale as made.
        {&effect_rows::ProcessSafeLine, Args("effect\\safeline.bmp", 0), 49, 5, 1.0f, 1,
         "effect\\safeline.bmp", "effect\\safeline.bmp", "1100"},
        {&effect_rows::ProcessGroundDecal, Args("effect\\hanmoon1.tga", 3), 39, 5, 111.0f, 1,
         "effect\\hanmoon1.tga", "effect\\hanmoon1.tga", "1000"},
        {&effect_rows::ProcessWhiteFlash, Args("effect\\white02.bmp"), 114, 5, 5.0f, 1,
         "effect\\white02.bmp", "effect\\white02.bmp", "1000"},
        {&effect_rows::ProcessFootprint, Args("effect\\foot_l_b.tga", 0), 67, 1, 0.0f, 1,
         "effect\\foot_l_b.tga", "effect\\foot_l_b.tga", "1000"},
        {&effect_rows::ProcessFootprint, Args("effect\\foot_r2.tga", 1), 67, 1, 100.0f, 1,
         "effect\\foot_r2.tga", "effect\\foot_r2.tga", "1000"},
        {&effect_rows::ProcessCrossRings, Args(nullptr, 0, 1), 34, 5, 12.0f, 1,
         "effect\\ring_black.tga", "effect\\ring_black.tga", "1111"},
        {&effect_rows::ProcessCrossRings, Args(nullptr, 0, 0), 34, 5, 1.0f, 1,
         "effect\\ring_white.tga", "effect\\ring_white.tga", "1111"},
        {&effect_rows::ProcessCrossRingHalo, Args(nullptr, 0), 37, 5, 1.0f, 1,
         "effect\\ring_yellow.tga", "effect\\ring_yellow.tga", "1100"},
    };
    // The lifetime of 77 comes from the effect, so a routine that set its own would fail here.
    for (const Row& r : rows) {
        CEffectPrim* p = First(*r.routine, r.args);
        ASSERT_NE(p, nullptr) << r.routine->name;
        EXPECT_EQ(p->m_kind, r.kind) << r.routine->name;
        EXPECT_EQ(p->m_renderFlags, r.flags) << r.routine->name;
        EXPECT_EQ(p->m_lifetime, 77) << r.routine->name;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.routine->name;
        EXPECT_EQ(p->m_frameCount, r.textures) << r.routine->name;
        EXPECT_EQ(Tex(p, 0), r.first) << r.routine->name;
        EXPECT_EQ(Tex(p, r.textures - 1), r.last) << r.routine->name;
        EXPECT_EQ(Active(*p), r.active) << r.routine->name;
        // Past its table a kind reads the blank texture.
        EXPECT_EQ(p->TextureAt(r.textures), &g_blankTexture) << r.routine->name;
    }
}

TEST_F(RingsColumnsAndIconsTest, StartedLateTheyLaunchNothingButFollowTheirOwner) {
    const std::vector<std::string> names = {
        "ProcessRingColumns", "ProcessTwirl",        "ProcessRingBands",     "ProcessFloatingIcon",
        "ProcessTorchFlame",  "ProcessSnowFlakes",   "ProcessAnimatedFlame", "ProcessStatusIcon",
        "ProcessSafeLine",    "ProcessGroundDecal",  "ProcessWhiteFlash",    "ProcessFootprint",
        "ProcessCrossRings",  "ProcessCrossRingHalo"};
    // Looking the routines up by name also proves that each is registered under it.
    for (const std::string& name : names) {
        RoutineEntry* r = effect_rows::FindRoutineEntry(name.c_str());
        ASSERT_NE(r, nullptr) << name;
        CVelEffect* e = Effect();
        // The position is cleared so that the owner's z of 30 can only come from the routine
        // following it during the run.
        e->m_pos = {};
        // The run begins at frame 1, so the launch frame is skipped. Frames 1 to 40 must stay
        // empty: a routine launches on frame 0 exactly, not on the first frame it happens to see.
        EXPECT_TRUE(RunFrames(*r, *e, 1, 40, Args("x.bmp", 0)).empty()) << name;
        EXPECT_FLOAT_EQ(e->m_pos.z, 30.0f) << name;
    }
    // The sound of the cross rings is tied to the launch frame as well.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(RingsColumnsAndIconsTest, RingColumnHoldsFollowTheLifetimeUpTo30000) {
    struct Row {
        int lifetime;
        int16_t hold;
    };
    // Up to 30000 the hold is the lifetime less 90: 30000 gives 29910, 100 gives 10 and 50 gives
    // -40. Above that it is a flat 30000, so 30001 holds longer than 30000 does. The hold is a
    // 16-bit field, and a hugely negative lifetime must stop at its minimum instead of wrapping
    // round to some other value.
    for (const Row r : {Row{30001, 30000}, Row{99999999, 30000}, Row{30000, 29910}, Row{100, 10},
                        Row{50, -40}, Row{-2000000000, INT16_MIN}}) {
        for (int variant : {10, 11}) {
            CVelEffect* e = StartWith(0, r.lifetime);
            CEffectPrim* p =
                First(effect_rows::ProcessRingColumns, Args("effect\\ring_blue.tga", variant), e);
            ASSERT_NE(p, nullptr);
            for (const PrimElement& s : p->m_elements)
                EXPECT_EQ(s.faceAngle, r.hold) << r.lifetime << " variant " << variant;
        }
    }
}

TEST_F(RingsColumnsAndIconsTest, RingColumnVariantsFillBothRingPairs) {
    // Elements are general slots that each kind uses in its own way. For the columns, limit
    // carries the ring radius, faceAngle the hold, and radius the speed, which is why the names
    // here differ from the fields they are compared with.
    struct Row {
        int variant;
        float radius[4];
        int16_t alpha[4];
        int16_t hold[4];
        float seg0[4];
        float speed2, speed3, seg3;
    };
    // Elements 0 and 1 form one pair and 2 and 3 the other; alpha and hold agree within a pair,
    // while the radii grow by one from element to element. Variant 10 takes its hold from the
    // lifetime, 77 - 90 = -13, unlike the fixed-looking holds of the other rows.
    const Row rows[] = {
        {0,
         {30, 31, 32, 33},
         {65, 65, 15, 15},
         {2415, 2415, 2415, 2415},
         {12.5f, 12.9f, 13.3f, 13.3f},
         0.0f,
         53.2f,
         26.6f},
        {1,
         {20, 21, 22, 23},
         {32, 32, 15, 15},
         {2385, 2385, 2415, 2415},
         {14.0f, 14.4f, 14.8f, 14.8f},
         26.6f,
         79.8f,
         26.6f},
        {21,
         {20, 21, 22, 23},
         {32, 32, 15, 15},
         {2140, 2140, 2170, 2170},
         {8.5f, 8.9f, 9.3f, 9.3f},
         15.1f,
         45.3f,
         18.6f},
        {10,
         {30, 31, 32, 33},
         {65, 65, 15, 15},
         {-13, -13, -13, -13},
         {7.0f, 7.4f, 7.8f, 7.8f},
         0.0f,
         30.2f,
         18.6f},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = First(effect_rows::ProcessRingColumns, Args("x.tga", r.variant));
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_FLOAT_EQ(s.limit, r.radius[k]) << r.variant << " sub " << k;
            EXPECT_EQ(s.alpha, r.alpha[k]) << r.variant << " sub " << k;
            EXPECT_EQ(s.faceAngle, r.hold[k]) << r.variant << " sub " << k;
            EXPECT_FLOAT_EQ(s.values[0], r.seg0[k]) << r.variant << " sub " << k;
            EXPECT_FLOAT_EQ(s.values[1], r.seg0[k]) << r.variant << " sub " << k;
            // The variant is kept in the element itself, which lets a later test read back which
            // variant a row asked for.
            EXPECT_FLOAT_EQ(s.values[4], float(r.variant));
            EXPECT_EQ(s.frame, 0);
        }
        EXPECT_FLOAT_EQ(p->m_elements[2].radius, r.speed2) << r.variant;
        EXPECT_FLOAT_EQ(p->m_elements[3].radius, r.speed3) << r.variant;
        EXPECT_FLOAT_EQ(p->m_elements[3].values[3], r.seg3) << r.variant;
        EXPECT_FLOAT_EQ(p->m_elements[0].values[3], 0.0f);
    }
    // First expects exactly one launch, so the case that must launch nothing calls RunFrames
    // directly.
    CVelEffect* e = Effect();
    EXPECT_TRUE(RunFrames(effect_rows::ProcessRingColumns, *e, 0, 0, Args("x.tga", 5)).empty())
        << "no column for a variant outside the table";
}

TEST_F(RingsColumnsAndIconsTest, TwirlAndBandsTakeTheirDrawsInOrder) {
    // The second draw lands unchanged in heading and the fourth in faceAngle. The values are far
    // apart, so a draw taken too early or too late ends up in the wrong field.
    Script({3, 100, 4, 200});
    CEffectPrim* p = First(effect_rows::ProcessTwirl, Args("effect\\twirl.bmp", 4));
    ASSERT_NE(p, nullptr);
    const PrimElement& t = p->m_elements[0];
    EXPECT_EQ(t.angle, 315);
    EXPECT_FLOAT_EQ(t.limit, 28.0f);
    EXPECT_EQ(t.heading, 100);
    EXPECT_EQ(t.alpha, 46);
    EXPECT_EQ(t.angle2, 90);
    EXPECT_EQ(t.faceAngle, 200);

    // Variant 1: tilt, then one vector draw per band.
    Script({10, 6, 20, 0, 30, 1, 40, 5});
    p = First(effect_rows::ProcessRingBands, Args("effect\\ring_red.tga", 1));
    ASSERT_NE(p, nullptr);
    // The script is read in pairs of tilt and vector draw: (10, 6), (20, 0), (30, 1), (40, 5).
    const int16_t tilts[4] = {10, 20, 30, 40};
    // The vector draw less 3 goes into x for bands 0 and 1 and into z for bands 2 and 3, with the
    // other axis fixed at -3. So 6 gives x = 3 for band 0, and 1 gives z = -2 for band 2.
    const float vx[4] = {3, -3, -3, -3}, vz[4] = {-3, -3, -2, 2};
    for (int k = 0; k < 4; ++k) {
        const PrimElement& b = p->m_elements[k];
        EXPECT_EQ(b.angle, tilts[k]) << k;
        EXPECT_FLOAT_EQ(b.vel.x, vx[k]) << k;
        EXPECT_FLOAT_EQ(b.vel.z, vz[k]) << k;
        // Each band's position is the opposite of its vector on both axes: band 3 has z = 2 in the
        // vector and -2 in the position.
        EXPECT_FLOAT_EQ(b.pos.x, k < 2 ? -vx[k] : 3.0f) << k;
        EXPECT_FLOAT_EQ(b.pos.z, k < 2 ? 3.0f : -vz[k]) << k;
        EXPECT_EQ(b.alpha, 50);
        // values[0] holds the variant: 1 here and 4 in the next case.
        EXPECT_FLOAT_EQ(b.values[0], 1.0f);
    }

    // Variant 4: two lit bands, the other two written all the same.
    Script({});
    p = First(effect_rows::ProcessRingBands, Args("effect\\safeline.bmp", 4));
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->m_elements[0].vel.x, 6.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.x, -6.0f);
    // Bands 2 and 3 don't run in this variant, but their fields are still filled. Both the reach
    // of 6 and the alpha of 100 are twice those of variant 1.
    for (int k = 1; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p->m_elements[k].vel.z, -6.0f) << k;
        EXPECT_FLOAT_EQ(p->m_elements[k].pos.z, 6.0f) << k;
        EXPECT_EQ(p->m_elements[k].alpha, 100) << k;
        EXPECT_FLOAT_EQ(p->m_elements[k].values[0], 4.0f) << k;
    }
}

TEST_F(RingsColumnsAndIconsTest, FloatingIconsDrawTheirOwnPictures) {
    struct Row {
        int variant;
        int draw;
        std::string texture;
    };
    // The draw is an index from zero while the file names count from one, so for variant 8 draw 0
    // is spell_01 and draw 7 is spell_08.
    const Row rows[] = {
        {5, 0, Res("effect\\레드젬스톤.bmp")},   {5, 1, Res("effect\\블루젬스톤.bmp")},
        {5, 2, Res("effect\\옐로우젬스톤.bmp")}, {2, 1, "effect\\melody_b.bmp"},
        {8, 0, "effect\\spell_01.bmp"},          {8, 7, "effect\\spell_08.bmp"},
    };
    for (const Row& r : rows) {
        // The second draw is the heading. If the two were taken in the other order, 123 would be
        // used to pick a picture.
        Script({r.draw, 123});
        // The empty argument of the picking variants is never loaded.
        CEffectPrim* p = First(effect_rows::ProcessFloatingIcon, Args("", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Tex(p), r.texture) << r.variant << " draw " << r.draw;
        EXPECT_EQ(p->m_elements[0].heading, 123) << "the picture is drawn first";
    }
    // Every gem instance picks afresh, whatever its argument.
    Script({2, 0, 0, 0, 1, 0});
    // Each launch uses two draws, picture then heading, so the pictures picked are 2, 0 and 1 and
    // the zeros between them are headings.
    std::vector<std::string> picked;
    for (int n = 0; n < 3; ++n)
        picked.push_back(Tex(First(effect_rows::ProcessFloatingIcon, Args("x.bmp", 5))));
    EXPECT_EQ(picked, (std::vector<std::string>{Res("effect\\옐로우젬스톤.bmp"),
                                                Res("effect\\레드젬스톤.bmp"),
                                                Res("effect\\블루젬스톤.bmp")}));
}

TEST_F(RingsColumnsAndIconsTest, FloatingIconLooksByVariant) {
    struct Row {
        int variant;
        float speed;
        uint8_t mode2, mode3;
        float value9;
        const char* active;
    };
    // Variant 2 is the one row that runs all four elements. Variants 4 and 9 each have a value
    // that the other rows leave at zero: values[9] and modes[3].
    const Row rows[] = {
        {1, 5.0f, 2, 0, 0.0f, "1000"}, {4, 15.0f, 2, 0, 10.0f, "1000"},
        {6, 8.0f, 4, 0, 0.0f, "1000"}, {9, 1.5f, 9, 6, 0.0f, "1000"},
        {3, 3.0f, 3, 0, 0.0f, "1000"}, {7, 3.0f, 7, 0, 0.0f, "1000"},
        {0, 3.0f, 2, 0, 0.0f, "1000"}, {2, 3.0f, 2, 0, 0.0f, "1111"},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = First(effect_rows::ProcessFloatingIcon, Args("x.bmp", r.variant));
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.radius, r.speed) << r.variant;
        EXPECT_EQ(s.modes[2], r.mode2) << r.variant;
        EXPECT_EQ(s.modes[3], r.mode3) << r.variant;
        EXPECT_FLOAT_EQ(s.values[9], r.value9) << r.variant;
        EXPECT_EQ(s.alpha, 200);
        EXPECT_EQ(s.angle, 45);
        // x and z are the owner's own, while the height lies 6 above it: -20 - 6 = -26.
        EXPECT_FLOAT_EQ(s.pos.x, 10.0f);
        EXPECT_FLOAT_EQ(s.pos.z, 30.0f);
        EXPECT_FLOAT_EQ(s.vel.y, -26.0f);
        EXPECT_EQ(Active(*p), r.active) << r.variant;
        // The last element stays at alpha 0 even in variant 2, where it runs, while the first has
        // 200.
        EXPECT_EQ(p->m_elements[3].alpha, 0);
    }
}

TEST_F(RingsColumnsAndIconsTest, AnimatedFlameSpeedFromAPositiveParameter) {
    struct Row {
        float param;
        float speed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A positive finite parameter replaces the default speed of 20. Infinity needs its own row
    // because it is greater than zero, so a sign test alone would let it through; a value that is
    // not a number fails every ordered comparison.
    for (const Row r :
         {Row{0.0f, 20.0f}, Row{-1.0f, 20.0f}, Row{7.5f, 7.5f}, Row{nan, 20.0f}, Row{inf, 20.0f}}) {
        CVelEffect* e = Effect();
        e->m_auxParams[0] = r.param;
        CEffectPrim* p = First(effect_rows::ProcessAnimatedFlame, Args(nullptr, 2), e);
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.radius, r.speed) << r.param;
        EXPECT_EQ(s.alpha, 130);
        EXPECT_FLOAT_EQ(s.vel.y, -30.0f);
        EXPECT_EQ(s.modes[4], 2);
        // Index 12 is the thirteenth and last green picture.
        EXPECT_EQ(Tex(p, 12), "effect\\torch_green13.bmp");
    }
    // Variant 0 is fainter than variant 2: alpha 100 against 130.
    EXPECT_EQ(First(effect_rows::ProcessAnimatedFlame, Args(nullptr, 0))->m_elements[0].alpha, 100);
}

TEST_F(RingsColumnsAndIconsTest, StatusIconSpeedsOverTheParameter) {
    struct Row {
        int variant;
        float param;
        float speed, dy;
        uint8_t mode2, mode4;
        float value10;
    };
    // Variant 17 scales its speed by 0.85 whether the parameter counts or not: with 10 it is 0.85
    // * 9 = 7.65, with 0 it is 0.85 * 9.5 = 8.075. Zero, negative and non-finite parameters take a
    // fallback, such as 300 for variant 13. modes[4] repeats the variant in each row but that of
    // variant 4, which stores 1.
    const Row rows[] = {
        {17, 10.0f, 0.85f * 9.0f, 0.0f, 5, 17, 0.0f},
        {17, 0.0f, 0.85f * 9.5f, 0.0f, 5, 17, 0.0f},
        {13, 2.0f, 6.0f, 0.0f, 12, 13, 0.0f},
        {13, -5.0f, 300.0f, 0.0f, 12, 13, 0.0f},
        {10, 10.0f, 7.0f, 0.0f, 10, 10, 0.0f},
        {18, 0.0f, 9.0f, 0.0f, 5, 18, 0.0f},
        {1, 99.0f, 8.0f, -30.0f, 0, 1, 1.0f},
        {3, 0.0f, 8.0f, -30.0f, 3, 3, 2.0f},
        {4, 0.0f, 6.0f, -30.0f, 0, 1, 0.0f},
        {21, 0.0f, 24.0f, -10.0f, 4, 21, 0.0f},
        {0, 0.0f, 5.0f, -10.0f, 2, 0, 0.0f},
        // A parameter that is not a number, or no finite one, takes the fallback.
        {14, std::numeric_limits<float>::quiet_NaN(), 30.0f, 0.0f, 4, 14, 0.0f},
        {16, std::numeric_limits<float>::infinity(), 9.5f, 0.0f, 5, 16, 0.0f},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        e->m_auxParams[0] = r.param;
        CEffectPrim* p = First(effect_rows::ProcessStatusIcon, Args("x.bmp", r.variant), e);
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.radius, r.speed) << r.variant << " with " << r.param;
        // dy is relative to the owner, so -30 puts the icon at -50.
        EXPECT_FLOAT_EQ(s.vel.y, -20.0f + r.dy) << r.variant;
        EXPECT_EQ(s.modes[2], r.mode2) << r.variant;
        EXPECT_EQ(s.modes[4], r.mode4) << r.variant;
        EXPECT_FLOAT_EQ(s.values[10], r.value10) << r.variant;
        EXPECT_EQ(s.alpha, 0);
    }
    // A drawn tilt comes before the heading.
    Script({250, 17});
    // Variant 12 draws its tilt, so it uses up two values; in the wrong order 17 would become the
    // tilt.
    CEffectPrim* p = First(effect_rows::ProcessStatusIcon, Args("x.bmp", 12));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_elements[0].angle, 250);
    EXPECT_EQ(p->m_elements[0].heading, 17);
}

TEST_F(RingsColumnsAndIconsTest, TorchAndSnowFaceAwayFromTheTarget) {
    // A target point at a given whole-degree direction from the effect, seen back from it.
    auto targetAt = [](CVelEffect& e, float degrees) {
        // The target is put 50 units from the point (10, 30), against the wanted direction, so the
        // vector from the target back to the effect has exactly that angle.
        const float a = degrees * 3.14159265f / 180.0f;
        e.m_targetPos = {10.0f - 50.0f * std::cos(a), -5.0f, 30.0f - 50.0f * std::sin(a)};
    };
    struct Row {
        float degrees;
        int16_t back, dir;
    };
    // The angle is rounded to the nearest degree, not cut: 89.7 becomes 90. The torch then turns
    // half a circle and stays below 360: 200 + 180 - 360 = 20, and 180 + 180 wraps to 0.
    for (const Row r : {Row{200.3f, 200, 20}, Row{89.7f, 90, 270}, Row{179.7f, 180, 0}}) {
        CVelEffect* e = Effect();
        targetAt(*e, r.degrees);
        // Checks the test's own geometry first, so that a wrong target isn't mistaken for a wrong
        // torch.
        ASSERT_EQ(VectorAngle(10.0f - e->m_targetPos.x, 30.0f - e->m_targetPos.z), r.back);
        CEffectPrim* p = First(effect_rows::ProcessTorchFlame, Args(nullptr, 0), e);
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_EQ(s.angle2, r.dir) << r.back;
        // The torch stands at the target in x but takes its height from the owner, -20 - 12 = -32;
        // the target's y of -5 is not used.
        EXPECT_FLOAT_EQ(p->m_offset.x, e->m_targetPos.x);
        EXPECT_FLOAT_EQ(s.pos.x, e->m_targetPos.x);
        EXPECT_FLOAT_EQ(s.pos.y, -32.0f);
        EXPECT_FLOAT_EQ(s.vel.y, -32.0f);
        EXPECT_FLOAT_EQ(s.radius, 12.0f);
        EXPECT_EQ(s.angle, 135);
        EXPECT_EQ(s.modes[2], 4);
    }

    // Snow: speed, picture, tilt, then the spread of the direction, heading and fall.
    CVelEffect* e = Effect();
    targetAt(*e, 200.3f);
    // A flake takes six draws, so these twelve serve the first two flakes, the second one with
    // zeros.
    Script({20, 3, 11, 40, 7, 20, 0, 0, 0, 0, 0, 0});
    CEffectPrim* p = First(effect_rows::ProcessSnowFlakes, Args(nullptr, 0), e);
    ASSERT_NE(p, nullptr);
    const PrimElement& s = p->m_elements[0];
    // The speed grows by 0.08 for each unit drawn: 2.5 + 0.08 * 20 = 4.1.
    EXPECT_FLOAT_EQ(s.radius, 2.5f + 0.08f * 20.0f);
    EXPECT_EQ(s.modes[2], 3);
    EXPECT_EQ(s.angle, 11);
    // The spread is added to a start 160 degrees round from the back angle, so a draw of 20 would
    // point straight away from it. Here 200 + 160 + 40 = 400, which wraps to 40.
    EXPECT_EQ(s.angle2, 200 + 160 + 40 - 360);
    EXPECT_EQ(s.heading, 7);
    EXPECT_EQ(s.modes[5], 40);
    EXPECT_EQ(s.modes[0], 3);
    // With a zero spread the sum is exactly 360 and must be stored as 0.
    EXPECT_EQ(p->m_elements[1].angle2, 200 + 160 - 360);
}

TEST_F(RingsColumnsAndIconsTest, FootprintHeadingFromTheTargetsX) {
    struct Row {
        float x;
        int16_t heading;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For a footprint the target's x is an angle in degrees, not a place. The fraction is dropped
    // towards zero, so -90.7 gives -90 and -0.5 gives 0. Values that a 16-bit heading can't hold,
    // and those that are not finite, give 0; converting such a float straight to an integer is
    // undefined in C++.
    for (const Row r :
         {Row{271.9f, 271}, Row{-0.5f, 0}, Row{-90.7f, -90}, Row{nan, 0}, Row{1e9f, 0},
          Row{-1e9f, 0}, Row{std::numeric_limits<float>::infinity(), 0}}) {
        CVelEffect* e = Effect();
        e->m_targetPos = {r.x, 0.0f, 0.0f};
        CEffectPrim* p = First(effect_rows::ProcessFootprint, Args("effect\\foot_l2.tga", 1), e);
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_EQ(s.heading, r.heading) << r.x;
        EXPECT_FLOAT_EQ(s.radius, 6.0f);
        EXPECT_EQ(s.alpha, 150);
        EXPECT_FLOAT_EQ(s.values[0], -0.2f);
    }
    // Variant 0 has speed 5, variant 1 has 6.
    EXPECT_FLOAT_EQ(First(effect_rows::ProcessFootprint, Args("f.tga", 0))->m_elements[0].radius,
                    5.0f);
}

TEST_F(RingsColumnsAndIconsTest, SafeLineDecalAndFlashDraws) {
    // Each line takes two draws, a start frame and an addition to the speed: 4 and 5 give frame 4
    // and speed 5 + 5 = 10, 9 and 0 give frame 9 and speed 5.
    Script({4, 5, 9, 0});
    CEffectPrim* p = First(effect_rows::ProcessSafeLine, Args("effect\\safeline.bmp", 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_elements[0].frame, 4);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 10.0f);
    EXPECT_EQ(p->m_elements[1].frame, 9);
    EXPECT_FLOAT_EQ(p->m_elements[1].radius, 5.0f);
    EXPECT_FLOAT_EQ(p->m_elements[1].vel.y, -20.0f);

    struct Decal {
        int variant;
        float speed;
        int16_t angle, alpha;
        float scale;
    };
    // The angle column is compared with heading, where only variant 3 is turned. The one scripted
    // draw goes to angle2 and must not disturb it.
    for (const Decal d : {Decal{1, 7, 0, 100, 5}, Decal{2, 12, 0, 100, 5},
                          Decal{3, 10, 225, 250, 111}, Decal{4, 12, 0, 200, 4}}) {
        Script({77});
        p = First(effect_rows::ProcessGroundDecal, Args("d.tga", d.variant));
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.radius, d.speed) << d.variant;
        EXPECT_EQ(s.heading, d.angle) << d.variant;
        EXPECT_EQ(s.alpha, d.alpha) << d.variant;
        EXPECT_FLOAT_EQ(p->m_scale, d.scale) << d.variant;
        EXPECT_EQ(s.angle2, 77);
        EXPECT_FLOAT_EQ(s.values[0], -2.0f);
        EXPECT_FLOAT_EQ(s.values[4], float(d.variant));
    }

    // Three draws in order: angle2, heading and the first mode. They differ, so a swap shows.
    Script({300, 12, 30});
    p = First(effect_rows::ProcessWhiteFlash, Args("effect\\white02.bmp"));
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 1.6f);
    EXPECT_EQ(p->m_elements[0].angle2, 300);
    EXPECT_EQ(p->m_elements[0].heading, 12);
    EXPECT_EQ(p->m_elements[0].modes[0], 30);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[0], -12.0f);
}

TEST_F(RingsColumnsAndIconsTest, CrossRingsSoundAndCross) {
    CVelEffect* e = Effect();
    CEffectPrim* p = First(effect_rows::ProcessCrossRings, Args(nullptr, 77, 0), e);
    ASSERT_NE(p, nullptr);
    // Comparing the whole list proves that the sound plays once for the launch, not once for each
    // of the four rings.
    ASSERT_EQ(Waves(), (std::vector<std::string>{"effect\\cru_grand cross.wav"}));
    // The four rings stand a quarter turn apart and together close the circle.
    const int16_t angles[4] = {180, 90, 0, 270};
    // The four pairs are the four ways to combine 23 and 233, each used once, so no two rings have
    // the same modes.
    const uint8_t modes[4][2] = {{23, 23}, {23, 233}, {233, 233}, {233, 23}};
    for (int k = 0; k < 4; ++k) {
        const PrimElement& s = p->m_elements[k];
        EXPECT_EQ(s.heading, angles[k]) << k;
        EXPECT_EQ(s.modes[0], modes[k][0]) << k;
        EXPECT_EQ(s.modes[1], modes[k][1]) << k;
        EXPECT_EQ(s.alpha, 77);
        EXPECT_EQ(s.angle, 90);
        EXPECT_FLOAT_EQ(s.limit, 120.0f);
        EXPECT_FLOAT_EQ(s.radius, 19.9f);
        EXPECT_EQ(s.angle2, 90);
    }
    // The halo picks black by its first number, where the cross rings use the second.
    p = First(effect_rows::ProcessCrossRingHalo, Args(nullptr, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Tex(p), "effect\\ring_black.tga");
    EXPECT_EQ(p->m_elements[1].heading, 90);
    EXPECT_FLOAT_EQ(p->m_elements[1].limit, 60.0f);
    EXPECT_FLOAT_EQ(p->m_elements[1].values[0], 24.0f);
    EXPECT_FLOAT_EQ(p->m_elements[1].values[1], 3.2f);
}

TEST_F(RingsColumnsAndIconsTest, RowsRunTheirRoutinesOnTheFirstFrame) {
    struct Row {
        int id;
        std::vector<int> kinds;
        std::string texture;
        // The number of times the cross sound must be heard; -1 leaves it unchecked, while 0
        // demands that it stays silent.
        int sounds;
    };
    const Row rows[] = {
        {326, {67}, "effect\\foot_l_b.tga", 0},
        {327, {67}, "effect\\foot_r_b.tga", 0},
        {447, {67}, "effect\\foot_l2.tga", 0},
        {448, {67}, "effect\\foot_r2.tga", 0},
        {374, {90, 90}, "effect\\alpha_down.tga", 0},
        {226, {34, 37}, "effect\\ring_white.tga", 1},
        {450, {34, 37}, "effect\\ring_black.tga", 1},
        {928, {134, 134, 134}, "effect\\E9_snow.tga", -1},
        {715, {90, 90}, "effect\\ring_blue.tga", -1},
        {802, {90, 90}, "effect\\alpha_down.tga", -1},
        {787, {133}, "effect\\torch_red01.bmp", -1},
        {283, {49}, "effect\\safeline.bmp", -1},
        {517, {114}, "effect\\white02.bmp", -1},
    };
    for (const Row& r : rows) {
        // The record of sounds is emptied for each row, or the wave of effect 226 would be counted
        // again for 450.
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 200);
        ASSERT_NE(e, nullptr) << r.id;
        const auto launched = StepFrames(*e, 5);
        // Asserting that frame 0 is the one launch frame comes first, because the at(0) calls
        // below throw if it has no entry. It also shows that the other frames stepped launch
        // nothing.
        ASSERT_EQ(FramesOf(launched), std::vector<int>{0}) << r.id;
        std::vector<int> kinds;
        // The order of the kinds matters: the cross rings (34) must come before their halo (37),
        // and the texture checked below belongs to the first launch.
        for (const CEffectPrim* p : launched.at(0))
            kinds.push_back(p->m_kind);
        EXPECT_EQ(kinds, r.kinds) << r.id;
        EXPECT_EQ(Tex(launched.at(0)[0]), r.texture) << r.id;
        if (r.sounds >= 0) {
            EXPECT_EQ(Sounds("effect\\cru_grand cross.wav"), r.sounds) << r.id;
        }
    }
}

TEST_F(RingsColumnsAndIconsTest, ColumnRowsCallBothVariants) {
    for (const int id : {374, 716, 802}) {
        CVelEffect* e = StartWith(id, 200);
        ASSERT_NE(e, nullptr);
        const auto launched = StepFrames(*e, 1);
        ASSERT_EQ(launched.at(0).size(), 2u) << id;
        // values[4] of a column holds its variant, so it tells which call made it. The second call
        // must use the next variant: 0 and 1 for effect 374, 10 and 11 for 716, 20 and 21 for 802.
        const float inner = launched.at(0)[0]->m_elements[0].values[4];
        EXPECT_FLOAT_EQ(launched.at(0)[1]->m_elements[0].values[4], inner + 1.0f) << id;
        EXPECT_FLOAT_EQ(inner, id == 374 ? 0.0f : id == 802 ? 20.0f : 10.0f) << id;
    }
}

} // namespace
