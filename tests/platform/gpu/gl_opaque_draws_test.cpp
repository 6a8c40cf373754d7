// Draws whose fragments all come out opaque go without blend and alpha test: every case below
// reads back the same pixels with that choice as with the states drawn as set.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "platform/window/window.h"
#include "support/gpu_test_window.h"

namespace {

// Side of the window, the render target and every picture read back, so one picture is 64 * 64 =
// 4096 pixels.
constexpr int kSize = 64;

// One combination of texture, vertex colour and render states. Together the fields decide whether
// a fragment can come out other than opaque, and whether blend or alpha test would then change the
// result.
struct DrawCase {
    const char* name;
    uint32_t texelAlpha;    // alpha of every texel but one
    uint32_t oddTexelAlpha; // alpha of texel (3, 5)
    uint32_t diffuse;
    uint32_t blend, srcBlend, destBlend;
    uint32_t alphaTest, alphaFunc, alphaRef;
    uint32_t address;
    uint32_t border;
    float farRhw; // rhw of the quads' right-hand corners
    float scale;  // 1: texels onto pixels one for one, as the login backdrop's tiles
    bool textured;
    bool fog;
};

// Defaults of a 2D picture: blended over what is there, alpha-tested at 1.
DrawCase Picture(const char* name) {
    // The values go to DrawCase's fields by position, so a field added or moved there has to be
    // matched here. A test of "at least 1" turns away alpha 0 alone, so an opaque fragment passes
    // it.
    return DrawCase{name,
                    0xFF,
                    0xFF,
                    0xFFFFFFFF,
                    1,
                    gpu::BLEND_SRCALPHA,
                    gpu::BLEND_INVSRCALPHA,
                    1,
                    gpu::CMP_GREATEREQUAL,
                    1,
                    gpu::TADDRESS_WRAP,
                    0,
                    1.0f,
                    1.0f,
                    true,
                    false};
}

// Each case starts again from Picture and changes only what its name says; without that, a setting
// from the case before would carry over through the shared c.
std::vector<DrawCase> Cases() {
    std::vector<DrawCase> cases;
    cases.push_back(Picture("opaque picture one for one"));
    DrawCase c = Picture("opaque picture scaled");
    c.scale = 1.7f;
    cases.push_back(c);
    c = Picture("one translucent texel");
    // The other 255 texels stay opaque, so a texture must not count as opaque because most of it
    // is. Linear filtering also spreads this alpha into neighbouring pixels.
    c.oddTexelAlpha = 0x40;
    cases.push_back(c);
    c = Picture("translucent picture");
    c.texelAlpha = c.oddTexelAlpha = 0x90;
    cases.push_back(c);
    c = Picture("translucent diffuse");
    // The texture is opaque here, but modulated with the vertex alpha it gives 0xFF * 0xC0 = 0xC0,
    // so the blend has to stay.
    c.diffuse = 0xC0FFFFFF;
    cases.push_back(c);
    c = Picture("test that an opaque fragment fails");
    // Alpha 0xFF is not less than 0x80, so the quads must leave no mark. Dropping the alpha test
    // because the fragments are opaque would make them appear.
    c.alphaFunc = gpu::CMP_LESS;
    c.alphaRef = 0x80;
    cases.push_back(c);
    c = Picture("additive blend");
    // Here even an opaque fragment is added to what lies beneath, so drawing it without blend
    // would replace the background and not brighten it.
    c.srcBlend = c.destBlend = gpu::BLEND_ONE;
    cases.push_back(c);
    c = Picture("one, zero blend");
    // Source times one plus destination times zero is the source itself, so leaving the blend out
    // changes nothing at any alpha.
    c.srcBlend = gpu::BLEND_ONE;
    c.destBlend = gpu::BLEND_ZERO;
    cases.push_back(c);
    c = Picture("transparent border sampled");
    c.address = gpu::TADDRESS_BORDER;
    // Alpha 0 outside the texture: the texels are all opaque, yet samples past the edge are not,
    // so the address mode and border colour count as well.
    c.border = 0x00FF00FF;
    c.scale = 1.5f;
    cases.push_back(c);
    c = Picture("opaque border sampled");
    c.address = gpu::TADDRESS_BORDER;
    c.border = 0xFF00FF00;
    c.scale = 1.5f;
    cases.push_back(c);
    c = Picture("perspective quad");
    // The right-hand corners get another rhw than the left-hand ones, which bends the texture
    // coordinates across the quad in perspective.
    c.farRhw = 0.37f;
    cases.push_back(c);
    c = Picture("untextured");
    c.textured = false;
    c.diffuse = 0xFF3080C0;
    cases.push_back(c);
    c = Picture("fogged");
    c.fog = true;
    cases.push_back(c);
    c = Picture("blend without alpha test");
    c.alphaTest = 0;
    cases.push_back(c);
    return cases;
}

// Gives each test a window of its own with a device, a render target and a depth buffer, plus the
// read-back and stage setup that both suites below use.
class GlDeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = platform::CreateWindow("opaque draws test", 0, 0, kSize, kSize, TestProc);
        ASSERT_NE(m_window, nullptr);
        m_device = gpu::CreateGlDevice(m_window, gpu::DeviceOptions{});
        ASSERT_NE(m_device, nullptr);
        ASSERT_TRUE(m_device->CreateRenderTarget(kSize, kSize));
        ASSERT_TRUE(m_device->CreateDepthBuffer(m_device->GetCaps().zBufferFormats[0]));
    }
    void TearDown() override {
        // The device was created on the window, so it goes first. TearDown also runs after a
        // failed SetUp, when either may still be null.
        m_device.reset();
        if (m_window)
            platform::DestroyWindow(m_window);
    }

    // Returns the target row by row, so pixel (x, y) sits at index y * 64 + x. The check inside is
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    std::vector<uint32_t> ReadBack() {
        gpu::Surface target(kSize, kSize, gpu::kFormatX8R8G8B8);
        EXPECT_TRUE(m_device->ReadTarget(target));
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < uint32_t(kSize); ++y)
            for (uint32_t x = 0; x < uint32_t(kSize); ++x)
                pixels.push_back(target.GetPixel(x, y));
        return pixels;
    }

    // Stage 0 combining the texture (first) and the diffuse colour (second) by the two ops.
    static void TextureWithDiffuse(gpu::Device& d, uint32_t colorOp, uint32_t alphaOp) {
        // The argument order matters to callers that later change only the ops: SELECTARG1 then
        // means the texture alone, SELECTARG2 the diffuse colour alone, and MODULATE their
        // product.
        d.SetTextureStageState(0, gpu::TSS_COLOROP, colorOp);
        d.SetTextureStageState(0, gpu::TSS_COLORARG1, gpu::TA_TEXTURE);
        d.SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
        d.SetTextureStageState(0, gpu::TSS_ALPHAOP, alphaOp);
        d.SetTextureStageState(0, gpu::TSS_ALPHAARG1, gpu::TA_TEXTURE);
        d.SetTextureStageState(0, gpu::TSS_ALPHAARG2, gpu::TA_DIFFUSE);
    }

    HWND m_window = nullptr;
    std::unique_ptr<gpu::Device> m_device;
};

class GlOpaqueDraws : public GlDeviceFixture, public ::testing::WithParamInterface<DrawCase> {
protected:
    // A background of many colours, then the case's quads: one at whole pixels, one at a
    // fraction; and again after a part of the texture was written anew.
    std::vector<uint32_t> Draw(const DrawCase& c, bool unblended) {
        gpu::Device& d = *m_device;
        // Set before anything is drawn, so the whole run uses one choice. The texture is new in
        // each run too, so nothing learned about it in the first run helps the second.
        d.SetOpaqueDrawsUnblended(unblended);
        gpu::Texture texture(16, 16, gpu::kFormatA8R8G8B8, 1);
        gpu::Surface& texels = texture.Lock(nullptr);
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x) {
                const uint32_t alpha = x == 3 && y == 5 ? c.oddTexelAlpha : c.texelAlpha;
                // The colour differs from texel to texel, so a shifted or wrongly filtered sample
                // shows. Blue needs its mask: x * 37 + y * 11 reaches 720 and would spill into
                // green.
                texels.SetPixel(x, y, alpha << 24 | (x * 16 + 7) << 16 | (y * 16 + 3) << 8 |
                                          ((x * 37 + y * 11) & 0xFF));
            }
        std::vector<uint32_t> frames;
        // A texture is known opaque once it is uploaded: every picture is drawn in a frame
        // before the one read back.
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == 2) {
                // A part written again: translucent where the case has one odd texel.
                const gpu::Rect part{2, 4, 6, 7};
                gpu::Surface& again = texture.Lock(&part);
                // Coordinates remain those of the whole texture, not of the locked part: x 2 to 5
                // and y 4 to 6, twelve texels with (3, 5) among them. A case whose odd texel is
                // opaque stays opaque after this.
                for (uint32_t y = 4; y < 7; ++y)
                    for (uint32_t x = 2; x < 6; ++x)
                        again.SetPixel(x, y, c.oddTexelAlpha << 24 | 0x20A040);
            }
            d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
            // The case's own states are still set from the frame before, so they are switched off
            // again or the background would be blended, tested or fogged with them.
            d.SetRenderState(gpu::RS_ZENABLE, 0);
            d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);
            d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
            d.SetRenderState(gpu::RS_FOGENABLE, 0);
            d.SetTexture(0, nullptr);
            d.SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
            d.SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
            d.SetTextureStageState(0, gpu::TSS_ALPHAOP, gpu::TOP_SELECTARG2);
            d.SetTextureStageState(0, gpu::TSS_ALPHAARG2, gpu::TA_DIFFUSE);
            const float s = float(kSize);
            // With blend and test off, the lower alphas at two corners have no effect on the
            // colours. The colours run across the whole target, so what a blended pixel mixes with
            // varies from place to place.
            TLV back[4] = {{0, 0, 0, 1, 0xFF10E030, 0, 0, 0},
                           {s, 0, 0, 1, 0x80F02010, 0, 0, 0},
                           {0, s, 0, 1, 0x302040F0, 0, 0, 0},
                           {s, s, 0, 1, 0xFFA0A0A0, 0, 0, 0}};
            EXPECT_TRUE(d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, back, 4));

            d.SetRenderState(gpu::RS_ALPHABLENDENABLE, c.blend);
            d.SetRenderState(gpu::RS_SRCBLEND, c.srcBlend);
            d.SetRenderState(gpu::RS_DESTBLEND, c.destBlend);
            d.SetRenderState(gpu::RS_ALPHATESTENABLE, c.alphaTest);
            d.SetRenderState(gpu::RS_ALPHAFUNC, c.alphaFunc);
            d.SetRenderState(gpu::RS_ALPHAREF, c.alphaRef);
            d.SetRenderState(gpu::RS_FOGENABLE, c.fog ? 1 : 0);
            d.SetRenderState(gpu::RS_FOGTABLEMODE, gpu::FOG_NONE);
            d.SetRenderState(gpu::RS_FOGCOLOR, 0x00406080);
            d.SetTexture(0, c.textured ? &texture : nullptr);
            TextureWithDiffuse(d, gpu::TOP_MODULATE, gpu::TOP_MODULATE);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSU, c.address);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSV, c.address);
            d.SetTextureStageState(0, gpu::TSS_BORDERCOLOR, c.border);
            d.SetTextureStageState(0, gpu::TSS_MAGFILTER, gpu::TFG_LINEAR);
            d.SetTextureStageState(0, gpu::TSS_MINFILTER, gpu::TFG_LINEAR);
            d.SetTextureStageState(0, gpu::TSS_MIPFILTER, gpu::TFP_NONE);
            // The first quad starts at (4, 3) and the second at (30.25, 22.6875), where linear
            // filtering mixes neighbouring texels. Even at scale 1.7 the second ends near (57.5,
            // 49.9), inside the target.
            for (const float left : {4.0f, 30.25f}) {
                const float top = left * 0.75f, size = 16.0f * c.scale;
                // Border cases reach past the texture: u starts at -0.2 * 0.3 = -0.06 in the top
                // left corner and both coordinates run up to 1.3. The others stay between 0 and 1.
                const float uv = c.address == gpu::TADDRESS_BORDER ? 1.3f : 1.0f;
                // The fog factor rides in the specular alpha.
                TLV q[4] = {{left, top, 0, 1, c.diffuse, 0x80000000, -0.2f * (uv - 1), 0},
                            {left + size, top, 0, c.farRhw, c.diffuse, 0x40000000, uv, 0},
                            {left, top + size, 0, 1, c.diffuse, 0xC0000000, 0, uv},
                            {left + size, top + size, 0, c.farRhw, c.diffuse, 0xFF000000, uv,
                             uv}};
                EXPECT_TRUE(d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
            }
            // Frames 0 and 2 are drawn and waited for but not read; frames 1 and 3 are read back,
            // before and after the partial rewrite. The result is two pictures, 8192 pixels.
            if (frame % 2 == 0) {
                d.WaitIdle();
                continue;
            }
            const std::vector<uint32_t> picture = ReadBack();
            frames.insert(frames.end(), picture.begin(), picture.end());
        }
        // The texture is a local of this function and the device was given its address, so it is
        // unbound while it still exists.
        d.SetTexture(0, nullptr);
        d.SetOpaqueDrawsUnblended(true);
        return frames;
    }
};

TEST_P(GlOpaqueDraws, ReadBackAsWithTheStatesAsSet) {
    const DrawCase& c = GetParam();
    const std::vector<uint32_t> plain = Draw(c, false);
    const std::vector<uint32_t> unblended = Draw(c, true);
    // The loop indexes both vectors by the size of the first, so unequal lengths must stop the
    // test here.
    ASSERT_EQ(plain.size(), unblended.size());
    int differ = 0, drawn = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        differ += plain[i] != unblended[i];
        // Pixels the pictures changed from the background's own.
        drawn += plain[i] != plain[(i + 7) % plain.size()];
    }
    EXPECT_EQ(differ, 0) << c.name;
    // Each pixel was compared with the one seven further on, wrapping at the end, so pictures of
    // one flat colour throughout would give 0 and fail, even though both runs agree.
    EXPECT_GT(drawn, 0) << c.name;
}

// gtest takes only letters, digits and underscores in a parameter's name, so the rest is dropped:
// "one, zero blend" becomes "onezeroblend". The names must still differ from each other after
// that.
INSTANTIATE_TEST_SUITE_P(Cases, GlOpaqueDraws, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// One frame of overlapping quads, opaque and translucent by turns, with the states changed
// between them: each change makes what a draw may go without anew, and a draw under changed
// states never keeps the last one's.
class GlOpaqueDrawRuns : public GlDeviceFixture {
protected:
    std::vector<uint32_t> Draw(bool unblended) {
        gpu::Device& d = *m_device;
        d.SetOpaqueDrawsUnblended(unblended);
        gpu::Texture texture(16, 16, gpu::kFormatA8R8G8B8, 1);
        gpu::Surface& texels = texture.Lock(nullptr);
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x)
                texels.SetPixel(x, y, 0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | 0x5A);
        float at = 2.0f;
        // Every call draws a 20-pixel square and moves the next one 4 pixels down and right, so it
        // overlaps the one before by 16 by 16 pixels. A wrong blend therefore shows against the
        // earlier quads, and the order of the calls is part of the picture.
        const auto quad = [&](uint32_t diffuse, float uv = 1.0f) {
            TLV q[4] = {{at, at, 0, 1, diffuse, 0xFF000000, 0, 0},
                        {at + 20, at, 0, 1, diffuse, 0xFF000000, uv, 0},
                        {at, at + 20, 0, 1, diffuse, 0xFF000000, 0, uv},
                        {at + 20, at + 20, 0, 1, diffuse, 0xFF000000, uv, uv}};
            EXPECT_TRUE(d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
            at += 4.0f;
        };
        // Changes the ops alone and relies on the arguments set by TextureWithDiffuse at the start
        // of the frame.
        const auto stage = [&](uint32_t colorOp, uint32_t alphaOp) {
            d.SetTextureStageState(0, gpu::TSS_COLOROP, colorOp);
            d.SetTextureStageState(0, gpu::TSS_ALPHAOP, alphaOp);
        };
        const auto blend = [&](uint32_t src, uint32_t dest) {
            d.SetRenderState(gpu::RS_SRCBLEND, src);
            d.SetRenderState(gpu::RS_DESTBLEND, dest);
        };
        constexpr uint32_t kOpaque = 0xFF30C070, kTranslucent = 0x7090A0F0;
        std::vector<uint32_t> picture;
        // The texture is known opaque once uploaded: the second frame is the one read back.
        for (int frame = 0; frame < 2; ++frame) {
            // Both frames must place their quads alike; without the reset the second would start
            // at 54, near the far corner.
            at = 2.0f;
            d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF402010, 1.0f);
            d.SetRenderState(gpu::RS_ZENABLE, 0);
            d.SetRenderState(gpu::RS_FOGENABLE, 0);
            d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
            blend(gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA);
            d.SetRenderState(gpu::RS_ALPHATESTENABLE, 1);
            d.SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_GREATEREQUAL);
            d.SetRenderState(gpu::RS_ALPHAREF, 1);
            d.SetTexture(0, &texture);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSU, gpu::TADDRESS_WRAP);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSV, gpu::TADDRESS_WRAP);
            TextureWithDiffuse(d, gpu::TOP_MODULATE, gpu::TOP_MODULATE);
            // The turns go from opaque to translucent and back, then stay opaque for a second
            // draw, so both a change of choice and a kept one occur under unchanged states.
            quad(kOpaque);
            quad(kTranslucent);
            quad(kOpaque);
            quad(kOpaque);
            // The texture's colour alone: the unblended state changes with it.
            stage(gpu::TOP_SELECTARG1, gpu::TOP_MODULATE);
            quad(kOpaque);
            // The colour no longer uses the vertex colour but the alpha still does: 0xFF * 0x70 =
            // 0x70, so this quad must blend.
            quad(kTranslucent);
            // An alpha of the texture alone, then of the diffuse colour alone.
            stage(gpu::TOP_MODULATE, gpu::TOP_SELECTARG1);
            // Opaque in spite of its vertex colour, because the alpha now comes from the texture,
            // where every texel has 0xFF.
            quad(kTranslucent);
            stage(gpu::TOP_MODULATE, gpu::TOP_SELECTARG2);
            // The same vertex colour right after, now translucent: the opaque texture no longer
            // has a say in the alpha.
            quad(kTranslucent);
            quad(kOpaque);
            blend(gpu::BLEND_ONE, gpu::BLEND_ONE);
            // An opaque quad that has to keep its blend, since it is added to the quads beneath.
            quad(kOpaque);
            blend(gpu::BLEND_SRCALPHA, gpu::BLEND_INVSRCALPHA);
            // A translucent border sampled beyond the texture.
            stage(gpu::TOP_MODULATE, gpu::TOP_MODULATE);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSU, gpu::TADDRESS_BORDER);
            d.SetTextureStageState(0, gpu::TSS_BORDERCOLOR, 0x2000FF00);
            // Only u uses the border; v still wraps. u passes 1 after 20 / 1.4 = 14.3 pixels, so
            // the right-hand strip of nearly 6 pixels takes the border's alpha 0x20 although
            // texture and vertex colour are opaque.
            quad(kOpaque, 1.4f);
            d.SetTextureStageState(0, gpu::TSS_ADDRESSU, gpu::TADDRESS_WRAP);
            // Blend stays on without the test, so the last two quads differ only in whether they
            // need it.
            d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
            quad(kOpaque);
            quad(kTranslucent);
            if (frame == 0)
                d.WaitIdle();
            else
                picture = ReadBack();
        }
        d.SetTexture(0, nullptr);
        d.SetOpaqueDrawsUnblended(true);
        return picture;
    }
};

TEST_F(GlOpaqueDrawRuns, ReadBackAsWithTheStatesAsSet) {
    const std::vector<uint32_t> plain = Draw(false);
    const std::vector<uint32_t> unblended = Draw(true);
    ASSERT_EQ(plain.size(), size_t(kSize) * kSize);
    ASSERT_EQ(unblended.size(), plain.size());
    int differ = 0, inked = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        differ += plain[i] != unblended[i];
        // The mask drops the alpha byte, leaving the clear colour 0xFF402010 as 0x402010 to
        // compare with.
        inked += (plain[i] & 0xFFFFFF) != 0x402010;
    }
    // The thirteen quads start at 2 to 50 and the last two are cut off at the edge; together they
    // cover about 1900 pixels, well above the 1024 asked for below.
    EXPECT_EQ(differ, 0);
    // The quads cover a band from corner to corner.
    EXPECT_GT(inked, kSize * kSize / 4);
}

} // namespace
