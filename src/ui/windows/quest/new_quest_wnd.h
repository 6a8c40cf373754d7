#pragma once
// The quest book: six vertical tabs (the player's quests, four quest lists, the new-content
// page), the list of the current tab beside the information pane of the quest clicked last,
// and the check box of the quest overlay.

#include "ui/windows/items/item_base_wnd.h"

struct WndRectInfo;
class UICheckBox;
class UIQuestFildMain;
class UIQuestInfoWnd;
class UIQuestListWnd;
class UIStaticText;
class UITabControl;

class UINewQuestWnd : public UIItemBaseWnd {
public:
    static constexpr int kListCount = 5;
    static constexpr int kNewContentTab = 5;

    bool IsPlayerInfoWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void ShowQuest(int questId);
    // The player's quest list changed: list 0 is made again.
    void RefillOwnList();

    // The saved record (QuestWndInfo, shared with the quest log).
    WndRectInfo* m_info = nullptr;
    UITabControl* m_tabControl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_closeTitleButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_currentTab = 0;
    int m_expandedHeight = 0;
    int m_listTop = 20;
    int m_bottomMargin = 32;
    int m_displayFlagCopy = 1;
    UIQuestListWnd* m_lists[kListCount] = {};
    UIQuestInfoWnd* m_infoPane = nullptr;
    UIQuestFildMain* m_newContent = nullptr;
    UICheckBox* m_displayCheck = nullptr;
    UIStaticText* m_displayLabel = nullptr;

private:
    void ToggleMinimised();
    void ShowPanesOfTab();
};
