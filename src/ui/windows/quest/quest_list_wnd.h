#pragma once
// The quest book's lists: the player's own quests as one button each (list 0), or a quest
// script's list as a tree of episode banners, chapters and quests that expand and collapse.
// Quests not taken after the first of a chapter are masked.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/quest_table.h"
#include "ui/framework/ui_window.h"

class UIBitmapButton;
class UICheckBox;
class UIQuestFild;
class UIQuestItem;
class UIQuestListWnd;
class UIScrollBar;
class UIStaticText;
class UITextButton;

inline constexpr char kMaskedQuestTitle[] = "????????????";

class UIQuestListWnd : public UIWindow {
public:
    void SetUp(int w, int h);
    void Fill(int list);
    void RebuildRows();
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::vector<UIQuestFild*> m_episodes;
    std::vector<std::pair<UIWindow*, int>> m_rows; // window, indent
    UIScrollBar* m_scrollBar = nullptr;
    int m_topRow = 0;
    int m_canScroll = 0;
    int m_rowHeight = 20;

private:
    void SyncScrollRange();
    int ScrollRows(int rows);
};

class UIQuestFild : public UIWindow {
public:
    void SetUp(UIQuestListWnd* list, int w, int h, int listNumber, int episode);
    void SetExpanded(int expanded);
    UIQuestItem* GetChapter(int i) const;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIQuestListWnd* m_list = nullptr;
    UIBitmapButton* m_header = nullptr;
    UIStaticText* m_titleText = nullptr;
    int m_listNumber = 0;
    int m_episode = 0;
    int m_headerHeight = 0;
    std::map<int, UIQuestItem*> m_chapters;
    uint8_t m_expanded = 0;
};

class UIQuestItem : public UIWindow {
public:
    void SetUp(UIQuestListWnd* list, int w, int h, int listNumber, int episode, int chapter);
    void SetExpanded(int expanded);
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIQuestListWnd* m_list = nullptr;
    UITextButton* m_titleButton = nullptr;
    UICheckBox* m_arrow = nullptr;
    int m_listNumber = 0;
    int m_episode = 0;
    int m_chapter = 0;
    uint8_t m_expanded = 0;
    std::vector<QuestQueryResult> m_entries;
    std::vector<UITextButton*> m_questButtons;
    int m_ownedCount = 0;
    std::string m_title;

private:
    void ShowCaption();
};

// A quest button's caption: the title, cut to 150 pixels with the whole title as its tooltip;
// highlighted ones are outlined.
void SetQuestButtonTitle(UITextButton* button, const std::string& title, int highlighted);
