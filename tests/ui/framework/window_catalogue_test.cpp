// The window catalogue through the window manager: which ids make a window, where and how big,
// the rules on the built ids, the script-placed ids, and closing by id with the Escape order.

#include "ui/framework/window_catalogue.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>
#include <utility>

#include "app/lua_host.h"
#include "session/game_session.h"
#include "support/test_device.h"
#include "ui/framework/illust_wnd.h"
#include "ui/framework/ime_windows.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The ids whose window class is built so far; each later window issue adds its ids here.
const std::set<int> kBuiltIds = {51, 52, 78, 85};

struct Placed {
    int id, w, h, x, y;
};

class WindowCatalogue : public ::testing::Test {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_session.m_luaHost = nullptr;
    }
    static bool Screen(int w, int h) {
        TestDeviceSetup setup;
        setup.width = uint32_t(w);
        setup.height = uint32_t(h);
        if (!StartTestDevice(setup))
            return false;
        g_windowMgr.SetSize(w, h);
        return true;
    }
};

TEST_F(WindowCatalogue, TheTableNamesTheIdsInOrder) {
    int named = 0, previous = -1;
    for (const WndCatalogueEntry* e = CatalogueBegin(); e != CatalogueEnd(); ++e) {
        EXPECT_GT(e->id, previous);
        EXPECT_LE(e->id, kMaxWindowId);
        previous = e->id;
        ++named;
        EXPECT_EQ(e->make != nullptr, kBuiltIds.count(e->id) == 1) << e->id;
    }
    EXPECT_EQ(named, 187);
    EXPECT_EQ(FindCatalogueEntry(54), nullptr);
    EXPECT_STREQ(FindCatalogueEntry(78)->className, "UIIllustWnd");
}

TEST_F(WindowCatalogue, EveryIdAtTwoScreenSizes) {
    const struct {
        int w, h;
        Placed built[4];
    } screens[] = {
        {640,
         480,
         {{51, 292, 34, 348, 446},
          {52, 34, 34, 0, 0},
          {78, 4, 4, 200, 120},
          {85, 60, 18, 185, 240}}},
        {1024,
         768,
         {{51, 292, 34, 732, 734},
          {52, 34, 34, 0, 0},
          {78, 4, 4, 392, 192},
          {85, 60, 18, 377, 420}}},
    };
    for (const auto& screen : screens) {
        ASSERT_TRUE(Screen(screen.w, screen.h));
        for (int id = -3; id <= kMaxWindowId + 3; ++id) {
            UIWindow* window = g_windowMgr.MakeWindow(id);
            if (!kBuiltIds.count(id)) {
                EXPECT_EQ(window, nullptr) << id;
                EXPECT_EQ(g_windowMgr.m_windowById.count(id), 0u) << id;
                continue;
            }
            ASSERT_NE(window, nullptr) << id;
            EXPECT_EQ(window->m_id, id);
            EXPECT_EQ(g_windowMgr.GetWindow(id), window);
            EXPECT_TRUE(g_windowMgr.HasWindow(window));
        }
        for (const Placed& p : screen.built) {
            UIWindow* window = g_windowMgr.GetWindow(p.id);
            ASSERT_NE(window, nullptr) << p.id;
            EXPECT_EQ(window->m_w, p.w) << p.id << " at " << screen.w;
            EXPECT_EQ(window->m_h, p.h) << p.id << " at " << screen.w;
            EXPECT_EQ(window->m_x, p.x) << p.id << " at " << screen.w;
            EXPECT_EQ(window->m_y, p.y) << p.id << " at " << screen.w;
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(WindowCatalogue, SingletonsComeBackShownAndTheIllustrationStaysAtTheBottom) {
    ASSERT_TRUE(Screen(640, 480));
    UIWindow* keys = g_windowMgr.MakeWindow(85);
    ASSERT_NE(keys, nullptr);
    keys->SetShow(0);
    EXPECT_EQ(g_windowMgr.MakeWindow(85), keys);
    EXPECT_EQ(keys->m_show, 1);

    auto* illust = static_cast<UIIllustWnd*>(g_windowMgr.MakeWindow(78));
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(g_windowMgr.m_zOrder.front(), illust);
    illust->m_hasTitle = 1;
    EXPECT_EQ(g_windowMgr.MakeWindow(78), illust); // an existing one is made bare again
    EXPECT_EQ(illust->m_hasTitle, 0);

    g_windowMgr.m_isJapanese = 1;
    UIWindow* candidates = g_windowMgr.MakeWindow(51);
    g_windowMgr.m_isJapanese = 0;
    ASSERT_NE(candidates, nullptr);
    EXPECT_EQ(candidates->m_w, 120);
    EXPECT_EQ(candidates->m_h, 212);
    EXPECT_EQ(candidates->m_x, 640 - 120);
    EXPECT_EQ(candidates->m_y, 480 - 212);
}

TEST_F(WindowCatalogue, ClosingByIdAndTheEscapeOrder) {
    ASSERT_TRUE(Screen(640, 480));
    UIWindow* composition = g_windowMgr.MakeWindow(52);
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(g_windowMgr.GetTopRecentWindow(), 52);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(52));
    EXPECT_EQ(g_windowMgr.GetWindow(52), nullptr);
    EXPECT_NE(g_windowMgr.GetTopRecentWindow(), 52);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(52)); // nothing open any more

    // The key-stroke window is queued but reports false; its id still leaves the Escape order.
    UIWindow* keys = g_windowMgr.MakeWindow(85);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(g_windowMgr.GetTopRecentWindow(), 85);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(85));
    EXPECT_EQ(g_windowMgr.GetWindow(85), nullptr);
    EXPECT_NE(g_windowMgr.GetTopRecentWindow(), 85);
    EXPECT_NE(std::find(g_windowMgr.m_deleteQueue.begin(), g_windowMgr.m_deleteQueue.end(), keys),
              g_windowMgr.m_deleteQueue.end());

    // Ids outside the catalogue close nothing; unbuilt ids report false.
    for (int id : {-1, 233, 1000, 3, 79, 169})
        EXPECT_FALSE(g_windowMgr.DeleteWindow(id)) << id;
}

TEST_F(WindowCatalogue, AWindowThatClosesItselfLeavesNoIdBehind) {
    ASSERT_TRUE(Screen(640, 480));
    UIWindow* composition = g_windowMgr.MakeWindow(52);
    ASSERT_NE(composition, nullptr);
    g_windowMgr.RemoveWindow(composition);
    g_windowMgr.ProcessMouse(); // the delete queue runs
    EXPECT_EQ(g_windowMgr.GetWindow(52), nullptr);
    EXPECT_EQ(g_windowMgr.m_windowById.count(52), 0u);
    EXPECT_NE(g_windowMgr.MakeWindow(52), nullptr);
}

TEST_F(WindowCatalogue, ScriptPlacedIds) {
    ASSERT_TRUE(Screen(640, 480));
    // Without a script state, or when the function fails, nothing is made.
    for (int id : {156, 158, 159, 181, 182, 183})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    CLuaHost host;
    host.Open();
    g_session.m_luaHost = &host;
    for (int id : {156, 158})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    lua_State* L = host.GetState();
    ASSERT_EQ(luaL_dostring(L, "calls = 0\n"
                               "function GetWindowInfo(id) calls = calls + 1\n"
                               "  return 100, 50, 512, 384 end"),
              0);
    // 158 reaches the script but has no class; the others' classes are not built yet.
    for (int id : {156, 158, 159, 165, 181, 182, 191})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(host.GetGlobalInt("calls"), 7);
    EXPECT_TRUE(g_windowMgr.m_zOrder.empty());
    g_session.m_luaHost = nullptr;
}

TEST_F(WindowCatalogue, SecondPasswordPlacesAndTooSmallScreens) {
    for (int i = 0; i < 50; ++i) {
        int x = -1, y = -1;
        ASSERT_TRUE(PlaceSecondPasswordWindow(640, 480, x, y));
        EXPECT_GE(x, 51);
        EXPECT_LE(x, 99);
        EXPECT_GE(y, 58);
        EXPECT_LE(y, 114);
    }
    int x = 7, y = 8;
    for (auto [w, h] : {std::pair{542, 480}, {640, 367}, {320, 200}})
        EXPECT_FALSE(PlaceSecondPasswordWindow(w, h, x, y)) << w << "x" << h;
    EXPECT_EQ(x, 7);
    int x3 = 0, y3 = 0;
    EXPECT_TRUE(PlaceSecondPasswordWindow(543, 368, x3, y3));
    EXPECT_EQ(x3, 2);
    EXPECT_EQ(y3, 2);
}

TEST_F(WindowCatalogue, LayoutHelpers) {
    ASSERT_TRUE(Screen(1024, 768));
    EXPECT_EQ(CentreScreenX(185), 185 + 192);
    EXPECT_EQ(CentreScreenY(180), 180 + 144);
    EXPECT_EQ(ScaleScreenX(640), 1024);
    EXPECT_EQ(ScaleScreenY(300), 480);
}

} // namespace
