// The billboard and the crossed quads project each corner once for the two records that share
// it: their records match, field for field, the plain form's projection of every vertex.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_draw.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/prim_quad_test.h"
#include "support/prim_test_world.h"
#include "support/test_device.h"

namespace {

class BillboardKindsTest : public PrimProjectionTest {
protected:
    BillboardKindsTest() : PrimProjectionTest(-0.5f, 0.25f, 30.0f) {}

    // Position, width, height and texture range all differ from one another, so a mix-up of two of
    // them changes the records. The prim stands apart from its owner, which shows whose position
    // is used.
    CEffectPrim* Make(int kind) {
        m_world.m_owner->m_pos = {0, 0, 100};
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {-4, 1, 90};
        prim->m_argb = 0x9060A0F0u;
        prim->m_width = 5;
        prim->m_height = 8;
        prim->m_texV0 = 0.3f;
        prim->m_texV1 = 1.3f;
        // The prim owns the one-slot array, but the texture in it is a shared global that it must
        // not free.
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        return prim;
    }
};

// Compares raw bytes, so even a difference in the last bit of a float fails. The shared corners
// must therefore go through the same arithmetic as the plain projection.
void ExpectSameRecord(const PrimPoly& got, const TLVertex (&want)[3], int index) {
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::memcmp(&got.vertices[k], &want[k], sizeof(TLVertex)), 0)
            << "record " << index << " vertex " << k;
}

TEST_F(BillboardKindsTest, BillboardRecordsMatchTheirPlainProjections) {
    // With a height of 8 the quad spans y -8 to 8 without flags, -16 to 0 with 0x80, and -8 to 0
    // with 0x8.
    for (uint32_t flags : {0x0u, 0x80u, 0x8u}) {
        CEffectPrim* prim = Make(15);
        prim->m_flags = flags;
        prim->m_drawOrientation.MakeRotationZ(0.6f);
        prim->m_drawOrientation.RotateY(1.1f);
        // The lists would otherwise keep the records of the previous flag value, and the count of
        // 2 at the end would fail from the second round on.
        g_renderer->ResetLists();
        prim->Render(m_view);
        const float w = prim->m_width, h = prim->m_height;
        const float top = (flags & 0x80) ? -2.0f * h : -h;
        const float bottom = (flags & 0x88) ? 0.0f : h;
        const Matrix& o = prim->m_drawOrientation;
        const Vector3d t1 = Place({0, top, w}, o, prim->m_pos);
        const Vector3d t2 = Place({0, top, -w}, o, prim->m_pos);
        const Vector3d b1 = Place({0, bottom, w}, o, prim->m_pos);
        const Vector3d b2 = Place({0, bottom, -w}, o, prim->m_pos);
        const uint32_t c = prim->m_argb;
        const float v0 = prim->m_texV0, v1 = prim->m_texV1;
        TLVertex first[3], second[3];
        ProjectCorner(first[0], t1, m_view, c, 0.0f, v0);
        ProjectCorner(first[1], t2, m_view, c, 1.0f, v0);
        ProjectCorner(first[2], b1, m_view, c, 0.0f, v1);
        // The second record runs b2, b1, t2. It shares the edge from t2 to b1 with the first, and
        // those two corners are the ones projected once for both.
        ProjectCorner(second[0], b2, m_view, c, 1.0f, v1);
        ProjectCorner(second[1], b1, m_view, c, 0.0f, v1);
        ProjectCorner(second[2], t2, m_view, c, 1.0f, v0);
        ExpectSameRecord(prim->m_polys[0], first, 0);
        ExpectSameRecord(prim->m_polys[1], second, 1);
        EXPECT_EQ(FiledCount(), 2u) << flags;
    }
}

TEST_F(BillboardKindsTest, CrossedQuadRecordsMatchTheirPlainProjections) {
    CEffectPrim* prim = Make(16);
    // The crossed quads are turned by m_orientation, whereas the billboard above uses
    // m_drawOrientation.
    prim->m_orientation.MakeRotationX(0.7f);
    prim->m_orientation.RotateY(-0.4f);
    prim->Render(m_view);
    const float w = prim->m_width, h = prim->m_height;
    // The first quad lies flat at y 0 and the second stands upright at x 0; they cross along the z
    // axis. Both span the height by the width.
    const Vector3d quads[2][4] = {
        {{-h, 0, w}, {-h, 0, -w}, {h, 0, w}, {h, 0, -w}},
        {{0, -h, w}, {0, -h, -w}, {0, h, w}, {0, h, -w}},
    };
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // Texture rows run from 1 to 0 whatever m_texV0 and m_texV1 hold; Make sets those to 0.3 and
    // 1.3, so using them here would show.
    const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    // Corners 1 and 2 are in both triangles, and the second lists them in the opposite order to
    // keep the same winding.
    const int order[2][3] = {{0, 1, 2}, {3, 2, 1}};
    for (int q = 0; q < 2; ++q) {
        for (int r = 0; r < 2; ++r) {
            TLVertex want[3];
            for (int k = 0; k < 3; ++k) {
                const int c = order[r][k];
                ProjectCorner(want[k], Place(quads[q][c], prim->m_orientation, prim->m_pos),
                              m_view, prim->m_argb, us[c], vs[c]);
            }
            ExpectSameRecord(prim->m_polys[2 * q + r], want, 2 * q + r);
        }
    }
    EXPECT_EQ(FiledCount(), 4u);
}

} // namespace
