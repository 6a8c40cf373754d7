/*
 * Checks the arithmetic between world and screen: screen constants, projected vertices, fog
 * factors, the projection matrix and pick rays. The renderer sits on a bare device, and results
 * are compared with fixed numbers or with formulas built on its own focal lengths. The fog limits
 * are globals that a test may change, so the fixture saves them before each test and puts them
 * back after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gpu/gpu_device.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"

namespace {

class Projection : public ::testing::Test {
protected:
    void SetUp() override {
        m_start = g_fogStart;
        m_end = g_fogEnd;
    }
    void TearDown() override {
        g_fogStart = m_start;
        g_fogEnd = m_end;
    }
    // Declared before the renderer, which is given its address, so it is built first and destroyed
    // last.
    gpu::Device device;
    CRenderer renderer{4, &device, 640, 480};
    float m_start = 0, m_end = 0;
};

TEST_F(Projection, ScreenSizeConstants) {
    renderer.SetScreenSize(640, 480);
    EXPECT_FLOAT_EQ(renderer.GetXRatio(), 1.0f);
    EXPECT_FLOAT_EQ(renderer.GetYRatio(), 1.0f);
    EXPECT_EQ(renderer.m_halfWidth, 320);
    EXPECT_EQ(renderer.m_halfHeight, 240);
    // Half the height over the tangent of half a 15 degree view: 240 / tan(7.5 degrees) = 1822.98.
    EXPECT_NEAR(renderer.m_focalY, 1822.98f, 0.01f);
    EXPECT_NEAR(renderer.m_focalX, renderer.m_focalY, 0.01f);
    EXPECT_FLOAT_EQ(g_spriteScale, 0.8375f);
    EXPECT_FLOAT_EQ(g_billboardDepthSlope, 0.16f);
    renderer.SetScreenSize(1280, 960);
    EXPECT_FLOAT_EQ(g_billboardDepthSlope, 0.08f);
}

TEST_F(Projection, DepthRunsFromNearToFarPlane) {
    Matrix view; // identity: w is the point's z
    TLVertex v;
    renderer.ProjectVertex(Vector3d{0, 0, 10}, view, v);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.rhw, 0.1f);
    EXPECT_FLOAT_EQ(v.x, 320.0f);
    renderer.ProjectVertex(Vector3d{0, 0, 1500}, view, v);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    renderer.ProjectVertex(Vector3d{10, -20, 100}, view, v);
    // The offset from the centre is x / w times the focal length: 10 / 100 x 1822.98 + 320 =
    // 502.3.
    EXPECT_NEAR(v.x, 10 * 0.01f * renderer.m_focalX + 320, 1e-3f);
    EXPECT_NEAR(v.y, -20 * 0.01f * renderer.m_focalY + 240, 1e-3f);
    float x, y, rhw;
    renderer.ProjectPoint(Vector3d{10, -20, 100}, view, x, y, rhw);
    EXPECT_FLOAT_EQ(x, v.x);
    EXPECT_FLOAT_EQ(rhw, 0.01f);
}

TEST_F(Projection, FogFactors) {
    g_fogStart = 0.2f;
    g_fogEnd = 0.8f;
    // The argument is 1 / depth, and the limits are fractions of the range from 10 to 1500: 10 +
    // 0.2 x 1490 = 308 and 10 + 0.8 x 1490 = 1202. Depth 755 is halfway, so 0.5 x 255 is cut to
    // 127 in the top byte. 255 there means no fog.
    EXPECT_EQ(ComputeFogFactor(1.0f / 308.0f), 0xFF000000u);
    EXPECT_EQ(ComputeFogFactor(1.0f / 1202.0f), 0u);
    EXPECT_EQ(ComputeFogFactor(1.0f / 755.0f), 127u << 24);
    EXPECT_EQ(ComputeFogFactor(1.0f / 5.0f), 0xFF000000u); // before the near plane
    // Equal limits leave no range to divide by. The results are those of fog across the whole
    // depth, with 755 again halfway.
    g_fogStart = g_fogEnd = 0.5f;
    EXPECT_EQ(ComputeFogFactor(1.0f / 10.0f), 0xFF000000u);
    EXPECT_EQ(ComputeFogFactor(1.0f / 1500.0f), 0u);
    EXPECT_EQ(ComputeFogFactor(1.0f / 755.0f), 127u << 24);
}

TEST_F(Projection, ProjectionMatrixAndBadArguments) {
    float m[4][4];
    m[0][0] = 42.0f;
    EXPECT_EQ(BuildProjectionMatrix(m, 0.26179934f, 0.75f, 10.0f, 10.005f), E_INVALIDARG);
    EXPECT_EQ(BuildProjectionMatrix(m, 0.0f, 0.75f, 10.0f, 1500.0f), E_INVALIDARG);
    // Both refusals come before the matrix is written, so the marker value survives.
    EXPECT_EQ(m[0][0], 42.0f);
    ASSERT_EQ(BuildProjectionMatrix(m, 0.26179934f, 0.75f, 10.0f, 1500.0f), 0);
    float cot = 1.0f / std::tan(0.26179934f / 2);
    EXPECT_NEAR(m[1][1], cot, 1e-3f);
    EXPECT_NEAR(m[0][0], 0.75f * cot, 1e-3f);
    EXPECT_NEAR(m[2][2], 1500.0f / 1490.0f, 1e-5f);
    EXPECT_EQ(m[2][3], 1.0f);
    // Together with the term above this takes z = 10 to 0, and z = 1500 to 1500, which is 1 after
    // the divide by w.
    EXPECT_NEAR(m[3][2], -10.0f * 1500.0f / 1490.0f, 1e-3f);
}

TEST_F(Projection, PickRayThroughTheCentre) {
    Vector3d axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Ray ray;
    renderer.GetPickRay(320, 240, Vector3d{1, 2, 3}, axes, ray);
    EXPECT_FLOAT_EQ(ray.origin.y, 2.0f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
    // One focal length right of the centre is 45 degrees, so x and z share the direction equally.
    renderer.GetPickRay(320 + renderer.m_focalX, 240, Vector3d{}, axes, ray);
    EXPECT_NEAR(ray.direction.x, std::sqrt(0.5f), 1e-5f);
}

TEST_F(Projection, SetFogSetsTheDeviceOnTheNextFlush) {
    device.GetCaps(); // no vertex fog on the bare device
    renderer.SetFog(true);
    EXPECT_EQ(renderer.m_vertexFog, 0);
    // SetFog only marks the state as changed; SetupFog passes it to the device and clears the
    // mark.
    EXPECT_EQ(renderer.m_fogDirty, 1);
    renderer.SetupFog();
    EXPECT_EQ(renderer.m_fogDirty, 0);
    // Without vertex fog the linear mode switches the device's fog off.
    EXPECT_EQ(device.GetRenderState(gpu::RS_FOGENABLE), 0u);
}

} // namespace
