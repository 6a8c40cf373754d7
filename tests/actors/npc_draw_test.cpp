// NPCs and a mercenary drawn on the offscreen device and read back.

#include "actor_scene.h"

#include "actors/npc.h"
#include "files/sprite_seams.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/test_device.h"
#include "support/world_npc.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Fixture that puts actors on the offscreen device. A test names a job, stores sprites under the
// path that job resolves to, enters the actor, draws one frame and reads pixels back.
class NpcDrawTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        // A skip here still runs TearDown, which is why TearDown checks g_renderer before touching
        // it.
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        InstallSpriteResourceSeams();
        g_session.BuildJobNameTableEnglish();
        // Moves actors standing at the origin 100 units along z, away from the eye.
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
        g_renderer->SetFog(false);
        // Opaque black, so a pixel that nothing covered compares as 0 after Rgb.
        g_renderer->m_clearColor = 0xFF000000u;
    }
    void TearDown() override {
        if (g_renderer) {
            g_renderer->ResetLists();
            g_renderer->ClearSpriteCache();
        }
        // The tests overwrite entries of the shared job name table, so it is rebuilt for whatever
        // runs next.
        g_session.BuildJobNameTableEnglish();
        ActorSceneTest::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    // Each call clears the frame first, so pixels read afterwards belong to this call alone. A
    // failed assertion in here returns from Draw only; the test body goes on.
    void Draw(std::initializer_list<CRenderObject*> objects) {
        g_renderer->BeginFrame();
        g_renderer->ClearFrame(true);
        for (CRenderObject* o : objects)
            o->Render(m_viewMatrix);
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    static uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }
    // One 8 x 8 layer centred on the anchor in every frame, with an attach point when given.
    void PutPiece(const std::string& base, uint32_t colour,
                  std::vector<std::array<int32_t, 4>> attach = {}) {
        PutColourSprite(base, 8, {colour});
        ActionLayerFixture layer;
        layer.x = -4;
        layer.y = -4;
        layer.spriteType = 1;
        ActionFixture act = Actions(8, 1, layer);
        // The points go into every frame of every action, so the result does not depend on which
        // direction or motion is drawn.
        for (auto& action : act.actions)
            for (auto& frame : action)
                frame.attachPoints = attach;
        PutAction(base, act);
    }
    CNpc* Enter(uint32_t id, int job) {
        CNpc* npc = MakeNpc(*m_mode, id);
        ActorEntryInfo e;
        e.id = int32_t(id);
        e.job = job;
        // The entry travels as a pointer to a local, valid only until Enter returns.
        npc->SendMsg(nullptr, AM_ENTER_NEW, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
        npc->m_pos = {0.0f, 0.0f, 0.0f};
        // With the shadow off and the position at the origin, the middle pixel shows the body
        // pieces and nothing else.
        npc->m_hasShadow = 0;
        return npc;
    }

    Matrix m_viewMatrix;
};

TEST_F(NpcDrawTest, MonsterAndNpcDrawTheirBodies) {
    g_session.m_jobNames[1002] = "blob";
    PutPiece(W("몬스터") + "/blob", kRed);
    CNpc* monster = Enter(6000, 1002);
    Draw({monster});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0xFF0000u);
    EXPECT_EQ(Rgb(ReadTestPixel(2, 2)), 0u);

    monster->m_isVisible = 0;
    Draw({monster});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);

    g_session.m_jobNames[100] = "clerk";
    PutPiece("NPC/clerk", kGreen);
    CNpc* clerk = Enter(6001, 100);
    Draw({clerk});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x00FF00u);
}

TEST_F(NpcDrawTest, UtilityNpcsDrawNothing) {
    for (int job : {45, 104, 111, 139}) {
        g_session.m_jobNames[size_t(job)] = "tool" + std::to_string(job);
        PutPiece("NPC/tool" + std::to_string(job), kRed);
        CNpc* npc = Enter(uint32_t(6100 + job), job);
        // Entry clears this flag for jobs 45, 104 and 111. Setting it again shows that the draw
        // itself leaves these jobs out, although a red sprite exists for each.
        npc->m_isVisible = 1;
        Draw({npc});
        EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u) << job;
    }
}

TEST_F(NpcDrawTest, MercenaryHeadMeetsTheBodysAttachPoint) {
    // Job 6017: a female head number 15, a bow, no glow, a fur hat.
    g_session.m_jobNames[6017] = "archer";
    // The second number is the vertical one. The body's -4 minus the head's 2 gives -6, the shift
    // checked below.
    PutPiece(W("인간족/몸통") + "/archer", kRed, {{{0, -4, 0, 0}}});
    PutPiece(W("인간족/머리통/여/15_여"), kBlue, {{{0, 2, 0, 0}}});
    PutPiece(W("인간족/용병/활용병_활"), kGreen);
    CNpc* merc = Enter(6200, 6017);
    Draw({merc});
    // The bow, drawn last, covers the body; its width gives the sprite scale.
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x00FF00u);
    int width = 0;
    for (int x = 0; x < 64; ++x)
        width += Rgb(ReadTestPixel(x, 32)) == 0x00FF00u;
    const float scale = float(width) / 8.0f;
    // Without a bow the width would be 0 and both head checks would read around the body's row, so
    // the test stops here.
    ASSERT_GT(scale, 0.5f);
    // The head is moved up by 6 onto the body's point.
    const int headY = 32 - int(6.0f * scale);
    EXPECT_EQ(Rgb(ReadTestPixel(32, headY)), 0x0000FFu);
    // At scale 1 the head's centre is row 26 and its 8 rows end near row 22; row 20 must be black
    // again.
    EXPECT_EQ(Rgb(ReadTestPixel(32, headY - int(4.0f * scale) - 2)), 0u);
}

TEST_F(NpcDrawTest, MercenaryHeadWithoutAttachPointStaysAtTheOrigin) {
    g_session.m_jobNames[6017] = "archer";
    PutPiece(W("인간족/몸통") + "/archer", kRed, {{{0, -4, 0, 0}}});
    // No bow is stored in this test, so the head is the topmost piece at the centre and hides the
    // red body there.
    PutPiece(W("인간족/머리통/여/15_여"), kBlue);
    CNpc* merc = Enter(6201, 6017);
    Draw({merc});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0x0000FFu);
}

TEST_F(NpcDrawTest, InvisibleMercenaryDrawsNothing) {
    g_session.m_jobNames[6017] = "archer";
    PutPiece(W("인간족/몸통") + "/archer", kRed);
    CNpc* merc = Enter(6202, 6017);
    merc->m_isVisible = 0;
    Draw({merc});
    EXPECT_EQ(Rgb(ReadTestPixel(32, 32)), 0u);
}

} // namespace
