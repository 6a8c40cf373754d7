/*
 * Drives one DynamicVertexBuffer on the test device through refused calls, successive locks, a
 * draw and a release. Vertices are written straight into the memory each Lock returns, and pixels
 * read back show which block a draw used. The order matters: the draw comes after the second lock
 * because it uses the block locked last.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "render/device/device.h"
#include "render/device/dynamic_vertex_buffer.h"
#include "render/device/render_types.h"
#include "support/test_device.h"

namespace {

void Triangle(void* at, float x, uint32_t colour) {
    TLVertex v[3];
    const float xs[3] = {x, x + 8, x}, ys[3] = {0, 0, 8};
    for (int k = 0; k < 3; ++k) {
        v[k].x = xs[k];
        v[k].y = ys[k];
        v[k].z = 0.5f;
        v[k].rhw = 1.0f;
        v[k].diffuse = colour;
    }
    std::memcpy(at, v, sizeof v);
}

TEST(DynamicVertexBuffer, BlocksAdvanceRestartAtTheFrontAndDrawTheLastBlock) {
    ASSERT_TRUE(StartTestDevice());
    DynamicVertexBuffer vb;
    EXPECT_EQ(vb.Lock(1), nullptr);
    EXPECT_FALSE(vb.Create(0x42, 6));
    ASSERT_TRUE(vb.Create(gpu::FVF_TLVERTEX, 6));
    uint8_t* first = static_cast<uint8_t*>(vb.Lock(3));
    ASSERT_NE(first, nullptr);
    Triangle(first, 0, 0xFFFF0000);
    // Two blocks of three fill the six-vertex buffer; the second begins 3 x 32 = 96 bytes after
    // the first.
    uint8_t* second = static_cast<uint8_t*>(vb.Lock(3));
    EXPECT_EQ(second, first + 3 * 32);
    Triangle(second, 20, 0xFF00FF00);
    EXPECT_EQ(vb.used, 6u);

    gpu::Device& d = *g_device.Gpu();
    d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    d.SetRenderState(gpu::RS_ZENABLE, 0);
    d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);
    d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
    d.SetTexture(0, nullptr);
    EXPECT_FALSE(vb.Draw(7));
    ASSERT_TRUE(vb.Draw(3));
    // (21, 1) lies in the second triangle, which starts at x = 20. (1, 1) lies in the first, which
    // is not drawn and leaves the cleared black.
    EXPECT_EQ(ReadTestPixel(21, 1), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(1, 1), 0x000000u);

    // A block that does not fit starts again at the front; one larger than the buffer fails.
    EXPECT_EQ(vb.Lock(4), first);
    EXPECT_EQ(vb.used, 4u);
    EXPECT_EQ(vb.Lock(7), nullptr);
    vb.Release();
    EXPECT_EQ(vb.Lock(1), nullptr);
    EXPECT_FALSE(vb.Draw(1));
}

} // namespace
