#pragma once
// The chat commands on two tabs: the commands that switch something on or off, with their state,
// and the slash commands. A click runs a command as if it were typed; the pointer over one shows
// its help text from the scripts.

#include <string>

#include "ui/framework/frame_wnd.h"

class UIScrollBar;
class UITab;

class UICommandListWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The shown tab's entry under a point of the window; -1 for none.
    int EntryAt(int x, int y) const;
    int ShownTab() const;
    int EntryCount() const;
    int RowCount() const { return (EntryCount() + 1) / 2; }
    void UpdateScrollBar();

    UITab* m_tab = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_hoverRow = -1;
    int m_columns = 2;
    int m_visibleRows = 0;
    int m_scrollable = 0;
    int m_firstRow = 0;

private:
    const std::string& EntryText(int e) const;
    int EntryCommand(int e) const;
    int ScrollBy(int rows);
    void Hover(int entry);
};
