// A sprite effect started on an actor, stepped and drawn for real on the offscreen device, and
// read back: the sprite stands over the actor.

#include "pixel_scene.h"

#include <string>

#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "platform/code_page_convert.h"
#include "support/sprite_writers.h"

namespace {

class SpriteEffectPixelsTest : public PixelScene {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        if (IsSkipped())
            return;
        RegisterSpriteResources();
        RegisterActionResources();
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
    }
    void TearDown() override {
        g_fileMgr.SetNameToUtf8(nullptr);
        PixelScene::TearDown();
    }
    // A 16 x 16 white sprite of one frame in one action.
    void PutSprite(const std::string& name) {
        const std::vector<uint8_t> s = WriteSprite(WhiteSquareSprite(16)),
                                   a = WriteAction(OneLayerActions(16));
        m_folder.Put("data/sprite/" + name + ".spr", std::string(s.begin(), s.end()));
        m_folder.Put("data/sprite/" + name + ".act", std::string(a.begin(), a.end()));
    }
};

// A look that loops its animation (one that plays once ends with its one-frame action).
TEST_F(SpriteEffectPixelsTest, TheGustSpriteStandsOverItsActor) {
    PutSprite("이팩트/거스트");
    m_owner->m_pos = {10.0f, 0.0f, 0.0f};
    CVelEffect* e = Start(947);
    ASSERT_NE(e, nullptr);
    e->m_lifetime = 100;
    Step();
    Step();
    ASSERT_EQ(e->m_primList.size(), 1u);
    ASSERT_NE(e->m_primList[0]->GetSpriteRes(), nullptr);
    ASSERT_TRUE(Alive(e->m_primList[0]));
    DrawWorld();
    const Ink ink = ReadInk();
    float ox = 0, oy = 0;
    Project(m_owner->m_pos, ox, oy);
    EXPECT_GT(ink.lit, 50);
    EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 12.0f);
    EXPECT_LE(float(ink.top), oy);
    EXPECT_LT(ink.right - ink.left, 120);
}

} // namespace
