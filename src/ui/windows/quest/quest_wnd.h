#pragma once
// The quest log: the player's quests in 40-pixel rows under three tabs (active, inactive, all),
// resizable in steps, with the details window on a double click or the view button, a right
// click switching a quest active or inactive, and the check box of the quest overlay.

#include "ui/windows/items/item_base_wnd.h"

struct WndRectInfo;
struct QuestRecord;
class UICheckBox;
class UIStaticText;
class UITab;

class UIQuestWnd : public UIItemBaseWnd {
public:
    bool IsPlayerInfoWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // True when the current tab lists a quest with this active flag.
    bool TabShows(int active) const;
    // The record in the visible row under y, or null.
    const QuestRecord* RecordAtY(int y) const;

    // The saved record (QuestWndInfo): x, y, w, h, then the expanded height and the tab.
    WndRectInfo* m_info = nullptr;
    UITab* m_tabStrip = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeTitleButton = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UICheckBox* m_displayCheck = nullptr;
    UIStaticText* m_displayLabel = nullptr;
    int m_tab = 0;
    int m_expandedHeight = 0;
    int m_selectedQuestId = 0;

private:
    int ShownCount() const;
    void UpdateQuestScrollBar();
    int ScrollQuestRows(int rows);
    void ResizeFromGrip(int w, int h);
    void ToggleMinimised();
    void OpenDetail();
};
