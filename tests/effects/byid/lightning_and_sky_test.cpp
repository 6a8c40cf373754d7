// Lightning bolts and light rays, the sprite swarms, the sky layers round the player, scattered
// items, pok bursts and the fireworks' sound: what each writes into the primitives it
// launches, on which frames, and the sounds.

#include "routine_scene.h"

#include <cstring>

#include "effects/prim/prim_world.h"
#include "render/math/vector_angle.h"

#include "effects/byid/common_frame.h"
#include "named_textures.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Most tests run one routine on chosen frames and read the primitive it launched, with null
// meaning that the frame launched nothing. Those that use Start and Step go through the effect's
// rows, to check what an id launches.
class LightningAndSkyTest : public RoutineScene {
protected:
    // The star test writes a world name into the mode, and the sky layers depend on it. The whole
    // buffer is cleared while the mode is still there, before the base class tears the scene down.
    void TearDown() override {
        std::memset(m_mode->m_rswName, 0, sizeof m_mode->m_rswName);
        RoutineScene::TearDown();
    }
    // Fills the first two integers and leaves the other arguments at their defaults. What the
    // integers mean is up to the routine: a variant for most, a starting direction as the second
    // one for the spokes.
    static CallArgs Args(int i0 = 0, int i1 = 0) {
        CallArgs a;
        a.i[0] = i0;
        a.i[1] = i1;
        return a;
    }
    // Frames 0 to last-1 run once each: how many primitives they launched.
    static int Launches(RoutineEntry& routine, CVelEffect& e, int last, const CallArgs& a) {
        // Counting by the growth of the list leaves out earlier launches and counts a frame that
        // launches two primitives as two, which Run's single returned pointer could not show.
        const size_t before = e.m_primList.size();
        for (int f = 0; f < last; ++f)
            Run(routine, e, f, a);
        return int(e.m_primList.size() - before);
    }
    // An entry without a texture reads back as an empty name, which the cloud and item tests rely
    // on.
    static std::string Tex(const CEffectPrim* p, int i = 0) {
        return NamedTextures::Name(p->TextureAt(i));
    }
    // The sky, item and pok routines place things round this player, so a test sets the position
    // before it runs them.
    CPlayer& Player() { return *m_mode->m_world->m_player; }

    NamedTextures m_textures;
};

// Owner and target share one point, so there is no direction to compute. The bolts must still come
// out, with 180 as their direction.
TEST_F(LightningAndSkyTest, LightningToTargetAtItsOwnPoint) {
    CVelEffect* e = Effect();
    m_owner->m_pos = {10.0f, -4.0f, 20.0f};
    e->m_targetPos = {10.0f, -4.0f, 20.0f};
    CEffectPrim* p = Run(effect_rows::ProcessLightningToTarget, *e, 0, Args(0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 102);
    EXPECT_EQ(p->m_renderFlags, 5);
    EXPECT_EQ(Tex(p), "effect\\elec1.tga");
    for (int k = 0; k < 4; ++k) {
        const PrimElement& s = p->m_elements[k];
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.angle2, 180) << k; // the direction of no distance at all
        // The elements alternate between 0 and 180 in this value: 0, 180, 0, 180.
        EXPECT_FLOAT_EQ(s.values[0], k % 2 ? 180.0f : 0.0f);
        EXPECT_FLOAT_EQ(s.pos.x, 10.0f);
        EXPECT_FLOAT_EQ(s.pos.y, -4.0f);
        EXPECT_FLOAT_EQ(s.pos2.y, 20.0f);
        EXPECT_FLOAT_EQ(s.pos2.x, 0.2f);
    }
    EXPECT_EQ(Run(effect_rows::ProcessLightningToTarget, *e, 1, Args()), nullptr);
}

TEST_F(LightningAndSkyTest, LightningToTargetAimsAndTheIdCallsItTwice) {
    CVelEffect* e = Effect();
    e->m_targetPos = {50.0f, 0.0f, 0.0f};
    CEffectPrim* p = Run(effect_rows::ProcessLightningToTarget, *e, 0, Args(0, 0));
    ASSERT_NE(p, nullptr);
    // A target along +x reads as direction 0, which tells a real aim from the 180 given when there
    // is no distance.
    EXPECT_EQ(p->m_elements[2].angle2, 0);

    CVelEffect* bolt = Start(433);
    ASSERT_NE(bolt, nullptr);
    Step();
    EXPECT_EQ(bolt->m_primList.size(), 2u);
}

// Four launches in eight frames, with four elements in each primitive at steps of 45. From the
// starting direction of 180 they point to 180, 225, 270 and 315.
TEST_F(LightningAndSkyTest, SpokesCoverEightDirectionsOnFourFrames) {
    Script({}, 5);
    CVelEffect* e = Effect();
    EXPECT_EQ(Launches(effect_rows::ProcessLightningSpokes, *e, 8, Args(0, 180)), 4);
    const CEffectPrim* p = e->m_prim;
    EXPECT_EQ(p->m_kind, 101);
    for (int k = 0; k < 4; ++k) {
        const PrimElement& s = p->m_elements[k];
        EXPECT_EQ(s.angle2, 180 + 45 * k);
        EXPECT_EQ(s.angle, 3);
        EXPECT_EQ(s.faceAngle, 0);
        EXPECT_FLOAT_EQ(s.pos2.x, 0.05f);
        EXPECT_FLOAT_EQ(s.pos.y, -5.0f);
    }
    CVelEffect* spokes = Start(781);
    Step();
    // One step of the id launches two primitives, and two times four elements make up the eight
    // directions.
    EXPECT_EQ(spokes->m_primList.size(), 2u);
}

// The run goes past both ends of the launching frames, so the count of 4 also shows that the other
// eight of the twelve frames launch nothing.
TEST_F(LightningAndSkyTest, LightRaysOnFramesSixToNine) {
    Script({}, 10);
    CVelEffect* e = Effect();
    EXPECT_EQ(Launches(effect_rows::ProcessLightRays, *e, 12, Args(3)), 4);
    const PrimElement& s = e->m_prim->m_elements[1];
    EXPECT_EQ(e->m_prim->m_kind, 100);
    EXPECT_EQ(s.frame, -10);
    EXPECT_FLOAT_EQ(s.limit, 0.05f);
    EXPECT_EQ(s.alpha, 135);
    EXPECT_EQ(s.angle2, 10);
    EXPECT_FLOAT_EQ(s.radius, 6.0f + 4.0f);
    // The variant passed as 3 widens the ray: 0.8 + 0.1 * 3 = 1.1. The same 3 comes back in
    // faceAngle.
    EXPECT_FLOAT_EQ(s.pos2.x, 0.8f + 0.1f * 3.0f);
    EXPECT_EQ(s.faceAngle, 3);
}

// The turned direction is the aimed one plus the drawn turn less 60, brought back into 0 to 359.
// Aimed at 30 with a draw of 0 it is -30, so 330; aimed at 350 with a draw of 100 it is 390, so
// 30. The two rows cross the circle's ends from either side.
TEST_F(LightningAndSkyTest, RayFanWrapsItsTurnedDirections) {
    struct Row {
        int aimed, jitterDraw, expected;
    };
    for (const Row r : {Row{30, 0, 330}, Row{350, 100, 30}}) {
        CVelEffect* e = Effect();
        // The target stands opposite the direction the rays take: the first point near the
        // circle whose direction reads as aimed.
        for (int d = r.aimed - 3; d <= r.aimed + 3; ++d) {
            // The point is built from the degree tables, and VectorAngle may read it back a degree
            // or so off. The search therefore tries three degrees either side and stops at the
            // first that reads as wanted.
            e->m_targetPos = {-100.0f * g_cosTable[WrapDegree(d)], 0.0f,
                              -100.0f * g_sinTable[WrapDegree(d)]};
            if (VectorAngle(-e->m_targetPos.x, -e->m_targetPos.z) == r.aimed)
                break;
        }
        // If no candidate matched, the expected direction would mean nothing, so the test ends
        // here.
        ASSERT_EQ(VectorAngle(-e->m_targetPos.x, -e->m_targetPos.z), r.aimed);
        // The first bolt's frame, alpha, then its turn.
        Script({0, 0, r.jitterDraw}, 0);
        CEffectPrim* p = Run(effect_rows::ProcessLightRayFan, *e, 0, Args(3));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_elements[0].angle2, r.expected) << r.aimed;
        EXPECT_FLOAT_EQ(p->m_offset.x, e->m_targetPos.x);
        EXPECT_EQ(p->m_elements[0].frame, 231);
        EXPECT_FLOAT_EQ(p->m_elements[0].limit, 0.06f);
        EXPECT_FLOAT_EQ(p->m_elements[0].pos2.y, 3.0f);
    }
    // Variant 0 differs from variant 3 above in the starting frame, 241 against 231, and in the
    // limit, 0.07 against 0.06.
    CVelEffect* e = Effect();
    EXPECT_EQ(Launches(effect_rows::ProcessLightRayFan, *e, 6, Args(0)), 3);
    EXPECT_EQ(e->m_prim->m_elements[0].frame, 241);
    EXPECT_FLOAT_EQ(e->m_prim->m_elements[0].limit, 0.07f);
}

// The distance shrinks by 3 a frame: 30 on frame 0, 27 on frame 1, down to 3 on frame 9. Variant 2
// is the exception, since it starts at 250 and joins the same series from frame 1.
TEST_F(LightningAndSkyTest, GhostsCloseInOverTenFrames) {
    struct Row {
        int variant;
        float first;
        uint8_t mode;
        const char* sprite;
    };
    for (const Row r :
         {Row{0, 30.0f, 1, "ghost"}, Row{1, 30.0f, 1, "bat"}, Row{2, 250.0f, 2, "bat"}}) {
        CVelEffect* e = Effect();
        std::vector<float> seg1;
        for (int f = 0; f < 12; ++f)
            if (CEffectPrim* p = Run(effect_rows::ProcessGhostsAndBats, *e, f, Args(r.variant)))
                seg1.push_back(p->m_elements[0].values[1]);
        // The run has twelve frames, so ten launches mean that two stayed empty. The check also
        // guards the indexing below, where the position in the list stands for the frame.
        ASSERT_EQ(seg1.size(), 10u) << r.variant;
        EXPECT_FLOAT_EQ(seg1[0], r.first) << r.variant;
        for (int f = 1; f < 10; ++f)
            EXPECT_FLOAT_EQ(seg1[size_t(f)], 3.0f * float(10 - f)) << r.variant << f;
        const CEffectPrim* p = e->m_prim;
        EXPECT_EQ(p->m_kind, 84);
        EXPECT_EQ(p->m_elements[0].modes[0], r.mode);
        EXPECT_EQ(p->m_elements[0].modes[2], r.variant);
        EXPECT_EQ(p->m_animInterval, 2);
        EXPECT_EQ(p->m_renderFlags, 1 | 0x200);
        EXPECT_EQ(p->m_elements[1].state, 0);
    }
}

// The petals launch on every other frame of an opening stretch, and the effect then idles until
// the last frame of its endless lifetime, where it starts over.
TEST_F(LightningAndSkyTest, PetalsFallEveryOtherFrameAndStartOver) {
    CVelEffect* e = Effect(effect_frame::kEndlessLifetime);
    // Every other frame of 302 would make 151 launches. The 150 show that the launching has
    // stopped by frame 300.
    EXPECT_EQ(Launches(effect_rows::ProcessSakuraPetals, *e, 302, {}), 150);
    EXPECT_EQ(Run(effect_rows::ProcessSakuraPetals, *e, 299, {}), nullptr);
    Script({1, 3, 10, 20, 30, 40, 200, 100, 2});
    m_owner->m_pos = {5.0f, -10.0f, 7.0f};
    CEffectPrim* p =
        Run(effect_rows::ProcessSakuraPetals, *e, effect_frame::kEndlessLifetime - 1, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_EQ(e->m_lifetime, effect_frame::kEndlessLifetime);
    EXPECT_EQ(p->m_kind, 40);
    const PrimElement& s = p->m_elements[0];
    EXPECT_FLOAT_EQ(s.limit, 0.3f);
    EXPECT_FLOAT_EQ(p->m_scale, 0.25f);
    EXPECT_FLOAT_EQ(s.values[3], 40.0f);
    // The place is the owner's position plus a drawn offset. The draws 200 and 100 give +50 and
    // -50, which fits an offset of the draw less 150, so x is 5 + 50 and z is 7 - 50.
    EXPECT_FLOAT_EQ(s.vel.x, 5.0f + 50.0f);
    EXPECT_FLOAT_EQ(s.vel.y, -210.0f);
    EXPECT_FLOAT_EQ(s.vel.z, 7.0f - 50.0f);
    EXPECT_EQ(p->m_curAction, 2);
    EXPECT_FLOAT_EQ(p->m_alpha, 200.0f);
    EXPECT_EQ(p->m_elements[2].state, 0);
}

TEST_F(LightningAndSkyTest, MapleLeavesAndSakuraBurst) {
    CVelEffect* e = Effect(effect_frame::kEndlessLifetime);
    // At one launch every other frame 210 frames would give 105, so the 100 show that the leaves
    // stop before the run ends.
    EXPECT_EQ(Launches(effect_rows::ProcessMapleLeaves, *e, 210, {}), 100);
    EXPECT_EQ(e->m_prim->m_elements[0].modes[0], 1);

    CVelEffect* burst = Effect();
    Script({}, 90);
    EXPECT_EQ(Launches(effect_rows::ProcessSakuraBurst, *burst, 30, {}), 20);
    // Checked before the first entry is read. Twenty launches come with four sounds, so the sound
    // does not go with each launch.
    ASSERT_EQ(Heard().size(), 4u); // frames 12 to 15
    EXPECT_EQ(Heard()[0].name, "effect\\EF_FireArrow1.wav");
    const CEffectPrim* p = burst->m_prim;
    EXPECT_EQ(p->m_kind, 124);
    EXPECT_NEAR(p->m_elements[0].vel.x, 0.0f, 1e-5f); // 8 units at 90 degrees
    EXPECT_NEAR(p->m_elements[0].vel.z, 8.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p->m_alpha, 250.0f);
}

// Each variant is run for 70 frames to catch the late launches too. The wings keep launching,
// seven times in all, while the angel brings one figure and two rings.
TEST_F(LightningAndSkyTest, AngelsWingsAndRings) {
    CVelEffect* wings = Effect();
    EXPECT_EQ(Launches(effect_rows::ProcessAngels, *wings, 70, Args(1)), 7);
    EXPECT_EQ(wings->m_prim->m_elements[0].modes[1], 18);
    EXPECT_EQ(wings->m_prim->m_renderFlags, 5);

    CVelEffect* angel = Effect();
    EXPECT_EQ(Launches(effect_rows::ProcessAngels, *angel, 70, Args(0)), 3);
    ASSERT_EQ(angel->m_primList.size(), 3u);
    EXPECT_EQ(angel->m_primList[0]->m_kind, 85);
    EXPECT_FLOAT_EQ(angel->m_primList[0]->m_elements[0].pos.y, -40.0f);
    for (int i : {1, 2}) {
        const CEffectPrim* ring = angel->m_primList[size_t(i)];
        EXPECT_EQ(ring->m_kind, 75);
        EXPECT_EQ(Tex(ring), "effect\\ring_blue.tga");
        // The second ring is the first one turned by 45 degrees, so its last element stands at 315
        // and not 270.
        EXPECT_EQ(ring->m_elements[3].heading, 270 + (i == 2 ? 45 : 0));
    }
    CVelEffect* hanbok = Effect();
    CEffectPrim* p = Run(effect_rows::ProcessAngels, *hanbok, 0, Args(10));
    ASSERT_NE(p, nullptr);
    // Variant 10 differs from the others in its render flags, and its figure starts at -30 where
    // the angel of variant 0 starts at -40.
    EXPECT_EQ(p->m_renderFlags, 1 | 0x200);
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.y, -30.0f);
}

TEST_F(LightningAndSkyTest, ParticleArcsHeadForTheTargetFromThreeSides) {
    Script({}, 0);
    CVelEffect* e = Effect();
    // The owner is moved away from the effect, so a distance measured from the owner would show.
    // From the effect at the origin to the second target it is 50, from the owner about 41.
    m_owner->m_pos = {40.0f, 0.0f, 0.0f};
    e->m_targetPos = {0.0f, 0.0f, 0.0f};
    e->m_pos = {0.0f, 0.0f, 0.0f}; // the arcs do not follow the owner
    Run(effect_rows::ProcessParticleArcs, *e, 0, {});
    e->m_targetPos = {30.0f, 0.0f, 40.0f};
    // The first call aims at the effect's own point and the second at a real distance. Each adds
    // three primitives, so the ones examined below begin at index 3.
    Run(effect_rows::ProcessParticleArcs, *e, 0, {});
    ASSERT_EQ(e->m_primList.size(), 6u);
    const float sides[3] = {-90.0f, 0.0f, 90.0f};
    for (int i = 0; i < 3; ++i) {
        const CEffectPrim* p = e->m_primList[size_t(3 + i)];
        EXPECT_EQ(p->m_kind, 8);
        EXPECT_EQ(p->m_lifetime, 60);
        EXPECT_FLOAT_EQ(p->m_angleZ, sides[i]);
        EXPECT_FLOAT_EQ(p->m_ownerOffset.x, 30.0f);
        EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -10.0f);
        // The target at (30, 0, 40) is 50 away, and half of that is the radius of 25. The speed
        // spreads the 50 over the 60 frames of the lifetime.
        EXPECT_FLOAT_EQ(p->m_radius, 25.0f); // to the halfway point
        EXPECT_FLOAT_EQ(p->m_speed, 50.0f / 60.0f);
        EXPECT_FLOAT_EQ(p->m_vertAccel, -4.0f / 60.0f);
        EXPECT_FLOAT_EQ(p->m_angleXAccel, 4.0f / 60.0f);
        EXPECT_FLOAT_EQ(p->m_angleY, -p->m_roty);
        EXPECT_EQ(p->m_copyCount, 7);
        EXPECT_EQ(p->m_blue, 255);
        EXPECT_EQ(p->m_red, 160);
        Matrix turn;
        // GetRadian is given whole degrees here, so the fraction of the angle has to be dropped as
        // well, or the expected matrix would differ slightly.
        turn.MakeRotationY(GetRadian(int32_t(p->m_angleY)));
        const float drift[3] = {p->m_drift.x, p->m_drift.y, p->m_drift.z};
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(p->m_orientation.m[2][c], turn.m[2][c]);
            // The drift is the forward axis (0, 0, 1) carried through the matrix as a row vector:
            // row 2 plus the translation in row 3, which a pure rotation leaves at zero.
            EXPECT_FLOAT_EQ(drift[c], turn.m[2][c] + turn.m[3][c]);
        }
        EXPECT_FLOAT_EQ(p->m_spinAxis.z, p->m_drift.z);
    }
    CVelEffect* fountain = Effect();
    // Fifteen launches in eight frames mean that some frames launch more than one particle.
    EXPECT_EQ(Launches(effect_rows::ProcessParticleFountain, *fountain, 8, {}), 15);
    EXPECT_EQ(fountain->m_prim->m_green, 255);
    EXPECT_FLOAT_EQ(fountain->m_prim->m_ownerOffset.x, 0.0f);
}

TEST_F(LightningAndSkyTest, StarsSpreadWiderOnTheEclipseField) {
    struct Row {
        const char* world;
        float reach;
    };
    for (const Row r : {Row{"ecl_fild01.rsw", 424.0f}, Row{"prontera.rsw", 224.0f}}) {
        // strncpy fills the rest of the range with zeros, so the shorter second name leaves no
        // tail of the first. The last byte is outside the range and remains for the terminator.
        std::strncpy(m_mode->m_rswName, r.world, sizeof m_mode->m_rswName - 1);
        Player().m_pos = {100.0f, -7.0f, 200.0f};
        // x and z drawn at the far end, x kept positive, z turned negative, y 9.
        Script({0, 999, 999, 1, 0, 9}, 0); // after the first layer's own time
        CVelEffect* e = Effect();
        CEffectPrim* p = Run(effect_rows::ProcessSkyLayers, *e, 0, Args(9));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(e->m_pos.x, 100.0f); // the layers follow the player
        EXPECT_EQ(p->m_kind, 33);
        // Entry 5 is read next, so the table has to hold six entries first.
        ASSERT_EQ(p->m_frameCount, 6);
        EXPECT_EQ(Tex(p, 5), "effect\\star06.bmp");
        const PrimElement& s = p->m_elements[0];
        // The reach is the farthest offset a star can get: 25 plus the largest remainder. For 424
        // that remainder is 399, so the draw is taken modulo 400.
        const int range = int(r.reach) - 24;
        EXPECT_FLOAT_EQ(s.pos.x, 100.0f + float(25 + 999 % range)) << r.world;
        EXPECT_FLOAT_EQ(s.pos.z, 200.0f - float(25 + 999 % range)) << r.world;
        EXPECT_FLOAT_EQ(s.pos.y, 89.0f);
        EXPECT_EQ(s.modes[2], 23);
        EXPECT_FLOAT_EQ(s.values[7], 9.0f);
        EXPECT_EQ(s.angle, 45);
    }
}

// Height grows towards negative y here, so the player at -200 is above the clouds and the one at
// -100 below them. The clouds themselves are the same in both rows, and just the starting frame of
// their elements changes from 0 to 75.
TEST_F(LightningAndSkyTest, LowCloudsWaitWhileThePlayerStandsBelowThem) {
    struct Row {
        float y;
        int frame;
    };
    for (const Row r : {Row{-200.0f, 0}, Row{-100.0f, 75}}) {
        Player().m_pos = {0.0f, r.y, 0.0f};
        Script({2}, 0);
        CEffectPrim* p = Run(effect_rows::ProcessSkyLayers, *Effect(), 0, Args(0));
        ASSERT_NE(p, nullptr);
        for (const PrimElement& s : p->m_elements) {
            EXPECT_EQ(s.frame, r.frame) << r.y;
            EXPECT_FLOAT_EQ(s.values[6], -152.0f);
        }
        // The table has three entries although the layer names one texture, so the blank ones must
        // be readable as well.
        ASSERT_EQ(p->m_frameCount, 3);
        EXPECT_EQ(Tex(p, 0), "effect\\cloud2.tga");
        EXPECT_EQ(Tex(p, 1), ""); // the entries no texture names draw blank
        EXPECT_EQ(Tex(p, 2), "");
        EXPECT_FLOAT_EQ(p->m_elements[0].pos.y, -125.0f);
    }
}

TEST_F(LightningAndSkyTest, FogLiesOnTheGroundAndFarCloudsRing) {
    Script({1}, 0);
    CEffectPrim* p = Run(effect_rows::ProcessSkyLayers, *Effect(), 0, Args(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Tex(p), "effect\\fog2.tga");
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.y, -20.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 35.0f);
    EXPECT_EQ(p->m_elements[0].modes[2], 12);
    // Far clouds: the texture, the layer's time, then x drawn and signed before z.
    Script({0, 0, 10, 1, 20, 0, 3}, 0);
    p = Run(effect_rows::ProcessSkyLayers, *Effect(), 0, Args(7));
    ASSERT_NE(p, nullptr);
    // The offsets start at 25 from the middle and take their signs from separate draws: 25 + 10
    // with sign draw 1 gives 35, and 25 + 20 with sign draw 0 gives -45.
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.x, 35.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.z, -45.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].pos.y, 43.0f);
    EXPECT_EQ(p->m_elements[0].modes[2], 16);
}

// The variant decides the picture, and variant 5 leaves it blank, yet a primitive is launched in
// all three rows with the same kind and heading.
TEST_F(LightningAndSkyTest, ScatteredItemsLieAtThePlayersFeet) {
    struct Row {
        int variant;
        const char* picture;
    };
    for (const Row r : {Row{0, "유저인터페이스\\item\\하얀허브.bmp"},
                        Row{2, "유저인터페이스\\item\\염산병.bmp"}, Row{5, ""}}) {
        Player().m_pos = {10.0f, 0.0f, 20.0f};
        Script({1, 0, 100, 150, 30}, 0);
        CEffectPrim* p = Run(effect_rows::ProcessScatteredItems, *Effect(40), 0, Args(r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 123);
        EXPECT_EQ(Tex(p), r.picture) << r.variant;
        const PrimElement& s = p->m_elements[0];
        EXPECT_EQ(s.heading, -10) << r.variant;
        EXPECT_EQ(s.modes[2], 7);
        EXPECT_FLOAT_EQ(s.values[7], 3.0f);
        // The places are checked for variant 0 alone, because a variant that spends a draw on its
        // picture shifts the later draws and so gets other numbers from the same script.
        if (r.variant == 0) {
            // The picture took no draw: tilt 1, x 0 - 80, z 100 - 80, y 0 - 5 - 18.
            EXPECT_EQ(s.angle, 1);
            EXPECT_FLOAT_EQ(s.pos.x, 10.0f - 80.0f);
            EXPECT_FLOAT_EQ(s.pos.z, 20.0f + 20.0f);
            EXPECT_FLOAT_EQ(s.pos.y, -5.0f - 18.0f);
        }
    }
}

// The effect ends up 15 units from the player, at 35, and the element starts there. The primitive
// keeps 50 as its own position, so it took that before the effect was moved.
TEST_F(LightningAndSkyTest, PokBurstStartsBesideThePlayer) {
    Player().m_pos = {50.0f, -2.0f, 0.0f};
    Script({10, 7, 3}, 0);
    CVelEffect* e = Effect();
    CEffectPrim* p = Run(effect_rows::ProcessPokBurst, *e, 0, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 52);
    ASSERT_EQ(p->m_frameCount, 3);
    EXPECT_EQ(Tex(p, 1), "effect\\pok3.tga");
    EXPECT_FLOAT_EQ(e->m_pos.x, 35.0f);
    const PrimElement& s = p->m_elements[0];
    EXPECT_EQ(s.frame, -310);
    EXPECT_EQ(s.heading, 7);
    EXPECT_FLOAT_EQ(s.pos.x, 35.0f);
    EXPECT_FLOAT_EQ(s.vel.x, 35.0f);
    EXPECT_EQ(s.modes[0], 3);
    EXPECT_FLOAT_EQ(p->m_pos.x, 50.0f); // launched where the player stood
}

// The lifetime of 99999 lies far beyond the frames used here, so the effect's end plays no part in
// the test.
TEST_F(LightningAndSkyTest, FireworksSoundAgainAfterTwoThousandFrames) {
    CVelEffect* e = Effect(99999);
    Run(effect_rows::ProcessFireworksSound, *e, 299, {});
    EXPECT_TRUE(Heard().empty());
    Run(effect_rows::ProcessFireworksSound, *e, 300, {});
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\폭죽.wav");
    EXPECT_FLOAT_EQ(Heard()[0].x, 0.0f);
    Run(effect_rows::ProcessFireworksSound, *e, 2300, {});
    EXPECT_EQ(e->m_frame, 2300);
    Run(effect_rows::ProcessFireworksSound, *e, 2301, {});
    // On frame 2301 the counter goes back to 299, one short of the frame that sounds, so the next
    // frame plays the wave again. The call that sets it back is silent, which is why the count
    // below is still 1.
    EXPECT_EQ(e->m_frame, 299);
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_TRUE(e->m_primList.empty());
}

} // namespace
