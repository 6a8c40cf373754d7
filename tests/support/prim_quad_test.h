#pragma once
// A fixture for the primitive draws: the offscreen device, a world with one effect, and the
// primitive's filed records read back as screen points.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"
#include "support/test_device.h"

// Filed records compared with projections made one by one: the offscreen device with vertex fog
// off (it would change the records after the draw) and a view the test names.
class PrimProjectionTest : public ::testing::Test {
protected:
    PrimProjectionTest(float turnY, float turnX, float distance)
        : m_turnY(turnY), m_turnX(turnX), m_distance(distance) {}
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        g_renderer->ResetLists();
        m_savedFog = g_renderer->m_vertexFog;
        g_renderer->m_vertexFog = 0;
        m_view.MakeRotationY(m_turnY);
        m_view.RotateX(m_turnX);
        m_view.m[3][2] = m_distance;
    }
    void TearDown() override {
        if (g_renderer) {
            g_renderer->ResetLists();
            g_renderer->m_vertexFog = m_savedFog;
        }
    }

    // The records the renderer holds as filed by the primitive, in filing order.
    static std::vector<PrimPoly> FiledRecords(const CEffectPrim& prim) {
        std::vector<PrimPoly> records;
        for (size_t i = 0; i < FiledCount(); ++i)
            records.push_back(prim.m_polys[int(i)]);
        return records;
    }
    // Records equal bit for bit, with the same texture and blends.
    static void ExpectSameRecords(const std::vector<PrimPoly>& got, const std::vector<PrimPoly>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(std::memcmp(got[i].vertices, want[i].vertices, sizeof got[i].vertices), 0)
                << "record " << i;
            EXPECT_EQ(got[i].texture, want[i].texture) << i;
            EXPECT_EQ(got[i].srcBlend, want[i].srcBlend) << i;
            EXPECT_EQ(got[i].destBlend, want[i].destBlend) << i;
        }
    }

    PrimTestWorld m_world;
    Matrix m_view;

private:
    float m_turnY, m_turnX, m_distance;
    int m_savedFog = 0;
};

class PrimQuadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        g_renderer->ResetLists();
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
    }

    // A primitive of the kind 100 units ahead, with one active element of size 10.
    CEffectPrim* Make(int kind) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {0, 0, 100};
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.alpha = 200;
        e.radius = 10;
        e.angle2 = 90;
        return prim;
    }
    size_t Draw(CEffectPrim* prim) {
        g_renderer->ResetLists();
        prim->Render(g_identityMatrix);
        return FiledCount();
    }
    // The screen position of a world point.
    static TLVertex At(const Vector3d& p) {
        TLVertex v;
        g_renderer->ProjectVertex(p, g_identityMatrix, v);
        return v;
    }
    static void ExpectAt(const TLVertex& v, const Vector3d& p) {
        const TLVertex want = At(p);
        EXPECT_NEAR(v.x, want.x, 1e-3);
        EXPECT_NEAR(v.y, want.y, 1e-3);
    }

    PrimTestWorld m_world;
};
