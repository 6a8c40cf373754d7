// Shock waves and slashes, streak lines, sonic and wind waves, the energy trail and the arc of
// rings: which ids launch what on which frames, and what each launch writes.

#include "launch_scene.h"

#include <utility>

#include "effects/prim/prim_spawns.h"
#include "render/math/vector_angle.h"

namespace {

using effect_rows::CallArgs;

// Launches are checked by two routes: whole effects stepped by id through StepFrames, which shows
// what an id starts and when, and single routines called through RunFrames with hand-made
// arguments, which shows what one variant writes into its primitive. Aimed puts the owner at a
// fixed point, so the expected offsets, heights and directions can be plain constants. Script
// fixes the random draws and has to come before the run whose values it decides. Levels and target
// points are likewise written after the start but before the first step, because the routines read
// them when they launch.
class GroundWavesAndWindTest : public LaunchScene {
protected:
    using Launched = std::vector<std::pair<int, int>>;
    // Flattens the stepped frames into pairs of frame and primitive kind, one for each primitive
    // launched. An effect that does not start gives an empty list, the same as one that launches
    // nothing.
    Launched Launches(int id, int lifetime, int frames, int level = 0) {
        CVelEffect* e = StartWith(id, lifetime);
        Launched out;
        if (!e)
            return out;
        // The level has to be in place before the first step: id 621 launches as many primitives
        // as its level says.
        e->m_level = level;
        for (const auto& [frame, prims] : StepFrames(*e, frames))
            for (const CEffectPrim* p : prims)
                out.push_back({frame, p->m_kind});
        return out;
    }
    // Times(2, 40, 55) is two equal entries, {40, 55} and {40, 55}: two primitives of kind 55 on
    // frame 40.
    static Launched Times(int n, int frame, int kind) { return Launched(size_t(n), {frame, kind}); }
    static CallArgs Args(const char* texture, int i0 = 0) {
        CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        return a;
    }
    // An effect at (10, -5, 20) aiming at a target.
    CVelEffect* Aimed(int id, Vector3d target) {
        m_owner->m_pos = {10.0f, -5.0f, 20.0f};
        CVelEffect* e = StartWith(id, 300);
        e->m_targetPos = target;
        return e;
    }
};

TEST_F(GroundWavesAndWindTest, EachIdLaunchesOnItsFrames) {
    struct Row {
        int id, lifetime, frames, level;
        Launched launches;
    };
    // Columns are id, lifetime, frames to step, level and expected launches. Id 303 needs 50
    // frames because it launches on frame 40; the others launch at the start, and the rest of
    // their 10 frames shows that nothing follows. Id 621 stands twice, since level 0 must launch
    // nothing.
    const Row rows[] = {
        {300, 300, 10, 0, Times(2, 0, 54)},
        {303, 300, 50, 0, Times(2, 40, 55)},
        {439, 300, 10, 0, Times(8, 0, 56)},
        {512, 300, 10, 0, Times(8, 0, 56)},
        {623, 300, 10, 0, Times(8, 0, 56)},
        {835, 300, 10, 0, Times(8, 0, 56)},
        {361, 300, 10, 0, Times(1, 0, 86)},
        {720, 300, 10, 0, Times(1, 0, 86)},
        {409, 300, 10, 0, Times(8, 0, 92)},
        {547, 300, 10, 0, Times(1, 0, 119)},
        {624, 300, 10, 0, {{0, 126}, {1, 126}, {2, 126}, {3, 126}, {4, 126}}},
        {553, 300, 10, 0, Times(2, 0, 122)},
        {769, 300, 10, 0, Times(2, 0, 122)},
        {621, 300, 10, 3, Times(3, 0, 125)},
        {621, 300, 10, 0, {}},
        {551, 300, 10, 0, Times(1, 0, 120)},
        {555, 300, 10, 0, Times(1, 0, 120)},
        {552, 300, 10, 0, Times(1, 0, 121)},
    };
    // The lists are compared whole, so a launch too many, on another frame or of another kind
    // fails the row.
    for (const Row& r : rows)
        EXPECT_EQ(Launches(r.id, r.lifetime, r.frames, r.level), r.launches) << r.id;
}

TEST_F(GroundWavesAndWindTest, WhirlsByLevelAlternateTheirVariant) {
    CVelEffect* e = StartWith(621, 300);
    e->m_level = 3;
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched, 125), 3u);
    // The variant goes 0, 1, 0 with the index of the whirl, so neighbours differ.
    const uint8_t variants[3] = {0, 1, 0};
    for (size_t i = 0; i < 3; ++i) {
        const CEffectPrim& p = *launched.at(0)[i];
        EXPECT_EQ(p.m_elements[0].modes[2], variants[i]) << i;
        EXPECT_EQ(p.m_elements[3].modes[3], 1);
        EXPECT_EQ(p.m_elements[2].angle2, 2);
        EXPECT_EQ(Tex(p), Res("effect\\270바람.tga"));
    }
    // A level above what the message allows is still bounded.
    CVelEffect* many = StartWith(621, 300);
    // A level of 400 must launch kMaxLevel whirls and no more, so the level cannot set an
    // unbounded number of primitives.
    many->m_level = 400;
    EXPECT_EQ(CountOf(StepFrames(*many, 1), 125), size_t(CVelEffect::kMaxLevel));
}

TEST_F(GroundWavesAndWindTest, SlashFanFacesTheTargetAndSpreadsItsBlades) {
    for (int v : {0, 1}) {
        // Straight along +x: the direction 0.
        CVelEffect* e = Aimed(303, {60.0f, -5.0f, 20.0f});
        // The run starts one frame early: a launch on frame 39 would add a second record or show
        // the wrong frame below.
        const auto launched = RunFrames(effect_rows::ProcessSlashFan, *e, 39, 40, Args(nullptr, v));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].frame, 40);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(Tex(p), "effect\\slash01.tga");
        EXPECT_NE(p.m_renderFlags & 0x200, 0);
        // Variant 0 spreads its blades to -15, -17.5, -20 and -22.5, and variant 1 to the same
        // distances with a positive sign.
        const float sign = v == 0 ? -1.0f : 1.0f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.m_elements[k].angle2, 0) << k;
            EXPECT_FLOAT_EQ(p.m_elements[k].values[0], sign * (15.0f + 2.5f * float(k))) << k;
            EXPECT_FLOAT_EQ(p.m_elements[k].radius, 100.0f);
            EXPECT_FLOAT_EQ(p.m_elements[k].limit, 1.0f);
        }
        // The owner stands at y -5 and y grows downwards, so -14 is 9 units above it.
        EXPECT_FLOAT_EQ(e->m_pos.y, -14.0f);
    }
}

TEST_F(GroundWavesAndWindTest, StreakLinesByVariant) {
    struct Row {
        int v;
        const char* texture;
        float seg0, radius, seg2, seg3;
        uint8_t look;
    };
    // Every draw 2.
    const Row rows[] = {
        {0, "effect\\line3.tga", -17.0f, 0.5f, 22.0f, 1.7f, 2},
        {11, "effect\\line3y.tga", 17.0f, 0.7f, 42.0f, 1.2f, 12},
        {20, "effect\\line3y.tga", -17.0f, 0.6f, 32.0f, 1.7f, 22},
    };
    // One call of the routine launches one primitive, while the ids that use this kind launch
    // eight. The run covers four frames and still expects a single record, so frames 1 to 3 must
    // add nothing.
    for (const Row& r : rows) {
        CVelEffect* e = Aimed(439, {10.0f, -5.0f, 80.0f});
        Script({}, 2);
        const auto launched =
            RunFrames(effect_rows::ProcessStreakLines, *e, 0, 3, Args(nullptr, r.v));
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 56);
        EXPECT_EQ(p.m_renderFlags, 0x201);
        EXPECT_EQ(Tex(p), r.texture) << r.v;
        for (const PrimElement& s : p.m_elements) {
            // With every draw 2 the distance is 15 + 2 = 17, positive for variant 11 and negative
            // for 0 and 20.
            EXPECT_FLOAT_EQ(s.values[0], r.seg0) << r.v;
            EXPECT_FLOAT_EQ(s.values[1], 2.0f);
            EXPECT_FLOAT_EQ(s.limit, r.radius) << r.v;
            EXPECT_FLOAT_EQ(s.values[2], r.seg2) << r.v;
            EXPECT_EQ(s.modes[0], r.look) << r.v;
            EXPECT_FLOAT_EQ(s.values[3], r.seg3) << r.v;
            // The target at z 80 less the owner at z 20 gives 60, and both have x 10, hence the
            // direction (0, 60).
            EXPECT_EQ(s.angle2, VectorAngle(0.0f, 60.0f)) << "along +z";
        }
    }
    // Variant 11 spreads its streaks from 15 to 25.
    CVelEffect* e = Aimed(512, {10.0f, -5.0f, 80.0f});
    // The scripted draw is added to 15, so 0 and 10 give the two ends of the spread. Running the
    // same effect from frame 0 again is enough to make it launch again.
    for (const auto& [draw, seg0] : {std::pair{0, 15.0f}, std::pair{10, 25.0f}}) {
        Script({draw});
        const auto launched =
            RunFrames(effect_rows::ProcessStreakLines, *e, 0, 0, Args(nullptr, 11));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_FLOAT_EQ(launched[0].prim->m_elements[0].values[0], seg0);
    }
}

TEST_F(GroundWavesAndWindTest, WindBurstCentresOnAPlusSign) {
    CVelEffect* e = Aimed(624, {30.0f, -5.0f, 20.0f});
    const auto launched =
        RunFrames(effect_rows::ProcessWindBurst, *e, 0, 20, Args("effect\\wind.tga"));
    ASSERT_EQ(launched.size(), 5u);
    // Centres as x and z: the effect's own point (10, 20), then 5 units to either side along x,
    // then 5 units to either side along z. One is launched on each of frames 0 to 4, and the order
    // here is the order of launching.
    const float centres[5][2] = {{10, 20}, {15, 20}, {5, 20}, {10, 25}, {10, 15}};
    for (size_t i = 0; i < 5; ++i) {
        const CEffectPrim& p = *launched[i].prim;
        EXPECT_EQ(launched[i].frame, int(i));
        EXPECT_FLOAT_EQ(p.m_offset.x, 30.0f) << "placed at the effect, heading for the target";
        EXPECT_FLOAT_EQ(p.m_pos.x, 10.0f);
        for (const PrimElement& s : p.m_elements) {
            EXPECT_FLOAT_EQ(s.pos.x, centres[i][0]) << i;
            EXPECT_FLOAT_EQ(s.pos.z, centres[i][1]) << i;
            EXPECT_FLOAT_EQ(s.values[1], 1.5f);
            EXPECT_EQ(s.modes[3], 1);
        }
    }
}

// Three routines run one after another, each on a new effect. Both launched and p are reused, so p
// must be taken again from the new records before it is read.
TEST_F(GroundWavesAndWindTest, WavesFromTheOwnerByRoutine) {
    // The jitter of the height 4, the angles 100.
    CVelEffect* e = Aimed(361, {10.0f, -5.0f, 50.0f});
    Script({4, 4, 4, 4});
    auto launched = RunFrames(effect_rows::ProcessSonicWave, *e, 0, 0, Args(nullptr, 1));
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim* p = launched[0].prim;
    EXPECT_EQ(p->m_frameCount, 4);
    EXPECT_EQ(Tex(p, 3), "effect\\sonic_wave4.tga");
    EXPECT_FLOAT_EQ(p->m_scale, 0.0f);
    for (int k = 0; k < 4; ++k) {
        // The frames are -28, -27, -26 and -25, so the sub-records follow each other one frame
        // apart.
        EXPECT_EQ(p->m_elements[k].frame, k - 28);
        EXPECT_FLOAT_EQ(p->m_elements[k].pos.y, -11.0f);
        EXPECT_EQ(p->m_elements[k].modes[1], 1);
        EXPECT_FLOAT_EQ(p->m_elements[k].values[1], 0.8f);
    }

    // The slash star is late by one draw for all its sub-records and stays where it launched.
    CVelEffect* star = Aimed(409, {10.0f, -5.0f, 50.0f});
    Script({3});
    launched = RunFrames(effect_rows::ProcessSlashStar, *star, 0, 0, Args(nullptr, 135));
    ASSERT_EQ(launched.size(), 1u);
    p = launched[0].prim;
    // The scripted draw of 3 is taken off the usual stagger: 2 - 28 - 3 = -29, where a draw of 0
    // would leave -26.
    EXPECT_EQ(p->m_elements[2].frame, 2 - 28 - 3);
    EXPECT_EQ(p->m_elements[2].heading, 135);
    // The target lies at z 50, so an offset of 0 shows that the star does not head for it.
    EXPECT_FLOAT_EQ(p->m_offset.z, 0.0f);

    // The blade spiral turns slower and marks its look.
    for (const auto& [v, speed] : {std::pair{1, 25.0f}, std::pair{3, 6.0f}}) {
        CVelEffect* spiral = Aimed(553, {10.0f, -5.0f, 50.0f});
        launched = RunFrames(effect_rows::ProcessWindSpiral, *spiral, 0, 0, Args("s.tga", v));
        ASSERT_EQ(launched.size(), 1u);
        const PrimElement& s = launched[0].prim->m_elements[1];
        // For this kind the radius field carries the turning speed: 25 for variant 1 and 6 for
        // variant 3. Variant 3 alone also sets modes 3 and 4.
        EXPECT_FLOAT_EQ(s.radius, speed);
        EXPECT_FLOAT_EQ(s.pos.y, -15.0f);
        EXPECT_EQ(s.modes[2], 1);
        EXPECT_EQ(s.modes[3], v == 3 ? 2 : 0);
        EXPECT_EQ(s.modes[4], v == 3 ? 1 : 0);
        EXPECT_FLOAT_EQ(s.values[1], 2.0f);
    }
}

TEST_F(GroundWavesAndWindTest, EnergyTrailCarriesNoTextures) {
    CVelEffect* e = Aimed(551, {60.0f, -5.0f, 20.0f});
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched, 120), 1u);
    CEffectPrim& p = *launched.at(0)[0];
    EXPECT_EQ(p.m_frameCount, 0);
    EXPECT_EQ(p.m_textures, nullptr);
    EXPECT_NE(p.m_renderFlags, 5) << "its flags stay the kind's own";
    EXPECT_FLOAT_EQ(p.m_offset.x, 60.0f);
    for (int k = 0; k < 4; ++k) {
        // The frames run from -3 to 0, so the last element leads and the others follow a frame
        // apart. The final check therefore reads element 3, which must have left the owner's x of
        // 10 towards the target at 60.
        EXPECT_EQ(p.m_elements[k].frame, k - 3);
        EXPECT_FLOAT_EQ(p.m_elements[k].values[1], 0.8f);
        EXPECT_EQ(p.m_elements[k].modes[0], 0);
    }
    // It moves and draws without reading a table.
    for (int i = 0; i < 20 && p.OnProcess(); ++i) {
        p.Render(m_mode->m_view->m_viewMatrix);
        // What it leaves behind starts after the draw pass, as the world's draw does it.
        FlushEffectStarts();
    }
    EXPECT_GT(p.m_elements[3].pos.x, 10.0f);
}

TEST_F(GroundWavesAndWindTest, RingArcSpeedsByTheSecondPointsHeight) {
    struct Row {
        float y2;
        float speeds[3];
    };
    // A second point at y -0.5 takes 1.0 off each of the three speeds, so 3.4 becomes 2.4. Within
    // a row the rings stay 0.2 apart.
    for (const Row r : {Row{0.0f, {3.4f, 3.6f, 3.8f}}, Row{-0.5f, {2.4f, 2.6f, 2.8f}}}) {
        m_owner->m_pos = {5.0f, 0.0f, 0.0f};
        CVelEffect* e = StartWith(552, 100);
        // The points share no numbers, so a mix-up shows: the offset's z of 9 comes from the
        // target, the owner offset's x of 11 from the end point, and the effect's x stays 1
        // although the owner is at 5.
        e->m_pos = {1.0f, 2.0f, 3.0f};
        e->m_targetPos = {7.0f, 0.0f, 9.0f};
        e->m_endPos = {11.0f, r.y2, 13.0f};
        const auto launched =
            RunFrames(effect_rows::ProcessRingArc, *e, 0, 3, Args("effect\\ring_blue.tga"));
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_FLOAT_EQ(e->m_pos.x, 1.0f) << "it does not follow the owner";
        EXPECT_FLOAT_EQ(p.m_offset.z, 9.0f);
        EXPECT_FLOAT_EQ(p.m_ownerOffset.x, 11.0f);
        EXPECT_FLOAT_EQ(p.m_scale, 4.0f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(p.m_elements[k].radius, r.speeds[k]) << r.y2 << " " << k;
            EXPECT_EQ(p.m_elements[k].heading, 90 * k);
            EXPECT_EQ(p.m_elements[k].angle, 315);
        }
        // Only three sub-records carry rings, at headings 0, 90 and 180; the fourth keeps state 0.
        EXPECT_EQ(p.m_elements[3].state, 0);
    }
}

TEST_F(GroundWavesAndWindTest, ShockwaveCrossTurnsByItsAngle) {
    CVelEffect* e = StartWith(300, 300);
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(CountOf(launched, 54), 2u);
    for (size_t call = 0; call < 2; ++call) {
        const CEffectPrim& p = *launched.at(0)[call];
        EXPECT_EQ(Tex(p), "effect\\shockwave_c.bmp");
        // The first primitive has its arms at 30, 120, 210 and 300, the second at 60, 150, 240 and
        // 330.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(p.m_elements[k].angle2, 30 * int(call + 1) + 90 * k);
    }
}

} // namespace
