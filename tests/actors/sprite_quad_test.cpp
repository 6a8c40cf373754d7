// The sprite quad of a layer filed with the renderer holds, bit for bit, the corners worked out one
// by one: each turned about the box centre, moved by half a pixel, and given the depth of its edge's
// 1/w.

#include "actor_scene.h"

#include <cstring>
#include <memory>

#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"
#include "support/sprite_readback.h"

namespace {

// Sprite quads are filed with the renderer, and the stored polygon is compared byte for byte with
// corners computed separately. Each case fills a SpriteQuad, RenderSpriteQuad files it in the list
// its flags select, and PlainCorners works out the four vertices expected. The fixture supplies a
// 5 x 3 image on an 8 x 8 texture, and switches vertex fog off for the run because it would change
// the vertex bytes.
class SpriteQuadTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        // PlainCorners reads its sines and cosines from these tables, so they must be filled
        // before a turned case runs.
        InitTrigTables();
        // An earlier test may leave the vertex fog on; it would tint the speculars.
        m_savedVertexFog = g_renderer->m_vertexFog;
        g_renderer->m_vertexFog = 0;
        m_texture.reset(MakeSolidTexture(0xFFFFFF, 8));
        ASSERT_TRUE(m_texture);
        m_image.width = 5;
        m_image.height = 3;
        // The image only borrows the texture; m_texture owns it, and TearDown clears this pointer
        // before freeing it.
        m_image.texture = m_texture.get();
    }
    void TearDown() override {
        m_image.texture = nullptr;
        // The value is still -1 when SetUp was skipped before saving it, and then nothing is put
        // back.
        if (g_renderer && m_savedVertexFog >= 0)
            g_renderer->m_vertexFog = m_savedVertexFog;
        EndSpriteReadback();
        m_texture.reset();
        ActorSceneTest::TearDown();
    }

    std::unique_ptr<CTexture> m_texture;
    SprFrame m_image;
    int m_savedVertexFog = -1; // none saved
};

// The corners as the quad gives them, one at a time.
void PlainCorners(const SpriteQuad& q, float uRight, float vBottom, TLVertex (&out)[4]) {
    // Corners run top left, top right, bottom left, bottom right, so indices 0 and 1 belong to the
    // top edge.
    const float xs[4] = {q.left, q.right, q.left, q.right};
    const float ys[4] = {q.top, q.top, q.bottom, q.bottom};
    const float us[4] = {0.0f, uRight, 0.0f, uRight};
    const float vs[4] = {0.0f, 0.0f, vBottom, vBottom};
    const float cx = (q.left + q.right) * 0.5f, cy = (q.top + q.bottom) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        float x = xs[k], y = ys[k];
        if (q.angle != 0.0f) {
            // The tables take whole degrees, so a fraction of the angle is cut off. Negative
            // angles and those past a full turn are passed on as they are, -725 included.
            const float c = GetCos(int32_t(q.angle)), s = GetSin(int32_t(q.angle));
            const float dx = x - cx, dy = y - cy;
            x = cx + c * dx - s * dy;
            y = cy + s * dx + c * dy;
        }
        // Zeroed first because the whole vertex is compared as bytes, and an unset field would
        // make the result random.
        TLVertex v{};
        // The 1/w belongs to the edge and not to the corner's place after turning: corner 0 keeps
        // the top value even when it is turned to the bottom.
        const float rhw = k < 2 ? q.topRhw : q.bottomRhw;
        v.x = x + 0.5f;
        v.y = y + 0.5f;
        v.z = RhwToDepth(rhw);
        v.rhw = rhw;
        v.diffuse = q.color;
        v.specular = 0xFF000000u;
        v.u = us[k];
        v.v = vs[k];
        out[k] = v;
    }
}

TEST_F(SpriteQuadTest, FiledCornersMatchTheCornersWorkedOutOneByOne) {
    struct Case {
        float top, left, bottom, right, topRhw, bottomRhw, angle;
        uint32_t flags;
    };
    const Case cases[] = {
        {10.0f, 20.0f, 40.0f, 60.0f, 0.01f, 0.01f, 0.0f, 1},
        {10.25f, 20.5f, 40.75f, 60.125f, 0.0125f, 0.0098f, 0.0f, 1},
        {-5.0f, 300.0f, 7.5f, 280.0f, 0.5f, 0.031f, 30.0f, 1}, // mirrored: right edge before the left
        {100.0f, 100.0f, 164.0f, 132.0f, 0.07f, 0.0701f, -725.0f, kRenderAdditive},
        {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.9999f, 359.0f, kRenderAdditive},
    };
    CRenderObject o;
    for (const Case& c : cases) {
        g_renderer->ResetLists();
        SpriteQuad q;
        q.top = c.top;
        q.left = c.left;
        q.bottom = c.bottom;
        q.right = c.right;
        q.topRhw = c.topRhw;
        q.bottomRhw = c.bottomRhw;
        q.angle = c.angle;
        q.color = 0x80C0E0F0u;
        q.image = &m_image;
        o.RenderSpriteQuad(q, nullptr, c.flags);
        // Additive quads are looked up in the custom blend list, which holds polygon pointers; the
        // others in the alpha list, whose entries carry the polygon as a member.
        const RenderPoly* filed = nullptr;
        if (c.flags == kRenderAdditive && !g_renderer->m_customBlendList.empty())
            filed = g_renderer->m_customBlendList.back();
        else if (c.flags != kRenderAdditive && !g_renderer->m_alphaList.empty())
            filed = g_renderer->m_alphaList.back().poly;
        ASSERT_NE(filed, nullptr) << c.angle;
        ASSERT_EQ(filed->vertexCount, 4);
        TLVertex want[4];
        // The image covers only part of its texture, so the coordinates end at 5 / 8 = 0.625 and 3
        // / 8 = 0.375 and not at 1.
        PlainCorners(q, 5.0f / 8.0f, 3.0f / 8.0f, want);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::memcmp(&filed->vertices[k], &want[k], sizeof(TLVertex)), 0)
                << "angle " << c.angle << ", corner " << k;
        EXPECT_EQ(filed->texture, m_texture.get());
    }
    // The filed polygons still point at the fixture's texture, so the lists are emptied before
    // TearDown frees it.
    g_renderer->ResetLists();
}

} // namespace
