// Hot keys through a real "GetBehaviorOfHotKey": the behaviour and link tables, the default
// Shift list, the hide-all cycle, the battle keys by scan code and the replay gate.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/game_actor.h"
#include "actors/mercenary_ai.h"
#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/mapless_game_mode.h"
#include "support/window_fixtures.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "world/cursor_cell.h"

namespace {

// Takes the place of the current mode and answers 0 to everything. It keeps the message and its
// first argument only, so a test cannot check the later ones.
class LogMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        m_messages.emplace_back(message, int(a));
        return 0;
    }
    std::vector<std::pair<int, int>> m_messages;
};

// A window that logs the messages it gets as (message, a, b).
class LogWnd : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        // Logged before the base class acts, so a message that the base sends back to this window
        // comes later in the log.
        m_log.push_back({message, int(a), int(b)});
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    struct Entry {
        int message, a, b;
        bool operator==(const Entry& o) const {
            return message == o.message && a == o.a && b == o.b;
        }
    };
    std::vector<Entry> m_log;
};

// Each test binds keys in a Lua table, sets the pressed key on the global window manager and reads
// the result from the logging mode or the logging windows. The manager, session and mode manager
// are global, so what a test changes there has to be put back.
class HotKeys : public ::testing::Test {
protected:
    // The order matters: the host must be open before the Lua helper can run the script at the
    // end. Mode and service type are saved for TearDown.
    void SetUp() override {
        g_windowMgr.SetSize(640, 480);
        m_host.Open();
        g_session.m_luaHost = &m_host;
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        m_savedService = g_serviceType;
        // The behaviour is the key number plus 1000 times the modifier, from a table.
        Lua("bindings = {}\n"
            "function GetBehaviorOfHotKey(key, mod) local b = bindings[key * 1000 + mod]\n"
            "  if b == nil then return -1 end return b end");
    }
    // m_host and m_mode die with the fixture, so the session and the mode manager must let go of
    // them here. Otherwise the next user of those globals would follow a dangling pointer.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_windowMgr.m_hideState = 0;
        g_windowMgr.m_hideShown.clear();
        g_session.m_luaHost = nullptr;
        g_session.ClearShortcutSlots();
        g_session.m_emotionCommands.clear();
        g_session.m_isBattleMode = 0;
        g_modeMgr.m_curMode = m_savedMode;
        g_serviceType = m_savedService;
        g_isReplayPlayback = 0;
        for (uint8_t& f : CReplayMgr::GetInstance()->m_hotKeyFlags)
            f = 0;
    }
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    void Lua(const std::string& code) {
        lua_State* L = m_host.GetState();
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
    }
    // The table index is key * 1000 + mod: 'Q' (81) with VK_MENU (18) is stored at 81018.
    // Modifiers below 1000 cannot collide with another key, and binding the same pair again
    // replaces the old behaviour.
    void Bind(int key, int mod, int behaviour) {
        Lua("bindings[" + std::to_string(key * 1000 + mod) + "] = " + std::to_string(behaviour));
    }
    // Sets the key state as if it had just been pressed and passes 4, the translation that counts
    // as a hot key. The result tells whether a behaviour ran.
    bool Press(int key, int mod) {
        g_windowMgr.m_key = key;
        g_windowMgr.m_keyModifier = mod;
        return g_windowMgr.RunHotKeyAction(4);
    }
    // The window of an id, made by the manager with a logging frame standing in for its class.
    static LogWnd* Window(int id) {
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value; a caller may therefore get null.
        LogWnd* w = MakeStandInWindow<LogWnd>(id);
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // The item window's open flag, which making it by its id sets.
    KeptWindowRecords m_records{"ITEMWNDINFO"};
    CLuaHost m_host;
    LogMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedService = 0;
};

TEST_F(HotKeys, TheScriptNamesTheBehaviourAndAFailureIsNone) {
    Bind('Q', VK_MENU, 116);
    g_windowMgr.m_key = 'Q';
    g_windowMgr.m_keyModifier = VK_MENU;
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), 116);
    g_windowMgr.m_keyModifier = VK_CONTROL;
    // The same key with Ctrl (17) looks up 81017, which was never bound, so the script returns -1.
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
    // Replaces the global function by one that raises an error. The caller sees the same -1 as for
    // an unbound key.
    Lua("function GetBehaviorOfHotKey() error('broken') end");
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
    // Only a translation of 4 is a hot key.
    EXPECT_FALSE(g_windowMgr.RunHotKeyAction(1));
}

TEST_F(HotKeys, ShiftFallsBackToTheDefaultListWhileNothingIsTyped) {
    // The list index i counts from 0 while Lua tables count from 1, hence keys[i + 1]. Key 65
    // ('A') stands at indexes 0 and 1, key 66 at index 2.
    Lua("keys = { 65, 65, 66 }\n"
        "function GetOriginalHotKeyListSize(list) if list == 1 then return 3 end return 0 end\n"
        "function GetHotKey(list, i) return keys[i + 1], 0, '', '' end");
    // With slot 0 empty, the entry at index 0 is passed over although its key matches. Index 1 has
    // the key and a filled slot, so 1 is the answer; index 2 is filled but belongs to 'B'.
    g_session.ClearShortcutSlots();
    g_session.m_shortcutSlots[1] = {1, 5, 1}; // a skill in the slot of index 1
    g_session.m_shortcutSlots[2] = {1, 6, 1};
    g_windowMgr.m_key = 'A';
    g_windowMgr.m_keyModifier = VK_SHIFT;
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), 1); // the first enabled entry of the key
    g_windowMgr.m_isChatInputOn = 1;
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
    g_windowMgr.m_isChatInputOn = 0;
    // The list is consulted for Shift only: the same key with Alt finds no binding and stays at
    // -1.
    g_windowMgr.m_keyModifier = VK_MENU;
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
}

TEST_F(HotKeys, BehaviourTable) {
    // The basic panel shows the shortcut bar as its record says: the bar stands in first.
    LogWnd* shortcut = Window(36);
    LogWnd* basic = Window(0);
    shortcut->SetShow(1);
    // Behaviours of the shortcut bar split into slot and row by nine: 13 is 9 * 1 + 4 and arrives
    // as slot 4, row 1; 35 is 9 * 3 + 8 and arrives as slot 8, row 3. Those from 100 on that go to
    // the basic window arrive as message 6 with a button id. 99, 143 and 250 reach neither window.
    const struct {
        int behaviour;
        bool ran;
        LogWnd* window;
        LogWnd::Entry got;
    } cases[] = {
        {0, true, shortcut, {41, 0, 0}},  {13, true, shortcut, {41, 4, 1}},
        {35, true, shortcut, {41, 8, 3}}, {100, true, basic, {6, 156, 0}},
        {101, true, basic, {6, 149, 0}},  {103, true, basic, {6, 315, 0}},
        {109, true, basic, {6, 148, 0}},  {117, true, shortcut, {14, 3, 1}},
        {99, false, nullptr, {}},         {143, false, nullptr, {}},
        {250, false, nullptr, {}},
    };
    for (const auto& c : cases) {
        // Making the windows and the earlier cases leave entries behind. The logs are emptied so
        // that the last entry can only come from this key press.
        basic->m_log.clear();
        shortcut->m_log.clear();
        Bind('K', VK_MENU, c.behaviour);
        EXPECT_EQ(Press('K', VK_MENU), c.ran) << c.behaviour;
        if (c.window) {
            ASSERT_FALSE(c.window->m_log.empty()) << c.behaviour;
            EXPECT_EQ(c.window->m_log.back(), c.got) << c.behaviour;
        } else {
            EXPECT_TRUE(basic->m_log.empty() && shortcut->m_log.empty()) << c.behaviour;
        }
    }
    // Mode messages.
    for (auto [behaviour, message] : {std::pair{120, 41}, {121, 68}, {112, 42}}) {
        // Emptied for each behaviour, since the size check below wants exactly one message.
        m_mode.m_messages.clear();
        Bind('K', VK_MENU, behaviour);
        EXPECT_TRUE(Press('K', VK_MENU));
        ASSERT_EQ(m_mode.m_messages.size(), 1u) << behaviour;
        EXPECT_EQ(m_mode.m_messages[0].first, message);
    }
    // Button presses need the basic information window.
    g_windowMgr.RemoveAllWindows();
    Bind('K', VK_MENU, 100);
    EXPECT_FALSE(Press('K', VK_MENU));
}

TEST_F(HotKeys, ServiceLinksByServiceType) {
    // The same behaviour leads to a different page for each service: 210 sends page 13 for type 0
    // and page 51 for type 12.
    const struct {
        int behaviour, serviceType, page; // page -1: none
    } cases[] = {
        {210, 0, 13}, {210, 12, 51}, {210, 11, 64}, {210, 14, 66}, {210, 3, -1},
        {211, 6, 35}, {212, 7, 48},  {213, 8, 49},  {214, 14, 48}, {215, 6, -1},
        {216, 4, 64}, {217, 0, 66},  {218, 14, 64}, {219, 0, -1},
    };
    for (const auto& c : cases) {
        m_mode.m_messages.clear();
        g_serviceType = c.serviceType;
        Bind('L', VK_CONTROL, c.behaviour);
        EXPECT_TRUE(Press('L', VK_CONTROL)) << c.behaviour;
        // A service without such a page still uses up the key: Press was true above, yet no
        // message goes out.
        if (c.page < 0) {
            EXPECT_TRUE(m_mode.m_messages.empty()) << c.behaviour << " " << c.serviceType;
        } else {
            ASSERT_EQ(m_mode.m_messages.size(), 1u) << c.behaviour << " " << c.serviceType;
            // The page number travels as the first argument of message 31.
            EXPECT_EQ(m_mode.m_messages[0], std::make_pair(31, c.page));
        }
    }
}

TEST_F(HotKeys, ChatMacrosAreSaid) {
    g_session.m_emotionCommands = {"hello", ""};
    // Behaviour 200 + n says macro n. 200 is "hello", 201 is the empty string, and 209 would be
    // index 9 in a list of two.
    Bind('1', VK_MENU, 200);
    EXPECT_TRUE(Press('1', VK_MENU));
    ASSERT_EQ(m_mode.m_messages.size(), 1u);
    // The message carries no text: the words are handed over in g_chatText, so both have to be
    // checked.
    EXPECT_EQ(m_mode.m_messages[0].first, 6);
    EXPECT_EQ(g_chatText, "hello");
    Bind('2', VK_MENU, 201);
    EXPECT_FALSE(Press('2', VK_MENU)); // an empty macro
    Bind('3', VK_MENU, 209);
    EXPECT_FALSE(Press('3', VK_MENU)); // no such macro
}

TEST_F(HotKeys, SlashMacrosRunTheirChatCommand) {
    // "/v" takes no text of its own: it runs, and the pending chat text stays.
    g_session.m_emotionCommands = {"/v 50"};
    // A marker text: had the macro been said like a plain one, it would have been overwritten by
    // "/v 50".
    g_chatText = "before";
    Bind('1', VK_MENU, 200);
    EXPECT_TRUE(Press('1', VK_MENU));
    ASSERT_EQ(m_mode.m_messages.size(), 1u);
    EXPECT_EQ(m_mode.m_messages[0], std::make_pair(42, 12));
    EXPECT_EQ(g_chatText, "before");
    // The chat text is global and TearDown does not clear it.
    g_chatText.clear();
}

// Walks the hide state through 0, 1, 2 and back to 1. State 1 means the set of shown windows is
// remembered, state 2 that everything is hidden. The walk relies on starting at state 0 with an
// empty set, which TearDown restores.
TEST_F(HotKeys, HideAllCycle) {
    LogWnd* basic = Window(0);
    LogWnd* items = Window(8);
    g_windowMgr.ToggleHideWindows(); // first use: remember what is shown
    EXPECT_EQ(g_windowMgr.m_hideState, 1);
    // The basic window, the item window and the chat window that the basic window shows.
    EXPECT_EQ(g_windowMgr.m_hideShown.size(), 3u);
    EXPECT_EQ(g_windowMgr.m_hideShown.count(1), 1u);
    ASSERT_FALSE(basic->m_log.empty());
    // The last thing the basic window hears in the first step is button command 176.
    EXPECT_EQ(basic->m_log.back(), (LogWnd::Entry{6, 176, 0}));

    // All shown windows are in the remembered set, so this call moves on to hiding. The windows
    // are kept and only their show flag drops to 0.
    g_windowMgr.ToggleHideWindows(); // nothing new to close: hide everything
    EXPECT_EQ(g_windowMgr.m_hideState, 2);
    EXPECT_EQ(basic->m_show, 0);
    EXPECT_EQ(items->m_show, 0);

    g_windowMgr.ToggleHideWindows(); // show the remembered ones again
    EXPECT_EQ(g_windowMgr.m_hideState, 1);
    EXPECT_EQ(basic->m_show, 1);
    EXPECT_EQ(items->m_show, 1);

    // A window opened while shown that is not remembered is closed first.
    LogWnd* extra = Window(12);
    // Window 12 is not in the set, so this call is spent on closing it and the state stays 1
    // instead of going to 2.
    g_windowMgr.ToggleHideWindows();
    EXPECT_EQ(g_windowMgr.m_hideState, 1);
    EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);
    // The manager no longer finds the window by its id, but it waits in the delete queue. Only the
    // pointer value is compared here; the window itself is not touched.
    EXPECT_NE(std::find(g_windowMgr.m_deleteQueue.begin(), g_windowMgr.m_deleteQueue.end(), extra),
              g_windowMgr.m_deleteQueue.end());
}

// The data has the layout of a key message's LPARAM: the repeat count in the low 16 bits, the scan
// code in bits 16 to 23, and bit 30 set when the key was already down.
TEST_F(HotKeys, BattleKeysByScanCode) {
    LogWnd* shortcut = Window(36);
    g_session.m_isBattleMode = 1;
    // Each row is a run of nine scan codes: 0x10 to 0x18 give row 1, 0x1E to 0x26 row 2 and 0x2C
    // to 0x34 row 0. The slot is the distance from the start, so 0x26 - 0x1E = 8. Refused are 0x19
    // and 0x35, one past a run, a repeat count of 2, and 0x401E0001, whose bit 30 marks a held
    // key.
    const struct {
        uint32_t data;
        bool used;
        int slot, row;
    } cases[] = {
        {0x100001, true, 0, 1},  {0x180001, true, 8, 1},  {0x1E0001, true, 0, 2},
        {0x260001, true, 8, 2},  {0x2C0001, true, 0, 0},  {0x340001, true, 8, 0},
        {0x190001, false, 0, 0}, {0x1E0002, false, 0, 0}, {0x401E0001, false, 0, 0},
        {0x350001, false, 0, 0},
    };
    for (const auto& c : cases) {
        shortcut->m_log.clear();
        // The key is 'A' in every case, so the scan code alone picks the slot. The result is false
        // even when the key was used, so only the log tells the cases apart.
        EXPECT_FALSE(g_windowMgr.ProcessBattleKey('A', LPARAM(c.data)));
        if (c.used) {
            ASSERT_EQ(shortcut->m_log.size(), 1u) << std::hex << c.data;
            EXPECT_EQ(shortcut->m_log[0], (LogWnd::Entry{41, c.slot, c.row}));
        } else {
            EXPECT_TRUE(shortcut->m_log.empty()) << std::hex << c.data;
        }
    }
    // The same data as the first case, which was used above; with battle mode chat on it must
    // reach no slot.
    g_session.m_isBattleModeChat = 1;
    EXPECT_FALSE(g_windowMgr.ProcessBattleKey('A', 0x100001));
    EXPECT_TRUE(shortcut->m_log.empty());
    // TearDown resets m_isBattleMode but not this flag, so it is put back here.
    g_session.m_isBattleModeChat = 0;
}

TEST_F(HotKeys, ReplayPlaybackRunsOnlyWhatItsSettingsAllow) {
    // Both target windows exist, so a false result below comes from the replay gate and not from a
    // missing window.
    Window(36);
    Window(0);
    g_isReplayPlayback = 1;
    // A behaviour can be free (120, 103), tied to one flag (100 to flag 0, 101 to flag 7) or
    // refused when no flag is set (0, 210). The case of 101 with flag 0 shows that another
    // behaviour's flag does not help.
    const struct {
        int behaviour;
        int flag; // -1: none needed
        bool ran;
    } cases[] = {
        {120, -1, true}, {103, -1, true}, {100, -1, false}, {100, 0, true},
        {0, -1, false},  {101, 7, true},  {101, 0, false},  {210, -1, false},
    };
    for (const auto& c : cases) {
        // The flags live in the replay manager and outlast a case, so all are cleared before the
        // one under test is set.
        for (uint8_t& f : CReplayMgr::GetInstance()->m_hotKeyFlags)
            f = 0;
        if (c.flag >= 0)
            CReplayMgr::GetInstance()->m_hotKeyFlags[c.flag] = 1;
        Bind('R', VK_MENU, c.behaviour);
        EXPECT_EQ(Press('R', VK_MENU), c.ran) << c.behaviour << " flag " << c.flag;
    }
}

// A plain function, as the window catalogue takes one as its factory. It returns null when memory
// runs out instead of throwing.
UIWindow* MakeLogWnd() {
    return new (std::nothrow) LogWnd();
}

// Behaviours that reach windows of later issues, with logging frames standing in for them.
class CompanionKeys : public HotKeys {
protected:
    // The base set-up comes first, because it prepares the manager and the script. The factories
    // must be in place before a key press asks the manager for one of these windows.
    void SetUp() override {
        HotKeys::SetUp();
        for (int id : {14, 34, 53, 60, 61, 113, 125, 217})
            SetCatalogueFactory(id, MakeLogWnd);
        Window(0);
    }
    // The ids must match the list in SetUp, or a logging factory would stay in the catalogue for
    // later tests. The base TearDown runs last, after the session values of these tests are back
    // to none: -1 for the companions, 0 for the guild.
    void TearDown() override {
        for (int id : {14, 34, 53, 60, 61, 113, 125, 217})
            SetCatalogueFactory(id, nullptr);
        g_guildInfo.m_guildId = 0;
        g_session.m_guildTab = -1;
        g_session.m_homunId = g_session.m_merId = -1;
        g_session.m_partyList.clear();
        g_markCellMode = 0;
        SetMessengerTab(0);
        HotKeys::TearDown();
    }
    // Each call binds the same key anew, so only the latest behaviour is active.
    bool Run(int behaviour) {
        Bind('J', VK_MENU, behaviour);
        return Press('J', VK_MENU);
    }
};

TEST_F(CompanionKeys, MessengerTabsGuildAndParty) {
    // 105 opens the messenger on its second tab; again on the same tab closes it.
    EXPECT_TRUE(Run(105));
    // The cast holds because the factory set in SetUp makes a LogWnd for id 34.
    auto* messenger = static_cast<LogWnd*>(g_windowMgr.GetWindow(34));
    ASSERT_NE(messenger, nullptr);
    // The messenger gets the tab as a number counted from 1: tab 1 arrives as 2 here, and tab 0
    // arrives as 1 further down.
    EXPECT_EQ(messenger->m_log.back(), (LogWnd::Entry{6, 169, 2}));
    EXPECT_EQ(MessengerTab(), 1);
    EXPECT_TRUE(Run(105));
    EXPECT_EQ(g_windowMgr.GetWindow(34), nullptr);
    // Switching the tab closes and reopens it on the other tab.
    EXPECT_TRUE(Run(105));
    EXPECT_TRUE(Run(104));
    // Fetched again, since the switch closed the old window and the earlier pointer no longer
    // stands for the open one.
    messenger = static_cast<LogWnd*>(g_windowMgr.GetWindow(34));
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->m_log.back(), (LogWnd::Entry{6, 169, 1}));

    // Guild: the guild window of the last tab, or the guild helper without a guild.
    EXPECT_TRUE(Run(110));
    EXPECT_NE(g_windowMgr.GetWindow(217), nullptr);
    g_guildInfo.m_guildId = 1;
    g_session.m_guildTab = 1;
    // With a guild, the remembered tab picks the window: tab 1 opens window 61, and the same key
    // closes it again.
    EXPECT_TRUE(Run(110));
    EXPECT_NE(g_windowMgr.GetWindow(61), nullptr);
    EXPECT_TRUE(Run(110));
    EXPECT_EQ(g_windowMgr.GetWindow(61), nullptr);

    // Party settings open only inside a party, and close either way.
    EXPECT_TRUE(Run(129));
    // Without a party the key still counts as handled; it just opens nothing.
    EXPECT_EQ(g_windowMgr.GetWindow(53), nullptr);
    g_session.m_partyList.resize(2);
    EXPECT_TRUE(Run(129));
    EXPECT_NE(g_windowMgr.GetWindow(53), nullptr);
    // The party is gone while its window is open: closing must not depend on still being in one.
    g_session.m_partyList.clear();
    EXPECT_TRUE(Run(129));
    EXPECT_EQ(g_windowMgr.GetWindow(53), nullptr);
}

TEST_F(CompanionKeys, CompanionsMinimapAndCellMarker) {
    EXPECT_FALSE(Run(124)); // no homunculus
    EXPECT_FALSE(Run(126));
    g_session.m_homunId = 7;
    // A value other than 0, so that the reset by behaviour 126 can be seen.
    g_session.m_homunInfo[2] = 5;
    EXPECT_TRUE(Run(124));
    EXPECT_NE(g_windowMgr.GetWindow(113), nullptr);
    EXPECT_TRUE(Run(126));
    EXPECT_EQ(g_session.m_homunInfo[2], 0);
    g_session.m_merId = 8;
    EXPECT_TRUE(Run(125));
    EXPECT_NE(g_windowMgr.GetWindow(125), nullptr);
    EXPECT_TRUE(Run(125));
    EXPECT_EQ(g_windowMgr.GetWindow(125), nullptr);

    // The minimap key needs the game mode drawing the minimap.
    EXPECT_FALSE(Run(113));
    CGameMode game;
    g_modeMgr.m_curMode = &game;
    // The top byte is the opacity, 0xAA for translucent and 0xFF for opaque. Together with the
    // zoom window it makes a cycle of three presses: opaque and open, translucent and open, then
    // closed. The same translucent value thus opens or closes, depending on whether window 14
    // exists.
    g_windowMgr.m_minimapArgb = 0xAAFFFFFFu;
    EXPECT_TRUE(Run(113)); // translucent: the zoom window opens, opaque
    EXPECT_NE(g_windowMgr.GetWindow(14), nullptr);
    EXPECT_EQ(g_windowMgr.m_minimapArgb, 0xFFFFFFFFu);
    EXPECT_TRUE(Run(113)); // opaque: translucent again, the window stays
    EXPECT_EQ(g_windowMgr.m_minimapArgb, 0xAAFFFFFFu);
    EXPECT_NE(g_windowMgr.GetWindow(14), nullptr);
    EXPECT_TRUE(Run(113)); // translucent with the window open: it closes
    EXPECT_EQ(g_windowMgr.GetWindow(14), nullptr);
    game.m_drawMinimap = 0;
    EXPECT_FALSE(Run(113));
    // The local game mode dies at the end of this test, before TearDown runs, so the manager must
    // stop pointing at it here.
    g_modeMgr.m_curMode = &m_mode;

    EXPECT_TRUE(Run(135));
    EXPECT_EQ(g_markCellMode, 1);
    EXPECT_TRUE(Run(135));
    EXPECT_EQ(g_markCellMode, 0);
}

TEST_F(CompanionKeys, CompanionKeysResetTheCompanionsScriptCommand) {
    // The mode manager gets only a plain pointer; this local keeps the ownership, so the pointer
    // is changed back at the end of the test.
    auto game = MakeMaplessGameMode();
    g_modeMgr.m_curMode = game.get();
    const struct {
        int behaviour, kind;
        uint32_t id;
    } cases[] = {{126, CGameMode::kHomunculus, 7}, {127, CGameMode::kMercenary, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Lives on the stack of one round while the world holds its address, which is why the
        // actor list is cleared before the round ends.
        CGameActor companion;
        companion.m_gid = c.id;
        auto& host =
            c.kind == CGameMode::kHomunculus ? companion.m_homunAI : companion.m_mercenaryAI;
        host = std::make_unique<CMercenaryAI>(c.kind);
        host->m_luaState = luaL_newstate();
        game->m_world->m_actors.push_back(&companion);
        // Both ids are set in both rounds, so the behaviour has to pick the right companion by
        // itself.
        g_session.m_homunId = 7;
        g_session.m_merId = 8;
        // Both came into sight on this map.
        g_session.m_isHomunculusOnMap = g_session.m_isMercenaryOnMap = 1;
        // A different command is stored first: 1 with 20 and 30. Finding 9 and 0 afterwards proves
        // that the key replaced it.
        companion.SetAICommand(AICommandMsg{{1, 20, 30, 0, 0, 0}}, c.kind);
        EXPECT_TRUE(Run(c.behaviour));
        ASSERT_NE(companion.GetAICommand(c.kind), nullptr);
        EXPECT_EQ(companion.GetAICommand(c.kind)->value[0], 9);
        EXPECT_EQ(companion.GetAICommand(c.kind)->value[1], 0);
        game->m_world->m_actors.clear();
    }
    g_session.m_isHomunculusOnMap = g_session.m_isMercenaryOnMap = 0;
    g_modeMgr.m_curMode = &m_mode;
}

TEST_F(CompanionKeys, ChatMacrosSpeakToTheGuildOrTheParty) {
    g_session.m_emotionCommands = {"hi all"};
    // The third case has both a guild and a party and expects 129, so the guild goes first. With
    // neither, the macro goes out as message 6, as in ChatMacrosAreSaid.
    for (auto [guild, party, message] : {std::tuple{1, 0, 129}, {0, 3, 66}, {1, 3, 129}}) {
        g_guildInfo.m_guildId = guild ? 1 : 0;
        g_session.m_partyList.resize(size_t(party));
        m_mode.m_messages.clear();
        EXPECT_TRUE(Run(200));
        ASSERT_EQ(m_mode.m_messages.size(), 1u);
        EXPECT_EQ(m_mode.m_messages[0].first, message) << guild << party;
    }
}

} // namespace
