/*
 * Answers the quest windows' questions from the session and the display table, and posts the
 * request that switches a quest. The scripts' numbered fields get their meaning here, and the
 * counts pass through Capped, so callers loop over 0 to 200 entries. Lookups in the player's list
 * walk it afresh on each call and return pointers into it, to be used before the list changes.
 * RefreshQuestWindows is the way back: after a change it makes the open windows read or draw
 * again.
 */
#include "ui/windows/quest/quest_data.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/new_quest_wnd.h"

namespace {

constexpr int kRefreshMsg = 23;

const char* const kTabNames[6] = {"진행중", "추천", "에피소드", "로컬", "이벤트", "신규"};

// Logged once per query for the run.
void ReportCap(const char* what) {
    static std::set<std::string> reported;
    // insert reports true only for a name not yet in the set, so a query that is repeated prints
    // one line.
    if (reported.insert(what).second)
        std::fprintf(stderr, "%s: more than %d entries, the rest is left out\n", what,
                     kMaxQuestEntries);
}

// Brings a count into 0 to 200: 250 gives 200 and a log line, -1 gives 0 and none.
int Capped(int count, const char* what) {
    if (count > kMaxQuestEntries) {
        ReportCap(what);
        return kMaxQuestEntries;
    }
    return std::max(count, 0);
}

} // namespace

int QuestEpisodeCount(int list) {
    const auto l = g_session.m_questTable.m_counts.find(list);
    return l == g_session.m_questTable.m_counts.end()
               ? 0
               : Capped(int(l->second.size()), "queryEpisode");
}

int QuestChapterCount(int list, int episode) {
    return Capped(g_session.m_questTable.GetChapterCount(list, episode), "queryChapter");
}

int QuestCountOf(int list, int episode, int chapter) {
    // The subtraction comes before the cap: a table count of 6 gives 5 quests, and 0 becomes -1,
    // which Capped turns into 0.
    return Capped(g_session.m_questTable.GetQuestCount(list, episode, chapter) - 1, "queryQuest");
}

QuestQueryResult QuestEpisode(int list, int episode) {
    return g_session.m_questTable.QueryEpisode(list, episode);
}

QuestQueryResult QuestChapter(int list, int episode, int chapter) {
    return g_session.m_questTable.QueryChapter(list, episode, chapter);
}

QuestQueryResult QuestEntry(int list, int episode, int chapter, int quest) {
    return g_session.m_questTable.QueryQuest(list, episode, chapter, quest);
}

std::string QuestTitleOf(int questId) {
    return g_session.m_questTable.GetQuestTitle(questId);
}

QuestDetails QuestDetailOf(int questId) {
    const QuestDetail d = g_session.m_questTable.QueryQuestID(questId);
    QuestDetails q;
    if (!d.valid)
        return q;
    // Texts and numbers are counted separately: texts 1 to 3 with numbers 1 and 2 are the first
    // NPC, texts 4 to 6 with numbers 3 and 4 the second. An unknown quest has already left with
    // valid 0 and empty fields.
    q.npc1Name = d.text1;
    q.npc1Map = d.text2;
    q.npc1Sprite = d.text3;
    q.npc1X = d.number1;
    q.npc1Y = d.number2;
    q.npc2Name = d.text4;
    q.npc2Map = d.text5;
    q.npc2Sprite = d.text6;
    q.npc2X = d.number3;
    q.npc2Y = d.number4;
    q.requiredItems = d.text7;
    q.rewardItems = d.text8;
    q.title = d.text9;
    q.description = d.text10;
    q.fifteenthText = d.text11;
    q.timeLimit = d.number5;
    q.valid = 1;
    return q;
}

const QuestRecord* FindQuestRecord(int questId) {
    for (const QuestRecord& quest : g_session.m_questList)
        if (quest.questId == questId)
            return &quest;
    return nullptr;
}

bool IsQuestInList(int questId) {
    return FindQuestRecord(questId) != nullptr;
}

const QuestRecord* QuestRecordAt(int position) {
    // The loop counts position down to 0, so a negative one is turned away first. Position 2
    // passes two records and returns the third.
    if (position < 0)
        return nullptr;
    for (const QuestRecord& quest : g_session.m_questList)
        if (position-- == 0)
            return &quest;
    return nullptr;
}

bool HasQuestDisplayEntry(int questId) {
    return g_questDisplayTable.Find(questId) != nullptr;
}

const char* QuestDisplayValue(int questId, int index) {
    const QuestDisplayInfo* info = g_questDisplayTable.Find(questId);
    // An entry with fewer values than the index asks for gives null, just as an unknown quest
    // does.
    if (!info || index < 0 || index >= int(info->size()))
        return nullptr;
    return (*info)[size_t(index)];
}

std::string QuestIdLine(int questId, int active) {
    // The longest line, with two ints of 11 characters each, takes 35 characters and fits.
    char line[64];
    std::snprintf(line, sizeof line, "ID=%d , active=%d", questId, active);
    return line;
}

bool ToggleQuestActive(int questId) {
    const QuestRecord* quest = FindQuestRecord(questId);
    if (!quest)
        return false;
    // Two bytes of packet id, four of quest id and one flag make the 7.
    uint8_t packet[7] = {};
    PacketOut out(packet, sizeof packet);
    out.U16(0, PACKET_CZ_QUEST_ACTIVE);
    out.U32(2, uint32_t(questId));
    // The flag is the wanted state: 1 becomes 0, and 0 or another value becomes 1. The listed
    // record is not changed here.
    out.U8(6, quest->active != 1 ? 1 : 0);
    const int length = CVelConnection::PacketLengthOf(PACKET_CZ_QUEST_ACTIVE);
    // PostPacket is given this length for a 7 byte buffer, so nothing is sent when the length
    // table disagrees.
    if (length != int(sizeof packet))
        return false;
    CVelConnection* connection = ConnectionInstance();
    if (!connection)
        return false;
    connection->PostPacket(length, packet);
    return true;
}

const char* QuestTabName(int tab) {
    return tab >= 0 && tab < 6 ? CodePageLiteral(kTabNames[tab], 949) : "";
}

void RefreshQuestWindows() {
    if (UIWindow* log = g_windowMgr.GetWindow(kQuestWnd))
        log->SendMsg(nullptr, kRefreshMsg, 0, 0, 0, 0);
    if (auto* book = dynamic_cast<UINewQuestWnd*>(g_windowMgr.GetWindow(kNewQuestWnd))) {
        book->SendMsg(nullptr, kRefreshMsg, 0, 0, 0, 0);
        book->RefillOwnList();
    }
    // The overlay's OnDraw reads the session's list itself, so a redraw is enough.
    if (UIWindow* display = g_windowMgr.GetWindow(kQuestDisplay))
        display->Invalidate();
}
