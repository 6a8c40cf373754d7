// The target mark, spiralling rings, glows and mists, the teleport column, wings and leaves,
// orbiting lights, shields and the healing circles with their twinkles: which ids launch what on
// which frames, and what each launch writes.

#include "launch_scene.h"

#include <utility>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_dispatch.h"

namespace {

using effect_rows::CallArgs;

// Starts effects by id, runs them frame by frame and compares the primitives they launch with
// tables of expected kinds, frames and field values. StepFrames drives an id through its dispatch
// rows and gives the launches grouped by frame, whereas RunFrames calls one named routine over a
// chosen frame range with arguments built by Args. Script supplies the values for random draws, so
// a test that depends on them must set it before the frame that draws. The sounds heard build up
// across effects, and tests that count them per id in a loop clear them first.
class ShieldsAndHealingCirclesTest : public LaunchScene {
protected:
    // The launches of an id stepped through its rows, as (frame, kind) in order.
    std::vector<std::pair<int, int>> Launches(int id, int lifetime, int frames) {
        // If the start yields no effect the list stays empty, so a row that expects launches fails
        // on the comparison instead of stepping a null pointer.
        CVelEffect* e = StartWith(id, lifetime);
        std::vector<std::pair<int, int>> out;
        if (!e)
            return out;
        // Launches of one frame keep the order in which they were made, so the comparison covers
        // order too: 437 must give kind 104 before 105 on frame 0.
        for (const auto& [frame, prims] : StepFrames(*e, frames))
            for (const CEffectPrim* p : prims)
                out.push_back({frame, p->m_kind});
        return out;
    }
    // Kind 60 goes to the frame equal to first and 59 to the others, so first has to be in the
    // list for a circle to be expected at all. Twinkles(0, {0, 6, 12}) gives (0, 60), (6, 59),
    // (12, 59).
    static std::vector<std::pair<int, int>> Twinkles(int first, std::vector<int> frames) {
        std::vector<std::pair<int, int>> out;
        for (int f : frames)
            out.push_back({f, f == first ? 60 : 59});
        return out;
    }
    static CallArgs Args(const char* texture, int i0 = 0, int i1 = 0) {
        CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        a.i[1] = i1;
        return a;
    }
};

TEST_F(ShieldsAndHealingCirclesTest, EachIdLaunchesOnItsFrames) {
    // frames is how far the id is stepped and has to reach past its last launch: 518 launches on
    // frame 30 and is run for 40.
    struct Row {
        int id, lifetime, frames;
        std::vector<std::pair<int, int>> launches;
    };
    // 340 stands here twice because of its lifetime: with 3000 it launches on frame 100, with 60
    // it is over before that frame and nothing may come in the same 120 frames.
    const Row rows[] = {
        {513, 3000, 20, {{0, 112}}},
        {514, 300, 20, {{0, 113}}},
        {340, 3000, 120, {{100, 74}}},
        {340, 60, 120, {}},
        {334, 500, 20, {{0, 71}}},
        {475, 500, 20, {{0, 71}}},
        {335, 500, 20, {{0, 72}}},
        {304, 200, 20, {{0, 57}}},
        {436, 200, 20, {{0, 104}}},
        {437, 3000, 20, {{0, 104}, {0, 105}}},
        {438, 100, 20, {{0, 106}, {4, 106}}},
        {345, 500, 20, {{0, 76}}},
        {346, 500, 20, {{0, 77}, {0, 77}, {0, 77}, {0, 77}, {0, 77}}},
        {518, 200, 40, {{30, 115}, {30, 115}, {30, 115}, {30, 115}}},
        {336, 200, 20, {{0, 61}}},
        {496, 200, 20, {{0, 61}}},
        {314, 200, 20, {{0, 60}}},
        {253, 100, 60, {{0, 60}}},
        {312, 100, 60, Twinkles(0, {0, 6, 12, 18, 24, 30, 36, 42, 48})},
        {320, 100, 60, Twinkles(0, {0, 6, 12, 18, 24})},
        {313, 100, 60, Twinkles(0, {0, 6, 12, 18, 24, 30, 36, 42, 48})},
    };
    // The whole list is compared, so an extra launch fails as surely as a missing one.
    for (const Row& r : rows)
        EXPECT_EQ(Launches(r.id, r.lifetime, r.frames), r.launches) << r.id;
}

TEST_F(ShieldsAndHealingCirclesTest, TheLargeHealRingRunsItsFourStages) {
    // Two circles, then the six-frame and the nine-frame twinkles, never on one frame.
    std::vector<std::pair<int, int>> expected = {{0, 60}, {1, 60}};
    // Two series are merged here: 6, 12, up to 48 in steps of six and 2, 11, up to 47 in steps of
    // nine. They cannot meet, since the first leaves remainder 0 on division by 3 and the second
    // remainder 2.
    for (int f : {2, 6, 11, 12, 18, 20, 24, 29, 30, 36, 38, 42, 47, 48})
        expected.push_back({f, 59});
    // Running for 100 frames, far past 48, also shows that no twinkle follows the last one.
    EXPECT_EQ(Launches(325, 100, 100), expected);

    struct Stage {
        int frame;
        float speed, seg2;
    };
    // With no scripted values each draw falls back to 5, which makes the positions below exact:
    // the owner's x of 10 becomes 9 and z of 20 becomes 19, while y stays at -4.
    Script({}, 5);
    // Frames 6 and 48 belong to the six-frame series and share 2.5 and 0.65; frame 38 belongs to
    // the nine-frame series with its own 2.9 and 0.45.
    for (const Stage s : {Stage{6, 2.5f, 0.65f}, Stage{38, 2.9f, 0.45f}, Stage{48, 2.5f, 0.65f}}) {
        CVelEffect* e = StartWith(325, 100);
        m_owner->m_pos = {10.0f, -4.0f, 20.0f};
        // First and last frame are the same, so the circles of frames 0 and 1 stay out of the
        // result and exactly one launch is due.
        const auto launched = RunFrames(effect_rows::ProcessHealRing, *e, s.frame, s.frame,
                                        Args("effect\\ring_white.tga", 1));
        ASSERT_EQ(launched.size(), 1u) << s.frame;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 59);
        EXPECT_EQ(p.m_renderFlags, 5);
        EXPECT_EQ(p.m_lifetime, 100);
        EXPECT_FLOAT_EQ(p.m_scale, 0.0f);
        // The twinkle carries two textures of its own; the ring texture passed in the arguments
        // appears in neither slot.
        EXPECT_EQ(Tex(p, 0), "effect\\pok1.tga");
        EXPECT_EQ(Tex(p, 1), "effect\\pok3.tga");
        for (const PrimElement& t : p.m_elements) {
            EXPECT_EQ(t.state, 1);
            EXPECT_FLOAT_EQ(t.radius, s.speed) << s.frame;
            EXPECT_FLOAT_EQ(t.values[2], s.seg2) << s.frame;
            EXPECT_FLOAT_EQ(t.pos.x, 9.0f);
            EXPECT_FLOAT_EQ(t.pos.z, 19.0f);
            EXPECT_FLOAT_EQ(t.pos.y, -4.0f);
            EXPECT_EQ(t.modes[1], 1);
            EXPECT_EQ(t.modes[2], 11);
        }
    }
}

TEST_F(ShieldsAndHealingCirclesTest, HealRingCirclesByVariant) {
    struct Row {
        int id;
        const char* texture;
        float scale, innerRadius;
        int16_t hold;
        int heals;
    };
    for (const Row r : {Row{253, "effect\\ring_blue.tga", 4.0f, 18.0f, 40, 0},
                        Row{313, "effect\\ring_white.tga", 9.0f, 12.0f, 60, 1},
                        Row{325, "effect\\ring_white.tga", 9.0f, 18.0f, 40, 1}}) {
        // Without this the count for 325 would still hold the heal sound of 313 and come to 2
        // instead of 1.
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 100);
        // The two draws become the headings of elements 2 and 3; elements 0 and 1 have the fixed
        // headings 0 and 180.
        Script({123, 45});
        // Only frame 0 is run: 325 launches a second circle on frame 1, which would break the
        // count of one.
        const auto launched = StepFrames(*e, 1);
        ASSERT_EQ(CountOf(launched), 1u) << r.id;
        const CEffectPrim& p = *launched.at(0)[0];
        EXPECT_EQ(Tex(p), r.texture);
        EXPECT_FLOAT_EQ(p.m_scale, r.scale) << r.id;
        const float radii[4] = {60.0f, 60.0f, r.innerRadius, r.innerRadius};
        const int16_t angles[4] = {0, 180, 123, 45};
        const float speeds[4] = {4.6f, 5.0f, 5.0f, 5.2f};
        const int16_t dirs[4] = {90, 90, 50, 48};
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p.m_elements[k];
            // The element's field names mislead here: limit holds the ring's radius, while the
            // field called radius holds its speed.
            EXPECT_FLOAT_EQ(s.limit, radii[k]) << r.id << " " << k;
            EXPECT_EQ(s.heading, angles[k]) << r.id << " " << k;
            EXPECT_FLOAT_EQ(s.radius, speeds[k]);
            EXPECT_EQ(s.angle2, dirs[k]);
            EXPECT_EQ(s.faceAngle, r.hold) << r.id;
            EXPECT_EQ(s.angle, 360);
        }
        EXPECT_EQ(Sounds("_heal_effect.wav"), r.heals) << r.id;
    }
}

TEST_F(ShieldsAndHealingCirclesTest, TheSmallHealCircleSharesItsRadius) {
    CVelEffect* e = StartWith(320, 100);
    // The outer draws, 100 and 200, come out as the two headings. Both elements then show the same
    // limit of 47, and their speeds, 4.75 and 4.95, differ by a fixed 0.2, so a second draw of
    // radius or speed would shift the later heading away from 200.
    Script({100, 7, 50, 200});
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched), 1u);
    const CEffectPrim& p = *launched.at(0)[0];
    EXPECT_FLOAT_EQ(p.m_scale, 5.0f);
    EXPECT_EQ(p.m_elements[0].heading, 100);
    EXPECT_FLOAT_EQ(p.m_elements[0].limit, 47.0f);
    EXPECT_FLOAT_EQ(p.m_elements[0].radius, 4.75f);
    EXPECT_EQ(p.m_elements[1].heading, 200);
    EXPECT_FLOAT_EQ(p.m_elements[1].limit, 47.0f);
    EXPECT_FLOAT_EQ(p.m_elements[1].radius, 4.95f);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(p.m_elements[k].faceAngle, 30);
    // This circle uses two of the four elements; the rest must stay off.
    EXPECT_EQ(p.m_elements[2].state, 0);
    EXPECT_EQ(p.m_elements[3].state, 0);
    EXPECT_EQ(Sounds("_heal_effect.wav"), 1);

    // Its twinkles draw two textures; the large circle's one.
    for (const auto& [id, textures] : {std::pair{320, 2}, std::pair{312, 1}}) {
        CVelEffect* c = StartWith(id, 100);
        // Frame 6 is a twinkle frame for both ids, and starting there leaves out the circle of
        // frame 0. The first integer argument is 1 for 320 and 0 for 312, and the same value is
        // expected back in modes[1].
        const auto twinkles = RunFrames(effect_rows::ProcessHealCircle, *c, 6, 6,
                                        Args("effect\\alpha_down.tga", id == 320 ? 1 : 0));
        ASSERT_EQ(twinkles.size(), 1u);
        EXPECT_EQ(twinkles[0].prim->m_frameCount, textures) << id;
        EXPECT_EQ(twinkles[0].prim->m_elements[0].modes[1], id == 320 ? 1 : 0);
    }
}

TEST_F(ShieldsAndHealingCirclesTest, TheMistStartsAgainBeforeItsEnd) {
    // The effect is run on the last frame before its lifetime is up. In that one call it must set
    // its frame back to 0, keep its lifetime and launch a new mist, which is how it goes on
    // without a gap.
    CVelEffect* e = StartWith(335, effect_frame::kEndlessLifetime);
    m_owner->m_pos = {0.0f, -20.0f, 0.0f};
    const auto launched =
        RunFrames(effect_rows::ProcessPoisonMist, *e, effect_frame::kEndlessLifetime - 1,
                  effect_frame::kEndlessLifetime - 1, Args(nullptr, 0));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_EQ(e->m_lifetime, effect_frame::kEndlessLifetime);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 72);
    EXPECT_EQ(p.m_lifetime, effect_frame::kEndlessLifetime);
    EXPECT_NE(p.m_renderFlags & 0x200, 0);
    EXPECT_EQ(Tex(p), "effect\\poison_f.bmp");
    // Height grows towards negative y, so -20 to -29 puts the mist nine units above the owner's
    // position.
    EXPECT_FLOAT_EQ(e->m_pos.y, -29.0f);
    EXPECT_FLOAT_EQ(p.m_elements[0].radius, 30.0f);
    EXPECT_EQ(p.m_elements[1].state, 0);

    for (int v : {1, 2}) {
        CVelEffect* w = StartWith(669, 100);
        // Four frames give a single launch, so these variants start their mist once; the variant
        // number is passed on to the primitive in modes[10].
        const auto mist = RunFrames(effect_rows::ProcessPoisonMist, *w, 0, 3, Args(nullptr, v));
        ASSERT_EQ(mist.size(), 1u);
        EXPECT_EQ(Tex(mist[0].prim), "effect\\white02.bmp");
        EXPECT_EQ(mist[0].prim->m_elements[0].modes[10], v);
    }
}

TEST_F(ShieldsAndHealingCirclesTest, ChargeGlowSpeedsByVariant) {
    struct Row {
        int id;
        float speed;
        uint8_t mode;
    };
    // The three ids share textures and flags and differ in speed and mode alone; 475 is the
    // fastest at 130.
    for (const Row r : {Row{334, 50.0f, 0}, Row{475, 130.0f, 1}, Row{484, 40.0f, 1}}) {
        CVelEffect* e = StartWith(r.id, 500);
        const auto launched = StepFrames(*e, 3);
        ASSERT_EQ(CountOf(launched), 1u) << r.id;
        const CEffectPrim& p = *launched.at(0)[0];
        EXPECT_FLOAT_EQ(p.m_elements[0].radius, r.speed) << r.id;
        EXPECT_EQ(p.m_elements[0].modes[0], r.mode) << r.id;
        EXPECT_EQ(p.m_frameCount, 2);
        EXPECT_EQ(Tex(p, 0), "effect\\fullb.tga");
        EXPECT_EQ(Tex(p, 1), "effect\\white02.bmp");
        // Only the one bit is tested, so other render flags may change without failing here.
        EXPECT_NE(p.m_renderFlags & 0x200, 0);
    }
}

TEST_F(ShieldsAndHealingCirclesTest, TeleportColumnWallsAndTheirWidths) {
    CVelEffect* e = StartWith(304, 200);
    const auto launched = StepFrames(*e, 2);
    ASSERT_EQ(CountOf(launched), 1u);
    const CEffectPrim& p = *launched.at(0)[0];
    EXPECT_EQ(Tex(p), "effect\\Magic_Violet.tga");
    EXPECT_FLOAT_EQ(p.m_scale, 4.0f);
    // Each width is expected twice, as a byte in modes[1] and as a float in limit, so both have to
    // change together.
    const uint8_t widths[4] = {100, 70, 40, 15};
    const int16_t alphas[4] = {100, 80, 60, 40};
    const float speeds[4] = {1.5f, 3.0f, 4.0f, 5.0f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.m_elements[k].modes[1], widths[k]) << k;
        EXPECT_FLOAT_EQ(p.m_elements[k].limit, float(widths[k]));
        EXPECT_EQ(p.m_elements[k].alpha, alphas[k]);
        EXPECT_FLOAT_EQ(p.m_elements[k].radius, speeds[k]);
        // The walls lean a degree more from one to the next: 90, 89, 88, 87.
        EXPECT_EQ(p.m_elements[k].angle2, 90 - k);
    }
    EXPECT_EQ(Sounds("effect\\EF_Teleportation.wav"), 1);
}

TEST_F(ShieldsAndHealingCirclesTest, TheLateFlashFollowsOnlyWhenItActs) {
    CVelEffect* e = StartWith(340, 3000);
    m_owner->m_pos = {5.0f, 0.0f, 0.0f};
    // The owner stands at x = 5 through the 100 idle frames and is moved only afterwards. The
    // flash must then appear at x = 8, which shows that the position is read on the acting frame
    // and not at the start.
    RunFrames(effect_rows::ProcessLateFlash, *e, 0, 99, Args("effect\\white02.bmp"));
    EXPECT_TRUE(e->m_primList.empty());
    m_owner->m_pos = {8.0f, -3.0f, 0.0f};
    const auto launched =
        RunFrames(effect_rows::ProcessLateFlash, *e, 100, 110, Args("effect\\white02.bmp"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].prim->m_pos.x, 8.0f);
    // Ten units above the owner: -3 - 10 = -13.
    EXPECT_FLOAT_EQ(e->m_pos.y, -13.0f);
    EXPECT_EQ(launched[0].prim->m_elements[0].angle, 360);
}

TEST_F(ShieldsAndHealingCirclesTest, LeavesSpreadInStepsOf45AndTheirOffset) {
    for (const auto& [id, scale] : {std::pair{346, 4.0f}, std::pair{394, 10.0f}}) {
        // Each draw gives 10, so all elements of all five launches share the same limit, angle and
        // alpha, and only angle2 tells them apart.
        Script({}, 10);
        CVelEffect* e = StartWith(id, 500);
        const auto launched = StepFrames(*e, 1);
        ASSERT_EQ(CountOf(launched, 77), 5u) << id;
        const std::vector<CEffectPrim*>& prims = launched.at(0);
        for (size_t call = 0; call < prims.size(); ++call) {
            const CEffectPrim& p = *prims[call];
            EXPECT_FLOAT_EQ(p.m_scale, scale);
            for (int k = 0; k < 4; ++k) {
                const PrimElement& s = p.m_elements[k];
                // The call offset of 9 fills the gap of 45 between elements in five calls, so the
                // twenty leaves stand 9 degrees apart. The last one, element 3 of call 4, is at
                // 135 + 36 = 171.
                EXPECT_EQ(s.angle2, 45 * k + 9 * int(call)) << id << " " << call;
                EXPECT_FLOAT_EQ(s.limit, 6.0f);
                EXPECT_EQ(s.angle, 190);
                EXPECT_FLOAT_EQ(s.values[1], 5.0f);
                EXPECT_EQ(s.alpha, 100);
                EXPECT_EQ(s.frame, 0);
            }
        }
    }
    CVelEffect* ivy = StartWith(408, 200);
    // These five draws feed element 0: 7 comes back negated as its starting frame, and 200
    // unchanged as its heading. The angle is the draw plus 180, here 40 + 180 = 220, as the leaves
    // above got 190 from 10.
    Script({7, 3, 200, 40, 2});
    const auto burning =
        RunFrames(effect_rows::ProcessFireIvy, *ivy, 0, 0, Args("effect\\fire_ivy.bmp", 18));
    ASSERT_EQ(burning.size(), 1u);
    const CEffectPrim* p = burning[0].prim;
    EXPECT_EQ(p->m_kind, 91);
    EXPECT_EQ(p->m_elements[0].frame, -7);
    EXPECT_FLOAT_EQ(p->m_elements[0].limit, 2.6f);
    EXPECT_EQ(p->m_elements[0].heading, 200);
    EXPECT_EQ(p->m_elements[0].angle, 220);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[1], 5.0f);
    // The step of 45 and the offset of 18 from the arguments: 2 * 45 + 18 = 108.
    EXPECT_EQ(p->m_elements[2].angle2, 108);
}

TEST_F(ShieldsAndHealingCirclesTest, OrbitingLightsDrawTheirAnglesInOrder) {
    CVelEffect* e = StartWith(518, 200);
    // The draws differ from one another so that a change in their order shows. The second to
    // seventh land in the even slots 0 to 10 of values, with zeros between them: 300 in slot 0,
    // 170 in slot 2, 20 in slot 10.
    Script({5, 300, 170, 200, 100, 10, 20, 2});
    const auto launched =
        RunFrames(effect_rows::ProcessLightOrbit, *e, 30, 30, Args("effect\\whitelight.tga"));
    ASSERT_EQ(launched.size(), 1u);
    const PrimElement& s = launched[0].prim->m_elements[0];
    EXPECT_FLOAT_EQ(s.radius, 3.0f);
    const float seg[16] = {300, 0, 170, 0, 200, 0, 100, 0, 10, 0, 20, 0, 230, 230, 230, 3};
    for (int n = 0; n < 16; ++n)
        EXPECT_FLOAT_EQ(s.values[n], seg[n]) << n;
}

TEST_F(ShieldsAndHealingCirclesTest, ShieldsCloseRoundTheOwner) {
    struct Row {
        int id;
        // A std::string, so that the row keeps its own copy of the path that Res builds for 782;
        // the other paths are literals.
        std::string first;
        const char* second;
        const char* wave;
        float radius;
        uint8_t mode;
    };
    // 336 and 675 differ only in mode, 0 against 2, and 496 and 782 only in their first texture.
    const Row rows[] = {
        {336, "effect\\guardK.tga", "effect\\guardK2.tga", "effect\\kyrie_guard.wav", 7.8f, 0},
        {675, "effect\\guardK.tga", "effect\\guardK2.tga", "effect\\kyrie_guard.wav", 7.8f, 2},
        {496, "effect\\a01.bmp", "effect\\a01.bmp", "effect\\black_maximize_power_sword_bic.wav",
         10.0f, 1},
        {782, Res("effect\\성체강복.tga"), "effect\\a01.bmp",
         "effect\\black_maximize_power_sword_bic.wav", 10.0f, 1},
    };
    for (const Row& r : rows) {
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 200);
        const auto launched = StepFrames(*e, 2);
        // The count is limited to kind 61, and two steps are run so that a repeat on frame 1 would
        // be noticed.
        ASSERT_EQ(CountOf(launched, 61), 1u) << r.id;
        const CEffectPrim& p = *launched.at(0)[0];
        EXPECT_EQ(Tex(p, 0), r.first);
        EXPECT_EQ(Tex(p, 1), r.second);
        EXPECT_FLOAT_EQ(p.m_scale, 11.0f);
        EXPECT_FLOAT_EQ(p.m_elements[0].limit, r.radius);
        EXPECT_EQ(p.m_elements[0].modes[0], r.mode) << r.id;
        EXPECT_EQ(p.m_elements[1].state, 0);
        EXPECT_EQ(Sounds(r.wave), 1) << r.id;
    }
}

TEST_F(ShieldsAndHealingCirclesTest, WarpCircleFromTheInnerRingOut) {
    CVelEffect* e = StartWith(314, 200);
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched), 1u);
    const CEffectPrim& p = *launched.at(0)[0];
    const float radii[4] = {180, 70, 45, 20};
    const int16_t holds[4] = {58, 60, 60, 60};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p.m_elements[k].limit, radii[k]);
        EXPECT_EQ(p.m_elements[k].faceAngle, holds[k]);
        // The headings go down by a quarter turn from ring to ring: 270, 180, 90, 0.
        EXPECT_EQ(p.m_elements[k].heading, 270 - 90 * k);
    }
    EXPECT_EQ(Sounds("effect\\EF_Teleportation.wav"), 1);
}

TEST_F(ShieldsAndHealingCirclesTest, DiscFanAndCloudFan) {
    CVelEffect* e = StartWith(437, 3000);
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched), 2u);
    // Both come on frame 0 and are told apart by position alone, so the disc must be launched
    // before the fan.
    const CEffectPrim& disc = *launched.at(0)[0];
    const CEffectPrim& fan = *launched.at(0)[1];
    EXPECT_EQ(disc.m_renderFlags, 0x201);
    EXPECT_EQ(Tex(disc), "effect\\white02.bmp");
    EXPECT_EQ(disc.m_elements[0].angle, 180);
    EXPECT_EQ(disc.m_elements[1].state, 0);
    EXPECT_EQ(fan.m_renderFlags, 0x201);
    EXPECT_FLOAT_EQ(fan.m_scale, 100.0f);
    EXPECT_EQ(Tex(fan), "effect\\ring_blue.tga");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fan.m_elements[k].angle2, 45 * k);
        EXPECT_FLOAT_EQ(fan.m_elements[k].values[0], 20.0f);
    }
}

TEST_F(ShieldsAndHealingCirclesTest, WithoutAPrimitiveNothingFurtherIsWritten) {
    // No world to hold a primitive: every launch of these families and the ring and wave ones
    // yields none, and each routine goes on without it.
    using namespace effect_rows;
    RoutineEntry* const routines[] = {
        &ProcessTargetMark,       &ProcessRingSpiral,
        &ProcessLateFlash,        &ProcessChargeGlow,
        &ProcessPoisonMist,       &ProcessTeleportColumn,
        &ProcessBlastDisc,        &ProcessRingFan,
        &ProcessCloudFan,         &ProcessWings,
        &ProcessIvyBurst,         &ProcessFireIvy,
        &ProcessLightOrbit,       &ProcessGuardShield,
        &ProcessPowerShield,      &ProcessWarpCircle,
        &ProcessHealCircle,       &ProcessHealRing,
        &ProcessPortalReadyRings, &ProcessWhiteRingPulse,
        &ProcessCloudRing,        &ProcessMagicCircleBurst,
        &ProcessVioletRingBurst,  &ProcessPortalRings,
        &ProcessSparkleRings,     &ProcessDarkRings,
        &ProcessGlassWallRings,   &ProcessExpandingGlassRings,
        &ProcessYellowRingWave,   &ProcessBlueSpellRings,
        &ProcessBlackSpellRings,  &ProcessWhiteYellowSpellRings,
        &ProcessAsuraRings,       &ProcessShockwaveCross,
        &ProcessSlashFan,         &ProcessStreakLines,
        &ProcessSonicWave,        &ProcessSlashStar,
        &ProcessWindGust,         &ProcessWindBurst,
        &ProcessWindSpiral,       &ProcessWindWhirl,
        &ProcessEnergyTrail,      &ProcessRingArc,
    };
    CVelEffect* e = StartWith(325, 100);
    // Taking the current mode away leaves the routines no world to put a primitive in, while the
    // effect and its owner stay in place.
    g_modeMgr.m_curMode = nullptr;
    for (RoutineEntry* r : routines)
        for (int v : {0, 1, 3}) {
            ASSERT_NE(r->fn, nullptr) << r->name;
            // The frame is set by hand up to one past the lifetime of 100, so a routine is tried
            // on its acting frames whichever they are, and also after the effect's end.
            for (int f = 0; f <= 101; ++f) {
                e->m_frame = f;
                r->fn(*e, Args("t.tga", v, v));
            }
            EXPECT_TRUE(e->m_primList.empty()) << r->name;
            // Besides the empty list, the effect's current primitive must be null, so no routine
            // may leave a stale pointer there.
            EXPECT_EQ(e->m_prim, nullptr) << r->name;
        }
    g_modeMgr.m_curMode = m_mode.get();
}

} // namespace
