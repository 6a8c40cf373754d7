// A run of quads files, record for record and bit for bit, what AddPrimQuad files for the same
// quads one call at a time: blends, owner overrides, textures in and out of range, the record
// limit, and no renderer; and a small run's records as worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_draw.h"
#include "effects/prim/quad_run.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "support/prim_quad_test.h"
#include "support/prim_test_world.h"

namespace {

// Checks PrimQuadRun against AddPrimQuad by filing the same quads both ways into one primitive and
// comparing the results. Make builds the primitive, Take copies its records together with the
// sizes of the renderer's lists, and ExpectSame compares two such copies. Both ways write to the
// same m_polys slots, so the first result has to be copied out and the lists reset before the
// second begins. The remaining tests compare the run's two corner routines, check a small run
// against records worked out by hand, and take the renderer away.
class QuadRunTest : public PrimProjectionTest {
protected:
    QuadRunTest() : PrimProjectionTest(0.7f, -0.35f, 45.0f) {}

    // The position is non-zero on all three axes, so leaving it out or adding it twice would
    // change the vertices. The texture table belongs to the primitive but holds raw pointers:
    // m_other stays with the fixture and is made once, so primitives from later calls share it.
    CEffectPrim* Make() {
        CEffectPrim* prim = m_world.Launch(143);
        prim->m_pos = {3, -2, 80};
        prim->m_frameCount = 2;
        prim->m_textures = std::make_unique<CTexture*[]>(2);
        prim->m_textures[0] = &g_blankTexture;
        if (!m_other)
            m_other.reset(MakeSolidTexture(0x804020));
        prim->m_textures[1] = m_other.get();
        return prim;
    }

    std::unique_ptr<CTexture> m_other;
};

// alpha and texture are signed and alpha is wider than a byte, so that values out of range, such
// as 300 and -1, can be written down.
struct Quad {
    int16_t alpha;
    Vector3d p[4];
    int16_t blend;
    int8_t texture;
    uint8_t red, green, blue;
};

// The texture numbers cover both entries of the two-texture table, 0 and 1, then 2, one past its
// end, and -1, one before it. A negative zero equals 0.0f in value but not in its bits, which
// matters to memcmp wherever it comes through. Four quads make eight records when nothing cuts
// them short.
const Quad kQuads[] = {
    {200, {{1, 2, 3}, {-4, 2, 3}, {-4, -5, 7}, {1, -5, 7}}, kBlendAdditive, 0, 255, 255, 255},
    {17, {{0.5f, 0, -9}, {0, 0.25f, 9}, {-0.5f, 0, 9}, {0, -0.25f, -9}}, kBlendAlpha, 1, 1, 2, 3},
    {300, {{-0.0f, 0, 0}, {0, -0.0f, 0}, {0, 0, -0.0f}, {6, 6, 6}}, kBlendOpaque, 2, 9, 8, 7},
    {-5, {{11, -3, 2}, {12, -3, 2}, {12, 4, 2}, {11, 4, 2}}, 7, -1, 128, 0, 64},
};

// The records are copies, so filing into the primitive again does not alter them. The four counts
// stay 0 when there is no renderer.
struct Filing {
    std::vector<PrimPoly> records;
    size_t filed = 0, additive = 0, alpha = 0, custom = 0;
};

// Copies from record 0 and not from the first quad's slot. With a start of 504 the 504 slots ahead
// are compared as well, so a way that wrote in front of its start would be noticed.
Filing Take(const CEffectPrim& prim, int count) {
    Filing f;
    for (int i = 0; i < count; ++i)
        f.records.push_back(prim.m_polys[i]);
    if (g_renderer) {
        f.filed = FiledCount();
        f.additive = g_renderer->m_additiveList.size();
        f.alpha = g_renderer->m_alphaList.size();
        f.custom = g_renderer->m_customBlendList.size();
    }
    return f;
}

void ExpectSame(const Filing& got, const Filing& want) {
    // The loop below indexes want by the size of got, so a difference in length has to stop here.
    // The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.records.size(), want.records.size());
    EXPECT_EQ(got.filed, want.filed);
    EXPECT_EQ(got.additive, want.additive);
    EXPECT_EQ(got.alpha, want.alpha);
    EXPECT_EQ(got.custom, want.custom);
    for (size_t i = 0; i < got.records.size(); ++i) {
        const PrimPoly& a = got.records[i];
        const PrimPoly& b = want.records[i];
        // Compares bytes: a last-bit rounding difference or a zero of the other sign fails,
        // although == might accept it.
        EXPECT_EQ(std::memcmp(a.vertices, b.vertices, sizeof a.vertices), 0) << "record " << i;
        EXPECT_EQ(a.texture, b.texture) << i;
        EXPECT_EQ(a.srcBlend, b.srcBlend) << i;
        EXPECT_EQ(a.destBlend, b.destBlend) << i;
    }
}

TEST_F(QuadRunTest, RunFilesWhatTheQuadFilerFiles) {
    struct Case {
        int tint[3];
        int blendOverride;
        bool owner;
        int32_t renderFlags;
        int start; // the record count before the first quad
        bool absolute = false;
    } cases[] = {
        {{-1, -1, -1}, -1, true, 1, 0},    {{10, -1, 250}, 4, true, 1, 0},
        {{-1, 0, -1}, -1, true, 0x101, 0}, {{5, 5, 5}, 2, false, 1, 0},
        {{-1, -1, -1}, -1, true, 1, 504}, // the limit cuts the run short
        {{-1, -1, -1}, -1, true, 1, 510},  {{-1, -1, -1}, -1, true, 1, 0, true},
        {{7, 7, -1}, 1, true, 1, 2, true},
    };
    for (const Case& c : cases) {
        // Start and override in one number: 504 with -1 gives 50399, and 0 with 4 gives 4.
        SCOPED_TRACE(c.start * 100 + c.blendOverride);
        CEffectPrim* prim = Make();
        for (int i = 0; i < 3; ++i)
            m_world.m_owner->m_colorOverride[i] = c.tint[i];
        m_world.m_owner->m_blendOverride = c.blendOverride;
        // Kept so that the primitive gets its owner back once both ways have filed. The tints
        // above go to the world's owner, so in the ownerless case they are set but cannot be
        // reached through prim->m_owner.
        CVelEffect* owner = prim->m_owner;
        if (!c.owner)
            prim->m_owner = nullptr;
        prim->m_renderFlags = c.renderFlags;

        g_renderer->ResetLists();
        int count = c.start;
        // The texture range 0 to 1 is spelled out here in both directions. The run's Add takes no
        // texture coordinates and has to arrive at the same ones.
        for (const Quad& q : kQuads)
            prim->AddPrimQuad(&count, q.alpha, q.p[0], q.p[1], q.p[2], q.p[3], m_view, q.blend,
                              q.texture, c.absolute ? 1 : 0, q.red, q.green, q.blue, 0.0f, 1.0f,
                              0.0f, 1.0f, 0);
        const int plainCount = count;
        // Has to come before the second ResetLists, which empties the lists being counted, and
        // before the run writes over these slots.
        const Filing plain = Take(*prim, count);

        g_renderer->ResetLists();
        count = c.start;
        // Built after the tints, override, owner and flags are in place, so the comparison holds
        // whether the run reads them here or at each Add.
        PrimQuadRun run(*prim, m_view, c.absolute);
        for (const Quad& q : kQuads)
            run.Add(&count, q.alpha, q.p[0], q.p[1], q.p[2], q.p[3], q.blend, q.texture, q.red,
                    q.green, q.blue);
        EXPECT_EQ(count, plainCount);
        ExpectSame(Take(*prim, count), plain);
        prim->m_owner = owner;
    }
    for (int i = 0; i < 3; ++i)
        m_world.m_owner->m_colorOverride[i] = -1;
    m_world.m_owner->m_blendOverride = -1;
}

#if defined(__SSE2__)
// Side by side and one at a time, corners far, near, behind and at the origin's exact sum.
TEST_F(QuadRunTest, FourCornersAtOnceAreTheCornersOneByOne) {
    CEffectPrim* prim = Make();
    // The check uses the corners, alpha and colours of these quads, not their blend or texture.
    // With the position {3, -2, 80} added, {0, 0, -80} becomes {3, -2, 0} and {-3, 2, -70} becomes
    // {0, 0, 10}.
    const Quad more[] = {
        {9, {{1e4f, -3e3f, 2e4f}, {-7.25f, 0.125f, -80}, {0, 0, -80}, {-3, 2, -70}}, 0, 0, 1, 2, 3},
        {9,
         {{1e-7f, -1e-7f, 3e-7f}, {0.1f, 0.2f, 0.3f}, {-0.1f, 1.0f / 3, 7}, {5, 5, 5}},
         0,
         0,
         4,
         5,
         6},
    };
    PrimQuadRun run(*prim, m_view);
    // Corner n takes entry n of both arrays, so corner 2 of the band lies at (0.8, 0.9).
    const QuadTexels band = {{0.2f, 0.8f, 0.8f, 0.2f}, {0.1f, 0.1f, 0.9f, 0.9f}};
    const QuadTexels whole = {{0, 1, 1, 0}, {1, 1, 0, 0}};
    // PlainCorners serves as the reference. Both routines get the same corners, texels and packed
    // colour and fill two records, so a mismatch comes from their arithmetic alone.
    const auto check = [&](const Quad& q) {
        const uint32_t colour = PackColour(q.alpha, q.red, q.green, q.blue);
        QuadCorners corners;
        for (int n = 0; n < 4; ++n)
            corners.Set(n, q.p[n]);
        const auto same = [](const PrimPoly (&a)[2], const PrimPoly (&b)[2]) {
            for (int r = 0; r < 2; ++r)
                EXPECT_EQ(std::memcmp(a[r].vertices, b[r].vertices, sizeof a[r].vertices), 0) << r;
        };
        PrimPoly plain[2], four[2], given[2];
        run.PlainCorners(plain[0], plain[1], corners, WholeTexture{}, colour);
        run.FourCorners(four[0], four[1], corners, WholeTexture{}, colour);
        same(plain, four);
        // The whole texture given quad by quad is the one known at compile time.
        run.FourCorners(given[0], given[1], corners, whole, colour);
        same(given, four);
        // Iterates by value, so that setting flat changes a copy and not the const originals.
        for (QuadTexels texels : {whole, band}) {
            for (bool flat : {false, true}) {
                SCOPED_TRACE(flat);
                texels.flat = flat;
                run.PlainCorners(plain[0], plain[1], corners, texels, colour);
                run.FourCorners(four[0], four[1], corners, texels, colour);
                same(plain, four);
            }
        }
    };
    for (const Quad& q : kQuads)
        check(q);
    for (const Quad& q : more)
        check(q);
}
#endif

// Two quads of a tinted owner with a blend override, worked out by hand: the renderer's own
// projection of each corner, the tints in place of the channels they set, the override on the
// additive quad's destination but not the opaque one's, the record order (c0, c1, c2),
// (c3, c2, c0), whole-texture texels and each quad's texture.
TEST_F(QuadRunTest, SmallRunFilesTheRecordsWorkedOutByHand) {
    CEffectPrim* prim = Make();
    m_world.m_owner->m_colorOverride[0] = 40;
    m_world.m_owner->m_colorOverride[1] = -1;
    m_world.m_owner->m_colorOverride[2] = 7;
    m_world.m_owner->m_blendOverride = gpu::BLEND_DESTCOLOR;
    const Vector3d p[4] = {{1, 2, 3}, {-4, 2, 3}, {-4, -5, 7}, {1, -5, 7}};

    g_renderer->ResetLists();
    // A start other than 0 shows that records go in at the count: 3 and 4 for the first quad, 5
    // and 6 for the second, which leaves the count at 7.
    int count = 3;
    {
        PrimQuadRun run(*prim, m_view);
        // Alpha 200 is C8, red becomes the tint 40 (28), green keeps its 128 (80) because its tint
        // is -1, and blue becomes 7, which gives 0xC8288007.
        run.Add(&count, 200, p[0], p[1], p[2], p[3], kBlendAdditive, 1, 255, 128, 9);
        // Alpha 0x1FF has to come out as FF, and texture 5, past the table's two entries, as
        // g_blankTexture.
        run.Add(&count, 0x1FF, p[0], p[1], p[2], p[3], kBlendOpaque, 5, 1, 2, 3);
    }
    // Put back before the assertions, since a failed ASSERT_EQ returns at once and would skip it.
    for (int i = 0; i < 3; ++i)
        m_world.m_owner->m_colorOverride[i] = -1;
    m_world.m_owner->m_blendOverride = -1;
    ASSERT_EQ(count, 7);
    EXPECT_EQ(FiledCount(), 4u);

    struct Want {
        uint32_t colour;
        int src, dest;
        CTexture* texture;
    } const want[2] = {
        {0xC8288007u, gpu::BLEND_SRCALPHA, gpu::BLEND_DESTCOLOR, m_other.get()},
        {0xFF280207u, gpu::BLEND_ONE, gpu::BLEND_ZERO, &g_blankTexture},
    };
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    const int order[2][3] = {{0, 1, 2}, {3, 2, 0}};
    for (int quad = 0; quad < 2; ++quad) {
        for (int r = 0; r < 2; ++r) {
            const PrimPoly& record = prim->m_polys[3 + 2 * quad + r];
            SCOPED_TRACE(quad * 10 + r);
            EXPECT_EQ(record.srcBlend, want[quad].src);
            EXPECT_EQ(record.destBlend, want[quad].dest);
            EXPECT_EQ(record.texture, want[quad].texture);
            for (int k = 0; k < 3; ++k) {
                const int n = order[r][k];
                // For corner 0 this is {1, 2, 3} + {3, -2, 80} = {4, 0, 83}.
                Vector3d at = p[n];
                at.Add(prim->m_pos);
                // Zeroed because the memcmp below covers the whole vertex, including fields that
                // nothing here sets.
                TLVertex v{};
                g_renderer->ProjectVertex(at, m_view, v);
                // Colour and texels are set after the projection, so they stand whatever
                // ProjectVertex writes.
                v.diffuse = want[quad].colour;
                v.u = us[n];
                v.v = vs[n];
                EXPECT_EQ(std::memcmp(&record.vertices[k], &v, sizeof v), 0) << "vertex " << k;
            }
        }
    }
}

TEST_F(QuadRunTest, NoRendererFilesNothing) {
    CEffectPrim* prim = Make();
    CRenderer* renderer = g_renderer;
    // The run is built, used and destroyed inside the block below, so its whole life passes
    // without a renderer.
    g_renderer = nullptr;
    int count = 0;
    {
        PrimQuadRun run(*prim, m_view);
        const Quad& q = kQuads[0];
        run.Add(&count, q.alpha, q.p[0], q.p[1], q.p[2], q.p[3], q.blend, q.texture, q.red, q.green,
                q.blue);
    }
    // Restored before FiledCount, which Take also calls only when there is a renderer. No
    // assertion that could return early stands between the two assignments.
    g_renderer = renderer;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FiledCount(), 0u);
}

} // namespace
