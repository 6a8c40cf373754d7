#pragma once
// Beside the quest book's list: the information pane of the quest clicked last (title,
// description and rewards, the items to bring, a time limit and up to two NPC panes that start
// the guide to their NPC), and the new-content page with its bobbing shortcut button.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewEX;
class UITextViewer;

class UIQuestInfoNpcWnd : public UIWindow {
public:
    void SetUp(int w, int h);
    void SetNpc(const std::string& name, const std::string& sprite);
    void SetPlace(const std::string& map, int x, int y);
    void OnDraw() override;
    void OnLBtnUp(int x, int y) override;
    void OnSetCursor(int x, int y) override;

    std::string m_sprite;
    std::string m_map;
    int m_cellX = 0;
    int m_cellY = 0;
    UIStaticText* m_nameText = nullptr;

private:
    void DrawNpc();
};

class UIQuestInfoWnd : public UIWindow {
public:
    void SetUp(int w, int h);
    void ShowQuest(int questId);
    void OnDraw() override;

    UITextViewEX* m_description = nullptr;
    UITextViewEX* m_requirements = nullptr;
    UIStaticText* m_titleText = nullptr;
    UIStaticText* m_timeText = nullptr;
    UIQuestInfoNpcWnd* m_npcPanes[2] = {};
    std::string m_shownText;
    int m_questShown = 0;
    int m_shownQuestId = 0;
};

class UIQuestFildMain : public UIWindow {
public:
    void SetUp(int w, int h);
    void OnDraw() override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::string m_background;
    std::string m_storyText;
    UIBitmapButton* m_shortcut = nullptr;
    UIStaticText* m_shortcutLabel = nullptr;
    std::vector<int> m_offsets;
    int m_offsetIndex = 0;
    uint32_t m_elapsed = 0;
    uint32_t m_lastTick = 0;
    uint32_t m_step = 100;
    uint32_t m_total = 0;
};

// "%02d:%02d:%02d" of a time limit in milliseconds.
std::string QuestTimeLimitText(int milliseconds);
