// The routines the rows call, seen through spies in the routine table: which are called on a
// frame, with which arguments, in which order and how many times.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "row_scene.h"

namespace {

// Each test puts its spies in place before the effect starts, starts one or more ids with
// StartLong, steps the scene frame by frame and reads the recorded calls back through Calls or
// CallsOf. The recording is shared by all spies of a test. Tests that run ids one after another
// therefore clear it between runs and finish each effect by setting its lifetime to 0 and stepping
// once more.
class EffectRowCallsTest : public RowScene {};

TEST_F(EffectRowCallsTest, AngelsAreCalledFourTimesAFrameInOrder) {
    Spy("ProcessAngels");
    StartLong(338);
    for (int f = 0; f < 3; ++f) {
        Step();
        // The second argument limits the list to one frame, counted from 0, so a frame with eight
        // calls can't make up for a frame with none.
        const std::vector<SpiedCall> calls = CallsOf("ProcessAngels", f);
        ASSERT_EQ(calls.size(), 4u);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(calls[size_t(n)].args.i[0], n);
            EXPECT_EQ(calls[size_t(n)].args.i[1], 0);
        }
    }
}

TEST_F(EffectRowCallsTest, IvyBurstsTakeTheirOffsetsAndVariant) {
    const struct {
        int id;
        const char* texture;
        int variant;
    } cases[] = {{346, "effect\\blue_ivy.bmp", 0}, {394, "effect\\fire_ivy.bmp", 1}};
    for (const auto& c : cases) {
        // Without this the calls recorded for 346 would be counted again in the five expected of
        // 394.
        Calls().clear();
        Spy("ProcessIvyBurst");
        CVelEffect* e = StartLong(c.id);
        Step();
        const std::vector<SpiedCall> calls = CallsOf("ProcessIvyBurst");
        ASSERT_EQ(calls.size(), 5u) << c.id;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(calls[size_t(k)].texture, c.texture);
            // The first argument grows by 9 with each call: 0, 9, 18, 27, 36.
            EXPECT_EQ(calls[size_t(k)].args.i[0], 9 * k);
            EXPECT_EQ(calls[size_t(k)].args.i[1], c.variant);
        }
        e->m_lifetime = 0;
        Step();
    }
}

TEST_F(EffectRowCallsTest, WaterfallsTakeTheirArgumentsThenSprayTheirCount) {
    // Columns are the three waterfall arguments and the number of sprays. The row index holds the
    // arguments as bits, lowest first: index 6, id 355, is binary 110 and gives 0, 1, 1. The
    // sprays number 40 when the second argument is 0 and 20 when it is 1.
    const int table[8][4] = {{0, 0, 0, 40}, {1, 0, 0, 40}, {0, 1, 0, 20}, {1, 1, 0, 20},
                             {0, 0, 1, 40}, {1, 0, 1, 40}, {0, 1, 1, 20}, {1, 1, 1, 20}};
    // Two spies at work together take different slot numbers, but both write to the one list
    // behind Calls(), which is what shows the order between the two routines.
    Spy<0>("ProcessWaterfall");
    Spy<1>("ProcessWaterSpray");
    for (int k = 0; k < 8; ++k) {
        Calls().clear();
        CVelEffect* e = StartLong(349 + k);
        Step();
        const int* row = table[k];
        // One waterfall plus its sprays: 41 calls for 349, 21 for 351. It is an ASSERT because the
        // code below indexes the list.
        ASSERT_EQ(Calls().size(), size_t(1 + row[3])) << 349 + k;
        const SpiedCall& fall = Calls()[0];
        EXPECT_EQ(fall.routine, "ProcessWaterfall");
        EXPECT_EQ(fall.texture, "");
        EXPECT_EQ(fall.args.i[0], row[0]);
        EXPECT_EQ(fall.args.i[1], row[1]);
        EXPECT_EQ(fall.args.i[2], row[2]);
        // The sprays start at index 1, after the waterfall, and repeat its first two arguments.
        // The third is not compared here.
        for (size_t n = 1; n < Calls().size(); ++n) {
            EXPECT_EQ(Calls()[n].routine, "ProcessWaterSpray");
            EXPECT_EQ(Calls()[n].args.i[0], row[0]);
            EXPECT_EQ(Calls()[n].args.i[1], row[1]);
        }
        e->m_lifetime = 0;
        Step();
    }
}

TEST_F(EffectRowCallsTest, SkyLayersAreCalledEightyTimesAFrame) {
    Spy("ProcessSkyLayers");
    StartLong(515);
    Step();
    Step();
    // Counting the frames apart shows that the row calls 80 times on both; a total of 160 could
    // also come from one frame alone.
    EXPECT_EQ(CallsOf("ProcessSkyLayers", 0).size(), 80u);
    EXPECT_EQ(CallsOf("ProcessSkyLayers", 1).size(), 80u);
    EXPECT_EQ(CallsOf("ProcessSkyLayers", 0)[0].args.i[0], 3);
}

TEST_F(EffectRowCallsTest, WindWhirlsFollowTheLevel) {
    Spy("ProcessWindWhirl");
    CVelEffect* e = StartLong(621);
    // Set after the start and before the first step, so the row has to read the level when it
    // runs.
    e->m_level = 3;
    Step();
    const std::vector<SpiedCall> calls = CallsOf("ProcessWindWhirl", 0);
    ASSERT_EQ(calls.size(), 3u);
    // There is one call per level, and the argument alternates 0, 1, 0 with the index of the call.
    EXPECT_EQ(calls[0].args.i[0], 0);
    EXPECT_EQ(calls[1].args.i[0], 1);
    EXPECT_EQ(calls[2].args.i[0], 0);
    EXPECT_EQ(calls[0].texture, "effect\\270바람.tga");

    // With no level only the first frame's sound is left.
    e->m_lifetime = 0;
    Step();
    Calls().clear();
    // Sounds are kept in a list apart from the calls. Both are emptied here, or the single sound
    // expected below would be counted together with those of the first run.
    Heard().clear();
    CVelEffect* none = StartLong(621);
    none->m_level = 0;
    Step();
    EXPECT_TRUE(CallsOf("ProcessWindWhirl").empty());
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\풍인.wav");
}

TEST_F(EffectRowCallsTest, AnOutOfRangeLevelIsBounded) {
    Spy("ProcessWindWhirl");
    CVelEffect* e = StartLong(621);
    e->m_level = 100000;
    Step();
    // The number of calls stops at kMaxLevel; a loop over the raw level would make 100000 calls in
    // this one frame.
    EXPECT_EQ(CallsOf("ProcessWindWhirl").size(), size_t(CVelEffect::kMaxLevel));
}

TEST_F(EffectRowCallsTest, NapalmBeatRunsTheFirstBehaviourFiveTimes) {
    // The second argument is the name the calls are recorded under, and CallsOf asks for the same
    // name below.
    SpyOwn(1, "own");
    StartLong(401);
    // The last expected call is on frame 60. Running on through frame 70 would show a sixth one at
    // the same spacing of 10.
    for (int f = 0; f <= 70; ++f)
        Step();
    const std::vector<SpiedCall> calls = CallsOf("own");
    ASSERT_EQ(calls.size(), 5u);
    for (size_t n = 0; n < calls.size(); ++n) {
        EXPECT_EQ(calls[n].frame, 20 + 10 * int(n));
        EXPECT_EQ(calls[n].args.i[0], 0);
    }
    EXPECT_EQ(Heard().size(), 5u);
}

TEST_F(EffectRowCallsTest, HeartRingsMatchTheSinglePrecisionValuesOnFrameZeroOnly) {
    Spy("ProcessRingCircle");
    StartLong(343);
    Step();
    Step();
    // The data file is looked up under GC_TEST_SOURCE_DIR, or under the working directory when
    // that variable is not set.
    const char* root = std::getenv("GC_TEST_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/effects/byid/data/heart_points.txt");
    ASSERT_TRUE(in.good());
    // No frame is given, so the list covers both steps. Twenty calls that all carry frame 0 prove
    // that frame 1 made none.
    const std::vector<SpiedCall> calls = CallsOf("ProcessRingCircle");
    ASSERT_EQ(calls.size(), 20u);
    for (const SpiedCall& c : calls) {
        uint32_t xBits = 0, yBits = 0;
        // The file holds an x and a y bit pattern in hex for each call, in call order. A file that
        // ends early fails here instead of comparing zeros.
        ASSERT_TRUE(in >> std::hex >> xBits >> yBits);
        uint32_t gotX = 0, gotY = 0;
        // Copying the bytes gives the exact bit pattern of the float. EXPECT_FLOAT_EQ would accept
        // values a few units in the last place apart, and these must be identical.
        std::memcpy(&gotX, &c.args.f[0], 4);
        std::memcpy(&gotY, &c.args.f[1], 4);
        EXPECT_EQ(gotX, xBits);
        EXPECT_EQ(gotY, yBits);
        EXPECT_EQ(c.frame, 0);
        EXPECT_EQ(c.texture, "effect\\ring_red.tga");
    }
    EXPECT_FLOAT_EQ(calls[0].args.f[1], 9.9900007f);
}

TEST_F(EffectRowCallsTest, TarotAndCounterNamesAreNumbered) {
    Spy<0>("ProcessStatusIcon");
    Spy<1>("ProcessRisingIcon");
    StartLong(523);
    StartLong(536);
    StartLong(758);
    StartLong(767);
    Step();
    // All four effects run in the same frame, and the calls come in the order the effects were
    // started.
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].texture, "effect\\Tarot01.tga");
    // The number is the id's distance from the first of its run plus one: 536 - 523 + 1 = 14.
    // Tarot names pad it to two digits, while the counter names below do not pad.
    EXPECT_EQ(Calls()[1].texture, "effect\\Tarot14.tga");
    EXPECT_EQ(Calls()[1].args.i[0], 1);
    EXPECT_EQ(Calls()[2].texture, "effect\\회전카운터1.tga");
    EXPECT_EQ(Calls()[3].texture, "effect\\회전카운터10.tga");
}

TEST_F(EffectRowCallsTest, ListsGiveEachItemItsValue) {
    Spy("ProcessDelayedBall");
    StartLong(799);
    Step();
    const std::vector<SpiedCall> calls = CallsOf("ProcessDelayedBall");
    ASSERT_EQ(calls.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "effect\\thunder_ball_%04d.bmp", k + 1);
        EXPECT_EQ(calls[size_t(k)].texture, name);
        // The values run -10, -14, -18, -22, -26, -30, while the second argument stays 3 for all
        // six.
        EXPECT_EQ(calls[size_t(k)].args.i[0], -10 - 4 * k);
        EXPECT_EQ(calls[size_t(k)].args.i[1], 3);
    }
}

TEST_F(EffectRowCallsTest, RepeatedPairsAlternate) {
    Spy("ProcessStreakLines");
    StartLong(512);
    Step();
    const std::vector<SpiedCall> calls = CallsOf("ProcessStreakLines");
    ASSERT_EQ(calls.size(), 8u);
    // Eight calls are the pair 10, 11 four times over.
    for (size_t n = 0; n < calls.size(); ++n)
        EXPECT_EQ(calls[n].args.i[0], n % 2 ? 11 : 10);
}

TEST_F(EffectRowCallsTest, RowsAsAnotherIdRunItsWholeRow) {
    // 970 to 973 as 804; 791 as 928 after its own sound, on frame 0 too.
    const struct {
        int id, as;
        const char* routine;
    } cases[] = {{970, 804, "ProcessRingBurstToTarget"},
                 {973, 804, "ProcessRingBurstToTarget"},
                 {791, 928, "ProcessSnowFlakes"}};
    // What is compared for each frame. Sounds are left out because 791 plays one of its own that
    // 928 does not.
    struct Frame {
        int calls;
        uint32_t flags;
        int red, green, blue;
        bool operator==(const Frame&) const = default;
    };
    for (const auto& c : cases) {
        // Index 0 holds the run of the id itself, index 1 the run of the id it stands for.
        std::vector<Frame> frames[2];
        int shakes[2] = {};
        for (int which = 0; which < 2; ++which) {
            Calls().clear();
            Spy(c.routine);
            // Both runs must begin with the same colour, since a tint left by the first would show
            // up in the frames of the second.
            m_owner->SetColor(-1, 7, 7, 7);
            // Shakes() is a running total, so each run counts only the difference.
            const int before = Shakes();
            CVelEffect* e = StartLong(which ? c.as : c.id);
            for (int f = 0; f < 45; ++f) {
                DrawnStep();
                const ColorBGRA& k = m_owner->m_color;
                frames[which].push_back(
                    {int(CallsOf(c.routine, f).size()), m_owner->m_displayFlags, k.r, k.g, k.b});
            }
            shakes[which] = Shakes() - before;
            e->m_lifetime = 0;
            Step();
        }
        EXPECT_TRUE(frames[0] == frames[1]) << c.id;
        EXPECT_EQ(shakes[0], shakes[1]) << c.id;
        // Two rows that did nothing would also match, so at least one call on frame 0 is required.
        EXPECT_GT(frames[0][0].calls, 0) << c.id;
    }
}

} // namespace
