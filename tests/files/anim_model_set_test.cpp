/*
 * Writes small animated model files from fixtures and checks what C3dAnimModelRes makes of them:
 * header values by version, the node tree, frames, texture references and refused files. Sample
 * gives a sound two-node model that each test alters before WriteAnimModelSet turns it into bytes.
 * The AnimModelSet tests load those bytes directly, while AnimModelFiles puts them in a folder and
 * asks the resource manager. Textures pass through a SpriteSeamCapture, which has to outlive the
 * models whose references it counts.
 */
#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/anim_model_set.h"
#include "files/res_mgr.h"
#include "map_error_capture.h"
#include "sprite_seam_capture.h"
#include "support/sprite_writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Texture index 1 means b.bmp in Sample. The mark in byte 23 of the face shows whether the record
// is read back that far.
AnimModelNodeFixture Node(const std::string& name, const std::string& parent) {
    AnimModelNodeFixture n;
    n.name = name;
    n.parent = parent;
    n.textureIndexes = {1};
    n.vertexCount = 2;
    n.textureVertexCount = 3;
    n.faces.resize(1);
    n.faces[0][23] = 0xEE;
    return n;
}

AnimModelSetFixture Sample(uint8_t minor = 4) {
    AnimModelSetFixture f;
    f.minor = minor;
    f.frameCount = 3;
    f.scale = 2.0f;
    f.values = {4, 5, 6};
    f.value255 = 77;
    f.value2 = 12;
    f.textures = {"a.bmp", "b.bmp"};
    f.nodes = {Node("root", ""), Node("arm", "root")};
    // With two vertices a frame and three floats a vertex, frame 0 takes 1 to 6 and the 7 becomes
    // x of the first vertex in frame 1.
    f.nodes[0].vertices = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return f;
}

class AnimModelSet : public ::testing::Test {
protected:
    static bool Load(C3dAnimModelRes& res, const Bytes& bytes) {
        return res.LoadFromBuffer(bytes.data(), bytes.size());
    }
    SpriteSeamCapture m_links;
    MapErrorCapture m_errors;
};

TEST_F(AnimModelSet, HeaderByVersion) {
    struct Case {
        uint8_t minor;
        float scale;
        int32_t value4, value255;
    };
    // Minor 1 falls back to scale 1 and values 0, minor 2 and later read them, and only minor 3
    // reads value255; the others keep 255.
    const Case cases[] = {
        {1, 1.0f, 0, 255}, {2, 2.0f, 4, 255}, {3, 2.0f, 4, 77}, {4, 2.0f, 4, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.minor));
        C3dAnimModelRes res;
        ASSERT_TRUE(Load(res, WriteAnimModelSet(Sample(c.minor))));
        EXPECT_FLOAT_EQ(res.m_scale, c.scale);
        EXPECT_EQ(res.m_values[0], c.value4);
        EXPECT_EQ(res.m_value255, c.value255);
        EXPECT_EQ(res.m_value2, 12);
        EXPECT_EQ(res.m_frameCount, 3);
        ASSERT_EQ(res.m_nodes.size(), 2u);
        EXPECT_EQ(res.m_rootNames, (std::vector<std::string>{"root"}));
    }
}

TEST_F(AnimModelSet, AnyMagicAndVersionLoadsByTheVersionRules) {
    struct Case {
        const char* magic;
        uint8_t major, minor;
    };
    // Only major 1 carries the later header values; the others read the defaults.
    const Case cases[] = {{"\x01\x02\x03\x04", 1, 3}, {"GRSX", 2, 3}, {"\0\0\0\0", 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.major));
        AnimModelSetFixture f = Sample(c.minor);
        // The explicit length keeps zero bytes: built from the pointer alone, the last magic would
        // end at its first zero and be empty.
        f.magic = std::string(c.magic, 4);
        f.major = c.major;
        C3dAnimModelRes res;
        ASSERT_TRUE(Load(res, WriteAnimModelSet(f)));
        EXPECT_FLOAT_EQ(res.m_scale, c.major == 1 ? 2.0f : 1.0f);
        EXPECT_EQ(res.m_values[2], c.major == 1 ? 6 : 0);
        EXPECT_EQ(res.m_value255, c.major == 1 ? 77 : 255);
        EXPECT_EQ(res.m_frameCount, 3);
        ASSERT_EQ(res.m_nodes.size(), 2u);
        EXPECT_FLOAT_EQ(res.m_nodes[0]->frames[1].vertices[0].x, 7.0f);
    }
}

TEST_F(AnimModelSet, NodesFramesAndTree) {
    AnimModelSetFixture f = Sample();
    // Root keeps one texture vertex set for all frames, held by frame 0, while arm now stores one
    // for each of its three frames.
    f.nodes[1].shared = 0;
    auto res = std::make_unique<C3dAnimModelRes>();
    ASSERT_TRUE(Load(*res, WriteAnimModelSet(f)));
    const AnimModelNode& root = *res->m_nodes[0];
    const AnimModelNode& arm = *res->m_nodes[1];
    ASSERT_EQ(root.frames.size(), 3u);
    EXPECT_FLOAT_EQ(root.frames[1].vertices[0].x, 7.0f);
    EXPECT_EQ(root.frames[0].textureVertices.size(), 3u); // shared: one set
    EXPECT_TRUE(root.frames[2].textureVertices.empty());
    EXPECT_EQ(arm.frames[2].textureVertices.size(), 3u); // one set a frame
    EXPECT_EQ(root.faces[0][23], 0xEE);
    EXPECT_EQ(root.colors.size(), 12u);
    EXPECT_EQ(arm.parent, &root);
    EXPECT_EQ(root.children, (std::vector<AnimModelNode*>{res->m_nodes[1].get()}));
    CTexture* b = SpriteSeamCapture::Named("b.bmp");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(SpriteSeamCapture::Named("a.bmp"), nullptr); // loaded up front
    EXPECT_EQ(root.textures[0], b);
    // Both nodes use texture 1, and the count is 2.
    EXPECT_EQ(SpriteSeamCapture::Refs(b), 2);
    // Destroying the model has to give both references back. The references root and arm dangle
    // from here on, so only the texture is asked.
    res.reset();
    EXPECT_EQ(SpriteSeamCapture::Refs(b), 0);
}

TEST_F(AnimModelSet, NoNodesAndUnknownParents) {
    AnimModelSetFixture f = Sample();
    f.nodes.clear();
    C3dAnimModelRes res;
    ASSERT_TRUE(Load(res, WriteAnimModelSet(f)));
    // The root name arrives even though the file has no nodes.
    EXPECT_EQ(res.m_rootNames, (std::vector<std::string>{"root"}));
    f = Sample();
    f.nodes[1].parent = "nobody";
    C3dAnimModelRes orphan;
    ASSERT_TRUE(Load(orphan, WriteAnimModelSet(f)));
    // An unknown parent name is accepted and leaves the node without a parent, unlike a cycle,
    // which is refused.
    EXPECT_EQ(orphan.m_nodes[1]->parent, nullptr);
}

TEST_F(AnimModelSet, BadFilesAreRefused) {
    // Every bad file starts from a fresh Sample with one change, so a refusal can be traced to
    // that change. Texture index 2, for example, is the first one past the two textures.
    auto variant = [](auto change) {
        AnimModelSetFixture f = Sample();
        change(f);
        return WriteAnimModelSet(f);
    };
    const Bytes good = WriteAnimModelSet(Sample());
    const struct {
        const char* what;
        Bytes bytes;
        bool corrupt;
    } cases[] = {
        {"lead marker", variant([](auto& f) { f.nodes[1].leadMarker = 1; }), true},
        {"trail marker", variant([](auto& f) { f.nodes[0].trailMarker = 0; }), true},
        {"texture index", variant([](auto& f) { f.nodes[0].textureIndexes = {2}; }), false},
        {"negative frames", variant([](auto& f) { f.frameCount = -1; }), false},
        {"own parent", variant([](auto& f) { f.nodes[0].parent = "root"; }), false},
        {"cycle", variant([](auto& f) { f.nodes[0].parent = "arm"; }), false},
        {"cut", Bytes(good.begin(), good.end() - 5), false},
        {"texture name without its end",
         variant([](auto& f) { f.textures[0] = std::string(40, 'a'); }), false},
        {"node name without its end",
         variant([](auto& f) { f.nodes[1].name = std::string(40, 'n'); }), false},
        {"huge vertex count", variant([](auto& f) { f.nodes[0].storedVertexCount = 0x7FFFFFFF; }),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapErrorCapture errors;
        C3dAnimModelRes res;
        EXPECT_FALSE(Load(res, c.bytes));
        EXPECT_TRUE(res.m_nodes.empty());
        // The comparison works both ways: a wrong marker must show this text first, and the other
        // damage must not.
        EXPECT_EQ(!errors.Texts().empty() && errors.Texts()[0] == "data corrupt", c.corrupt);
    }
}

class AnimModelFiles : public FileFolderTest {
protected:
    void TearDown() override {
        // Loaded models release their textures when unloaded, so this has to happen while m_links
        // is still alive; members are destroyed after TearDown.
        GetResMgr().UnloadAll();
        FileFolderTest::TearDown();
    }
    SpriteSeamCapture m_links;
};

TEST_F(AnimModelFiles, ThroughTheManager) {
    RegisterAnimModelSetResources();
    const Bytes bytes = WriteAnimModelSet(Sample());
    Put("data/model/guard.rsx", std::string(bytes.begin(), bytes.end()));
    // The manager finds the file under data/model from its bare name and keeps ownership. The cast
    // also checks that the registered type was created.
    auto* res = dynamic_cast<C3dAnimModelRes*>(GetResMgr().GetRes("guard.rsx"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_nodes.size(), 2u);
    EXPECT_EQ(GetResMgr().GetRes("missing.rsx"), nullptr);
}

} // namespace
