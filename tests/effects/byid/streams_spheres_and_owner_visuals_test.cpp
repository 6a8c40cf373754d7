// The streams, spheres and owner visuals as launch records with scripted draws, and the prints a
// walking character leaves through the game mode's effect launcher.

#include "launch_scene.h"

#include <cmath>
#include <limits>

#include "actors/effect_carriers.h"
#include "actors/pc.h"
#include "actors/player_copies.h"

namespace {

using effect_rows::CallArgs;

// Serves the streams and spheres directly and is also the base of the footprint tests further
// down, which reuse its mode and world.
class StreamsAndSpheresTest : public LaunchScene {
protected:
    // These routines choose their own textures, so the variant in the first integer slot is the
    // one argument a test has to give.
    static CallArgs Variant(int v) {
        CallArgs a;
        a.i[0] = v;
        return a;
    }
    // The blurred copies the world holds.
    size_t BlurCopies() const {
        // Counts over everything in the world, so copies add up through a test and an expected
        // number includes those made earlier. The comparison adds 1 or 0. A null entry would count
        // as 0, because a dynamic_cast of null gives null.
        size_t n = 0;
        for (const CGameObject* o : m_mode->m_world->m_objects)
            n += dynamic_cast<const CBlurPC*>(o) != nullptr;
        return n;
    }
};

TEST_F(StreamsAndSpheresTest, SphereCountComesFromTheTargetsFirstCoordinate) {
    struct Case {
        float count;
        int variant;
        size_t spheres;
        std::vector<float> speeds;
        std::vector<int> looks;
    };
    // The count arrives as a float. 3.7 is cut to 3, while 0, -2 and NaN give no spheres, and 7
    // and 12 are held to 5. NaN has a row of its own because converting it to an integer is
    // undefined in C++ and a plain cast could yield any count.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {3.7f, 0, 3, {2.0f, 2.0f, 2.0f}, {0, 0, 0}},
        {0.0f, 0, 0, {}, {}},
        {-2.0f, 0, 0, {}, {}},
        {nan, 3, 0, {}, {}},
        {7.0f, 3, 5, {2.0f, 2.0f, 1.0f, 1.0f, 1.0f}, {1, 1, 1, 1, 1}},
        {12.0f, 0, 5, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f}, {21, 21, 20, 20, 20}},
        {3.0f, 1, 3, {1.3f, 1.3f, 1.3f}, {0, 0, 0}},
        {2.0f, 12, 2, {6.0f, 6.0f}, {12, 12}},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(228, 500);
        e->m_targetPos = {c.count, 0.0f, 0.0f};
        const auto launched =
            RunFrames(effect_rows::ProcessSpiritSpheres, *e, 0, 3, Variant(c.variant));
        // Must be an assertion: the loop indexes the expected speeds and looks by launch number,
        // so each row needs as many entries in both lists as it has spheres.
        ASSERT_EQ(launched.size(), c.spheres) << c.count << " v" << c.variant;
        for (size_t i = 0; i < launched.size(); ++i) {
            const CEffectPrim& p = *launched[i].prim;
            const PrimElement& s = p.m_elements[0];
            EXPECT_EQ(launched[i].frame, 0);
            EXPECT_EQ(p.m_kind, 32);
            EXPECT_EQ(p.m_renderFlags, 5);
            // The spheres live as long as the effect was given, here 500.
            EXPECT_EQ(p.m_lifetime, 500);
            EXPECT_EQ(s.state, 1);
            EXPECT_FLOAT_EQ(s.radius, c.speeds[i]) << c.count << " #" << i;
            EXPECT_EQ(s.modes[0], c.looks[i]) << c.count << " #" << i;
            EXPECT_FLOAT_EQ(s.values[7], c.variant == 1 ? -14.0f : -15.0f);
        }
    }
}

TEST_F(StreamsAndSpheresTest, SphereAnglesAndTexturesByVariant) {
    CVelEffect* e = StartWith(629, 500);
    e->m_targetPos = {3.0f, 0.0f, 0.0f};
    auto launched = RunFrames(effect_rows::ProcessSpiritSpheres, *e, 0, 0, Variant(3));
    ASSERT_EQ(launched.size(), 3u);
    // The second of three spheres, i = 1 and c = 3: 360 x 1 / 3 = 120.
    EXPECT_FLOAT_EQ(launched[1].prim->m_elements[0].values[6], 120.0f) << "360 i / c";
    EXPECT_EQ(Tex(launched[0].prim), "effect\\thunder_center.bmp");
    // Element spheres turn their place by a draw: 72 + 300 wraps to 12.
    CVelEffect* fire = StartWith(735, 500);
    fire->m_targetPos = {2.0f, 0.0f, 0.0f};
    // The first fourteen numbers merely use up the draws made before the one that turns the second
    // sphere; 300 has to be the fifteenth. The 72 it is added to is a fifth of a circle, although
    // just two spheres fly, where an even split would give 180.
    Script({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 300});
    launched = RunFrames(effect_rows::ProcessSpiritSpheres, *fire, 0, 0, Variant(10));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_FLOAT_EQ(launched[1].prim->m_elements[0].values[6], 12.0f);
    EXPECT_EQ(Tex(launched[1].prim), "effect\\fire-1.bmp");
}

TEST_F(StreamsAndSpheresTest, StormParticleHeightFromTheFirstParameterKeptInAByte) {
    struct Case {
        float param;
        float vecY;
        int kept;
    };
    // The vector keeps the full height while the stored copy keeps its low byte: 300 gives -300
    // but 300 - 256 = 44. A parameter of 1 is replaced by 50 in both places, and 80 passes through
    // unchanged.
    const Case cases[] = {{1.0f, -50.0f, 50}, {300.0f, -300.0f, 44}, {80.0f, -80.0f, 80}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(665, 60);
        e->m_auxParams[0] = c.param;
        Script({123});
        const auto launched = RunFrames(effect_rows::ProcessThunderStormParticle, *e, 0, 2);
        ASSERT_EQ(launched.size(), 1u) << c.param;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 127);
        // File names with Korean text go through Res before the comparison; the plain ASCII ones
        // are compared as written.
        EXPECT_EQ(Tex(p), Res("effect\\썬더스톰파티클.tga"));
        EXPECT_FLOAT_EQ(p.m_scale, 0.0f);
        EXPECT_FLOAT_EQ(p.m_elements[0].vel.y, c.vecY) << c.param;
        EXPECT_EQ(p.m_elements[0].modes[4], c.kept) << c.param;
        EXPECT_EQ(p.m_elements[0].angle, 123);
        EXPECT_EQ(p.m_elements[0].modes[2], 2);
        EXPECT_EQ(p.m_elements[3].state, 1);
    }
}

TEST_F(StreamsAndSpheresTest, IvyStraightAboveTheTargetClimbsWithoutASlope) {
    // Owner and target share x and z, so the horizontal distance is 0. The slope is a division by
    // that distance, and the routine must give 0 here instead of dividing.
    m_owner->m_pos = {10.0f, 0.0f, 10.0f};
    CVelEffect* e = StartWith(265, 60);
    e->m_level = 5;
    e->m_targetPos = {10.0f, -30.0f, 10.0f};
    auto launched = RunFrames(effect_rows::ProcessIvyStrike, *e, 0, 1);
    ASSERT_EQ(launched.size(), 1u);
    const PrimElement& s = launched[0].prim->m_elements[0];
    EXPECT_EQ(launched[0].prim->m_kind, 42);
    EXPECT_FLOAT_EQ(s.limit, 0.0f);
    EXPECT_FLOAT_EQ(s.values[2], 0.0f);
    EXPECT_FLOAT_EQ(s.radius, 4.0f) << "0.4 x level + 2";
    EXPECT_EQ(s.frame, -15);
    // Sounds counts from the start of the test. This 1 is the base for the same check after the
    // bolt, which must not raise it.
    EXPECT_EQ(Sounds(Res("effect\\mon_탄지신통.wav")), 1);
    // Forty units away and thirty up: a slope of 2 / 40 x -30.
    CVelEffect* bolt = StartWith(412, 60);
    // z is the same as the owner's, so the distance is the difference in x alone: 50 - 10 = 40.
    bolt->m_targetPos = {50.0f, -30.0f, 10.0f};
    launched = RunFrames(effect_rows::ProcessIvyBolt, *bolt, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_kind, 97);
    EXPECT_FLOAT_EQ(launched[0].prim->m_elements[0].values[2], -1.5f);
    EXPECT_EQ(Sounds(Res("effect\\mon_탄지신통.wav")), 1) << "the bolt is silent";
}

TEST_F(StreamsAndSpheresTest, StreamsLaunchFourStreamsOnEachOfTheirFrames) {
    struct Case {
        int id;
        effect_rows::RoutineEntry* routine;
        size_t launches;
        const char* texture;
        float seg4;
    };
    // The launches are those expected over frames 0 to 40. The last column is the value the
    // elements carry in values[4], which differs from stream to stream.
    const Case cases[] = {
        {329, &effect_rows::ProcessCloudStream, 2, "effect\\cloud11.tga", 0.0f},
        {388, &effect_rows::ProcessLightStream, 4, "effect\\alpha_center.tga", 2.0f},
        {393, &effect_rows::ProcessLightSpray, 9, "effect\\alpha_center.tga", 3.0f},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(c.id, 100);
        // 30 and 40 give a distance of exactly 50, which keeps the speed sums below in round
        // numbers.
        e->m_targetPos = {30.0f, 0.0f, 40.0f};
        // With no scripted draws, each draw falls back to 50. The setting is not changed again, so
        // the single light stream after the loop runs on it too.
        Script({}, 50);
        const auto launched = RunFrames(*c.routine, *e, 0, 40);
        ASSERT_EQ(launched.size(), c.launches) << c.id;
        // The last launch is examined, so the checks hold for a record made after the first frame
        // as well.
        const CEffectPrim& p = *launched.back().prim;
        EXPECT_EQ(Tex(p), c.texture);
        EXPECT_FLOAT_EQ(p.m_offset.x, 30.0f);
        for (const PrimElement& s : p.m_elements) {
            EXPECT_EQ(s.state, 1);
            EXPECT_FLOAT_EQ(s.values[4], c.seg4);
            EXPECT_FLOAT_EQ(s.values[1], 7.5f);
        }
    }
    // The light stream's speed runs from the distance (50) on; every draw is 50 (R(20) 10).
    CVelEffect* e = StartWith(388, 100);
    e->m_targetPos = {30.0f, 0.0f, 40.0f};
    const auto light = RunFrames(effect_rows::ProcessLightStream, *e, 0, 0);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_FLOAT_EQ(light[0].prim->m_elements[0].radius, 50.0f + 0.6f * 50.0f);
    EXPECT_EQ(light[0].prim->m_elements[0].frame, -55);
    // These totals cover the three runs in the loop as well as the single frame just run, so a
    // change in any of the streams' sounds shows up here.
    EXPECT_EQ(Sounds("effect\\EF_hit2.wav"), 2);
    EXPECT_EQ(Sounds("effect\\EF_hit4.wav"), 1);
}

TEST_F(StreamsAndSpheresTest, RisingSparksOnEvenFramesLiveFifty) {
    CVelEffect* e = StartWith(777, 100);
    const auto launched = RunFrames(effect_rows::ProcessRisingSparks, *e, 0, 9, Variant(2));
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 2, 4, 6, 8}));
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 16);
    EXPECT_EQ(p.m_lifetime, 50);
    EXPECT_EQ(p.m_fadeStartFrame, 30);
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, 3.0f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.4f);
    EXPECT_EQ(p.m_renderFlags, 1) << "the render flags stay as launched";
    // One sound for the whole run, although five sparks were launched.
    EXPECT_EQ(Sounds("effect\\EF_IncAgility.wav"), 1);
}

TEST_F(StreamsAndSpheresTest, JokeAndScreamSpeakOnlyForTheLocalPlayer) {
    // This effect belongs to the scene's owner and not to the local player, so the same routine
    // and variant must stay quiet.
    CVelEffect* e = StartWith(295, 100);
    RunFrames(effect_rows::ProcessJokeOrScream, *e, 0, 3, Variant(1));
    EXPECT_EQ(m_mode->Count(MM_SHOUT_RANDOM_LINE), 0) << "another player's effect";
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    CVelEffect* own = player->StartEffectById(295, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(own, nullptr);
    // Starts the record afresh, so that what is counted comes from the run below and not from
    // starting the effect.
    m_mode->m_sent.clear();
    RunFrames(effect_rows::ProcessJokeOrScream, *own, 0, 3, Variant(1));
    // Four frames are run and one message is expected, carrying the variant as its first argument.
    ASSERT_EQ(m_mode->Count(MM_SHOUT_RANDOM_LINE), 1);
    for (const RecordingMode::Sent& s : m_mode->m_sent) {
        if (s.message == MM_SHOUT_RANDOM_LINE) {
            EXPECT_EQ(s.a, 1);
        }
    }
}

TEST_F(StreamsAndSpheresTest, AfterImagesComeOnlyFromAPlayerCharacter) {
    CVelEffect* e = StartWith(617, 99999999);
    RunFrames(effect_rows::ProcessBlueAfterImages, *e, 0, 40);
    EXPECT_EQ(BlurCopies(), 0u) << "the owner is no player character";
    CPlayer* player = m_mode->m_world->m_player;
    CVelEffect* own = player->StartEffectById(617, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(own, nullptr);
    // Starting by id sets a lifetime from elsewhere, so it is replaced by the same huge value the
    // first effect was given.
    own->m_lifetime = 99999999;
    RunFrames(effect_rows::ProcessBlueAfterImages, *own, 0, 40);
    EXPECT_EQ(BlurCopies(), 3u) << "frames 0, 20 and 40";
    // The effect's m_pos.x holds a colour level here and not a place: the same 155 must arrive in
    // the player's red.
    EXPECT_FLOAT_EQ(own->m_pos.x, 155.0f);
    EXPECT_EQ(player->m_color.r, 155);
    // Called directly with the frame set by hand, so that the routine meets the end of its count
    // without running ten thousand frames. It must put the frame back to 0 and make a copy in the
    // same call, which takes the total from 3 to 4.
    own->m_frame = 9998;
    effect_rows::ProcessBlueAfterImages.fn(*own, {});
    EXPECT_EQ(own->m_frame, 0);
    EXPECT_EQ(BlurCopies(), 4u) << "the count starts over with a copy";
}

// ---- footprints

class FootprintsTest : public StreamsAndSpheresTest {
protected:
    // The base goes first, because it sets up the mode and the world that the character is added
    // to.
    void SetUp() override {
        StreamsAndSpheresTest::SetUp();
        m_pc = new CPc;
        m_mode->m_world->m_objects.push_back(m_pc);
    }
    // The angle is read from the effect's m_targetPos.x, which carries the turn of the print and
    // not a coordinate.
    struct Print {
        int id;
        float angle;
        Vector3d at;
    };
    // The prints started so far by the launchers in the world.
    std::vector<Print> Prints() const {
        // A print is an effect whose owner is a dummy launcher, which leaves out effects owned by
        // characters. An effect with no owner is left out too. The result follows the order of the
        // world's list, and the tests rely on that when they compare prints by index.
        std::vector<Print> out;
        for (const CGameObject* o : m_mode->m_world->m_objects)
            if (const auto* e = dynamic_cast<const CVelEffect*>(o))
                if (dynamic_cast<const CDummyEffectLauncher*>(e->m_owner))
                    out.push_back({e->m_effectId, e->m_targetPos.x, e->m_pos});
        return out;
    }
    // n drawings, each one step along (dx, dz).
    void Walk(int trail, int n, float dx, float dz) {
        // Moves first and draws second, so the first drawing already stands one step away from the
        // start.
        for (int i = 0; i < n; ++i) {
            m_pc->m_pos.x += dx;
            m_pc->m_pos.z += dz;
            m_pc->MakeFootprints(trail);
        }
    }
    // The character that Walk moves. The table test below puts a new one here for each case.
    CPc* m_pc = nullptr;
};

TEST_F(FootprintsTest, StandingStillLeavesNothing) {
    m_pc->m_pos = {50.0f, 0.0f, 50.0f};
    // Sixty drawings would be more than enough for several prints if the character moved.
    Walk(1, 60, 0.0f, 0.0f);
    EXPECT_TRUE(Prints().empty());
}

TEST_F(FootprintsTest, WalkingLeavesLeftThenRightTurnedAlongTheWalk) {
    struct Case {
        float dx, dz;
        float angle;
    };
    // Along -z the walk is 269, not 270: the table's cosine of 90 degrees is a hair above 0, so
    // the first degree at or below 0 is 91.
    const Case cases[] = {{1.0f, 0.0f, 135.0f}, {0.0f, -1.0f, 44.0f}, {-1.0f, 0.0f, 315.0f}};
    // The rows fit the walk's direction plus 135: 0 + 135 = 135 along +x, 269 + 135 - 360 = 44
    // along -z, and 180 + 135 = 315 along -x.
    for (const Case& c : cases) {
        CPc* pc = new CPc;
        m_mode->m_world->m_objects.push_back(pc);
        // A new character per case starts with a fresh foot count and place. The earlier ones stay
        // in the world along with their prints, which is why the number of prints is taken before
        // each walk.
        std::swap(pc, m_pc);
        const size_t before = Prints().size();
        // One drawing to take the place, then 48 counted ones at twelve a print: 48 / 12 = 4
        // prints.
        Walk(1, 49, c.dx, c.dz);
        const std::vector<Print> prints = Prints();
        ASSERT_EQ(prints.size() - before, 4u) << c.dx << "," << c.dz;
        const int ids[] = {326, 327, 326, 327};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(prints[before + i].id, ids[i]);
            EXPECT_FLOAT_EQ(prints[before + i].angle, c.angle) << c.dx << "," << c.dz;
        }
        // The first drawing takes the place; the print is where the character stood twelve
        // counted drawings later.
        EXPECT_FLOAT_EQ(prints[before].at.x, 13.0f * c.dx);
        EXPECT_FLOAT_EQ(prints[before].at.z, 13.0f * c.dz);
    }
}

TEST_F(FootprintsTest, NoPrintInAFrameWithoutAWorldStep) {
    // With no world step in the frame, a drawing must not count. Forty-eight drawings would
    // otherwise give three prints, and m_footStep staying at -1 shows that not even the starting
    // place was taken.
    g_frameSteps = 0;
    Walk(1, 48, 1.0f, 0.0f);
    EXPECT_TRUE(Prints().empty());
    EXPECT_EQ(m_pc->m_footStep, -1);
}

TEST_F(FootprintsTest, SecondTrailWaitsForItsCompanionAboveSeven) {
    // Fixes the boundary: 7 still holds the prints back and 8 lets them through.
    m_pc->m_stateParamE = 7;
    Walk(2, 28, 1.0f, 0.0f);
    EXPECT_TRUE(Prints().empty());
    // The count went on meanwhile: the next print is a right one, then a left.
    m_pc->m_stateParamE = 8;
    Walk(2, 8, 1.0f, 0.0f);
    const std::vector<Print> prints = Prints();
    ASSERT_EQ(prints.size(), 2u);
    // The second trail has its own pair of effects, 448 for the right foot and 447 for the left,
    // where the first trail used 327 and 326.
    EXPECT_EQ(prints[0].id, 448);
    EXPECT_EQ(prints[1].id, 447);
}

} // namespace
