// Real drawing through the renderer on the offscreen driver, read back and compared.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/device/device.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "support/test_device.h"

namespace {

// Compares the three colour channels one by one and ignores the top byte. The tolerance absorbs
// rounding in blending, such as 0x7F where 0x80 was expected. Channel 0 in the message is blue, 2
// is red.
void Near(uint32_t got, uint32_t want, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(g - w), tolerance)
            << std::hex << "got " << got << " want " << want << " channel " << shift / 8;
    }
}

// A screen-space quad: strip top-left, top-right, bottom-left, bottom-right, or with
// counterClockwise the order that survives clockwise culling.
RenderQuad* Quad(float x, float y, float w, float h, float z, float rhw, uint32_t colour,
                 CTexture* texture, bool counterClockwise = false) {
    RenderQuad* q = g_renderer->AllocQuad();
    float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    if (counterClockwise) {
        // Swapping corners 1 and 2 reverses the winding without moving the quad. The texture
        // coordinates are swapped along with the positions, so each corner keeps its texel.
        std::swap(xs[1], xs[2]);
        std::swap(ys[1], ys[2]);
        std::swap(us[1], us[2]);
        std::swap(vs[1], vs[2]);
    }
    for (int k = 0; k < 4; ++k) {
        q->quad[k].x = xs[k];
        q->quad[k].y = ys[k];
        q->quad[k].z = z;
        q->quad[k].rhw = rhw;
        q->quad[k].diffuse = colour;
        // 0xFF in the top byte is the unfogged value. The fog test leaves it like this too and
        // steers its fog through rhw alone.
        q->quad[k].specular = 0xFF000000;
        q->quad[k].u = us[k];
        q->quad[k].v = vs[k];
    }
    // Points at this quad's own vertices, so a copied RenderQuad would still draw from the
    // original.
    q->vertices = q->quad;
    q->vertexCount = 4;
    q->primitiveType = 5;
    q->texture = texture;
    return q;
}

class RenderDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartTestDevice());
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        // A pixel that nothing covers reads back as this red, which is how the tests recognise
        // culled, rejected or missing quads.
        g_renderer->m_clearColor = 0xFFFF0000;
        g_renderer->BeginFrame();
    }
    // A failed ASSERT_TRUE leaves only this helper. The calling test goes on to its pixel checks
    // and reports those as well.
    void Draw() { ASSERT_TRUE(g_renderer->DrawScene()); }
};

TEST_F(RenderDraw, TexelExactScreenQuad) {
    std::vector<uint32_t> pixels(16 * 16);
    // Red grows by 16 per column, green by 16 per row, and blue alternates between 0 and 255. A
    // shift of a single texel, or a sample taken between two texels, therefore misses the expected
    // colour by far more than the tolerance. Texel (5, 3), for example, is 0xFF503000.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            pixels[y * 16 + x] = 0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | ((x + y) & 1) * 255;
    CTexture t(16, 16, 4);
    t.Update(0, 0, 16, 16, pixels.data(), false, 0);
    t.DrawSurface(10, 12, 16, 16, 0xFFFFFFFF);
    Draw();
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 5)
            Near(ReadTestPixel(10 + x, 12 + y), pixels[size_t(y) * 16 + size_t(x)] & 0xFFFFFF);
    // (9, 12) is one pixel left of the quad and (26, 28) is just past its far corner at 10 + 16,
    // 12 + 16, so both must still show the background.
    Near(ReadTestPixel(9, 12), 0xFF0000);
    Near(ReadTestPixel(26, 28), 0xFF0000);
}

TEST_F(RenderDraw, ColourKeyOfTheFiveSixFiveFormat) {
    std::vector<uint32_t> pixels(8 * 8, 0xFF00FF00);
    // The top left quarter is magenta, the colour that must be left out when drawing: (1, 1) shows
    // the background through it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[size_t(y) * 8 + size_t(x)] = 0xFFFF00FF;
    CTexture t(8, 8, 2);
    t.Update(0, 0, 8, 8, pixels.data(), false, 0);
    t.DrawSurface(0, 0, 8, 8, 0xFFFFFFFF);
    Draw();
    Near(ReadTestPixel(1, 1), 0xFF0000);
    // Five or six bits per channel cannot hold every 8-bit value, and one five-bit step is about 8
    // levels, hence the wider tolerance.
    Near(ReadTestPixel(6, 6), 0x00FF00, 8);
}

TEST_F(RenderDraw, AlphaTestAtTheDeviceReference) {
    // Draws on the device directly instead of through the renderer's lists, so the states set here
    // are the ones in force and the background is black rather than the fixture's red.
    gpu::Device& d = *g_device.Gpu();
    d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    d.SetRenderState(gpu::RS_ALPHATESTENABLE, 1);
    d.SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_GREATEREQUAL);
    d.SetRenderState(gpu::RS_ALPHAREF, 240);
    d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);
    d.SetRenderState(gpu::RS_ZENABLE, 0);
    CTexture below(1, 1, 4), at(1, 1, 4);
    // 0xEF is 239 and 0xF0 is 240, one on each side of the limit. With a greater-or-equal test
    // against 240 the first quad is rejected whole and the second is drawn. Blending is off, so
    // the second shows its full green.
    uint32_t p239 = 0xEF00FF00, p240 = 0xF000FF00;
    below.Update(0, 0, 1, 1, &p239, false, 0);
    at.Update(0, 0, 1, 1, &p240, false, 0);
    TLVertex v[4];
    auto quad = [&](float x, CTexture& t) {
        float xs[4] = {x, x + 8, x, x + 8}, ys[4] = {0, 0, 8, 8};
        for (int k = 0; k < 4; ++k) {
            v[k].x = xs[k];
            v[k].y = ys[k];
            v[k].z = 0.5f;
            v[k].rhw = 1.0f;
            v[k].diffuse = 0xFFFFFFFF;
            // Bit 0 of k picks the right-hand corners and bit 1 the lower ones, the same order as
            // xs and ys.
            v[k].u = k & 1 ? 1.0f : 0.0f;
            v[k].v = k & 2 ? 1.0f : 0.0f;
        }
        d.SetTexture(0, t.Gpu());
        d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, v, 4);
    };
    quad(0, below);
    quad(10, at);
    d.SetTexture(0, nullptr);
    EXPECT_EQ(ReadTestPixel(4, 4), 0u);
    EXPECT_EQ(ReadTestPixel(14, 4), 0x00FF00u);
}

TEST_F(RenderDraw, EachBlendKind) {
    // Background red; every quad uses no texture, so its colour is its diffuse.
    g_renderer->AddPoly(Quad(0, 0, 8, 8, 0.5f, 1.0f, 0x800000FF, nullptr), PF_BLENDED);
    g_renderer->AddPoly(Quad(10, 0, 8, 8, 0.5f, 1.0f, 0x800000FF, nullptr),
                        PF_BLENDED | PF_WRITE_DEPTH);
    g_renderer->AddPoly(Quad(20, 0, 8, 8, 0.5f, 1.0f, 0xFF0000FF, nullptr),
                        PF_BLENDED | PF_ADDITIVE);
    g_renderer->AddPoly(Quad(30, 0, 8, 8, 0.5f, 1.0f, 0xFF00FF00, nullptr),
                        PF_BLENDED | PF_ADDITIVE | PF_WRITE_DEPTH);
    g_renderer->AddPoly(Quad(40, 0, 8, 8, 0.5f, 1.0f, 0x800000FF, nullptr),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    g_renderer->AddPoly(Quad(50, 0, 8, 8, 0.5f, 1.0f, 0xFF00FF00, nullptr),
                        PF_BLENDED | PF_ADDITIVE | PF_NO_DEPTH_TEST);
    // Source factor zero and destination factor source colour multiply the background by the
    // diffuse: red 255 x 128 / 255 = 128, while green and blue stay 0.
    RenderQuad* multiply = Quad(0, 20, 8, 8, 0.5f, 1.0f, 0xFF80FFFF, nullptr);
    multiply->srcBlend = gpu::BLEND_ZERO;
    multiply->destBlend = gpu::BLEND_SRCCOLOR;
    multiply->stageKind = 0;
    g_renderer->AddPoly(multiply, PF_BLENDED | PF_CUSTOM_BLEND);
    g_renderer->AddPoly(Quad(0, 40, 8, 8, 0.5f, 1.0f, 0xFF00FF00, nullptr), 0);
    Draw();
    // No two quads overlap, so the depth flags cannot affect these colours. Alpha 0x80 is 128 /
    // 255: blue becomes 128 and the red background keeps 127. The additive quads at full alpha add
    // to the red instead, giving 0xFF00FF for blue and 0xFFFF00 for green.
    Near(ReadTestPixel(4, 4), 0x7F0080);
    Near(ReadTestPixel(14, 4), 0x7F0080);
    Near(ReadTestPixel(24, 4), 0xFF00FF);
    Near(ReadTestPixel(34, 4), 0xFFFF00);
    Near(ReadTestPixel(44, 4), 0x7F0080);
    Near(ReadTestPixel(54, 4), 0xFFFF00);
    Near(ReadTestPixel(4, 24), 0x800000);
    Near(ReadTestPixel(4, 44), 0x00FF00);
}

TEST_F(RenderDraw, CustomStagesDoNotLeakIntoLaterLists) {
    // Kind 6 draws (1 - T0) x D: with no texture (white) that is black.
    RenderQuad* custom = Quad(0, 0, 8, 8, 0.5f, 1.0f, 0xFFFFFFFF, nullptr);
    custom->stageKind = 6;
    custom->srcBlend = gpu::BLEND_ONE;
    custom->destBlend = gpu::BLEND_ZERO;
    g_renderer->AddPoly(custom, PF_BLENDED | PF_CUSTOM_BLEND);
    // Untextured as well, so if the stages of kind 6 were still set this green would come out
    // black.
    g_renderer->AddPoly(Quad(10, 0, 8, 8, 0.5f, 1.0f, 0xFF00FF00, nullptr),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    Draw();
    Near(ReadTestPixel(4, 4), 0x000000);
    Near(ReadTestPixel(14, 4), 0x00FF00);
    // Nor into the next frame's opaque list.
    g_renderer->BeginFrame();
    g_renderer->AddPoly(Quad(0, 0, 8, 8, 0.5f, 1.0f, 0xFF0000FF, nullptr), 0);
    Draw();
    Near(ReadTestPixel(4, 4), 0x0000FF);
}

TEST_F(RenderDraw, DepthDecidesWhatIsInFront) {
    g_renderer->AddPoly(Quad(0, 0, 16, 16, 0.2f, 1.0f, 0xFF00FF00, nullptr), 0);
    g_renderer->AddPoly(Quad(8, 8, 16, 16, 0.8f, 1.0f, 0xFF0000FF, nullptr), 0);
    // Submitted last but nearer still.
    g_renderer->AddPoly(Quad(30, 0, 16, 16, 0.8f, 1.0f, 0xFF0000FF, nullptr), 0);
    g_renderer->AddPoly(Quad(38, 8, 16, 16, 0.2f, 1.0f, 0xFF00FF00, nullptr), 0);
    Draw();
    // (12, 12) and (42, 12) lie where two quads overlap, and the nearer one, z = 0.2, must win
    // whether it was added first or last. (20, 20) and (32, 2) are covered by the farther quad
    // alone and show that it was drawn at all.
    Near(ReadTestPixel(12, 12), 0x00FF00);
    Near(ReadTestPixel(20, 20), 0x0000FF);
    Near(ReadTestPixel(42, 12), 0x00FF00);
    Near(ReadTestPixel(32, 2), 0x0000FF);
}

TEST_F(RenderDraw, VertexFogTowardsTheFarPlane) {
    g_fogStart = 0.0f;
    g_fogEnd = 1.0f;
    g_fogColor = 0xFF00FF00;
    g_renderer->SetFog(true);
    // The far plane, the near plane and the depth halfway between them: 10 + 0.5 x 1490 = 755.
    // Each quad's z is computed from the same rhw, so depth and fog describe one distance.
    float farRhw = 1.0f / 1500.0f, nearRhw = 1.0f / 10.0f, midRhw = 1.0f / 755.0f;
    g_renderer->AddPoly(Quad(0, 0, 8, 8, RhwToDepth(farRhw), farRhw, 0xFF0000FF, nullptr), 0);
    g_renderer->AddPoly(Quad(10, 0, 8, 8, RhwToDepth(nearRhw), nearRhw, 0xFF0000FF, nullptr), 0);
    g_renderer->AddPoly(Quad(20, 0, 8, 8, RhwToDepth(midRhw), midRhw, 0xFF0000FF, nullptr), 0);
    Draw();
    g_renderer->SetFog(false);
    Near(ReadTestPixel(4, 4), 0x00FF00);
    Near(ReadTestPixel(14, 4), 0x0000FF);
    // Halfway, the factor 127 of 255 leaves about half the blue and lets in about half of the
    // green fog colour.
    Near(ReadTestPixel(24, 4), 0x008080, 3);
}

TEST_F(RenderDraw, TwoStageGroundAndTheBlendedFallback) {
    CTexture grey(1, 1, 4), light(1, 1, 4);
    // The lightmap's alpha, 0x80, is the share of the ground that shows through, and its colour,
    // 0x40 in red, is added on top.
    uint32_t g = 0xFF808080, l = 0x80400000;
    grey.Update(0, 0, 1, 1, &g, false, 0);
    light.Update(0, 0, 1, 1, &l, false, 0);
    auto ground = [&](float x, bool ccw) {
        RenderDualQuad* q = g_renderer->AllocDualQuad();
        float xs[4] = {x, x + 8, x, x + 8}, ys[4] = {0, 0, 8, 8};
        if (ccw) {
            std::swap(xs[1], xs[2]);
            std::swap(ys[1], ys[2]);
        }
        for (int k = 0; k < 4; ++k) {
            // Clears the vertex first, so fields not set below, such as u and v, hold no
            // leftovers. With a 1 x 1 base texture any coordinate would give the same grey.
            q->quad[k] = TL2Vertex{};
            q->quad[k].x = xs[k];
            q->quad[k].y = ys[k];
            q->quad[k].z = 0.5f;
            q->quad[k].rhw = 1.0f;
            q->quad[k].diffuse = 0xFFFFFFFF;
            // The lightmap stage has a black border: sample the texel's centre.
            q->quad[k].u2 = 0.5f;
            q->quad[k].v2 = 0.5f;
        }
        q->texture = &grey;
        q->texture2 = &light;
        g_renderer->AddDualPoly(q);
    };
    ASSERT_TRUE(g_hasTwoStageBlend);
    ground(0, true);
    ground(10, false); // clockwise on the screen: culled in the ground pass
    Draw();
    // T1 + T1.alpha x (T0 x D) = (64, 0, 0) + 0.5 x (128, 128, 128).
    Near(ReadTestPixel(4, 4), 0x804040, 3);
    Near(ReadTestPixel(14, 4), 0xFF0000);

    // Without the second stage: the base pass, then the lightmap blended by one, source alpha.
    uint8_t keep = g_hasTwoStageBlend;
    // The flag is global, so the old value is put back after the draw for the tests that follow.
    g_hasTwoStageBlend = 0;
    g_renderer->BeginFrame();
    g_renderer->AddPoly(Quad(0, 0, 8, 8, 0.5f, 1.0f, 0xFFFFFFFF, &grey, true), PF_TERRAIN);
    // One times the lightmap colour plus the base times the lightmap's alpha: 64 + 0.5 x 128 = 128
    // in red, 64 in green and blue. That is the same 0x804040 as the two-stage path, so both ways
    // of drawing must agree.
    g_renderer->AddPoly(Quad(0, 0, 8, 8, 0.5f, 1.0f, 0xFFFFFFFF, &light, true),
                        PF_TERRAIN_LIGHTMAP);
    Draw();
    g_hasTwoStageBlend = keep;
    Near(ReadTestPixel(4, 4), 0x804040, 3);
}

TEST_F(RenderDraw, ManyTexturesOfOneSizeInOneRun) {
    // Eleven 2x2 textures share one array (grown twice on the way); drawn interleaved.
    std::vector<std::unique_ptr<CTexture>> textures;
    for (uint32_t i = 0; i < 11; ++i) {
        auto t = std::make_unique<CTexture>(2, 2, 4);
        // Each texture has its own colour, 20 levels from the next in red and green, so drawing
        // from the wrong one exceeds the tolerance. Texture 3 is (60, 195, 64).
        uint32_t c = 0xFF000000u | (i * 20) << 16 | (255 - i * 20) << 8 | 0x40;
        uint32_t px[4] = {c, c, c, c};
        t->Update(0, 0, 2, 2, px, false, 0);
        textures.push_back(std::move(t));
    }
    // Because 7 and 11 share no factor, i * 7 % 11 visits all eleven textures in each row of
    // quads: 0, 7, 3, 10, 6 and so on. Consecutive quads never use the same texture.
    for (int i = 0; i < 22; ++i)
        g_renderer->AddPoly(Quad(float(i % 11) * 5, float(i / 11) * 5, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF,
                                 textures[size_t((i * 7) % 11)].get()),
                            PF_BLENDED | PF_NO_DEPTH_TEST);
    Draw();
    for (int i = 0; i < 22; ++i) {
        uint32_t k = uint32_t((i * 7) % 11);
        Near(ReadTestPixel((i % 11) * 5 + 2, (i / 11) * 5 + 2),
             (k * 20) << 16 | (255 - k * 20) << 8 | 0x40);
    }
    // A texture replaced between frames: the new one, not the old one's layer, is drawn.
    textures[3].reset();
    auto fresh = std::make_unique<CTexture>(2, 2, 4);
    uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    fresh->Update(0, 0, 2, 2, white, false, 0);
    g_renderer->BeginFrame();
    g_renderer->AddPoly(Quad(0, 0, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, fresh.get()),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    // Texture 4 was not touched between the frames and must keep its own colour next to the new
    // one: red 4 x 20 = 80, green 255 - 80 = 175.
    g_renderer->AddPoly(Quad(5, 0, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, textures[4].get()),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    Draw();
    Near(ReadTestPixel(2, 2), 0xFFFFFF);
    Near(ReadTestPixel(7, 2), (80u << 16) | (175u << 8) | 0x40);
}

TEST_F(RenderDraw, TrilinearTexturesDrawFromTheirSmallerLevels) {
    // Stripes four texels wide; drawn at 3 x 3 pixels, the first pixel's sample falls on two
    // black texels of the full level, while the smaller levels have mixed in the white.
    std::vector<uint32_t> stripes(16 * 16);
    for (size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % 16) / 4 % 2 ? 0xFFFFFFFF : 0xFF000000;
    CTexture plain(16, 16, 4);
    plain.Update(0, 0, 16, 16, stripes.data(), false, 0);
    // Filter and flags are switched on only after `plain` is built and before `mipmapped` is,
    // because the constructor decides whether a texture gets smaller levels. They are switched
    // back before drawing, so the two quads differ only in their textures.
    g_device.SetTrilinearFilter(true);
    g_device.UpdateMipmapFlags();
    EXPECT_EQ(g_mipmapSurfaceFlags, 0x20000u);
    EXPECT_EQ(g_mipmapCaps, 0x400008u);
    CTexture mipmapped(16, 16, 4);
    ASSERT_GT(mipmapped.Gpu()->MipLevels(), 1u);
    mipmapped.Update(0, 0, 16, 16, stripes.data(), false, 0);
    g_device.SetTrilinearFilter(false);
    g_device.UpdateMipmapFlags();
    EXPECT_EQ(g_mipmapCaps, 0u);
    g_renderer->AddPoly(Quad(0, 0, 3, 3, 0.5f, 1.0f, 0xFFFFFFFF, &plain), PF_BLENDED);
    g_renderer->AddPoly(Quad(10, 0, 3, 3, 0.5f, 1.0f, 0xFFFFFFFF, &mipmapped), PF_BLENDED);
    Draw();
    // The stripes are black and white, so one channel is enough to measure brightness. The gap
    // between 24 and 48 keeps the two cases clearly apart.
    EXPECT_LT(ReadTestPixel(0, 0) & 0xFF, 24u);
    EXPECT_GT(ReadTestPixel(10, 0) & 0xFF, 48u);
}

TEST_F(RenderDraw, TextureChangedBetweenDrawsOfOneFrame) {
    CTexture t(1, 1, 4);
    uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
    t.Update(0, 0, 1, 1, &red, false, 0);
    // Both draws and the update between them are issued before any pixel is read back. The first
    // draw may still be pending when the texel changes, and it must not pick up the blue.
    gpu::Device& d = *g_device.Gpu();
    d.SetRenderState(gpu::RS_ZENABLE, 0);
    d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);
    TLVertex v[4];
    auto quad = [&](float x) {
        float xs[4] = {x, x + 4, x, x + 4}, ys[4] = {0, 0, 4, 4};
        for (int k = 0; k < 4; ++k) {
            v[k] = TLVertex{};
            v[k].x = xs[k];
            v[k].y = ys[k];
            v[k].rhw = 1.0f;
            v[k].diffuse = 0xFFFFFFFF;
        }
        d.SetTexture(0, t.Gpu());
        d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, v, 4);
    };
    quad(0);
    t.Update(0, 0, 1, 1, &blue, false, 0); // the first draw must keep the old texel
    quad(10);
    d.SetTexture(0, nullptr);
    Near(ReadTestPixel(2, 2), 0xFF0000);
    Near(ReadTestPixel(12, 2), 0x0000FF);
}

} // namespace

// Neither `a` nor `b` is updated after the eviction, so their colours in the second frame must
// come from data kept outside the evicted copies. The second frame draws them in reverse order and
// after the new texture, so mixed-up layers would show as swapped colours. It also draws at y = 8,
// clear of where the first frame drew.
TEST_F(RenderDraw, EvictedTexturesGoUpAgainWhenNextDrawn) {
    CTexture a(4, 4, 4), b(4, 4, 4);
    std::vector<uint32_t> green(16, 0xFF00FF00), blue(16, 0xFF0000FF);
    a.Update(0, 0, 4, 4, green.data(), false, 0);
    b.Update(0, 0, 4, 4, blue.data(), false, 0);
    g_renderer->AddPoly(Quad(0, 0, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, &a),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    g_renderer->AddPoly(Quad(8, 0, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, &b),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    Draw();
    g_device.Gpu()->EvictManagedTextures();
    // A texture made after the eviction takes a fresh layer; the old ones find theirs again.
    CTexture c(4, 4, 4);
    std::vector<uint32_t> white(16, 0xFFFFFFFF);
    c.Update(0, 0, 4, 4, white.data(), false, 0);
    g_renderer->BeginFrame();
    g_renderer->AddPoly(Quad(0, 8, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, &c),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    g_renderer->AddPoly(Quad(8, 8, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, &b),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    g_renderer->AddPoly(Quad(16, 8, 4, 4, 0.5f, 1.0f, 0xFFFFFFFF, &a),
                        PF_BLENDED | PF_NO_DEPTH_TEST);
    Draw();
    Near(ReadTestPixel(2, 10), 0xFFFFFF);
    Near(ReadTestPixel(10, 10), 0x0000FF);
    Near(ReadTestPixel(18, 10), 0x00FF00);
}
