// A small model drawn through the renderer on the offscreen device and read back.
#include <gtest/gtest.h>

#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/light_fade.h"
#include "render/world/model_instance.h"
#include "render/world/node_render_flag.h"
#include "support/map_writers.h"
#include "support/test_device.h"

namespace {

constexpr uint32_t kClear = 0x000000;

class ModelDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        SetModelTextureSeams(ModelTextureSeams{});
        m_savedLightmap = g_lightFade.m_lightmap;
        g_lightFade.m_lightmap = 0;
        for (float& c : g_lightFade.m_result)
            c = 1.0f;
    }
    void TearDown() override {
        InstallModelTextureSeams();
        SetModelGroundShade(nullptr);
        g_nodeRenderFlag = 0;
        g_lightFade.m_lightmap = m_savedLightmap;
        for (float& c : g_lightFade.m_result)
            c = 1.0f;
    }

    // One triangle in the plane z = 0 whose corners (0, 1, 2) run clockwise on the screen when
    // front is set.
    void LoadTriangle(bool front, bool twoSided) {
        ModelFixture f;
        f.shadeType = 0;
        f.alpha = 255;
        ModelNodeFixture n = QuadNode("root", "");
        n.vertices = {{-8, -8, 0}, {8, -8, 0}, {-8, 8, 0}};
        n.texVertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        ModelFace face;
        face.vertexIndex[1] = front ? 2 : 1;
        face.vertexIndex[2] = front ? 1 : 2;
        face.texVertexIndex[1] = 1;
        face.texVertexIndex[2] = 2;
        face.twoSided = twoSided ? 1 : 0;
        n.faces = {face};
        f.nodes = {n};
        std::vector<uint8_t> bytes = WriteModel(f);
        ASSERT_TRUE(m_model.LoadFromBuffer("tri.rsm", bytes.data(), bytes.size()));
    }

    // Draws the model 150 units ahead, centred on the screen (the bounds lift its lowest point
    // to y 0, so it is placed 8 lower), and returns the pixel under the triangle's centre.
    uint32_t Draw(const Vector3d& scale) {
        C3dModelInstance instance;
        instance.SetPosition({0, 8, 150});
        instance.SetScale(scale);
        if (!instance.SetModel(m_model))
            return 0xDEADBEEF;
        instance.Light(Vector3d{0, 1, 0}, Vector3d{1, 1, 1}, Vector3d{0, 0, 0});
        g_renderer->ClearFrame(true);
        instance.Render(g_identityMatrix, true);
        EXPECT_TRUE(g_renderer->DrawScene());
        // The centre of the triangle: a third of the way from the right-angle corner.
        Vector3d centre;
        centre.Transform(Vector3d{-8.0f / 3.0f, -8.0f / 3.0f, 0}, instance.m_matrix);
        float x, y, rhw;
        g_renderer->ProjectPoint(centre, g_identityMatrix, x, y, rhw);
        return ReadTestPixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
    }

    C3dModelRes m_model;
    uint8_t m_savedLightmap = 1;
};

TEST_F(ModelDrawTest, FrontFacesDrawAndBackFacesAreCulled) {
    LoadTriangle(true, false);
    EXPECT_EQ(Draw({1, 1, 1}), 0xFFFFFFu);
    LoadTriangle(false, false);
    EXPECT_EQ(Draw({1, 1, 1}), kClear);
    LoadTriangle(false, true);
    EXPECT_EQ(Draw({1, 1, 1}), 0xFFFFFFu);
}

TEST_F(ModelDrawTest, MirroredInstancesTurnTheWindingTest) {
    // Mirroring turns the screen winding round and the instance turns its test with it, so the
    // same side of the face stays visible.
    LoadTriangle(true, false);
    EXPECT_EQ(Draw({-1, 1, 1}), 0xFFFFFFu);
    LoadTriangle(false, false);
    EXPECT_EQ(Draw({-1, 1, 1}), kClear);
    LoadTriangle(false, true);
    EXPECT_EQ(Draw({-1, 1, 1}), 0xFFFFFFu);
}

TEST_F(ModelDrawTest, LightFadeResultTintsTheModel) {
    LoadTriangle(true, false);
    g_lightFade.m_result[0] = 1.0f;
    g_lightFade.m_result[1] = 0.5f;
    g_lightFade.m_result[2] = 0.0f;
    const uint32_t pixel = Draw({1, 1, 1});
    EXPECT_EQ(pixel >> 16, 0xFFu);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 127, 1);
    EXPECT_EQ(pixel & 0xFF, 0u);
}

TEST_F(ModelDrawTest, LightFadeResultOutsideZeroToOneEndsAtTheByteLimits) {
    LoadTriangle(true, false);
    g_lightFade.m_result[0] = 2.0f;
    g_lightFade.m_result[1] = -1.0f;
    g_lightFade.m_result[2] = 1.0f;
    EXPECT_EQ(Draw({1, 1, 1}), 0xFF00FFu);
}

TEST_F(ModelDrawTest, LightmapsColourTheModelWithTheGroundUnderIt) {
    // Flat shading with the light edge-on leaves the face black; the ground light then decides.
    LoadTriangle(true, false);
    m_model.m_shadeType = 1;
    SetModelGroundShade([](float, float, uint8_t rgb[3]) {
        rgb[0] = 255;
        rgb[1] = 0;
        rgb[2] = 128;
    });
    EXPECT_EQ(Draw({1, 1, 1}), kClear);
    g_lightFade.m_lightmap = 1;
    EXPECT_EQ(Draw({1, 1, 1}), 0xFF0080u);
    // A blinded character sees the lit colours times the map's base colour, lightmaps or not.
    m_model.m_shadeType = 0;
    const float saved[3] = {g_lightFade.m_base[0], g_lightFade.m_base[1], g_lightFade.m_base[2]};
    g_lightFade.m_base[0] = 0.5f;
    g_lightFade.m_base[1] = 0.0f;
    g_lightFade.m_base[2] = 1.0f;
    g_nodeRenderFlag = 1;
    const uint32_t blind = Draw({1, 1, 1});
    for (int i = 0; i < 3; ++i)
        g_lightFade.m_base[i] = saved[i];
    EXPECT_NEAR(static_cast<int>(blind >> 16), 0x7F, 1);
    EXPECT_EQ(blind & 0xFFFF, 0x00FFu);
}

TEST_F(ModelDrawTest, TexturedModelModulatesItsTexture) {
    LoadTriangle(true, false);
    std::vector<uint32_t> green(16, 0xFF00FF00u);
    CTexture* texture = CTexMgr::CreateTextureFromPixels(4, 4, green.data(), 0, false);
    ASSERT_NE(texture, nullptr);
    m_model.m_nodes[0]->textures[0] = texture;
    const uint32_t pixel = Draw({1, 1, 1});
    m_model.m_nodes[0]->textures[0] = nullptr;
    delete texture;
    EXPECT_EQ(pixel & 0xFF00FF, 0u);
    EXPECT_GT((pixel >> 8) & 0xFF, 0xF0u);
}

} // namespace
