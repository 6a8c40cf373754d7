// The demo's player as the client draws it: every head of both sexes dressed on the body through
// the look operations, drawn by the player drawing on the offscreen device in all eight
// directions, standing and seated, and the neck read back from the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/pc.h"
#include "demo_account.h"
#include "demo_data_fixture.h"
#include "files/layered_image.h"
#include "files/ui_resource_mgr.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "support/sprite_readback.h"

namespace {

constexpr int kScreen = 256;
// No colour of the demo's figures.
constexpr uint32_t kBackground = 0xFF00FF;
constexpr int kSitActions = 16;
constexpr int kHeads = 27;

struct Figure {
    std::vector<uint32_t> pixels;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < kScreen && y < kScreen &&
               (pixels[size_t(y) * kScreen + size_t(x)] & 0xFFFFFF) != kBackground;
    }
    int Top(int x) const {
        for (int y = 0; y < kScreen; ++y)
            if (At(x, y))
                return y;
        return -1;
    }
    // The columns the figure covers, and its middle one.
    int Left() const {
        for (int x = 0; x < kScreen; ++x)
            if (Top(x) >= 0)
                return x;
        return -1;
    }
    int Right() const {
        for (int x = kScreen - 1; x >= 0; --x)
            if (Top(x) >= 0)
                return x;
        return -1;
    }
};

class DemoPlayerFigure : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(kScreen, kScreen))
            GTEST_SKIP() << "no OpenGL context";
        InitTrigTables();
        LoadScripts();
        RegisterLayeredImageResources();
        m_madeUiResources = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u | kBackground;
        // Near enough that one sprite pixel covers about two screen pixels, the feet low on the
        // screen.
        m_view.MakeTranslation(0.0f, 10.0f, 120.0f);
    }
    void TearDown() override {
        EndSpriteReadback();
        if (m_madeUiResources)
            CUIResourceMgr::DestroyInstance();
        DemoDataTest::TearDown();
    }

    // The player of a sex and head in an action, drawn alone; without the head only the body.
    Figure Draw(int sex, int head, int action, bool withHead) {
        CPc pc;
        pc.SetLook(0, sex, head, 0, 0, 0, 0, 0, 0, 0);
        if (!withHead) {
            std::vector<std::string> act(PC_LAYER_COUNT), spr(PC_LAYER_COUNT);
            act[PC_LAYER_BODY] = pc.GetLayerActName(PC_LAYER_BODY);
            spr[PC_LAYER_BODY] = pc.GetLayerSprName(PC_LAYER_BODY);
            pc.SetLayerActNames(act);
            pc.SetLayerSprNames(spr);
        }
        pc.m_hasShadow = 0;
        pc.m_baseAction = action - action % 8;
        pc.m_curAction = action;
        pc.m_curMotion = 0;
        Figure f;
        g_renderer->BeginFrame(); // cleared to the background
        pc.Render(m_view);
        if (g_renderer->DrawScene())
            f.pixels = ReadTestPicture();
        return f;
    }

    Matrix m_view;
    bool m_madeUiResources = false;
};

TEST_F(DemoPlayerFigure, TheHeadSitsOnTheNeckInEveryDirection) {
    for (int sex = 0; sex < 2; ++sex)
        for (int action = 0; action < kSitActions + 8; ++action) {
            if (action == 8)
                action = kSitActions; // from standing to seated
            const Figure body = Draw(sex, 1, action, false);
            ASSERT_FALSE(body.pixels.empty());
            ASSERT_GE(body.Left(), 0) << "no body drawn";
            // The neck: the body's topmost columns, in the middle of the figure.
            const int middle = (body.Left() + body.Right()) / 2;
            int neckTop = kScreen;
            for (int x = middle - 2; x <= middle + 2; ++x)
                if (body.Top(x) >= 0)
                    neckTop = std::min(neckTop, body.Top(x));
            ASSERT_LT(neckTop, kScreen);
            int neck = middle;
            while (body.Top(neck) != neckTop)
                ++neck;
            for (int head = 1; head <= kHeads; ++head) {
                const std::string what = "sex " + std::to_string(sex) + ", action " +
                                         std::to_string(action) + ", head " + std::to_string(head);
                const Figure whole = Draw(sex, head, action, true);
                ASSERT_FALSE(whole.pixels.empty()) << what;
                const int top = whole.Top(neck);
                ASSERT_GE(top, 0) << what;
                EXPECT_LT(top, neckTop - 16) << what << ": no head over the neck";
                // From the crown down into the body the neck's column is the figure throughout:
                // no background between the head and the collar.
                int gap = 0;
                for (int y = top; y <= neckTop + 2; ++y)
                    gap += !whole.At(neck, y);
                EXPECT_EQ(gap, 0) << what << ": the head floats over the neck";
                // The head covers no more than the neck's top: its chin is the lowest row where
                // the figure differs from the body alone.
                int chin = -1;
                for (int y = 0; y < kScreen; ++y)
                    for (int x = 0; x < kScreen; ++x)
                        if (whole.pixels[size_t(y) * kScreen + size_t(x)] !=
                            body.pixels[size_t(y) * kScreen + size_t(x)])
                            chin = y;
                EXPECT_LE(chin, neckTop + 7) << what << ": the head sinks into the shoulders";
            }
        }
}

} // namespace
