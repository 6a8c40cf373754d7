/*
 * Asks the Lua quest scripts for lists of episodes, chapters and quests, and keeps the counts and
 * the texts found. Init sets the list names, then BuildCounts walks every list whose global exists
 * and stores the nested counts. The query methods call the scripts afresh and turn the callers'
 * 0-based positions into the scripts' 1-based ones. QueryQuest also remembers each quest's key and
 * title by id, and QueryQuestID needs that key. The session's own quest list is updated at the
 * end.
 */
#include "session/quest_table.h"

#include <lua.hpp>

#include <string>

#include "app/lua_host.h"
#include "session/game_session.h"

namespace {

// The order is the numbering: list n uses entry n - 1, and n is also what the scripts receive.
const char* const kListNames[CQuestTable::kListCount] = {"recommend_Quest_list", "__EP_QuestList",
                                                         "__LOCAL_QuestList", "event_Quest_list",
                                                         "new_Quest_list"};

bool ValidList(int list) {
    return list >= 1 && list <= CQuestTable::kListCount;
}

// Turns a null from a script into an empty text, since a std::string cannot be built from null.
std::string Text(const char* s) {
    return s ? std::string(s) : std::string();
}

// Installed scripts answer nil after their last entry; one that never does is cut off here
// rather than hang the start-up.
constexpr int kMaxEntries = 4096;

// Calls until the text the script gives is nil; the first such number (a failing call ends it
// too). At the bound the count stops with kMaxEntries entries and `bounded` is set.
template <typename Ask> int CountUntilNil(Ask ask, bool& bounded) {
    // With three entries, ask(1) to ask(3) succeed, ask(4) fails and 4 is returned. Callers
    // therefore loop with `<` from 1.
    int i = 1;
    while (i <= kMaxEntries && ask(i))
        ++i;
    bounded = i > kMaxEntries;
    return i;
}

void ReportBound(CLuaHost* host, const char* function) {
    const std::string text =
        "no end after " + std::to_string(kMaxEntries) + " entries: the list is counted no further";
    if (host)
        host->ReportScriptError(function, text.c_str());
}

} // namespace

// Must run before BuildCounts, which looks up the globals by these names. The host pointer is left
// as it is.
void CQuestTable::Init() {
    m_counts.clear();
    m_questKeys.clear();
    m_questTitles.clear();
    for (int i = 0; i < kListCount; ++i)
        m_listNames[i] = kListNames[i];
}

// Public form of the count: it reports a list that reached the bound, while the private overload
// leaves that to its caller.
int CQuestTable::CountEpisodes(int list) const {
    bool bounded = false;
    const int count = CountEpisodes(list, bounded);
    if (bounded)
        ReportBound(m_host, "queryEpisode");
    return count;
}

int CQuestTable::CountEpisodes(int list, bool& bounded) const {
    return CountUntilNil(
        [&](int i) {
            // Left of the `>` in the format are the arguments, right of it the results; the
            // pointers must match it in number, type and order. Only the first text decides
            // whether the entry exists.
            int echo = 0;
            const char *t1 = nullptr, *t2 = nullptr;
            return LuaCall(m_host, DataScript::queryEpisode, "dd>dss", list, i, &echo, &t1, &t2) &&
                   t1;
        },
        bounded);
}

int CQuestTable::CountChapters(int list, int episode, bool& bounded) const {
    return CountUntilNil(
        [&](int j) {
            int a = 0, b = 0;
            const char* t = nullptr;
            return LuaCall(m_host, DataScript::queryChapter, "ddd>dds", list, episode, j, &a, &b,
                           &t) &&
                   t;
        },
        bounded);
}

int CQuestTable::CountQuests(int list, int episode, int chapter, bool& bounded) const {
    return CountUntilNil(
        [&](int k) {
            int a = 0, b = 0, q = 0, id = 0;
            const char *t1 = nullptr, *t2 = nullptr;
            return LuaCall(m_host, DataScript::queryQuest, "dddd>dddssd", list, episode, chapter, k,
                           &a, &b, &q, &t1, &t2, &id) &&
                   t1;
        },
        bounded);
}

// A count cut off at the bound ends the counting of its list: the episodes counted whole before
// it stay, and the next list is counted.
void CQuestTable::CountList(int list) {
    // Creates the list's entry before anything is counted, so a list cut off at once is still
    // present, with no episodes.
    std::map<int, std::map<int, int>>& episodes = m_counts[list];
    bool bounded = false;
    const int episodeCount = CountEpisodes(list, bounded);
    if (bounded) {
        ReportBound(m_host, "queryEpisode");
        return;
    }
    for (int e = 1; e < episodeCount; ++e) {
        std::map<int, int> chapters;
        const int chapterCount = CountChapters(list, e, bounded);
        if (bounded) {
            ReportBound(m_host, "queryChapter");
            return;
        }
        for (int c = 1; c < chapterCount; ++c) {
            // The stored value is one more than the quests of the chapter, as CountQuests returns
            // it.
            chapters[c] = CountQuests(list, e, c, bounded);
            if (bounded) {
                ReportBound(m_host, "queryQuest");
                return;
            }
        }
        // Stored only after all chapters were counted, so an episode cut off halfway never appears
        // in m_counts.
        episodes[e] = chapters;
    }
}

// Rebuilds from nothing and keeps the host for the later queries. Without a host or a Lua state
// the counts stay empty.
void CQuestTable::BuildCounts(CLuaHost* host) {
    m_host = host;
    m_counts.clear();
    if (!host || !host->GetState())
        return;
    for (int n = 1; n <= kListCount; ++n) {
        const bool present = host->PushGlobal(m_listNames[n - 1]);
        // Drops whatever PushGlobal left. This empties the whole Lua stack, so a caller must not
        // have values of its own on it.
        lua_settop(host->GetState(), 0);
        if (present)
            CountList(n);
    }
}

QuestQueryResult CQuestTable::QueryEpisode(int list, int episode) const {
    QuestQueryResult r;
    if (!ValidList(list))
        return r;
    int echo = 0;
    const char *t1 = nullptr, *t2 = nullptr;
    // Position 0 is asked as 1, and the script must echo that number. On a failed call, a missing
    // text or another echo, the result keeps its "Error" texts.
    if (LuaCall(m_host, DataScript::queryEpisode, "dd>dss", list, episode + 1, &echo, &t1, &t2) &&
        t1 && echo == episode + 1) {
        r.text1 = t1;
        r.text2 = Text(t2);
    }
    return r;
}

QuestQueryResult CQuestTable::QueryChapter(int list, int episode, int chapter) const {
    QuestQueryResult r;
    if (!ValidList(list))
        return r;
    int e = 0, c = 0;
    const char* t = nullptr;
    if (LuaCall(m_host, DataScript::queryChapter, "ddd>dds", list, episode + 1, chapter + 1, &e, &c,
                &t) &&
        t && e == episode + 1 && c == chapter + 1)
        r.text1 = t;
    return r;
}

// Not const, unlike the other queries: a hit also fills the maps that GetQuestKey, GetQuestTitle
// and QueryQuestID read.
QuestQueryResult CQuestTable::QueryQuest(int list, int episode, int chapter, int quest) {
    QuestQueryResult r;
    if (!ValidList(list))
        return r;
    int e = 0, c = 0, q = 0, id = 0;
    const char *t1 = nullptr, *t2 = nullptr;
    if (!LuaCall(m_host, DataScript::queryQuest, "dddd>dddssd", list, episode + 1, chapter + 1,
                 quest + 1, &e, &c, &q, &t1, &t2, &id) ||
        !t1 || e != episode + 1 || q != quest + 1)
        return r;
    r.text1 = t1;
    r.text2 = Text(t2);
    r.questId = id;
    // emplace leaves an existing entry alone, so the first key and title seen for an id stay until
    // Init clears them.
    m_questKeys.emplace(id, r.text2);
    m_questTitles.emplace(id, r.text1);
    return r;
}

// The size of the map is the true number of chapters, with no extra one. A list or episode that
// was not counted gives 0.
int CQuestTable::GetChapterCount(int list, int episode) const {
    auto l = m_counts.find(list);
    if (l == m_counts.end())
        return 0;
    auto e = l->second.find(episode + 1);
    return e == l->second.end() ? 0 : int(e->second.size());
}

// Returns the stored count unchanged: for a chapter with 3 quests the answer is 4, while 0 means
// the chapter was not counted.
int CQuestTable::GetQuestCount(int list, int episode, int chapter) const {
    auto l = m_counts.find(list);
    if (l == m_counts.end())
        return 0;
    auto e = l->second.find(episode + 1);
    if (e == l->second.end())
        return 0;
    auto c = e->second.find(chapter + 1);
    return c == e->second.end() ? 0 : c->second;
}

std::string CQuestTable::GetQuestKey(int questId) const {
    auto it = m_questKeys.find(questId);
    return it == m_questKeys.end() ? "Error" : it->second;
}

std::string CQuestTable::GetQuestTitle(int questId) const {
    auto it = m_questTitles.find(questId);
    return it == m_questTitles.end() ? "Error" : it->second;
}

// Works only for a quest that QueryQuest has already returned, because the script wants its key as
// well as its id. Otherwise `valid` stays 0 and the numbers keep their defaults.
QuestDetail CQuestTable::QueryQuestID(int questId) const {
    QuestDetail d;
    auto key = m_questKeys.find(questId);
    if (key == m_questKeys.end())
        return d;
    const char* t[11] = {};
    int n[6] = {};
    if (!LuaCall(m_host, DataScript::queryQuestID, "sd>sssddsssddsssssdd", key->second.c_str(),
                 questId, &t[0], &t[1], &t[2], &n[0], &n[1], &t[3], &t[4], &t[5], &n[2], &n[3],
                 &t[6], &t[7], &t[8], &t[9], &t[10], &n[4], &n[5]) ||
        !t[0])
        return d;
    // These tables tie the results to the fields by position; a change to the call's results must
    // be made here as well.
    std::string* texts[11] = {&d.text1, &d.text2, &d.text3, &d.text4,  &d.text5, &d.text6,
                              &d.text7, &d.text8, &d.text9, &d.text10, &d.text11};
    for (int i = 0; i < 11; ++i)
        *texts[i] = Text(t[i]);
    int* numbers[6] = {&d.number1, &d.number2, &d.number3, &d.number4, &d.number5, &d.number6};
    for (int i = 0; i < 6; ++i)
        *numbers[i] = n[i];
    d.valid = 1;
    return d;
}

// Returns true only for a quest new to the list. For a known one just `active` is taken over, and
// the quest window is not refreshed.
bool CGameSession::SetQuestState(const QuestRecord& record) {
    for (QuestRecord& entry : m_questList)
        if (entry.questId == record.questId) {
            entry.active = record.active;
            return false;
        }
    m_questList.push_back(record);
    // Caps the count in the stored copy at kQuestEntries; the caller's record is not changed.
    if (m_questList.back().entryCount > kQuestEntries)
        m_questList.back().entryCount = kQuestEntries;
    RefreshQuestInfoWnd();
    return true;
}
