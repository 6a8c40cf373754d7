// Ground items drawn on the offscreen device and read back: the body, its flash and the small
// shadow.

#include "actor_scene.h"

#include <cstring>

#include "actors/item.h"
#include "files/sprite_seams.h"
#include "support/sprite_readback.h"

namespace {

class ItemDrawTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
    }
    void TearDown() override {
        EndSpriteReadback();
        ActorSceneTest::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    void Draw(CRenderObject& o) { ASSERT_TRUE(DrawObjects({&o}, m_viewMatrix)); }
    static uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

    Matrix m_viewMatrix;
};

TEST_F(ItemDrawTest, AnItemIsDrawnWhiteAndFlashesYellow) {
    CItem item;
    ItemEntryInfo e;
    std::strcpy(e.itemIdText, "501");
    e.amount = 1;
    item.SendMsg(nullptr, AM_ENTER_NEW, reinterpret_cast<intptr_t>(&e), 0, 0);
    item.m_hasShadow = 0;
    item.SetSpriteRes(PutColourSprite("potion", 8, {0xFFFFFFFFu}));
    ActionLayerFixture layer;
    layer.x = layer.y = -4;
    layer.spriteType = 1;
    item.SetActRes(PutAction("potion", Actions(1, 1, layer)));
    item.OnProcess();
    Draw(item);
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFFFFFFu);
    m_clock.Advance(2160);
    item.OnProcess();
    Draw(item);
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFFFF00u);
    EXPECT_EQ(Rgb(ReadTestPixel(2, 2)), 0u);
    m_clock.Advance(48);
    item.OnProcess();
    Draw(item);
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFFFFFFu);
    item.m_isVisible = 0;
    Draw(item);
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);
}

TEST_F(ItemDrawTest, AnItemsShadowIsTwoFifthsOfAnObjectsShadow) {
    PutShadow();
    CRenderObject plain;
    plain.m_hasShadow = 1;
    Draw(plain);
    // 7 pixels wide at the object's zoom, 3 at the item's.
    const int wide = 3;
    EXPECT_NE(Rgb(ReadTestPixel(32 + wide, 32)), 0u);
    CItem item; // no body: only its shadow
    Draw(item);
    EXPECT_NE(Rgb(ReadTestPixel(32, 32)), 0u);
    EXPECT_EQ(Rgb(ReadTestPixel(32 + wide, 32)), 0u);
}

} // namespace
