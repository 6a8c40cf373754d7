#include "app/sprite_quad.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteQuad, PlainLayer) {
    SpriteLayerPlacement layer{-10, -20, 1.0f, 1.0f, false};
    SpriteImageSize image{20, 40, 0, 0};
    auto q = SpriteLayerQuad(100, 200, layer, image, 1.0f, false, 1, 0, 0xFAFFFFFF);
    // left -10, right 20-10-1 = 9, top -20, bottom 40-20-1 = 19
    EXPECT_FLOAT_EQ(q[0].x, 90.5f);
    EXPECT_FLOAT_EQ(q[0].y, 180.5f);
    EXPECT_FLOAT_EQ(q[1].x, 109.5f);
    EXPECT_FLOAT_EQ(q[3].y, 219.5f);
    EXPECT_FLOAT_EQ(q[2].z, 0.000001f);
    EXPECT_FLOAT_EQ(q[2].rhw, 0.999999f);
    EXPECT_EQ(q[3].color, 0xFAFFFFFFu);
}

TEST(SpriteQuad, HalvedFrameIsDrawnAtItsOriginalSizeAndScaled) {
    SpriteLayerPlacement layer{0, 0, 2.0f, 1.0f, false};
    SpriteImageSize image{10, 10, 1, 0};
    auto q = SpriteLayerQuad(0, 0, layer, image, 1.5f, false, 1, 0, 0);
    EXPECT_FLOAT_EQ(q[1].x, (20 - 1) * 3.0f + 0.5f);
    EXPECT_FLOAT_EQ(q[2].y, (10 - 1) * 1.5f + 0.5f);
}

TEST(SpriteQuad, MirrorSwapsLeftAndRight) {
    SpriteLayerPlacement layer{-4, 0, 1.0f, 1.0f, true};
    SpriteImageSize image{10, 2, 0, 0};
    auto q = SpriteLayerQuad(0, 0, layer, image, 1.0f, false, 1, 0, 0);
    EXPECT_FLOAT_EQ(q[0].x, 5.5f);  // right edge 10-4-1
    EXPECT_FLOAT_EQ(q[1].x, -3.5f); // left edge
}

TEST(SpriteQuad, RotationByNinetyDegreesIgnoresMirror) {
    SpriteLayerPlacement layer{0, 0, 1.0f, 1.0f, true};
    SpriteImageSize image{11, 21, 0, 0};
    // cos 90 = 0, sin 90 = 1: (dx, dy) -> (x - dy, y + dx)
    auto q = SpriteLayerQuad(50, 50, layer, image, 1.0f, true, 0, 1, 0);
    EXPECT_FLOAT_EQ(q[1].x, 50.5f); // top-right: dx 10, dy 0
    EXPECT_FLOAT_EQ(q[1].y, 60.5f);
    EXPECT_FLOAT_EQ(q[2].x, 30.5f); // bottom-left: dx 0, dy 20
    EXPECT_FLOAT_EQ(q[2].y, 50.5f);
}

TEST(TextureRectQuad, PlainAndRotatedAboutTheCentre) {
    auto q = TextureRectQuad(10, 20, 30, 60, false, 1, 0, 0.5f, 0.25f, 0xFF00FF00u, 0, 0, 1, 1,
                             0.5f, 0.75f);
    EXPECT_FLOAT_EQ(q[0].x, 10);
    EXPECT_FLOAT_EQ(q[3].y, 60);
    EXPECT_FLOAT_EQ(q[3].u, 0.5f);
    EXPECT_FLOAT_EQ(q[3].v, 0.75f);
    EXPECT_FLOAT_EQ(q[1].z, 0.25f);
    EXPECT_FLOAT_EQ(q[1].rhw, 0.5f);
    // 90 degrees: the top-left corner (-10, -20) from the centre (20, 40) goes to (20, -10).
    auto r = TextureRectQuad(10, 20, 30, 60, true, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(r[0].x, 40);
    EXPECT_FLOAT_EQ(r[0].y, 30);
}

} // namespace
