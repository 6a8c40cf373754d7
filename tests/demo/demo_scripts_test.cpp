// The demo's data scripts as the session loads them: every function the client calls in a data
// script is defined and answers a call without an error, and the answers make the features work:
// the skills have names, the hot keys open the windows their behaviours name.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/data_script_functions.h"
#include "app/display_options.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "demo_account.h"
#include "demo_data_fixture.h"
#include "demo_folder.h"
#include "demo_zone_rules.h"
#include "files/file_mgr.h"
#include "gamemode/drag_record.h"
#include "platform/win32_defs.h"
#include "session/skill_info.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/social/chat_layout_file.h"

namespace {

// A call of each shape of arguments the table gives, with values a caller would pass.
using Call = std::function<bool(CLuaHost*, DataScript, const char* text)>;
const std::map<std::string, Call> kCalls = {
    {"", [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, ""); }},
    {"d", [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, "d", 1); }},
    {"dd", [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, "dd", 1, 1); }},
    {"ddd", [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, "ddd", 0, 1, 0); }},
    {"dddd",
     [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, "dddd", 1, 1, 1, 1); }},
    {"ddddd",
     [](CLuaHost* h, DataScript f, const char*) { return LuaCall(h, f, "ddddd", 0, 0, 0, 1, 0); }},
    {"s", [](CLuaHost* h, DataScript f, const char* s) { return LuaCall(h, f, "s", s); }},
    {"sd", [](CLuaHost* h, DataScript f, const char* s) { return LuaCall(h, f, "sd", s, 1); }},
    {"ddsdd", [](CLuaHost* h, DataScript f,
                 const char* s) { return LuaCall(h, f, "ddsdd", 2, 2, s, 'S', VK_MENU); }},
};

// The text a caller passes to the functions that take one; any other gets "demo".
const std::map<DataScript, const char*> kTexts = {
    {DataScript::GetTableSizeForC, "HelpMsgStr"},
    {DataScript::IsOpenedEmitterInfoFiles, "login"},
    {DataScript::ReadEmitterInfoz, "login"},
    {DataScript::l_GetOptionValue, "Bgm_Volume"},
    {DataScript::l_GetCmdHelpMsg, "/sit"},
    {DataScript::ReqEmotionByMsgStr, "/sit"},
    {DataScript::SaveUserHotKeys, "SaveData\\UserKeys_s.lua"},
    {DataScript::ChangeUserHotKey, "Skills"},
};

class DemoScripts : public DemoDataTest {};

TEST_F(DemoScripts, EveryFunctionTheClientCallsIsThereAndAnswers) {
    LoadScripts();
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
    int called = 0;
    for (int i = 0; i < int(DataScript::Count); ++i) {
        const DataScriptFunction* f = &DataScriptRow(DataScript(i));
        EXPECT_TRUE(DefinesDataScript(&g_luaHost, f->id)) << f->name << " is not defined";
        auto call = kCalls.find(f->arguments);
        ASSERT_NE(call, kCalls.end()) << f->name << " takes " << f->arguments;
        auto text = kTexts.find(f->id);
        EXPECT_TRUE(call->second(&g_luaHost, f->id, text == kTexts.end() ? "demo" : text->second))
            << f->name;
        ++called;
    }
    EXPECT_EQ(called, int(DataScript::Count));
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

TEST_F(DemoScripts, TheSkillsHaveNamesIconsAndATree) {
    LoadScripts();
    EXPECT_EQ(GetSkillName(1), "Basic Skill");
    EXPECT_EQ(GetSkillName(142), "First Aid");
    EXPECT_EQ(GetSkillIdName(142), "NV_FIRSTAID");
    g_session.m_job = 0;
    g_session.RebuildSkillTree();
    const SkillInfo* basic = g_session.FindSkillTreeEntry(1);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->m_maxLevel, 9);
    const SkillInfo* firstAid = g_session.FindSkillTreeEntry(142);
    ASSERT_NE(firstAid, nullptr);
    EXPECT_EQ(firstAid->m_maxLevel, 1);
    // The shortcut bars' tool tips tell the SP a use takes: what the demo zone takes for it.
    EXPECT_EQ(firstAid->GetLevelUseSpAmount(1), demo_zone::kFirstAidSp);
    for (auto& tab : g_session.m_skillTree)
        tab.clear();
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

ChatTabInfo LayoutEntry(const char* name, std::initializer_list<int> kindsShown, int x = 0,
                        int y = 0, int w = 0, int h = 0) {
    ChatTabInfo entry;
    entry.name = name;
    for (int kind : kindsShown)
        entry.option[kind] = 1;
    entry.x = x;
    entry.y = y;
    entry.w = w;
    entry.h = h;
    return entry;
}

std::string Described(const ChatTabList& list) {
    std::string out;
    for (const auto& [key, entry] : list) {
        out += std::to_string(key) + " " + entry.name + " (" + std::to_string(entry.x) + "," +
               std::to_string(entry.y) + "," + std::to_string(entry.w) + "," +
               std::to_string(entry.h) + ")";
        for (int k = 0; k < ChatTabInfo::kOptionCount; ++k)
            if (entry.option[k])
                out += " " + std::to_string(k);
        out += "; ";
    }
    return out;
}

TEST_F(DemoScripts, TheChatTabsThePlayerMadeComeBackAtTheNextStart) {
    LoadScripts();
    // No layout saved yet: one tab that shows every kind of line.
    ASSERT_EQ(g_session.m_chatTabList.size(), 1u);
    EXPECT_TRUE(g_session.m_subChatWndList.empty());

    g_session.m_chatTabList = {{0, LayoutEntry("General", {0, 1, 2})},
                               {1, LayoutEntry("NewTab_2", {1, 3})}};
    g_session.m_subChatWndList = {{0, LayoutEntry("Whispers", {2}, 120, 140, 312, 106)}};
    const std::string tabs = Described(g_session.m_chatTabList);
    const std::string windows = Described(g_session.m_subChatWndList);
    ASSERT_TRUE(SaveChatWndInfo()); // as the chat window does when the client ends

    g_session.m_chatTabList.clear();
    g_session.m_subChatWndList.clear();
    LoadScripts();
    EXPECT_EQ(Described(g_session.m_chatTabList), tabs);
    EXPECT_EQ(Described(g_session.m_subChatWndList), windows);
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
    g_session.m_chatTabList.clear();
    g_session.m_subChatWndList.clear();
}

// The party window shows a member's map by the name the server gives ("Greenfield.gat"), the
// "/where" command by the world's file name ("Greenfield.rsw").
TEST_F(DemoScripts, TheMapsAreShownByTheirNames) {
    ASSERT_TRUE(g_session.LoadMapNameTable());
    const std::string unknown = GetMsgStr(187);
    for (const char* map : {kDemoMapName, kDemoSecondMapName})
        for (const char* extension : {".rsw", ".gat"}) {
            const std::string shown =
                g_session.GetMapDisplayName((std::string(map) + extension).c_str());
            EXPECT_FALSE(shown.empty()) << map << extension;
            EXPECT_NE(shown, unknown) << map << extension;
        }
}

// The command list shows the switches with their states, and what the player switched in the
// option window (music, effect sounds) is on or off again at the next start.
TEST_F(DemoScripts, TheSwitchesAreListedAndComeBackAtTheNextStart) {
    SetCmdSwitchFunctions(c_GetCmdOnOffValue,
                          [](const char* name, int value) { c_SetCmdOnOffList(name, value); });
    auto start = [this] {
        LoadScripts();
        g_session.BuildSlashCommandTable();
        g_session.m_switchedCommands.clear();
        g_session.LoadOptions();
    };
    g_isSoundOn = g_session.isBgmOn = 1; // as a new run starts
    start();
    std::set<std::string> listed;
    for (const auto& entry : g_session.m_switchedCommands)
        listed.insert(entry.name);
    EXPECT_TRUE(listed.count("/bgm") && listed.count("/sound") && listed.count("/effect"))
        << ::testing::PrintToString(listed);
    EXPECT_EQ(g_isSoundOn, 1);
    EXPECT_EQ(g_session.isBgmOn, 1);

    g_isSoundOn = 0;
    g_session.isBgmOn = 0;
    ASSERT_TRUE(g_session.SaveOptions()); // at the end of the run
    g_isSoundOn = 1;
    g_session.isBgmOn = 1;
    start();
    EXPECT_EQ(g_isSoundOn, 0);
    EXPECT_EQ(g_session.isBgmOn, 0);
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);

    g_isSoundOn = 1;
    g_session.isBgmOn = 1;
    g_session.m_switchedCommands.clear();
    SetCmdSwitchFunctions(nullptr, nullptr);
}

// The game mode's number, so that the window manager takes keys as hot keys.
constexpr int kGameModeType = 1;
int g_heldModifier = 0;

class QuietMode : public CMode {
public:
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
};

class DemoHotKeys : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(640, 480))
            GTEST_SKIP() << "no OpenGL context";
        LoadScripts();
        g_windowMgr.SetSize(640, 480);
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = kGameModeType;
        g_windowMgr.m_isKeyHeld = [](int key) { return key == g_heldModifier; };
        // Windows an earlier test left open would reopen with the basic panel.
        g_windowMgr.ResetOpenFlags(g_windowMgr.m_chatWndShow, 0);
        // A guidance an earlier test left running would ask before the window closes.
        CreateNaviMgr(); // a whole client run before this test deletes it at its end
        g_naviMgr->m_guideMode = 0;
        ASSERT_NE(g_windowMgr.MakeWindow(kBasicInfoWnd), nullptr);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_windowMgr.m_isKeyHeld = nullptr;
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        DemoDataTest::TearDown();
    }
    // A first press of the key with the modifier held, as the window procedure hands it over.
    static void Press(int key, int modifier) {
        g_heldModifier = modifier;
        g_windowMgr.ProcessKeyboard(key, 0, 1);
        g_heldModifier = 0;
    }
    KeptWindowRecords m_kept{"ITEMWNDINFO",         "EQUIPWNDINFO",          "STATUSWNDINFO",
                             "OPTIONWNDINFO",       "MESSENGERGROUPWNDINFO", "SKILLLISTWNDINFO",
                             "MERCHANTITEMWNDINFO", "QUESTWNDINFO",          "SHORTCUTWNDINFO"};
    QuietMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
};

TEST_F(DemoHotKeys, TheKeysOpenTheirWindowsAndCloseThemAgain) {
    const struct {
        int key, modifier, window;
    } keys[] = {
        {'S', VK_MENU, kNewSkillListWnd}, {'E', VK_MENU, kItemWnd},
        {'Q', VK_MENU, kEquipWnd},        {192, VK_CONTROL, kVoMapWnd},
        {'U', VK_MENU, kNewQuestWnd},     {'L', VK_MENU, kEmotionListWnd},
        {'M', VK_MENU, kEmotionWnd},      {'K', VK_MENU, kCommandListWnd},
        {'I', VK_MENU, kFriendOptionWnd}, {'N', VK_MENU, kNavigationWnd},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(g_windowMgr.GetWindow(k.window), nullptr) << k.window;
        Press(k.key, k.modifier);
        EXPECT_NE(g_windowMgr.GetWindow(k.window), nullptr) << "key " << k.key << " opens nothing";
        Press(k.key, k.modifier);
        g_windowMgr.ProcessMouse(); // the windows closed by id go
        EXPECT_EQ(g_windowMgr.GetWindow(k.window), nullptr) << "key " << k.key << " leaves it open";
    }
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

TEST_F(DemoHotKeys, EnterTogglesTheChatLineAndTheShortcutKeysUseTheSlots) {
    const struct {
        int key, modifier, behaviour;
    } keys[] = {
        {VK_RETURN, 0, 131}, {VK_F1, 0, 0},           {VK_F9, 0, 8},      {'1', VK_MENU, 200},
        {'0', VK_MENU, 209}, {VK_HOME, VK_MENU, 135}, {'X', VK_MENU, -1},
    };
    for (const auto& k : keys) {
        g_heldModifier = k.modifier;
        ASSERT_EQ(g_windowMgr.TranslateKey(k.key, 0), 4);
        g_heldModifier = 0;
        EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), k.behaviour) << k.key;
    }
}

TEST_F(DemoHotKeys, AKeyThePlayerSetsReplacesTheListsAndIsSavedAsText) {
    // The skills move from Alt+S to Alt+F.
    ASSERT_TRUE(
        LuaCall(&g_luaHost, DataScript::ChangeUserHotKey, "ddsdd", 2, 2, "Skills", 'F', VK_MENU));
    Press('S', VK_MENU);
    EXPECT_EQ(g_windowMgr.GetWindow(kNewSkillListWnd), nullptr);
    Press('F', VK_MENU);
    EXPECT_NE(g_windowMgr.GetWindow(kNewSkillListWnd), nullptr);
    const char* keyText = nullptr;
    const char* action = nullptr;
    int key = 0, modifier = 0;
    ASSERT_TRUE(LuaCall(&g_luaHost, DataScript::GetHotKey, "dd>ddss", 2, 2, &key, &modifier,
                        &keyText, &action));
    EXPECT_STREQ(keyText, "Alt+F");
    EXPECT_STREQ(action, "Skills");
}

} // namespace

namespace {

// The demo's own option file starts the client at its display size; once the client saved the
// player's own choice, writing the folder again leaves that choice alone.
TEST_F(DemoScripts, TheDemoStartsAtItsOwnDisplaySizeUntilThePlayerChoosesAnother) {
    std::string error;
    ASSERT_TRUE(WriteDemoOptions(m_folder.Path(), &error)) << error;
    g_fileMgr.ForgetDiskListings();
    const int savedW = g_screenWidth, savedH = g_screenHeight;
    LoadScripts();
    g_session.LoadOptions();
    EXPECT_EQ(g_screenWidth, kDemoScreenWidth);
    EXPECT_EQ(g_screenHeight, kDemoScreenHeight);

    g_screenWidth = 800;
    g_screenHeight = 600;
    ASSERT_TRUE(g_session.SaveOptions());
    ASSERT_TRUE(WriteDemoOptions(m_folder.Path(), &error)) << error;
    g_screenWidth = g_screenHeight = 0;
    LoadScripts();
    g_session.LoadOptions();
    EXPECT_EQ(g_screenWidth, 800);
    EXPECT_EQ(g_screenHeight, 600);
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
    g_screenWidth = savedW;
    g_screenHeight = savedH;
}

} // namespace
