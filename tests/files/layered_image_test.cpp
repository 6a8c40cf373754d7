/*
 * Checks CImfRes, which holds a priority and an offset for each layer, action and frame. Sample
 * and WriteLayeredImage make the file bytes, and Load hands them to the resource. FindLayer then
 * goes from a priority to a layer, and GetOffset from a layer to its offset; both answer
 * out-of-range arguments with a neutral value instead of failing. The last test goes through the
 * resource manager, which needs the type registered first.
 */
#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/layered_image.h"
#include "files/res_mgr.h"
#include "support/sprite_writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two layers; at (action 0, frame 0) layer 0 has priority 1 and layer 1 priority 0.
LayeredImageFixture Sample(float version = 1.01f) {
    LayeredImageFixture f;
    f.version = version;
    // Nested as layers, actions, frames, each frame being priority, x, y. Layer 0 has one action
    // of two frames, layer 1 two actions of one frame.
    f.layers = {{{{1, 5, 6}, {0, 7, 8}}}, {{{0, -1, -2}}, {{2, 3, 4}}}};
    return f;
}

bool Load(CImfRes& res, const Bytes& bytes) {
    return res.LoadFromBuffer(bytes.data(), bytes.size());
}

TEST(LayeredImage, VersionsFromOnePointZeroOne) {
    for (float version : {1.01f, 1.5f}) {
        CImfRes res;
        ASSERT_TRUE(Load(res, WriteLayeredImage(Sample(version))));
        EXPECT_EQ(res.m_layers.size(), 2u);
        EXPECT_EQ(res.m_actionCounts[1], 2);
        EXPECT_EQ(res.m_frameCounts[0], 2);
        // Frame counts lie in one flat array with 104 slots per layer, so this is layer 1, action
        // 1. A file with 105 actions in a layer is refused.
        EXPECT_EQ(res.m_frameCounts[104 + 1], 1);
    }
    CImfRes old;
    EXPECT_FALSE(Load(old, WriteLayeredImage(Sample(1.0f))));
}

TEST(LayeredImage, FindLayerAndOffsets) {
    CImfRes res;
    ASSERT_TRUE(Load(res, WriteLayeredImage(Sample())));
    struct Case {
        int priority, action, frame, layer;
    };
    const Case cases[] = {
        {0, 0, 0, 1},  {1, 0, 0, 0},  {15, 0, 0, -1}, {-1, 0, 0, -1},
        {0, 0, 1, 0},  // priority 0 at frame 1: layer 0
        {0, 1, 0, -1}, // layer 0 (as the priority) has one action
        {1, 1, 0, -1}, {1, 0, 2, -1}, {2, 0, 0, -1},  {0, -1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(res.FindLayer(c.priority, c.action, c.frame), c.layer)
            << c.priority << " " << c.action << " " << c.frame;
    // The first argument here is a layer, not a priority as in FindLayer. Any index out of range
    // gives the offset (0, 0).
    EXPECT_EQ(res.GetOffset(1, 0, 0).x, -1);
    EXPECT_EQ(res.GetOffset(1, 1, 0).y, 4);
    for (auto [l, a, f] : {std::tuple{2, 0, 0}, {0, 5, 0}, {0, 0, 9}, {-1, 0, 0}}) {
        EXPECT_EQ(res.GetOffset(l, a, f).x, 0);
        EXPECT_EQ(res.GetOffset(l, a, f).y, 0);
    }
}

TEST(LayeredImage, BadFilesAreRefused) {
    LayeredImageFixture sixteen;
    sixteen.layers.resize(16);
    LayeredImageFixture wide;
    wide.layers = {std::vector<std::vector<LayeredImageFrame>>(105)};
    Bytes pastEnd = WriteLayeredImage(Sample());
    // The count becomes 80 although two frames are stored.
    pastEnd[16] = 0x50; // frame count of layer 0, action 0
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"16 layers", WriteLayeredImage(sixteen)},
        {"105 actions", WriteLayeredImage(wide)},
        {"frames past the file", pastEnd},
        {"cut", Bytes(pastEnd.begin(), pastEnd.begin() + 30)},
        {"empty", Bytes{}},
    };
    for (const auto& c : cases) {
        CImfRes res;
        EXPECT_FALSE(Load(res, c.bytes)) << c.what;
        // A refused file must leave the resource empty, with no layers or counts from the part
        // that was read.
        EXPECT_TRUE(res.m_layers.empty());
        EXPECT_EQ(res.m_actionCounts[0], 0);
        EXPECT_EQ(res.FindLayer(0, 0, 0), -1);
    }
    LayeredImageFixture fifteen;
    fifteen.layers.resize(15);
    CImfRes res;
    EXPECT_TRUE(Load(res, WriteLayeredImage(fifteen)));
}

class LayeredImageFiles : public FileFolderTest {
protected:
    void TearDown() override {
        // The manager outlives the test, so its resources are dropped here to keep a later test
        // from finding them by name.
        GetResMgr().UnloadAll();
        FileFolderTest::TearDown();
    }
};

TEST_F(LayeredImageFiles, ThroughTheManager) {
    RegisterLayeredImageResources();
    const Bytes bytes = WriteLayeredImage(Sample());
    Put("data/imf/knight_m.imf", std::string(bytes.begin(), bytes.end()));
    auto* res = dynamic_cast<CImfRes*>(GetResMgr().GetRes("knight_m.imf"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->FindLayer(0, 0, 0), 1);
    EXPECT_EQ(GetResMgr().GetRes("none.imf"), nullptr);
}

} // namespace
