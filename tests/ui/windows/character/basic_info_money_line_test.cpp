// The weight and money line of the basic information window's full layout: "Zeny" right-aligned
// at the window's right edge and "Weight" right-aligned left of it, drawn again after the values
// changed, with a background picture that covers the window, one that stops short of the line
// and none at all. The ink of the line lies in the two texts' rectangles, which do not overlap.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdio>
#include <string>

#include "app/lua_host.h"
#include "common/number_text.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

constexpr int kFull = 134;
constexpr int kLineTop = 13 + 100; // a little above the line's y of 13 + 103
constexpr uint32_t kWhite = 0xFFFFFF;

struct Span {
    int left, right; // [left, right)
};

class BasicInfoMoneyLine : public ItemWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        if (GetParam() > 0)
            Picture("basic_interface\\basewin_bg2.bmp", 220, GetParam(), kWhite);
        Mount();
        m_scripts.Open();
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(),
                                "function GetWindowInfo(id)\n"
                                "  if id == 182 then return 220, 24, 0, 0 end\n"
                                "end\n"
                                "function l_GetOptionValue(name) return -1 end\n"),
                  0);
        g_session.m_luaHost = &m_scripts;
        m_window = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(kBasicInfoWnd));
        ASSERT_NE(m_window, nullptr);
        m_window->ApplyLayout(kFull);
        ASSERT_EQ(m_window->m_h, kFull);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
        g_session.m_money = g_session.m_weight = g_session.m_maxWeight = 0;
        ItemWindowTest::TearDown();
    }
    // The session's values shown as the window shows a change of them: told, then drawn.
    void Show(int money, int weight, int maxWeight) {
        g_session.m_money = money;
        g_session.m_weight = weight;
        g_session.m_maxWeight = maxWeight;
        m_window->InvalidateTree();
        m_window->DrawTree(false);
    }
    static int Width(const std::string& text) {
        return UIWindow::GetTextWidth(text.c_str(), text.size(), 0, 12, false);
    }
    static bool Ink(uint32_t pixel) {
        return pixel != kDCTransparent && (pixel & 0xFFFFFF) != kWhite;
    }

    CLuaHost m_scripts;
    // Making the window reopens the windows open at the last exit and saves their records.
    KeptWindowRecords m_kept{"BASICINFOWNDINFO", "EQUIPWNDINFO",  "ITEMWNDINFO",
                             "SHORTCUTWNDINFO",  "OPTIONWNDINFO", "SKILLLISTWNDINFO",
                             "QUESTWNDINFO"};
    UIBasicInfoWnd* m_window = nullptr;
};

TEST_P(BasicInfoMoneyLine, WeightStandsLeftOfZenyWithoutOverlapAfterEveryChange) {
    const struct {
        int money, weight, maxWeight;
    } shown[] = {{1234567, 0, 0}, {500, 120, 2000}, {98765432, 1999, 2000}, {0, 5, 8000}};
    for (const auto& v : shown) {
        Show(v.money, v.weight, v.maxWeight);
        const std::string zeny = "Zeny : " + FormatThousands(v.money);
        char weight[64];
        std::snprintf(weight, sizeof weight, "Weight : %3d / %3d", v.weight, v.maxWeight);
        const int w = m_window->m_w, zenyWidth = Width(zeny);
        const Span zenySpan{w - 5 - zenyWidth, w - 5};
        const Span weightSpan{w - zenyWidth - 10 - Width(weight), w - zenyWidth - 10};
        EXPECT_LE(weightSpan.right, zenySpan.left) << zeny << " | " << weight;
        int zenyInk = 0, weightInk = 0, strayInk = 0;
        for (int y = kLineTop; y < m_window->m_h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!Ink(Raw(*m_window, x, y)))
                    continue;
                // A glyph may reach one pixel past its advance.
                if (x >= zenySpan.left - 1 && x <= zenySpan.right)
                    ++zenyInk;
                else if (x >= weightSpan.left - 1 && x <= weightSpan.right)
                    ++weightInk;
                else
                    ++strayInk;
            }
        EXPECT_GT(zenyInk, 0) << zeny;
        EXPECT_GT(weightInk, 0) << weight;
        EXPECT_EQ(strayInk, 0) << "ink of an earlier line, now shown: " << zeny << " | " << weight;
    }
}

// The picture's height: the whole window, short of the line (as made-up data may have it), none.
INSTANTIATE_TEST_SUITE_P(Backgrounds, BasicInfoMoneyLine, ::testing::Values(kFull, 120, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kFull ? std::string("WholeWindow")
                                    : info.param > 0    ? std::string("ShortOfTheLine")
                                                        : std::string("NoPicture");
                         });

} // namespace
