#pragma once
// What the quest windows read of the session: the quest scripts' lists and details under their
// own field names, the player's quest list, the quest display table, the book's tab names, and
// the one request the quest windows post themselves, switching a quest active or inactive.

#include <cstdint>
#include <string>

#include "common/file_names.h"
#include "session/quest_table.h"

struct QuestRecord;

// One quest's details, in the order the scripts give them.
struct QuestDetails {
    std::string npc1Name, npc1Map, npc1Sprite;
    int npc1X = 0, npc1Y = 0;
    std::string npc2Name, npc2Map, npc2Sprite;
    int npc2X = 0, npc2Y = 0;
    std::string requiredItems, rewardItems;
    std::string title, description;
    std::string fifteenthText; // kept, never shown
    int timeLimit = 0;         // milliseconds; below 1 none
    uint8_t valid = 0;
};

// An episode, chapter or quest entry: "Error" titles when the scripts gave nothing.
inline const std::string& EntryTitle(const QuestQueryResult& r) {
    return r.text1;
}
inline const std::string& EntryText(const QuestQueryResult& r) {
    return r.text2;
}

// Scripts are capped at this many episodes per list, chapters per episode and quests per
// chapter, so that a script cannot make the book build windows without end.
inline constexpr int kMaxQuestEntries = 200;

int QuestEpisodeCount(int list);
int QuestChapterCount(int list, int episode);
// The number of quests of the chapter (the table's count holds one more).
int QuestCountOf(int list, int episode, int chapter);
QuestQueryResult QuestEpisode(int list, int episode);
QuestQueryResult QuestChapter(int list, int episode, int chapter);
QuestQueryResult QuestEntry(int list, int episode, int chapter, int quest);
std::string QuestTitleOf(int questId);
QuestDetails QuestDetailOf(int questId);

// The player's quest list.
bool IsQuestInList(int questId);
const QuestRecord* FindQuestRecord(int questId);
// The record at a position of the whole list; null past its end.
const QuestRecord* QuestRecordAt(int position);

// The quest display table: title, icon, description, ..., summary; null without an entry.
const char* QuestDisplayValue(int questId, int index);
bool HasQuestDisplayEntry(int questId);
// "ID=%d , active=%d" for quests the display table does not know.
std::string QuestIdLine(int questId, int active);

// Asks the server to switch a listed quest: active unless its flag is 1, else inactive.
// False (and nothing sent) for a quest that is not in the list.
bool ToggleQuestActive(int questId);

// The six tab captions of the quest book, in the client's code page; "" outside 0..5.
const char* QuestTabName(int tab);

// The session's quest list changed: the log and book read it again, the overlay redraws.
void RefreshQuestWindows();
