/*
 * Builds action files in memory from small fixtures, loads them through CActRes and checks the
 * fields, defaults, layer corners and refusals that come out. Most tests hand the written bytes
 * straight to LoadFromBuffer; the others put files into the test folder and ask the resource
 * manager, which works only after the sprite and action types are registered. Older versions take
 * layer sizes from the sprite of the same name, so that file has to be written before the action
 * is loaded. The sprite reduction settings and the manager's loaded resources are global, and the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "file_fixture.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "map_error_capture.h"
#include "sprite_seam_capture.h"
#include "support/sprite_writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ActionLoad : public FileFolderTest {
protected:
    void SetUp() override {
        FileFolderTest::SetUp();
        RegisterSpriteResources();
        RegisterActionResources();
        g_spriteReduce1 = g_spriteReduce2 = 0;
    }
    void TearDown() override {
        // Drops what the shared manager has loaded, so that a later test cannot be given an
        // earlier hero.act.
        GetResMgr().UnloadAll();
        g_spriteReduce1 = g_spriteReduce2 = 0;
        FileFolderTest::TearDown();
    }
    // The string serves only as a byte container; building it from a range keeps zero bytes, where
    // a C string would stop at the first one.
    void PutBytes(const std::string& relative, const Bytes& bytes) {
        Put(relative, std::string(bytes.begin(), bytes.end()));
    }
    // Builds two actions, the first with one frame and the second with none; the empty one lets a
    // test check that it still counts as one motion. BadFilesAreRefused patches bytes at offsets
    // that follow from this layout, so a change here can move them.
    static ActionFixture OneLayer(uint16_t version, const ActionLayerFixture& layer) {
        ActionFixture f;
        f.version = version;
        ActionFrameFixture frame;
        frame.rect1 = {1, 2, 3, 4};
        frame.layers = {layer};
        frame.eventIndex = 0;
        frame.attachPoints = {{7, 8, 9, 10}};
        f.actions = {{frame}, {}};
        f.events = {"attack.wav"};
        f.delays = {2.5f, 6.0f};
        return f;
    }
    static bool Load(CActRes& act, const Bytes& bytes) {
        return act.LoadFromBuffer("sprite\\hero.act", bytes.data(), bytes.size());
    }
    SpriteSeamCapture m_links;
    MapErrorCapture m_errors;
};

TEST_F(ActionLoad, EveryVersionReadsItsFields) {
    ActionLayerFixture layer;
    layer.x = 10;
    layer.y = 4;
    layer.spriteIndex = -1; // not adjusted
    layer.mirror = 1;
    layer.color = {1, 2, 3, 4};
    layer.xScale = 2.0f;
    layer.yScale = 3.0f;
    layer.angle = 90;
    layer.spriteType = 1;
    struct Case {
        uint16_t version;
        bool colour, yScale, events, delays, attach;
        int32_t eventIndex;
    };
    const Case cases[] = {
        {0x101, false, false, false, false, false, -1},
        {0x200, true, false, false, false, false, -1},
        {0x201, true, false, true, false, false, 0},
        {0x202, true, false, true, true, false, 0},
        {0x203, true, false, true, true, true, 0},
        {0x204, true, true, true, true, true, 0},
        {0x205, true, true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CActRes act;
        ASSERT_TRUE(Load(act, WriteAction(OneLayer(c.version, layer))));
        ASSERT_EQ(act.m_actions.size(), 2u);
        const ActMotion& motion = act.GetMotion(0, 0);
        EXPECT_EQ(motion.rect1[3], 4);
        ASSERT_EQ(motion.layers.size(), 1u);
        const ActLayer& l = motion.layers[0];
        EXPECT_EQ(l.x, 10);
        EXPECT_EQ(l.mirror, 1);
        EXPECT_EQ(l.color[0], c.colour ? 1 : 255);
        EXPECT_EQ(l.color[3], c.colour ? 4 : 255);
        EXPECT_FLOAT_EQ(l.xScale, c.colour ? 2.0f : 1.0f);
        // Versions with colour but no second scale store one value for both axes, so yScale comes
        // out as xScale's 2.0.
        EXPECT_FLOAT_EQ(l.yScale, c.yScale ? 3.0f : (c.colour ? 2.0f : 1.0f));
        EXPECT_EQ(l.angle, c.colour ? 90 : 0);
        EXPECT_EQ(l.spriteType, c.colour ? 1 : 0);
        EXPECT_EQ(motion.eventIndex, c.eventIndex);
        EXPECT_STREQ(act.GetEventName(0), c.events ? "attack.wav" : "");
        EXPECT_FLOAT_EQ(act.GetDelay(0), c.delays ? 2.5f : 4.0f);
        EXPECT_FLOAT_EQ(act.GetDelay(5), 4.0f);
        EXPECT_EQ(motion.attachPoints.size(), c.attach ? 1u : 0u);
        if (c.attach) {
            EXPECT_EQ(motion.attachPoints[0].value[2], 9);
        }
        EXPECT_EQ(act.GetMotionCount(1), 1);
        EXPECT_EQ(act.GetMotionCount(9), 1);
        EXPECT_EQ(act.m_maxLayerCount, 1);
    }
}

TEST_F(ActionLoad, OffsetsBecomeTopLeftCorners) {
    struct Case {
        int32_t x, width;
        float scale;
        int32_t expected;
    };
    // The expected corners follow x / scale - (width + 1) / 2, with the half rounded down: 10 / 2
    // - 11 = -6 and -3 / 0.5 - 1 = -7. The offset is divided by the scale, so the corner is in
    // unscaled sprite pixels.
    const Case cases[] = {
        {10, 21, 1.0f, -1}, {10, 21, 2.0f, -6}, {0, 20, 1.0f, -10}, {-3, 1, 0.5f, -7}};
    for (const Case& c : cases) {
        ActionLayerFixture layer;
        layer.x = c.x;
        layer.y = c.x;
        layer.width = c.width;
        layer.height = c.width;
        layer.xScale = layer.yScale = c.scale;
        CActRes act;
        ASSERT_TRUE(Load(act, WriteAction(OneLayer(0x205, layer))));
        EXPECT_EQ(act.GetMotion(0, 0).GetLayer(0).x, c.expected) << c.x << " " << c.scale;
        EXPECT_EQ(act.GetMotion(0, 0).GetLayer(0).y, c.expected);
    }
}

TEST_F(ActionLoad, OlderVersionsTakeTheSizeFromTheSpriteAtFullSize) {
    g_spriteReduce1 = 1;
    SpriteFixture spr;
    spr.version = 0x200;
    SpriteFrameFixture frame;
    frame.width = 21;
    frame.height = 4;
    frame.indexes.assign(84, 1);
    spr.paletteFrames = {frame};
    PutBytes("data/sprite/hero.spr", WriteSprite(spr));
    ActionLayerFixture layer;
    layer.x = 10;
    layer.y = 10;
    layer.spriteIndex = 0;
    // Halved at load to width 10, the frame counts as 20 wide; the height stays 4.
    auto* act = dynamic_cast<CActRes*>(GetResMgr().GetRes("hero.act"));
    // The first lookup comes before the file is written and fails; the same name has to load
    // afterwards, so a miss must not be remembered.
    EXPECT_EQ(act, nullptr);
    PutBytes("data/sprite/hero.act", WriteAction(OneLayer(0x203, layer)));
    act = dynamic_cast<CActRes*>(GetResMgr().GetRes("hero.act"));
    ASSERT_NE(act, nullptr);
    // A width of 20 gives 10 - (20 + 1) / 2 = 0, where the stored 21 would give -1. The height of
    // 4 gives 10 - 2 = 8.
    EXPECT_EQ(act->GetMotion(0, 0).GetLayer(0).x, 0);
    EXPECT_EQ(act->GetMotion(0, 0).GetLayer(0).y, 8);

    // A layer whose frame does not exist keeps its offset.
    layer.spriteIndex = 3;
    PutBytes("data/sprite/hero2.act", WriteAction(OneLayer(0x203, layer)));
    act = dynamic_cast<CActRes*>(GetResMgr().GetRes("hero2.act"));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->GetMotion(0, 0).GetLayer(0).x, 10);
    // Version 0x101 layers are never adjusted.
    layer.spriteIndex = 0;
    CActRes old;
    // hero.spr is in place and has a frame 0, so the untouched offset is due to the version alone.
    // Both temporary buffers live until the load returns.
    ASSERT_TRUE(old.LoadFromBuffer("sprite\\hero.act", WriteAction(OneLayer(0x101, layer)).data(),
                                   WriteAction(OneLayer(0x101, layer)).size()));
    EXPECT_EQ(old.GetMotion(0, 0).GetLayer(0).x, 10);
}

TEST_F(ActionLoad, BadFilesAreRefused) {
    ActionLayerFixture layer;
    layer.spriteIndex = -1;
    const Bytes good = WriteAction(OneLayer(0x205, layer));
    // Changes one byte of a valid file. Numbers are little-endian: 0x06 at 2 turns version 0x205
    // into 0x206, 0x80 at 55 sets the sign bit of the layer count, and 0x10 at 18 turns a frame
    // count of 1 into 1048577.
    auto patched = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    ActionFixture many = OneLayer(0x205, layer);
    many.actions[0][0].layers.assign(1001, layer);
    ActionFixture claimed = OneLayer(0x205, layer);
    // The count in the file says 100 layers while only one is written, so reading must stop at the
    // end of the data.
    claimed.actions[0][0].layerCount = 100;
    ActionFixture unterminated = OneLayer(0x205, layer);
    unterminated.events = {std::string(40, 'a')};
    // frame count of action 0 at 16, layer count at 16 + 4 + 32
    const struct {
        const char* what;
        Bytes bytes;
        // A null message means that the refusal is checked but not what was reported.
        const char* message;
    } cases[] = {
        {"wrong magic", patched(0, 'X'), "Illegal file format"},
        {"version 0x206", patched(2, 0x06), "Unsupported Version. Content may be corrupted"},
        {"more than 1000 layers", WriteAction(many), nullptr},
        {"layers past the file", WriteAction(claimed), nullptr},
        {"negative layer count", patched(52 + 3, 0x80), nullptr},
        {"frames past the file", patched(16 + 2, 0x10), nullptr},
        {"event name without its end", WriteAction(unterminated), nullptr},
        {"cut delays", Bytes(good.begin(), good.end() - 2), nullptr},
        {"cut header", Bytes(good.begin(), good.begin() + 10), "Illegal file format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapErrorCapture errors;
        CActRes act;
        EXPECT_FALSE(Load(act, c.bytes));
        // A refused file must leave no half-read actions behind.
        EXPECT_TRUE(act.m_actions.empty());
        if (c.message) {
            ASSERT_FALSE(errors.Texts().empty());
            EXPECT_EQ(errors.Texts()[0], c.message);
            // A wrong magic names the file in a box of its own.
            if (std::string(c.message).rfind("Illegal", 0) == 0) {
                ASSERT_EQ(errors.Texts().size(), 2u);
                EXPECT_EQ(errors.Texts()[1], "sprite\\hero.act");
            } else {
                EXPECT_EQ(errors.Texts().size(), 1u);
            }
        }
    }
}

TEST_F(ActionLoad, DelaysAreHeldToASoundRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, read;
    } cases[] = {{std::nanf(""), CActRes::kDefaultDelay},
                 {inf, CActRes::kMaxDelay},
                 {-inf, -CActRes::kMaxDelay},
                 {3e38f, CActRes::kMaxDelay},
                 {-3e38f, -CActRes::kMaxDelay},
                 {2.5f, 2.5f},
                 {0.0f, 0.0f},
                 {-1.0f, -1.0f}};
    // NaN needs a check of its own, since it compares false with both limits and would pass a
    // plain clamp. Infinities and finite values past the limit land on the limit with their sign,
    // while 0 and -1 pass unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ActionFixture f = OneLayer(0x205, ActionLayerFixture{});
        f.delays = {c.stored, 6.0f};
        CActRes act;
        ASSERT_TRUE(Load(act, WriteAction(f)));
        EXPECT_FLOAT_EQ(act.GetDelay(0), c.read);
    }
}

TEST_F(ActionLoad, SetActionCountAndMissingFile) {
    CActRes act;
    act.SetActionCount(3);
    EXPECT_EQ(act.m_actions.size(), 3u);
    EXPECT_FLOAT_EQ(act.GetDelay(2), 4.0f);
    // Lookups outside the range give empty results instead of failing: action -1 has no motions,
    // frame 5 has no layers, and a missing layer has sprite index -1.
    EXPECT_TRUE(act.GetAction(-1).empty());
    EXPECT_EQ(act.GetMotion(0, 5).layers.size(), 0u);
    EXPECT_EQ(act.GetMotion(0, 0).GetLayer(7).spriteIndex, -1);
    EXPECT_EQ(GetResMgr().GetRes("nobody.act"), nullptr);
    ASSERT_FALSE(m_errors.Texts().empty());
    EXPECT_EQ(m_errors.Texts()[0], "Cannot find File : sprite\\nobody.act");
}

} // namespace
