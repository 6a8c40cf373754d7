#pragma once
// The quest guide's lists, episodes, chapters and quests, asked of the quest scripts.

#include <cstdint>
#include <map>
#include <string>

class CLuaHost;

struct QuestQueryResult {
    std::string text1 = "Error";
    std::string text2 = "Error";
    int questId = 0;
};

struct QuestDetail {
    std::string text1, text2, text3;
    int number1 = -1, number2 = -1;
    std::string text4, text5, text6;
    int number3 = -1, number4 = -1;
    std::string text7, text8, text9, text10, text11;
    int number5 = 0, number6 = 0;
    int valid = 0;
};

// Lists are numbered 1 to 5 everywhere, as the quest windows use them; episodes, chapters and
// quests count from 0 here and from 1 in the scripts.
class CQuestTable {
public:
    static constexpr int kListCount = 5;

    void Init();
    void BuildCounts(CLuaHost* host);
    QuestQueryResult QueryEpisode(int list, int episode) const;
    QuestQueryResult QueryChapter(int list, int episode, int chapter) const;
    QuestQueryResult QueryQuest(int list, int episode, int chapter, int quest);
    int GetChapterCount(int list, int episode) const;
    int GetQuestCount(int list, int episode, int chapter) const;
    std::string GetQuestKey(int questId) const;
    std::string GetQuestTitle(int questId) const;
    QuestDetail QueryQuestID(int questId) const;

    // The count CountEpisodes gives: one more than the episodes of the list.
    int CountEpisodes(int list) const;

    const char* m_listNames[kListCount] = {};
    std::map<int, std::map<int, std::map<int, int>>> m_counts;
    std::map<int, std::string> m_questKeys;
    std::map<int, std::string> m_questTitles;
    CLuaHost* m_host = nullptr;

private:
    // Each count is one more than the entries; `bounded` tells that it stopped at the bound.
    int CountEpisodes(int list, bool& bounded) const;
    int CountChapters(int list, int episode, bool& bounded) const;
    int CountQuests(int list, int episode, int chapter, bool& bounded) const;
    void CountList(int list);
};
