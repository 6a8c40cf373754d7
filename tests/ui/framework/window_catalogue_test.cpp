// The window catalogue through the window manager: which ids make a window, where and how big,
// the rules on the built ids, the script-placed ids, and closing by id with the Escape order.

#include "ui/framework/window_catalogue.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "common/client_locale.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/settings_folder.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "support/working_folder.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/illust_wnd.h"
#include "ui/framework/ime_windows.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/quest_display.h"

namespace {

// The ids whose window class is built so far; each later window issue adds its ids here.
const std::set<int> kBuiltIds = {2, 3, 4, 5, 6, 7, 8, 15, 26, 51, 52, 78, 85, 93, 127, 128, 199,
                                 200,
                                 // Item descriptions and notices
                                 12, 21, 47, 49, 50, 58, 82, 135, 143, 201, 206,
                                 // Skill windows
                                 37, 46, 55, 114, 126,
                                 // NPC dialogs and shared menus
                                 16, 17, 18, 20, 39, 56, 100, 101, 106,
                                 // Chat windows
                                 1, 130, 131, 132, 133,
                                 // Trade and storage windows
                                 22, 23, 24, 25, 31, 160, 161,
                                 // Work windows
                                 73, 74, 79, 80, 81, 90, 91, 94, 95, 99, 107, 111, 196,
                                 // Options, hot keys and the escape menu
                                 13, 19, 38, 48, 57, 129, 155, 156,
                                 // Equipment and the basic panel
                                 0, 10, 139, 182,
                                 // Chat rooms, commands, auto message and chat bans
                                 27, 28, 29, 30, 103, 112, 116,
                                 // Shortcut bars and status
                                 11, 36, 159,
                                 // Request boxes
                                 32, 35, 70, 104, 105, 109, 110, 119, 138, 163,
                                 // Storage windows
                                 33, 146, 147, 148, 149, 150, 151, 152, 153,
                                 // Stall windows
                                 43, 44, 177, 178,
                                 // Cart, own stall and mirrors
                                 40, 42, 45, 175, 176, 179,
                                 // Merge, store search, mail and auction windows
                                 117, 118, 120, 121, 122, 181, 232,
                                 // Guild window and its boxes
                                 60, 61, 62, 63, 64, 65, 75, 76, 217, 218, 219, 220,
                                 // Quest log, quest book and the quest overlay
                                 134, 204, 205,
                                 // Small game windows
                                 9, 72, 77, 84, 86, 87, 88, 113, 125,
                                 // Navigation
                                 203,
                                 // Memorial dungeon and stopwatch
                                 137, 202,
                                 // Parties and the battleground queue
                                 53, 212, 213, 157, 214, 215, 216, 34, 68, 173, 207, 208, 209, 211,
                                 // The party advertisement board and its registration
                                 168, 169,
                                 // The recruiting window and the memo change
                                 164, 210,
                                 // Shop set-up
                                 41, 174,
                                 // World map and the minimap strip
                                 14, 140,
                                 // Replay windows
                                 198, 187, 186};

// Windows shown where later ones of the list would snap to them: the chat windows, the item
// descriptions, the NPC dialogs and menus, the skill description and rename, the skill lists,
// which keep a snap rectangle from their first sizing, and the shop windows, which size
// themselves from their saved records.
const std::set<int> kSnappedToIds = {1, 12, 16, 17, 18, 20, 21, 22, 23, 24, 25, 37, 39, 46, 47, 49,
                                     50, 55, 56, 58, 82, 100, 101, 106, 114, 126, 130, 131, 132,
                                     133, 135, 143, 160, 161, 201, 206,
                                     // Work windows
                                     73, 74, 79, 80, 81, 90, 91, 94, 95, 99, 107, 111, 196,
                                     // the options, the escape menu, its boxes and the tips
                                     13, 19, 38, 48, 57, 129, 155,
                                     // the basic panel and the equipment windows
                                     0, 10, 139,
                                     // Chat rooms, commands, auto message and chat bans
                                     27, 28, 29, 30, 103, 112, 116,
                                     // The shortcut bar keeps its rectangle while shown.
                                     36,
                                     // Request boxes
                                     32, 35, 70, 104, 105, 109, 110, 119, 138, 163,
                                     // Storage windows
                                     33, 146, 147, 148, 149, 150, 151, 152, 153,
                                     // Stall windows
                                     43, 44, 177, 178,
                                     // Cart, own stall and mirrors
                                     40, 42, 45, 175, 176, 179,
                                     // Merge, store search, mail and auction windows
                                     232,
                                     // the guild pages and boxes
                                     60, 61, 62, 63, 64, 65, 75, 76, 217, 218, 219, 220,
                                     // the quest log and book
                                     134, 205,
                                     // Small game windows
                                     9, 72, 77, 84, 86, 87, 88, 113, 125,
                                     // the party settings and invitation, the messenger
                                     53, 212, 213, 34, 68,
                                     // the battleground queue windows
                                     157, 214, 215, 216,
                                     // the recruitment side windows
                                     173, 207, 208, 209, 211};

struct Placed {
    int id, w, h, x, y;
};

class WindowCatalogue : public ::testing::Test {
protected:
    // The login windows read and write their settings, the notice window its files.
    SettingsFolder m_settings;
    WorkingFolder m_workingFolder;
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_session.m_luaHost = nullptr;
        g_session.m_petId = g_session.m_homunId = g_session.m_merId = -1;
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
        // Start-up registers a factory for exactly the rows whose classes are built.
        EXPECT_EQ(CatalogueFactory(e->id) != nullptr, kBuiltIds.count(e->id) == 1) << e->id;
    }
    EXPECT_EQ(named, 187);
    EXPECT_EQ(FindCatalogueEntry(54), nullptr);
    EXPECT_STREQ(FindCatalogueEntry(78)->className, "UIIllustWnd");
}

TEST_F(WindowCatalogue, EveryIdAtTwoScreenSizes) {
    const struct {
        int w, h;
        std::vector<Placed> built;
    } screens[] = {
        {640,
         480,
         {{51, 292, 34, 348, 446},
          {52, 34, 34, 0, 0},
          {78, 4, 4, 200, 120},
          {85, 60, 18, 185, 240},
          {2, 280, 200, 185, 220},
          {3, 280, 120, 185, 300},
          {6, 280, 120, 185, 300},
          {7, 240, 15, 220, 400},
          {4, 150, 286, 150, 65},
          {5, 576, 358, 33, 65},
          {128, 184, 105, 260, 180},
          {18, 4, 4, 200, 300},
          {20, 280, 120, 185, 300},
          {56, 176, 46, 200, 200},
          {106, 600, 420, 0, 0}}},
        {1024,
         768,
         {{51, 292, 34, 732, 734},
          {52, 34, 34, 0, 0},
          {78, 4, 4, 392, 192},
          {85, 60, 18, 377, 420},
          {2, 280, 200, 377, 400},
          {3, 280, 120, 377, 480},
          {6, 280, 120, 377, 480},
          {7, 240, 15, 412, 544},
          {93, 600, 400, 225, 184},
          {4, 150, 286, 342, 209},
          {5, 576, 358, 225, 209},
          {128, 184, 105, 452, 324},
          {18, 4, 4, 392, 480},
          {20, 280, 120, 377, 480},
          {56, 176, 46, 392, 320},
          {106, 600, 420, 192, 0}}},
    };
    // The companion windows are made only while their companion is out.
    g_session.m_petId = g_session.m_homunId = g_session.m_merId = 1;
    for (const auto& screen : screens) {
        ASSERT_TRUE(Screen(screen.w, screen.h));
        // The basic panel reopens the windows the last pass left saved as open, which would
        // then stand where this pass's windows snap to them.
        for (const char* prefix : {"ITEMWNDINFO", "EQUIPWNDINFO", "OPTIONWNDINFO",
                                   "SKILLLISTWNDINFO", "QUESTWNDINFO", "MESSENGERGROUPWNDINFO"})
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = WndRectInfo{};
        for (int id = -3; id <= kMaxWindowId + 3; ++id) {
            // The mail windows are refused while the cart is open.
            if (id == 117)
                g_windowMgr.DeleteWindow(40);
            // No ad is registered while the player is already recruiting.
            if (id == 168)
                g_windowMgr.DeleteWindow(164);
            UIWindow* window = g_windowMgr.MakeWindow(id);
            // The script-placed ids need a script, which this test has not.
            const WndCatalogueEntry* entry = FindCatalogueEntry(id);
            const bool scripted = entry && entry->rule == WndRule::LuaPlaced;
            // The guild window's id opens the page of the last tab, which is its own id.
            if (id == kGuildWnd) {
                EXPECT_EQ(window, g_windowMgr.GetWindow(kGuildInfoManageWnd + g_session.m_guildTab))
                    << id;
                continue;
            }
            // Id 69 makes the messenger anew and docks the party windows at its edge; later
            // windows would snap to them.
            if (id == 69)
                for (int docked : {34, 53, 212, 213, 68})
                    if (UIWindow* window = g_windowMgr.GetWindow(docked))
                        g_windowMgr.RemoveSnapRect(static_cast<UIFrameWnd*>(window));
            // The quest overlay is made only while its flag is on, and never answered.
            const bool answersNull = id == 204 ||
                                     // The memorial dungeon window only for a named dungeon.
                                     id == 137;
            if (!kBuiltIds.count(id) || scripted || answersNull) {
                EXPECT_EQ(window, nullptr) << id;
                EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
                continue;
            }
            ASSERT_NE(window, nullptr) << id;
            EXPECT_EQ(window->m_id, id);
            EXPECT_EQ(g_windowMgr.GetWindow(id), window);
            EXPECT_TRUE(g_windowMgr.HasWindow(window));
            // The game keeps the count prompt hidden until a drop asks; shown, windows made
            // after it would snap to its edges, as they would to the item descriptions.
            if (id == 15)
                window->SetShow(0);
            if (kSnappedToIds.count(id))
                g_windowMgr.RemoveSnapRect(static_cast<UIFrameWnd*>(window));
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

    // An id that builds nothing does not take Escape from the window below it.
    UIWindow* below = g_windowMgr.MakeWindow(52);
    ASSERT_NE(below, nullptr);
    for (int id : {54, 66, 158})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(g_windowMgr.GetTopRecentWindow(), 52);

    // Ids outside the catalogue close nothing; unbuilt ids report false.
    for (int id : {-1, 233, 1000, 80, 79, 66})
        EXPECT_FALSE(g_windowMgr.DeleteWindow(id)) << id;
}

TEST_F(WindowCatalogue, AWindowThatClosesItselfLeavesNoIdBehind) {
    ASSERT_TRUE(Screen(640, 480));
    UIWindow* composition = g_windowMgr.MakeWindow(52);
    ASSERT_NE(composition, nullptr);
    g_windowMgr.RemoveWindow(composition);
    g_windowMgr.ProcessMouse(); // the delete queue runs
    EXPECT_EQ(g_windowMgr.GetWindow(52), nullptr);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(52)); // no freed window is closed again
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
    for (int id : {158, 165, 191})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(host.GetGlobalInt("calls"), 3);
    EXPECT_TRUE(g_windowMgr.m_zOrder.empty());
    // The hot-key window is built: the script sizes it.
    UIWindow* keys = g_windowMgr.MakeWindow(156);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->m_w, 100);
    EXPECT_EQ(keys->m_h, 50);
    EXPECT_EQ(host.GetGlobalInt("calls"), 4);
    g_windowMgr.RemoveAllWindows();
    // The menu buttons are made where the script says, scaled to the screen.
    UIWindow* buttons = g_windowMgr.MakeWindow(182);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->m_x, 512 * 640 / 1024);
    EXPECT_EQ(buttons->m_y, 384 * 480 / 768);
    EXPECT_EQ(host.GetGlobalInt("calls"), 5);
    g_windowMgr.RemoveAllWindows();
    // The quick slots take the script's size, then the place of their saved record.
    KeptWindowRecords kept{"QUICKSLOTWNDINFO"};
    *GetUIRectInfo("QUICKSLOTWNDINFO") = WndRectInfo{30, 40, 77, 34, {}};
    UIWindow* quick = g_windowMgr.MakeWindow(159);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->m_w, 100);
    EXPECT_EQ(quick->m_h, 50);
    EXPECT_EQ(quick->m_x, 30);
    EXPECT_EQ(quick->m_y, 40);
    EXPECT_EQ(host.GetGlobalInt("calls"), 6);
    g_windowMgr.RemoveAllWindows();
    // The store search is built: the script's place, laid out for 1024 x 768.
    UIWindow* search = g_windowMgr.MakeWindow(181);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->m_w, 100);
    EXPECT_EQ(search->m_x, 320);
    EXPECT_EQ(host.GetGlobalInt("calls"), 7);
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

// A plain frame standing in for the classes of later issues; it logs the messages it gets.
class StandIn : public UIFrameWnd {
public:
    // The place the manager asked for, without the frame's edge snapping.
    void Move(int x, int y) override { UIWindow::Move(x, y); }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_log.push_back({message, a, b});
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    struct Entry {
        int message;
        intptr_t a, b;
    };
    bool Got(int message, intptr_t a, intptr_t b) const {
        for (const Entry& e : m_log)
            if (e.message == message && e.a == a && e.b == b)
                return true;
        return false;
    }
    std::vector<Entry> m_log;
};

UIWindow* MakeStandIn() {
    return new (std::nothrow) StandIn();
}

StandIn* As(UIWindow* window) {
    return dynamic_cast<StandIn*>(window);
}

// Every row of the catalogue with a stand-in class: the rules and the extra steps of the ids
// whose classes later issues build.
class CatalogueRules : public WindowCatalogue {
protected:
    void SetUp() override {
        // The basic panel, the inventory, the equipment, the item comparison and the skill window
        // place and size themselves from their saved records; here their rows' own places and
        // the set-up message are what is looked at. So do the status window and the two
        // shortcut bars.
        const std::set<int> selfPlaced = {0, 8, 10, 37, 50, 11, 36, 159, 34};
        for (const WndCatalogueEntry* e = CatalogueBegin(); e != CatalogueEnd(); ++e)
            if ((!kBuiltIds.count(e->id) || selfPlaced.count(e->id) ||
                 // the guild pages and the guild helper move to their records
                 (e->id >= 60 && e->id <= 66) || e->id == 217) &&
                e->className)
                SetCatalogueFactory(e->id, MakeStandIn);
        // The trade windows placed by their saved records start from their defaults, whatever
        // earlier tests left there.
        for (const char* prefix : {"EXCHANGEACCEPTWNDINFO", "BUYINGSTOREITEMSHOPWNDINFO",
                                   "MERCHANTMIRRORITEMWNDINFO", "BUYINGSTOREMIRRORSELLLISTWNDINFO"})
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = WndRectInfo{};
        // So do the stall set-ups.
        for (const char* prefix : {"MERCHANTSHOPMAKEWNDINFO", "BUYINGSTOREMAKEWNDINFO"})
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = WndRectInfo{};
        g_session.m_petId = g_session.m_homunId = g_session.m_merId = 1;
        g_session.m_memorialDunName = "dungeon";
        g_navigationWndX = g_navigationWndY = -1;
        g_memorialDunWndX = g_memorialDunWndY = -1;
        ASSERT_TRUE(Screen(640, 480));
    }
    void TearDown() override {
        WindowCatalogue::TearDown();
        for (int id = 0; id <= kMaxWindowId; ++id)
            SetCatalogueFactory(id, nullptr);
        g_session.m_petId = g_session.m_homunId = g_session.m_merId = -1;
        g_session.m_memorialDunName.clear();
        g_session.m_guildTab = -1;
        g_session.m_questDisplay = 0;
        g_isReplayPlayback = 0;
        g_serviceType = 0;
        for (const char* prefix : {"ITEMWNDINFO", "MESSENGERGROUPWNDINFO", "SHORTCUTWNDINFO"})
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = WndRectInfo{};
    }
    static void Fresh() {
        g_windowMgr.RemoveAllWindows();
        g_navigationWndX = g_navigationWndY = -1;
    }
};

TEST_F(CatalogueRules, EveryNamedIdMakesItsWindowWhereTheTableSays) {
    const struct {
        int id, w, h, x640, y640, x1024, y1024;
    } rows[] = {
        {0, 220, 55, 0, 0, 0, 0},
        {2, 280, 200, 185, 220, 377, 400},
        {3, 280, 120, 185, 300, 377, 480},
        {4, 150, 286, 150, 65, 342, 209},
        {5, 576, 358, 33, 65, 225, 209},
        {7, 240, 15, 220, 400, 412, 544},
        {8, 280, 120, 0, 120, 0, 120},
        {11, 280, 103, 0, 0, 0, 0},
        {14, 145, 128, 495, 17, 879, 17},
        {16, 280, 180, 200, 100, 200, 100}, // the saved record places it
        {17, 280, 120, 200, 300, 200, 300}, // the saved record places it
        {21, 43, 43, 597, 437, 981, 725},
        // A real frame: it snaps to the small screen's edge, and past the right one it stands just
        // inside.
        {31, 560, 377, 80, 103, 292, 160},
        {32, 280, 120, 200, 200, 200, 200}, // the saved record places it
        {37, 560, 400, 50, 50, 242, 80},
        {38, 280, 180, 200, 120, 392, 192},
        {41, 280, 220, 0, 240, 0, 240}, // the saved record places it
        {42, 280, 120, 0, 120, 0, 120}, // the saved record places it
        {46, 280, 120, 185, 180, 377, 360},
        {49, 43, 43, 0, 437, 0, 725},
        {50, 280, 34, 185, 266, 377, 446},
        {55, 280, 48, 185, 180, 377, 324},
        {58, 180, 32, 220, 51, 412, 51},
        {60, 400, 317, 0, 147, 0, 147},
        {79, 280, 150, 185, 240, 377, 420},
        {87, 246, 330, 185, 150, 377, 438}, // past the bottom edge: just inside it
        {91, 196, 256, 222, 112, 414, 256},
        {93, 600, 400, 40, 40, 225, 184}, // a real frame: it snaps to the small screen's edge
        {95, 385, 98, 200, 200, 392, 320},
        {112, 250, 200, 390, 200, 592, 320}, // a real frame: it snaps to the small screen's edge
        {118, 300, 400, 340, 80, 592, 160},  // past two edges of the small screen
        {121, 236, 161, 300, 130, 492, 208},
        {127, 540, 400, 50, 40, 242, 184},
        {128, 184, 105, 260, 180, 452, 324},
        {135, 350, 375, 0, 50, 202, 80}, // a real frame: it snaps to the small screen's edge
        {137, 200, 150, 0, 310, 0, 310},
        // The rectangle the run keeps places it past two edges: it stands just inside them.
        {169, 550, 350, 90, 130, 90, 130},
        {173, 400, 230, 160, 140, 352, 284},
        {177, 344, 312, 0, 120, 0, 120}, // the saved record places it, in steps of 32
        {179, 280, 120, 0, 120, 0, 120}, // the saved record places it
        {186, 280, 311, 180, 80, 372, 224},
        {187, 197, 138, 443, 342, 827, 630},
        {198, 194, 34, 259, 230, 451, 374},
        {202, 167, 34, 473, 387, 857, 675},  // placed for 93, shown with its lap list closed
        {203, 375, 179, 265, 179, 567, 323}, // past the small screen's right edge
        {206, 43, 43, 453, 59, 837, 59},
        {217, 200, 100, 220, 120, 412, 264},
        {218, 150, 100, 200, 120, 392, 264},
        {232, 195, 155, 320, 240, 512, 384}, // grown to its smallest grid
    };
    for (bool wide : {false, true}) {
        ASSERT_TRUE(Screen(wide ? 1024 : 640, wide ? 768 : 480));
        for (const auto& row : rows) {
            Fresh();
            UIWindow* window = g_windowMgr.MakeWindow(row.id);
            ASSERT_NE(window, nullptr) << row.id;
            EXPECT_EQ(window->m_w, row.w) << row.id;
            EXPECT_EQ(window->m_h, row.h) << row.id;
            EXPECT_EQ(window->m_x, wide ? row.x1024 : row.x640) << row.id << " wide " << wide;
            EXPECT_EQ(window->m_y, wide ? row.y1024 : row.y640) << row.id << " wide " << wide;
        }
        Fresh();
        UIWindow* map = g_windowMgr.MakeWindow(140);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->m_w, wide ? 1024 : 640);
        EXPECT_EQ(map->m_h, wide ? 768 : 480);
        EXPECT_EQ(g_windowMgr.m_zOrder.back(), map);
    }
    // Every named id builds a window, but for those that name another one, the quest tracker
    // and the script-placed ids (no script here).
    ASSERT_TRUE(Screen(640, 480));
    for (const WndCatalogueEntry* e = CatalogueBegin(); e != CatalogueEnd(); ++e) {
        Fresh();
        const bool builds = e->rule != WndRule::Reached && e->rule != WndRule::LuaPlaced;
        EXPECT_EQ(g_windowMgr.MakeWindow(e->id) != nullptr, builds || e->id == 59) << e->id;
    }
}

TEST_F(CatalogueRules, RulesOfMakingAgain) {
    UIWindow* items = g_windowMgr.MakeWindow(8);
    items->SetShow(0);
    EXPECT_EQ(g_windowMgr.MakeWindow(8), items);
    EXPECT_EQ(items->m_show, 1);
    // Fresh: a new login window each time, the newest named by the id.
    UIWindow* first = g_windowMgr.MakeWindow(3);
    UIWindow* second = g_windowMgr.MakeWindow(3);
    EXPECT_NE(first, second);
    EXPECT_EQ(g_windowMgr.GetWindow(3), second);
    // Toggle and single until closed.
    EXPECT_NE(g_windowMgr.MakeWindow(169), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(169), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(169), nullptr);
    EXPECT_NE(g_windowMgr.MakeWindow(169), nullptr);
    EXPECT_NE(g_windowMgr.MakeWindow(202), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(202), nullptr);
    // 53 and 212 share one window.
    UIWindow* party = g_windowMgr.MakeWindow(53);
    EXPECT_EQ(g_windowMgr.MakeWindow(212), party);
    // A spell list is rebuilt each time.
    UIWindow* spells = g_windowMgr.MakeWindow(99);
    EXPECT_NE(g_windowMgr.MakeWindow(99), spells);
}

TEST_F(CatalogueRules, GuildAndMessengerIdsNameOtherWindows) {
    g_session.m_guildTab = 3;
    UIWindow* skill = g_windowMgr.MakeWindow(59);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill, g_windowMgr.GetWindow(63));
    Fresh();
    g_session.m_guildTab = -1;
    UIWindow* info = g_windowMgr.MakeWindow(59);
    EXPECT_EQ(info, g_windowMgr.GetWindow(60));
    EXPECT_EQ(g_session.m_guildTab, 0);
    g_windowMgr.MakeWindow(62);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(59));
    EXPECT_EQ(g_windowMgr.GetWindow(60), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(62), nullptr);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(59));

    for (int tab : {0, 1}) {
        Fresh();
        SetMessengerTab(tab);
        EXPECT_EQ(g_windowMgr.MakeWindow(69), nullptr);
        StandIn* messenger = As(g_windowMgr.GetWindow(34));
        ASSERT_NE(messenger, nullptr);
        EXPECT_TRUE(messenger->Got(6, 169, tab ? 2 : 1)) << tab;
        EXPECT_TRUE(g_windowMgr.DeleteWindow(69));
        EXPECT_EQ(g_windowMgr.GetWindow(34), nullptr);
    }
}

TEST_F(CatalogueRules, RefusalsPrintOnlyWhereTheyShould) {
    g_windowMgr.MakeWindow(117);
    EXPECT_EQ(g_windowMgr.MakeWindow(40), nullptr);
    Fresh();
    g_windowMgr.MakeWindow(40);
    EXPECT_EQ(g_windowMgr.MakeWindow(118), nullptr);
    Fresh();
    g_serviceType = 15;
    EXPECT_EQ(g_windowMgr.MakeWindow(50), nullptr);
    g_serviceType = 0;
    EXPECT_NE(g_windowMgr.MakeWindow(50), nullptr);
    g_session.m_petId = g_session.m_homunId = g_session.m_merId = -1;
    for (int id : {88, 113, 125})
        EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
    g_session.m_memorialDunName.clear();
    EXPECT_EQ(g_windowMgr.MakeWindow(137), nullptr);
    EXPECT_NE(g_windowMgr.GetTopRecentWindow(), 137); // a refused id does not hold Escape
    g_isReplayPlayback = 1;
    CReplayMgr::GetInstance()->m_playMessenger = 0;
    EXPECT_EQ(g_windowMgr.MakeWindow(34), nullptr);
    CReplayMgr::GetInstance()->m_playMessenger = 1;
    EXPECT_NE(g_windowMgr.MakeWindow(34), nullptr);
    CReplayMgr::GetInstance()->m_playMessenger = 0;
}

TEST_F(CatalogueRules, CompanionWindowsOpenAndCloseTogether) {
    g_windowMgr.MakeWindow(23);
    EXPECT_NE(g_windowMgr.GetWindow(50), nullptr);
    g_windowMgr.MakeWindow(41);
    EXPECT_NE(g_windowMgr.GetWindow(42), nullptr);
    g_windowMgr.MakeWindow(21);
    g_windowMgr.MakeWindow(11);
    EXPECT_EQ(g_windowMgr.GetWindow(21), nullptr);
    g_windowMgr.MakeWindow(49);
    g_windowMgr.MakeWindow(37);
    EXPECT_EQ(g_windowMgr.GetWindow(49), nullptr);
    g_windowMgr.MakeWindow(143);
    g_windowMgr.MakeWindow(134);
    EXPECT_EQ(g_windowMgr.GetWindow(143), nullptr);

    g_windowMgr.MakeWindow(10);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(10));
    EXPECT_EQ(g_windowMgr.GetWindow(11), nullptr);
    g_windowMgr.MakeWindow(34);
    g_windowMgr.MakeWindow(53);
    g_windowMgr.MakeWindow(68);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(34));
    EXPECT_EQ(g_windowMgr.GetWindow(53), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(68), nullptr);
    // The loading bar and the shortcut bar are not closed by id; they close themselves.
    for (int id : {7, 36, 3}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        EXPECT_FALSE(g_windowMgr.DeleteWindow(id)) << id;
        const auto& queue = g_windowMgr.m_deleteQueue;
        EXPECT_EQ(std::find(queue.begin(), queue.end(), window), queue.end()) << id;
    }
    // 41 closes 42 even when it is not open itself.
    g_windowMgr.DeleteWindow(41);
    EXPECT_EQ(g_windowMgr.GetWindow(42), nullptr);
    // Closing 79 reports false and leaves no window.
    g_windowMgr.MakeWindow(79);
    EXPECT_FALSE(g_windowMgr.DeleteWindow(79));
    EXPECT_EQ(g_windowMgr.GetWindow(79), nullptr);
}

TEST_F(CatalogueRules, OpenFlagsReopenWithTheBasicWindow) {
    const int show = UIRectExtraIndex("ITEMWNDINFO", ".SHOW");
    ASSERT_GE(show, 0);
    UIWindow* items = g_windowMgr.MakeWindow(8);
    ASSERT_TRUE(As(items)->Got(34, reinterpret_cast<intptr_t>(GetUIRectInfo("ITEMWNDINFO")), 0));
    EXPECT_EQ(GetUIRectInfo("ITEMWNDINFO")->extra[show], 1);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(8));
    EXPECT_EQ(GetUIRectInfo("ITEMWNDINFO")->extra[show], 0);

    Fresh();
    GetUIRectInfo("ITEMWNDINFO")->extra[show] = 1;
    UIWindow* basic = g_windowMgr.MakeWindow(0);
    ASSERT_NE(basic, nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(8), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(10), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(1), nullptr); // the chat window follows its show state
    UIWindow* dropCount = g_windowMgr.GetWindow(15);
    ASSERT_NE(dropCount, nullptr);
    EXPECT_EQ(dropCount->m_show, 0);
    // The sub chat windows are built hidden.
    EXPECT_EQ(g_windowMgr.MakeWindow(130)->m_show, 0);
}

TEST_F(CatalogueRules, MemorialNavigationAndQuestTrackerPlaces) {
    g_memorialDunWndX = 50;
    g_memorialDunWndY = 60;
    UIWindow* memorial = g_windowMgr.MakeWindow(137);
    EXPECT_EQ(memorial->m_x, 50);
    EXPECT_EQ(memorial->m_y, 60);
    EXPECT_EQ(g_memorialDunPosSet, 1);
    memorial->Move(70, 80);
    g_windowMgr.RemoveAllWindowsButChat(); // no chat window: everything goes
    // A move is remembered at once.
    EXPECT_EQ(g_memorialDunWndX, 70);
    g_windowMgr.MakeWindow(1);
    memorial = g_windowMgr.MakeWindow(137);
    memorial->Move(70, 80);
    g_windowMgr.RemoveAllWindowsButChat();
    EXPECT_EQ(g_memorialDunWndX, 70);
    EXPECT_EQ(g_memorialDunWndY, 80);
    g_windowMgr.MakeWindow(137);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(137));
    EXPECT_EQ(g_memorialDunPosSet, 0);

    // The navigation window keeps its place across openings.
    // Away from the screen's edges, which the frame snaps to.
    g_windowMgr.MakeWindow(203)->Move(60, 70);
    g_navigationWndX = 60;
    g_navigationWndY = 70;
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(g_windowMgr.MakeWindow(203)->m_x, 60);

    // The quest tracker is made only while its option is on, and never returned.
    EXPECT_EQ(g_windowMgr.MakeWindow(204), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(204), nullptr);
    g_session.m_questDisplay = 1;
    EXPECT_EQ(g_windowMgr.MakeWindow(204), nullptr);
    auto* tracker = dynamic_cast<UIQuestDisplay*>(g_windowMgr.GetWindow(204));
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->m_x, 640 - 320);
    EXPECT_EQ(tracker->m_y, 150);
    // Message 34 gave it its saved flag.
    EXPECT_NE(tracker->m_savedFlag, nullptr);
}

TEST_F(CatalogueRules, ScriptPlacedWindowsWithTheirClasses) {
    CLuaHost host;
    host.Open();
    g_session.m_luaHost = &host;
    ASSERT_EQ(luaL_dostring(host.GetState(), "function GetWindowInfo(id)\n"
                                             "  if id == 182 then return 50, 40, 2000, 0 end\n"
                                             "  return 100, 50, 512, 384 end"),
              0);
    UIWindow* quick = g_windowMgr.MakeWindow(159);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->m_w, 100);
    EXPECT_EQ(quick->m_h, 50);
    EXPECT_EQ(quick->m_x, 320); // laid out for 1024 x 768
    EXPECT_EQ(quick->m_y, 240);
    EXPECT_TRUE(
        As(quick)->Got(34, reinterpret_cast<intptr_t>(GetUIRectInfo("QUICKSLOTWNDINFO")), 0));
    EXPECT_EQ(g_windowMgr.MakeWindow(159), quick);
    // A candidate off the screen falls back to the scaled place of the script, 1250, which is
    // past the edge too: the window stands just inside it.
    UIWindow* buttons = g_windowMgr.MakeWindow(182);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->m_x, 640 - 50);
    EXPECT_EQ(g_windowMgr.MakeWindow(158), nullptr);
    EXPECT_TRUE(g_windowMgr.DeleteWindow(159));
    EXPECT_EQ(g_windowMgr.GetWindow(159), nullptr);
    g_windowMgr.MakeWindow(181);
    EXPECT_EQ(g_isStoreSearchOn, 1);
}

TEST_F(CatalogueRules, ShortcutShowStateFollowsTheReplaySetting) {
    const int show = UIRectExtraIndex("SHORTCUTWNDINFO", ".SHOW");
    ASSERT_GE(show, 0);
    EXPECT_TRUE(g_windowMgr.SetWindowShow(36, 1));
    EXPECT_EQ(GetUIRectInfo("SHORTCUTWNDINFO")->extra[show], 1);
    UIWindow* bar = g_windowMgr.GetWindow(36);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_show, 1);
    g_isReplayPlayback = 1;
    CReplayMgr::GetInstance()->m_playShortcut = 0;
    EXPECT_FALSE(g_windowMgr.SetWindowShow(36, 0));
    EXPECT_EQ(bar->m_show, 1);
    CReplayMgr::GetInstance()->m_playShortcut = 1;
    EXPECT_TRUE(g_windowMgr.SetWindowShow(36, 0));
    EXPECT_EQ(bar->m_show, 0);
    EXPECT_EQ(GetUIRectInfo("SHORTCUTWNDINFO")->extra[show], 0);
    CReplayMgr::GetInstance()->m_playShortcut = 0;
}

} // namespace
