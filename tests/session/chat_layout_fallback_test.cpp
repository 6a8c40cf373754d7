// Data that brings no chat layout of its own still leaves the chat window a tab to list lines in;
// a layout from the saved file or the data's default stands as it is.

#include <filesystem>
#include <string>

#include "app/lua_host_seams.h"
#include "files/file_mgr.h"
#include "session/chat_tab_info.h"
#include "session/game_session.h"
#include "session/script_seams.h"
#include "session/session_fixture.h"

namespace {

// The data's script that turns the layout tables into list calls, every option on.
const char kTablesToCalls[] =
    "for n = 1, 10 do local t = _G['ChatSubWnd_' .. n] if type(t) == 'table' then "
    "local key = SetSubChatWndList(t.TabState, t.TabName, t.XPos, t.YPos, t.Width, t.Height) "
    "for o = 1, 20 do SetSubChatWndOption(t.TabState, key, o, 1) end end end";

// A layout table as the layout file holds it: a tab has no rectangle, a floating window has one.
std::string Table(int n, const std::string& state, const char* name) {
    const char* rect = state == "On" ? "XPos = 0, YPos = 0, Width = 0, Height = 0"
                                     : "XPos = 10, YPos = 20, Width = 300, Height = 95";
    return "ChatSubWnd_" + std::to_string(n) + " = { " + rect + ", TabState = \"" + state +
           "\", TabName = \"" + name + "\" }\n";
}

class ChatLayoutFallback : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SetLuaHostSeams(&SessionScriptSeams());
        Clear();
    }
    void TearDown() override {
        Clear();
        SetLuaHostSeams(nullptr);
        SessionTest::TearDown();
    }
    static void Clear() {
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_session.m_chatLayoutLoaded = false;
    }
};

TEST_F(ChatLayoutFallback, OnlyALayoutOfNothingGetsTheTabThatShowsEveryKind) {
    struct Row {
        const char* name;
        std::string saved, byDefault; // empty: no such file
        bool converted;               // the data converts the tables into records
        size_t tabs, subs;
        const char* firstTab;
    };
    const Row rows[] = {
        {"no layout anywhere", "", "", true, 1, 0, "General"},
        {"no converting script either", "", Table(1, "On", "Talk"), false, 1, 0, "General"},
        {"the data's default tab", "", Table(1, "On", "Talk"), true, 1, 0, "Talk"},
        {"a saved floating window only", Table(1, "Off", "Float"), "", true, 0, 1, nullptr},
        {"a saved tab", Table(1, "On", "Mine"), Table(1, "On", "Talk"), true, 1, 0, "Mine"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        host.Open();
        for (const char* file : {"SaveData/ChatWndInfo_U.lua",
                                 "data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua",
                                 "data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua"})
            std::filesystem::remove(folder.root / file);
        if (!row.saved.empty())
            folder.Put("SaveData/ChatWndInfo_U.lua", row.saved);
        if (!row.byDefault.empty())
            folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", row.byDefault);
        if (row.converted)
            folder.Put("data/LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kTablesToCalls);
        g_fileMgr.ForgetDiskListings();
        g_session.LoadScriptDataFiles();
        EXPECT_TRUE(g_session.m_chatLayoutLoaded);
        ASSERT_EQ(g_session.m_chatTabList.size(), row.tabs);
        EXPECT_EQ(g_session.m_subChatWndList.size(), row.subs);
        if (!row.firstTab)
            continue;
        const ChatTabInfo& tab = g_session.m_chatTabList.at(0);
        EXPECT_EQ(tab.name, row.firstTab);
        for (uint8_t option : tab.option)
            EXPECT_EQ(option, 1);
        EXPECT_EQ(tab.x, 0);
        EXPECT_EQ(tab.w, 0) << "a tab has no rectangle of its own";
    }
}

} // namespace
