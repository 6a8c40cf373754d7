#pragma once
// The chat options window: the twenty line kinds of one tab or sub chat window with an on/off
// icon each, and a check box that turns them all on or off. It follows the record last chosen.

#include <cstdint>
#include <string>
#include <vector>

#include "session/chat_tab_info.h"
#include "ui/framework/frame_wnd.h"

class UICheckBox;
class UIScrollBar;

class UIBattleMsgOptionWnd : public UIFrameWnd {
public:
    UIBattleMsgOptionWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIScrollBar* m_scrollBar = nullptr;
    int m_hoverRow = -1;
    int m_visibleRows = 0;
    int m_scrollable = 0;
    int m_firstRow = 0;
    std::vector<std::string> m_labels;
    std::string m_title;
    uint8_t m_options[ChatTabInfo::kOptionCount] = {};
    int m_editIndex = -1;
    int m_allOn = 1;
    int m_editTab = 0;
    UICheckBox* m_allOnCheck = nullptr;

private:
    // The record being edited; null when none is selected or it has gone.
    ChatTabInfo* Edited() const;
    void Select(int index, int isTab, int reason);
    void SetAll(int state);
    void Toggle(int row);
    int Scroll(int rows);
    void UpdateScrollBar();
    int RowAt(int y) const;
};

// The two toggle icons at the main chat window's bottom-right corner.
class UISubChatMiniWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};
