// A graffiti drawn on a fixture ground on the offscreen device and read back.

#include "actor_scene.h"

#include "actors/skill.h"
#include "files/altitude.h"
#include "files/bitmap_res.h"
#include "files/ground.h"
#include "render/device/renderer.h"
#include "render/world/ground.h"
#include "support/bitmap_writer.h"
#include "support/flat_ground.h"
#include "support/test_device.h"

namespace {

// Draws a skill's ground text through the real renderer and counts red pixels to tell whether it
// shows. SetUp starts the device and lends the world a flat ground and its heights, and TearDown
// gives the old ones back. RedPixels runs one whole frame, so each count stands for a single draw
// of the unit. Without a graphics context the test is skipped.
class GraffitiDrawTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        RegisterPictureResources();
        // Every glyph a solid red.
        PutFile("data/texture/effect/alpabet.bmp", MakeSolidBmp(256, 256, 0xFF0000));
        m_ground = MakeFlatGround(m_gnd, m_attr);
        ASSERT_TRUE(m_ground);
        m_savedGround = m_world.m_ground;
        m_savedAttr = m_world.m_attr;
        m_world.m_ground = m_ground;
        m_world.m_attr = &m_attr;
        m_viewMatrix.MakeLookAt({0.0f, -100.0f, -0.01f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
    }
    // gtest runs this after a skipped SetUp too, so the renderer and the ground may still be null
    // here. A null ground also means the world's pointers were not yet saved and must not be
    // restored.
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
        if (m_ground) {
            m_world.m_ground = m_savedGround;
            m_world.m_attr = m_savedAttr;
            delete m_ground;
        }
        ActorSceneTest::TearDown();
    }
    int RedPixels(CRenderObject& o) {
        g_renderer->BeginFrame();
        g_renderer->ClearFrame(true);
        o.Render(m_viewMatrix);
        // The scene has to be drawn before the pixels are read back.
        EXPECT_TRUE(g_renderer->DrawScene());
        int red = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                red += (ReadTestPixel(x, y) & 0xFFFFFF) == 0xFF0000u;
        return red;
    }

    CGndRes m_gnd;
    C3dAttr m_attr;
    C3dGround15* m_ground = nullptr;
    C3dGround15* m_savedGround = nullptr;
    C3dAttr* m_savedAttr = nullptr;
    Matrix m_viewMatrix;
};

TEST_F(GraffitiDrawTest, TextShowsOnTheGroundAndBlankTextDoesNot) {
    CGraffiSkill unit;
    const std::string text(96, 'M');
    unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()), 10,
                     10, 0);
    ASSERT_NE(unit.m_texture, nullptr);
    const int written = RedPixels(unit);
    EXPECT_GT(written, 0);

    // The same unit is reused, so the blank text must also wipe the earlier letters.
    unit.SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("   "), 10, 10, 0);
    EXPECT_EQ(RedPixels(unit), 0);

    unit.DeleteTexture();
    EXPECT_EQ(unit.m_texture, nullptr);
    EXPECT_EQ(RedPixels(unit), 0);
}

} // namespace
