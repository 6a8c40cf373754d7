/*
 * Writes effect animations from fixtures, loads them into CEZeffectRes and checks what is kept,
 * clamped or refused. Sample gives the valid file that most tests load or spoil in one respect
 * before WriteEffectAnim turns it into bytes. Load feeds those bytes straight to the resource,
 * while the last test takes the way through the resource manager and a file on disk.
 * SpriteSeamCapture stands behind the texture calls and counts their uses, and MapErrorCapture
 * collects the error texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "file_fixture.h"
#include "files/effect_anim.h"
#include "files/res_mgr.h"
#include "map_error_capture.h"
#include "sprite_seam_capture.h"
#include "support/sprite_writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The values differ from one another so that a field read from the wrong place shows up. The first
// layer has a default key before the filled one, and the second layer has neither textures nor
// keys.
EffectAnimFixture Sample() {
    EffectAnimFixture f;
    f.first = 30;
    f.second = 60;
    EffectLayerFixture layer;
    layer.textures = {"spark", "ring.tga"};
    EffectKeyFixture key;
    key.frame = 5;
    key.kind = 1;
    key.state[17] = 2.5f;
    key.textureMode = 3;
    key.color = {1, 2, 3, 4};
    key.extra = {7, 8, 9};
    layer.keys = {EffectKeyFixture{}, key};
    f.layers = {layer, EffectLayerFixture{}};
    return f;
}

class EffectAnim : public FileFolderTest {
protected:
    void TearDown() override {
        // Resources are dropped while m_links and m_errors still exist, since members are
        // destroyed only after TearDown.
        GetResMgr().UnloadAll();
        FileFolderTest::TearDown();
    }
    static bool Load(CEZeffectRes& res, const Bytes& bytes) {
        return res.LoadFromBuffer(bytes.data(), bytes.size());
    }
    SpriteSeamCapture m_links;
    MapErrorCapture m_errors;
};

TEST_F(EffectAnim, ReadsLayersKeysAndNames) {
    CEZeffectRes res;
    ASSERT_TRUE(Load(res, WriteEffectAnim(Sample())));
    // The header holds the fixture's two values in the opposite order: second (60), then first
    // (30), followed by the layer count.
    EXPECT_EQ(res.m_header[0], 60);
    EXPECT_EQ(res.m_header[1], 30);
    EXPECT_EQ(res.m_header[2], 2);
    const StrLayer& layer = res.m_layers[0];
    EXPECT_EQ(layer.textureCount, 2);
    EXPECT_EQ(layer.names[1], "ring.tga");
    // Slots beyond the stored names hold "1.bmp", here index 2 of a layer with two textures.
    EXPECT_EQ(layer.names[2], "1.bmp");
    ASSERT_EQ(layer.keyCount, 2);
    EXPECT_EQ(layer.keys[1].frame, 5);
    EXPECT_FLOAT_EQ(layer.keys[1].state[17], 2.5f);
    EXPECT_EQ(layer.keys[1].textureMode, 3);
    EXPECT_FLOAT_EQ(layer.keys[1].color[3], 4.0f);
    EXPECT_EQ(layer.keys[1].extra[2], 9u);
    EXPECT_EQ(res.m_layers[1].names[0], "1.bmp");
    EXPECT_EQ(res.m_layers[1].keyCount, 0);
}

TEST_F(EffectAnim, TextureFramesAndTheirSpeedAreHeldToASoundRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float max = CEZeffectRes::kMaxFrameValue;
    const struct {
        float stored, read;
    } cases[] = {{std::nanf(""), 0.0f}, {inf, max},   {-inf, -max},
                 {1e30f, max},          {7.5f, 7.5f}, {-2.0f, -2.0f}};
    // Both fields follow the same rule: NaN becomes 0, values beyond the limit stop at plus or
    // minus kMaxFrameValue, and ordinary ones, negative included, pass unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EffectAnimFixture f = Sample();
        f.layers[0].keys[1].textureFrame = c.stored;
        f.layers[0].keys[1].animSpeed = c.stored;
        CEZeffectRes res;
        ASSERT_TRUE(Load(res, WriteEffectAnim(f)));
        EXPECT_FLOAT_EQ(res.m_layers[0].keys[1].textureFrame, c.read);
        EXPECT_FLOAT_EQ(res.m_layers[0].keys[1].animSpeed, c.read);
    }
}

TEST_F(EffectAnim, TexturesByNameHeldAndReleased) {
    auto res = std::make_unique<CEZeffectRes>();
    ASSERT_TRUE(Load(*res, WriteEffectAnim(Sample())));
    CTexture* spark = res->m_layers[0].GetTexture(0);
    // A name without an extension gets ".bmp", while "ring.tga" keeps its own; both are looked up
    // under "effect\".
    EXPECT_EQ(spark, SpriteSeamCapture::Named("effect\\spark.bmp"));
    CTexture* ring = res->m_layers[0].GetTexture(1);
    EXPECT_EQ(ring, SpriteSeamCapture::Named("effect\\ring.tga"));
    EXPECT_EQ(res->m_layers[0].GetTexture(0), spark); // cached: one use only
    EXPECT_EQ(SpriteSeamCapture::Refs(spark), 1);
    // A layer without textures gives the blank texture for every index.
    for (int index : {-1, 0, 2, 109, 110})
        EXPECT_EQ(res->m_layers[1].GetTexture(index), SpriteSeamCapture::Blank()) << index;
    // Index 2 is one past the two named textures, so a layer with textures also falls back to the
    // blank one.
    EXPECT_EQ(res->m_layers[0].GetTexture(2), SpriteSeamCapture::Blank());
    // Reset gives back the use that GetTexture took, and leaves no layers.
    res->Reset();
    EXPECT_EQ(SpriteSeamCapture::Refs(spark), 0);
    EXPECT_EQ(res->m_header[2], 0);
}

TEST_F(EffectAnim, BadFilesAreRefused) {
    EffectAnimFixture tooManyLayers;
    tooManyLayers.layers.resize(61);
    EffectAnimFixture tooManyTextures = Sample();
    tooManyTextures.layers[0].textures.assign(111, "a");
    EffectAnimFixture unterminated = Sample();
    // 128 letters leave no room for a closing zero in the name's field.
    unterminated.layers[0].textures[0] = std::string(128, 'x');
    EffectAnimFixture claimsMore = Sample();
    // The header claims three layers while only two are written.
    claimsMore.layerCount = 3;
    EffectAnimFixture old = Sample();
    old.version = 147;
    const Bytes whole = WriteEffectAnim(Sample());
    Bytes cut = whole;
    // One missing byte at the end is enough to refuse the whole file.
    cut.resize(cut.size() - 1);
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"version 147", WriteEffectAnim(old), "LoadAniClip: Version is incorrect"},
        {"61 layers", WriteEffectAnim(tooManyLayers), nullptr},
        {"111 textures", WriteEffectAnim(tooManyTextures), nullptr},
        {"name without its end", WriteEffectAnim(unterminated), nullptr},
        {"layers past the file", WriteEffectAnim(claimsMore), nullptr},
        {"keys past the file", cut, nullptr},
        {"cut before the version", Bytes(6, 0), "LoadAniClip: Version is incorrect"},
        {"cut header of version 148", Bytes(whole.begin(), whole.begin() + 20), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case keeps the texts of earlier cases out of the count below.
        MapErrorCapture errors;
        CEZeffectRes res;
        EXPECT_FALSE(Load(res, c.bytes));
        // A refused load leaves the resource empty, even when the fault lies behind layers that
        // could be read.
        EXPECT_EQ(res.m_header[2], 0);
        EXPECT_EQ(res.m_layers[0].textureCount, 0);
        if (c.message) {
            ASSERT_EQ(errors.Texts().size(), 1u);
            EXPECT_EQ(errors.Texts()[0], c.message);
        } else {
            EXPECT_TRUE(errors.Texts().empty());
        }
    }
    EffectAnimFixture sixty;
    // Sixty layers load and 61 do not, which fixes the limit from both sides.
    sixty.layers.resize(60);
    CEZeffectRes res;
    EXPECT_TRUE(Load(res, WriteEffectAnim(sixty)));
}

TEST_F(EffectAnim, ThroughTheManager) {
    RegisterEffectAnimResources();
    const Bytes bytes = WriteEffectAnim(Sample());
    Put("data/texture/effect/hit.str", std::string(bytes.begin(), bytes.end()));
    // The manager is given the bare name and finds the file under texture\effect in the data
    // folder; the message for a missing file shows the same path.
    auto* res = dynamic_cast<CEZeffectRes*>(GetResMgr().GetRes("hit.str"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_header[2], 2);
    EXPECT_EQ(GetResMgr().GetRes("miss.str"), nullptr);
    ASSERT_FALSE(m_errors.Texts().empty());
    EXPECT_EQ(m_errors.Texts()[0], "Str::Cannot find File : texture\\effect\\miss.str");
}

} // namespace
