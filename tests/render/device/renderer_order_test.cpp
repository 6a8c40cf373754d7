// The renderer's lists, sorts, pools and fixed pass order, against a back end that records
// what it is asked to draw.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gpu/gpu_device.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"

namespace {

struct DrawCall {
    const void* vertices;
    gpu::Texture* texture0;
    gpu::Texture* texture1;
    uint32_t fvf;
    uint32_t zEnable, zWrite, blend, src, dest, fog, cull, alphaRef;
    uint32_t colorArg1;
};

class RecordingDevice : public gpu::Device {
public:
    RecordingDevice() {
        m_caps.maxTextureBlendStages = 2;
        m_caps.textureOpCaps = gpu::TEXOPCAPS_MODULATEALPHA_ADDCOLOR;
        m_caps.rasterCaps = gpu::RASTERCAPS_FOGVERTEX;
        // As the 3D device leaves it after its start.
        SetRenderState(gpu::RS_CULLMODE, gpu::CULL_NONE);
    }
    bool BeginScene() override { return failBegin ? false : gpu::Device::BeginScene(); }
    bool DrawPrimitive(uint32_t, uint32_t fvf, const void* v, uint32_t) override {
        Record(fvf, v);
        return true;
    }
    bool DrawIndexedPrimitive(uint32_t, uint32_t fvf, const void* v, uint32_t, const uint16_t*,
                              uint32_t) override {
        Record(fvf, v);
        return true;
    }
    bool Clear(uint32_t, uint32_t, float) override { return true; }
    void SetTexture(uint32_t stage, gpu::Texture* t) override {
        if (stage == 0)
            textureSets.push_back(t);
        gpu::Device::SetTexture(stage, t);
    }
    void Record(uint32_t fvf, const void* v) {
        calls.push_back(DrawCall{
            v, GetTexture(0), GetTexture(1), fvf, GetRenderState(gpu::RS_ZENABLE),
            GetRenderState(gpu::RS_ZWRITEENABLE), GetRenderState(gpu::RS_ALPHABLENDENABLE),
            GetRenderState(gpu::RS_SRCBLEND), GetRenderState(gpu::RS_DESTBLEND),
            GetRenderState(gpu::RS_FOGENABLE), GetRenderState(gpu::RS_CULLMODE),
            GetRenderState(gpu::RS_ALPHAREF), GetTextureStageState(0, gpu::TSS_COLORARG1)});
    }
    std::vector<DrawCall> calls;
    std::vector<gpu::Texture*> textureSets;
    bool failBegin = false;
};

class RendererOrder : public ::testing::Test {
protected:
    void SetUp() override {
        m_keepTwoStage = g_hasTwoStageBlend;
        m_keepFlag = g_worldRenderFlag;
        g_hasTwoStageBlend = 1;
        g_worldRenderFlag = 1;
        renderer = std::make_unique<CRenderer>(4, &device, 640, 480);
        renderer->SetFog(true);
    }
    void TearDown() override {
        g_hasTwoStageBlend = m_keepTwoStage;
        g_worldRenderFlag = m_keepFlag;
    }
    RenderPoly* Entry(float rhw0, float rhw1 = -1.0f, CTexture* texture = nullptr) {
        RenderPoly* p = renderer->AllocPoly();
        TLVertex* v = renderer->AllocVertices(3);
        v[0].rhw = rhw0;
        v[1].rhw = rhw1 < 0 ? rhw0 : rhw1;
        v[2].rhw = rhw0;
        p->vertices = v;
        p->vertexCount = 3;
        p->texture = texture;
        p->primitiveType = 4;
        return p;
    }
    int IndexOf(const RenderPoly* p) const {
        for (size_t i = 0; i < device.calls.size(); ++i)
            if (device.calls[i].vertices == p->vertices)
                return int(i);
        return -1;
    }
    RecordingDevice device;
    std::unique_ptr<CRenderer> renderer;
    uint8_t m_keepTwoStage = 0;
    int m_keepFlag = 0;
};

TEST_F(RendererOrder, FlagsChooseTheList) {
    struct Case {
        uint32_t flags;
        const void* list;
    } cases[] = {
        {0, &renderer->m_opaqueList},
        {PF_TERRAIN, &renderer->m_groundList},
        {PF_TERRAIN_LIGHTMAP, &renderer->m_groundLightmapList},
        {PF_TERRAIN | PF_TERRAIN_LIGHTMAP, &renderer->m_groundList},
        {0x5, &renderer->m_customBlendList},
        {0x7, &renderer->m_customBlendList},
        {0x305, &renderer->m_customBlendList},
        {0x103, &renderer->m_additiveDepthWriteList},
        {0x303, &renderer->m_additiveDepthWriteList},
        {0x203, &renderer->m_additiveOverlayList},
        {0x3, &renderer->m_additiveList},
        {0x101, &renderer->m_alphaDepthWriteList},
        {0x301, &renderer->m_alphaDepthWriteList},
        {0x201, &renderer->m_overlayList},
        {0x1, &renderer->m_alphaList},
    };
    for (const Case& c : cases) {
        renderer->ResetLists();
        renderer->AddPoly(Entry(0.5f), c.flags);
        auto size = [&](const void* list) -> size_t {
            for (auto* l : {&renderer->m_opaqueList, &renderer->m_groundList,
                            &renderer->m_groundLightmapList, &renderer->m_customBlendList})
                if (l == list)
                    return l->size();
            for (auto* l : {&renderer->m_alphaDepthWriteList, &renderer->m_alphaList,
                            &renderer->m_overlayList, &renderer->m_additiveDepthWriteList,
                            &renderer->m_additiveList, &renderer->m_additiveOverlayList})
                if (l == list)
                    return l->size();
            return 0;
        };
        EXPECT_EQ(size(c.list), 1u) << std::hex << c.flags;
    }
}

TEST_F(RendererOrder, DepthKeys) {
    renderer->AddPoly(Entry(0.2f, 0.4f), 0x101);
    renderer->AddPoly(Entry(0.2f, 0.4f), 0x1);
    EXPECT_FLOAT_EQ(renderer->m_alphaDepthWriteList[0].key, 0.3f);
    EXPECT_FLOAT_EQ(renderer->m_alphaList[0].key, 0.2f);
}

TEST_F(RendererOrder, FixedPassOrderAndStates) {
    // Filed in reverse order of drawing.
    RenderPoly* additiveOverlay = Entry(0.5f);
    renderer->AddPoly(additiveOverlay, 0x203);
    RenderPoly* overlay = Entry(0.5f);
    renderer->AddPoly(overlay, 0x201);
    RenderPoly* custom = Entry(0.5f);
    custom->srcBlend = gpu::BLEND_ZERO;
    custom->destBlend = gpu::BLEND_SRCCOLOR;
    renderer->AddPoly(custom, 0x5);
    RenderPoly* additive = Entry(0.5f);
    renderer->AddPoly(additive, 0x3);
    RenderPoly* alpha = Entry(0.5f);
    renderer->AddPoly(alpha, 0x1);
    RenderPoly* additiveDepth = Entry(0.5f);
    renderer->AddPoly(additiveDepth, 0x103);
    RenderPoly* alphaDepth = Entry(0.5f);
    renderer->AddPoly(alphaDepth, 0x101);
    RenderDualQuad* dual = renderer->AllocDualQuad();
    renderer->AddDualPoly(dual);
    RenderPoly* opaque = Entry(0.5f);
    renderer->AddPoly(opaque, 0);
    ASSERT_TRUE(renderer->DrawScene());

    ASSERT_EQ(device.calls.size(), 9u);
    const RenderPoly* order[] = {opaque,   nullptr, alphaDepth, additiveDepth,  alpha,
                                 additive, custom,  overlay,    additiveOverlay};
    for (int i = 0; i < 9; ++i) {
        if (order[i]) {
            EXPECT_EQ(IndexOf(order[i]), i) << i;
        }
    }
    const DrawCall* c = device.calls.data();
    EXPECT_EQ(c[1].vertices, dual->vertices);
    EXPECT_EQ(c[1].fvf, gpu::FVF_TL2VERTEX);
    // The states each pass draws with: the opaque pass without blending, with depth test and
    // write, fog by the switch and the alpha test >= 207; then the dual-texture, blended and
    // additive passes, the custom pass and the overlays.
    const struct {
        int call;
        uint32_t DrawCall::*state;
        uint32_t value;
        const char* name;
    } states[] = {
        {0, &DrawCall::blend, 0u, "blend"},
        {0, &DrawCall::zWrite, 1u, "zWrite"},
        {0, &DrawCall::fog, 1u, "fog"},
        {0, &DrawCall::alphaRef, 207u, "alphaRef"},
        {0, &DrawCall::cull, gpu::CULL_NONE, "cull"},
        {1, &DrawCall::cull, gpu::CULL_CW, "cull"},
        {2, &DrawCall::cull, gpu::CULL_NONE, "cull"},
        {2, &DrawCall::src, gpu::BLEND_SRCALPHA, "src"},
        {2, &DrawCall::zWrite, 1u, "zWrite"},
        {2, &DrawCall::alphaRef, 1u, "alphaRef"},
        {3, &DrawCall::src, gpu::BLEND_ONE, "src"},
        {3, &DrawCall::dest, gpu::BLEND_ONE, "dest"},
        {3, &DrawCall::zWrite, 1u, "zWrite"},
        {4, &DrawCall::zWrite, 0u, "zWrite"},
        {4, &DrawCall::fog, 1u, "fog"},
        {5, &DrawCall::fog, 0u, "fog"},
        {5, &DrawCall::dest, gpu::BLEND_ONE, "dest"},
        {6, &DrawCall::src, gpu::BLEND_ZERO, "src"},
        {6, &DrawCall::dest, gpu::BLEND_SRCCOLOR, "dest"},
        {6, &DrawCall::zEnable, 1u, "zEnable"},
        {7, &DrawCall::zEnable, 0u, "zEnable"},
        {7, &DrawCall::src, gpu::BLEND_SRCALPHA, "src"},
        {8, &DrawCall::zEnable, 0u, "zEnable"},
        {8, &DrawCall::dest, gpu::BLEND_ONE, "dest"},
    };
    for (const auto& st : states)
        EXPECT_EQ(c[st.call].*st.state, st.value) << "call " << st.call << " " << st.name;
    // The frame ends with depth test, depth write and fog off and blending on.
    EXPECT_EQ(device.GetRenderState(gpu::RS_ZENABLE), 0u);
    EXPECT_EQ(device.GetRenderState(gpu::RS_ZWRITEENABLE), 0u);
    EXPECT_EQ(device.GetRenderState(gpu::RS_FOGENABLE), 0u);
    EXPECT_EQ(device.GetRenderState(gpu::RS_ALPHABLENDENABLE), 1u);
    // Emptied.
    EXPECT_TRUE(renderer->m_opaqueList.empty());
    EXPECT_TRUE(renderer->m_dualTextureList.empty());
}

TEST_F(RendererOrder, SortsBackToFrontAndOverlaysInSubmissionOrder) {
    RenderPoly* nearer = Entry(0.020f);
    RenderPoly* farther = Entry(0.010f);
    renderer->AddPoly(nearer, 0x1);
    renderer->AddPoly(farther, 0x1);
    RenderPoly* first = Entry(0.010f);
    RenderPoly* second = Entry(0.020f);
    renderer->AddPoly(first, 0x201);
    renderer->AddPoly(second, 0x201);
    RenderPoly* addNear = Entry(0.9f);
    RenderPoly* addFar = Entry(0.1f);
    renderer->AddPoly(addNear, 0x203);
    renderer->AddPoly(addFar, 0x203);
    ASSERT_TRUE(renderer->DrawScene());
    EXPECT_LT(IndexOf(farther), IndexOf(nearer));
    EXPECT_LT(IndexOf(first), IndexOf(second));
    EXPECT_LT(IndexOf(second), IndexOf(addFar));
    EXPECT_LT(IndexOf(addFar), IndexOf(addNear));
}

// An actor's layers share one depth: the layer filed later is drawn later (on top), wherever
// its entry lies in memory.
TEST_F(RendererOrder, EqualDepthsDrawInFilingOrder) {
    for (uint32_t flags : {0x1u, 0x101u, 0x3u, 0x103u, 0x203u}) {
        renderer->ResetLists();
        device.calls.clear();
        // Entries of the caller's own, filed from the highest address down, then pool entries.
        RenderPoly own[3];
        TLVertex vertices[3][3] = {};
        std::vector<const RenderPoly*> filed;
        for (int i = 2; i >= 0; --i) {
            for (TLVertex& v : vertices[i])
                v.rhw = 0.25f;
            own[i].vertices = vertices[i];
            own[i].vertexCount = 3;
            own[i].primitiveType = 4;
            renderer->AddPoly(&own[i], flags);
            filed.push_back(&own[i]);
        }
        for (int i = 0; i < 40; ++i) {
            RenderPoly* p = Entry(0.25f);
            renderer->AddPoly(p, flags);
            filed.push_back(p);
        }
        ASSERT_TRUE(renderer->DrawScene());
        ASSERT_EQ(device.calls.size(), filed.size()) << std::hex << flags;
        for (size_t i = 0; i < filed.size(); ++i)
            EXPECT_EQ(IndexOf(filed[i]), int(i)) << std::hex << flags << " entry " << i;
    }
}

TEST_F(RendererOrder, OpaqueEntriesAreGroupedByTexture) {
    CTexture a(4, 4, 0, std::make_unique<gpu::Texture>(4, 4, gpu::kFormatA1R5G5B5, 1));
    CTexture b(4, 4, 0, std::make_unique<gpu::Texture>(4, 4, gpu::kFormatA1R5G5B5, 1));
    CTexture* textures[] = {&a, &b, &a, &b, &a};
    for (CTexture* t : textures)
        renderer->AddPoly(Entry(0.5f, -1.0f, t), 0);
    ASSERT_TRUE(renderer->DrawScene());
    ASSERT_EQ(device.calls.size(), 5u);
    int changes = 0;
    for (size_t i = 1; i < device.calls.size(); ++i)
        changes += device.calls[i].texture0 != device.calls[i - 1].texture0;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(device.textureSets.size(), 2u);
    // The current texture is remembered across frames: the same texture is not set again.
    renderer->AddPoly(Entry(0.5f, -1.0f, device.calls.back().texture0 == a.Gpu() ? &a : &b), 0);
    ASSERT_TRUE(renderer->DrawScene());
    EXPECT_EQ(device.textureSets.size(), 2u);
}

TEST_F(RendererOrder, EmptyEntrySetsItsTextureButDrawsNothing) {
    CTexture a(4, 4, 0, std::make_unique<gpu::Texture>(4, 4, gpu::kFormatA1R5G5B5, 1));
    RenderPoly* p = Entry(0.5f, -1.0f, &a);
    p->vertexCount = 0;
    renderer->AddPoly(p, 0);
    ASSERT_TRUE(renderer->DrawScene());
    EXPECT_TRUE(device.calls.empty());
    ASSERT_EQ(device.textureSets.size(), 1u);
    EXPECT_EQ(device.textureSets[0], a.Gpu());
}

TEST_F(RendererOrder, CustomStageKindDoesNotReachLaterLists) {
    RenderPoly* custom = Entry(0.5f);
    custom->stageKind = 6; // complemented texture argument
    renderer->AddPoly(custom, 0x5);
    RenderPoly* overlay = Entry(0.5f);
    renderer->AddPoly(overlay, 0x201);
    ASSERT_TRUE(renderer->DrawScene());
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].colorArg1, gpu::TA_TEXTURE | gpu::TA_COMPLEMENT);
    EXPECT_EQ(device.calls[1].colorArg1, gpu::TA_TEXTURE);
}

TEST_F(RendererOrder, LightmapSwitchOffDropsTheLightmapLists) {
    g_worldRenderFlag = 0;
    RenderPoly* ground = Entry(0.5f);
    renderer->AddPoly(ground, PF_TERRAIN);
    renderer->AddPoly(Entry(0.5f), PF_TERRAIN_LIGHTMAP);
    renderer->AddDualPoly(renderer->AllocDualQuad());
    ASSERT_TRUE(renderer->DrawScene());
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].vertices, ground->vertices);
    EXPECT_TRUE(renderer->m_groundLightmapList.empty());
}

TEST_F(RendererOrder, WithoutTwoStagesTheLightmapIsASecondPass) {
    g_hasTwoStageBlend = 0;
    RenderPoly* ground = Entry(0.5f);
    RenderPoly* light = Entry(0.5f);
    renderer->AddPoly(light, PF_TERRAIN_LIGHTMAP);
    renderer->AddPoly(ground, PF_TERRAIN);
    renderer->AddDualPoly(renderer->AllocDualQuad());
    ASSERT_TRUE(renderer->DrawScene());
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(IndexOf(ground), 0);
    EXPECT_EQ(IndexOf(light), 1);
    EXPECT_EQ(device.calls[1].src, gpu::BLEND_ONE);
    EXPECT_EQ(device.calls[1].dest, gpu::BLEND_SRCALPHA);
    EXPECT_EQ(device.calls[1].alphaRef, 1u);
}

TEST_F(RendererOrder, FailedBeginSceneDropsTheFrame) {
    device.failBegin = true;
    renderer->AddPoly(Entry(0.5f), 0);
    EXPECT_FALSE(renderer->DrawScene());
    EXPECT_TRUE(renderer->m_opaqueList.empty());
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(RendererOrder, EntriesWaitForTheNextDrawScene) {
    RenderPoly* p = Entry(0.5f);
    renderer->AddPoly(p, 0);
    RenderPoly* q = Entry(0.5f);
    renderer->AddPoly(q, 0);
    EXPECT_NE(p, q);
    EXPECT_EQ(renderer->m_opaqueList.size(), 2u);
    ASSERT_TRUE(renderer->DrawScene());
    EXPECT_EQ(device.calls.size(), 2u);
    // Pools rewind: the next frame hands out the same entries again.
    EXPECT_EQ(renderer->AllocPoly(), p);
}

TEST_F(RendererOrder, ArenaGrowthKeepsEntriesOnTheirVertices) {
    RenderPoly* p = renderer->AllocPoly();
    TLVertex* v = renderer->AllocVertices(10000);
    v[9999].x = 42.0f;
    p->vertices = v + 9999;
    p->vertexCount = 1;
    TLVertex* more = renderer->AllocVertices(5000);
    more[0].x = 7.0f;
    EXPECT_FLOAT_EQ(p->vertices[0].x, 42.0f);
    EXPECT_EQ(p->vertices + 1, more);
}

TEST_F(RendererOrder, PerVertexFogIsWrittenOnFiling) {
    renderer->SetFog(true);
    RenderPoly* p = Entry(1.0f / 1500.0f);
    p->vertices[0].specular = 0xFFFFFFFF;
    renderer->AddPoly(p, 0);
    EXPECT_EQ(p->vertices[0].specular & 0xFF000000u, 0u);
    EXPECT_EQ(p->vertices[0].specular & 0x00FFFFFFu, 0u);
}

} // namespace
