#pragma once
// The quest windows' test set-up: a small quest script (two episodes of two chapters of three
// quests in the episode list, with details with and without NPCs, rewards and time limits, and a
// list whose answers break the echo rules), the player's quest list filled by the test, the
// quest display table, and the pictures the windows load.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/lua_host.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "support/ui_pictures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

inline constexpr char kQuestScript[] = R"(
__EP_QuestList = {}
event_Quest_list = {}
local eps = {
  {name = "Episode One", banner = "ep1.bmp", chapters = {
    {name = "Chapter A", quests = {{1001, "Alpha"}, {1002, "Beta"}, {1003, "Gamma"}}},
    {name = "Chapter B", quests = {{1004, "Delta"}, {1005, "Epsilon"}, {1006, "Zeta"}}}}},
  {name = "Episode Two", banner = "ep2.bmp", chapters = {
    {name = "Chapter C", quests = {{2001, "Eta"}, {2002, "Theta"}, {2003, "Iota"}}},
    {name = "Chapter D", quests = {{2004, "Kappa"}, {2005, "Lambda"},
                                   {2006, "A title much too long to be shown whole in the list"}}}}},
}
function queryEpisode(list, e)
  if list == 4 and e == 1 then return e + 1, "Wrong echo", "ep1.bmp" end
  if list ~= 2 or not eps[e] then return e, nil, nil end
  return e, eps[e].name, eps[e].banner
end
function queryChapter(list, e, c)
  if list == 4 then return e, c, nil end
  local ep = eps[e]
  if list ~= 2 or not ep or not ep.chapters[c] then return e, c, nil end
  return e, c, ep.chapters[c].name
end
function queryQuest(list, e, c, q)
  local ch = eps[e] and eps[e].chapters[c]
  if list ~= 2 or not ch or not ch.quests[q] then return e, c, q, nil, nil, 0 end
  return e, c, q, ch.quests[q][2], "key" .. ch.quests[q][1], ch.quests[q][1]
end
local details = {
  [1001] = {"Guide", "prontera", "guide", 150, 180, "Smith", "geffen", "guide", 40, 50,
            "", "Potion x3", "Alpha", "Talk to the guide.", "kept", 90061000, 7},
  [1002] = {"", "", "", 0, 0, "", "", "", 0, 0,
            "", "Apple x2", "Beta", "Walk around.", "kept", 0, 0},
  [1003] = {"Keeper", "", "guide", 0, 0, "", "", "", 0, 0,
            "Jellopy x5", "", "Gamma", "Bring five.", "kept", 0, 0},
}
function queryQuestID(key, id)
  local d = details[id]
  if not d then return nil end
  return unpack(d)
end
)";

class QuestTest : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        for (const char* name : {"btn_view", "btn_close", "btn_resize"})
            for (const char* state : {".bmp", "_a.bmp", "_b.bmp"})
                Picture(std::string(name) + state, 40, 20, 0x00FF00);
        Picture("questitem\\ep1.bmp", 180, 20, 0x3030C0);
        Picture("questitem\\ep2.bmp", 180, 20, 0x30C030);
        Picture("questitem\\shortcut_1.bmp", 30, 30, 0xC03030);
        AddFiles();
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_host.Open();
        ASSERT_EQ(luaL_dostring(m_host.GetState(), kQuestScript), 0);
        g_session.m_luaHost = &m_host;
        g_session.m_questTable.Init();
        g_session.m_questTable.BuildCounts(&m_host);
        g_session.ClearQuestList();
        g_questDisplayTable.Clear();
        g_session.m_questDisplay = 0;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
        g_session.m_questTable.Init();
        g_session.m_questTable.m_host = nullptr;
        g_session.ClearQuestList();
        g_questDisplayTable.Clear();
        g_session.m_questDisplay = 0;
        UIPictureTest::TearDown();
    }
    // Further files of a test, added to the archive before it is mounted.
    virtual void AddFiles() {}
    // The player's quests as (id, active flag), in order.
    static void Quests(std::initializer_list<std::pair<int, int>> quests) {
        g_session.ClearQuestList();
        for (const auto& [id, active] : quests) {
            QuestRecord record;
            record.questId = id;
            record.active = uint8_t(active);
            g_session.m_questList.push_back(record);
        }
    }
    // A display table entry: title, icon, description, (unused), summary.
    void Display(int id, const char* title, const char* summary) {
        QuestDisplayInfo& info = g_questDisplayTable.Add(id);
        info = {title, "", "described", "", summary};
    }
    CLuaHost m_host;
};
