// The cylinder bands and globes project each corner once for every record that shares it: their
// records match, field for field, the six projections per quad of the plain form.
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

// Renders a cylinder (kind 13) and a globe (kind 14) and compares the filed records with ones
// rebuilt corner by corner through ProjectCorner. Make() places the prim, the test sets its shape
// and calls Render(), and nested or single sweeps then walk the same angles in filing order.
// Vertices are compared as bytes, so the sums here must be formed in the same order as in the
// renderer; an algebraically equal rewrite can round differently and fail. The lists are reset per
// case because the filed total is checked too.
class SolidKindsTest : public PrimProjectionTest {
protected:
    SolidKindsTest() : PrimProjectionTest(0.3f, -0.2f, 40.0f) {}

    CEffectPrim* Make(int kind) {
        m_world.m_owner->m_pos = {0, 0, 100};
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {3, -2, 100};
        prim->m_argb = 0xC8102030u;
        // The prim owns the one-entry array, but the entry points to a global texture that it does
        // not own.
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        return prim;
    }
};

// The cast drops the fraction towards zero, so 7.3 is looked up as 7 and -62.3 as -62. Angles must
// therefore be summed as floats first and cut only here.
float Sin(float degrees) {
    return GetSin(int32_t(degrees));
}
float Cos(float degrees) {
    return GetCos(int32_t(degrees));
}

// A bytewise comparison has no tolerance: a last-bit difference or a zero of the other sign counts
// as a mismatch.
void ExpectSameRecord(const PrimPoly& got, const TLVertex (&want)[3], int index) {
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::memcmp(&got.vertices[k], &want[k], sizeof(TLVertex)), 0)
            << "record " << index << " vertex " << k;
}

// A quad's two records, from count on; count moves past them.
void ExpectQuadRecords(const CEffectPrim& prim, int& count, const TLVertex (&first)[3],
                       const TLVertex (&second)[3]) {
    ExpectSameRecord(prim.m_polys[count], first, count);
    ++count;
    ExpectSameRecord(prim.m_polys[count], second, count);
    ++count;
}

// A step whose sums round (the sweep's angles are sums, not multiples), and one fine enough to
// fill every record, besides round ones.
TEST_F(SolidKindsTest, CylinderRecordsMatchTheirPlainProjections) {
    // A step of 30 gives 12 quads, or 24 records. A step of 7.3 gives 49 whole segments, or 98
    // records, and 0.7 would need 514 quads, so the capacity ends the sweep first.
    const struct {
        float step;
        int records;
    } cases[] = {{30.0f, 24}, {7.3f, 98}, {0.7f, CEffectPrim::kPolyCount}};
    for (const auto& [step, records] : cases) {
        SCOPED_TRACE(step);
        g_renderer->ResetLists();
        CEffectPrim* prim = Make(13);
        prim->m_bottomRadius = 6;
        prim->m_topRadius = 2.5f;
        prim->m_height = 9;
        prim->m_segmentAngle = step;
        prim->m_orientation.MakeRotationZ(0.4f);
        prim->Render(m_view);
        const auto bottomAt = [&](float a) {
            return Place({prim->m_bottomRadius * Cos(a), 0.0f, prim->m_bottomRadius * Sin(a)},
                         prim->m_orientation, prim->m_pos);
        };
        const auto topAt = [&](float a) {
            return Place({prim->m_topRadius * Cos(a), -prim->m_height, prim->m_topRadius * Sin(a)},
                         prim->m_orientation, prim->m_pos);
        };
        int count = 0;
        float u = 0.0f;
        for (float a = 0.0f;
             a <= 360.0f - prim->m_segmentAngle && count + 2 <= CEffectPrim::kPolyCount;
             a += prim->m_segmentAngle) {
            // This is the same float sum that the loop forms for its next a, so neighbouring quads
            // meet on identical corners.
            const float b = a + prim->m_segmentAngle;
            const uint32_t c = prim->m_argb;
            TLVertex first[3], second[3];
            ProjectCorner(first[0], bottomAt(a), m_view, c, u, 1.0f);
            ProjectCorner(first[1], topAt(a), m_view, c, u, 0.0f);
            ProjectCorner(first[2], bottomAt(b), m_view, c, u + 0.25f, 1.0f);
            ProjectCorner(second[0], bottomAt(b), m_view, c, u + 0.25f, 1.0f);
            ProjectCorner(second[1], topAt(a), m_view, c, u, 0.0f);
            ProjectCorner(second[2], topAt(b), m_view, c, u + 0.25f, 0.0f);
            ExpectQuadRecords(*prim, count, first, second);
            // Each segment spans a quarter of the texture, so it repeats after four. Quarters are
            // exact in binary, so u reaches exactly 1 before it returns to 0.
            u += 0.25f;
            if (u >= 1.0f)
                u = 0.0f;
        }
        EXPECT_EQ(count, records);
        EXPECT_EQ(FiledCount(), size_t(count));
    }
}

TEST_F(SolidKindsTest, GlobeRecordsMatchTheirPlainProjections) {
    const struct {
        float step;
        // At 45 there are 4 bands of 8 quads, or 64 records. At 27.7 there are 6 bands of 12, or
        // 144: a thirteenth quad would start at 332.4, just past the limit of 332.3.
        int records;
    } cases[] = {{45.0f, 64}, {27.7f, 144}, {9.1f, CEffectPrim::kPolyCount}};
    for (const auto& [step, records] : cases) {
        SCOPED_TRACE(step);
        g_renderer->ResetLists();
        CEffectPrim* prim = Make(14);
        prim->m_radius = 7;
        prim->m_segmentAngle = step;
        prim->m_angleY = 20;
        prim->Render(m_view);
        const float s = prim->m_segmentAngle, r = prim->m_radius;
        // Latitude -90 is the lowest point, since y grows downwards: with radius 7 around y = -2
        // it lies at 5. The turn is added to the longitude before the sine and cosine cut it to
        // whole degrees.
        const auto point = [&](float lon, float lat) {
            const float along = lon + prim->m_angleY;
            return Vector3d{prim->m_pos.x + r * Cos(lat) * Sin(along), prim->m_pos.y - r * Sin(lat),
                            prim->m_pos.z + r * Cos(lat) * Cos(along)};
        };
        const uint32_t c = prim->m_argb;
        int count = 0;
        // Both loops need the capacity test: the inner one stops within a band, and the outer one
        // then starts no further band.
        for (float lat = -90.0f; lat <= 90.0f - s && count + 2 <= CEffectPrim::kPolyCount;
             lat += s) {
            for (float lon = 0.0f; lon <= 360.0f - s && count + 2 <= CEffectPrim::kPolyCount;
                 lon += s) {
                const float u0 = lon / 360.0f, u1 = (lon + s) / 360.0f;
                const float v0 = (lat + 90.0f) / 180.0f, v1 = (lat + s + 90.0f) / 180.0f;
                TLVertex first[3], second[3];
                ProjectCorner(first[0], point(lon, lat), m_view, c, u0, v0);
                ProjectCorner(first[1], point(lon, lat + s), m_view, c, u0, v1);
                ProjectCorner(first[2], point(lon + s, lat), m_view, c, u1, v0);
                // The second triangle starts from the opposite corner and shares the diagonal with
                // the first.
                ProjectCorner(second[0], point(lon + s, lat + s), m_view, c, u1, v1);
                ProjectCorner(second[1], point(lon + s, lat), m_view, c, u1, v0);
                ProjectCorner(second[2], point(lon, lat + s), m_view, c, u0, v1);
                ExpectQuadRecords(*prim, count, first, second);
            }
        }
        EXPECT_EQ(count, records);
        EXPECT_EQ(FiledCount(), size_t(count));
    }
}

} // namespace
