// A filed quad's two records, (c0, c1, c2) and (c3, c2, c0), share their corners' projections:
// they match, field for field, the projection of every vertex one by one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "effects/prim/effect_prim.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/prim_quad_test.h"
#include "support/prim_test_world.h"
#include "support/test_device.h"

namespace {

class PrimQuadsTest : public PrimProjectionTest {
protected:
    PrimQuadsTest() : PrimProjectionTest(0.45f, -0.3f, 25.0f) {}
};

// One vertex as a plain projection of a cleared vertex, laid flat on demand.
TLVertex Plain(const Vector3d& p, const Matrix& view, uint32_t colour, float u, float v,
               bool flat) {
    TLVertex vertex{};
    g_renderer->ProjectVertex(p, view, vertex);
    vertex.diffuse = colour;
    vertex.u = u;
    vertex.v = v;
    if (flat) {
        vertex.z = 1e-9f;
        vertex.rhw = 1.0f;
    }
    return vertex;
}

TEST_F(PrimQuadsTest, QuadRecordsMatchTheirPlainProjections) {
    struct Case {
        uint8_t absolute, flat;
        int count; // records already filed before the quad
    };
    // The last case's records straddle two storage blocks.
    const Case cases[] = {{0, 0, 0}, {1, 0, 4}, {0, 1, 2}, {1, 1, 15}};
    for (const Case& c : cases) {
        CEffectPrim* prim = m_world.Launch(0);
        prim->m_pos = {2, -1, 80};
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        const Vector3d p[4] = {{-3, 1, 4}, {5, 2, -1}, {4, -6, 2}, {-2, -5, 7}};
        int count = c.count;
        g_renderer->ResetLists();
        prim->AddPrimQuad(&count, 180, p[0], p[1], p[2], p[3], m_view, 0, 0, c.absolute, 10, 20,
                          30, 0.9f, 0.1f, 0.2f, 0.8f, c.flat);
        ASSERT_EQ(count, c.count + 2);
        EXPECT_EQ(FiledCount(), 2u);
        Vector3d w[4];
        for (int k = 0; k < 4; ++k) {
            w[k] = p[k];
            if (c.absolute == 0)
                w[k].Add(prim->m_pos);
        }
        const float us[4] = {0.2f, 0.8f, 0.8f, 0.2f};
        const float vs[4] = {0.1f, 0.1f, 0.9f, 0.9f};
        const uint32_t colour = 180u << 24 | 10u << 16 | 20u << 8 | 30u;
        const int order[2][3] = {{0, 1, 2}, {3, 2, 0}};
        for (int r = 0; r < 2; ++r) {
            const PrimPoly& record = prim->m_polys[c.count + r];
            EXPECT_EQ(record.texture, &g_blankTexture);
            for (int k = 0; k < 3; ++k) {
                const int n = order[r][k];
                const TLVertex want = Plain(w[n], m_view, colour, us[n], vs[n], c.flat == 1);
                EXPECT_EQ(std::memcmp(&record.vertices[k], &want, sizeof want), 0)
                    << "case " << c.count << " record " << r << " vertex " << k;
            }
        }
    }
}

} // namespace
