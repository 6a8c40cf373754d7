#pragma once
// The item merge window: the inventory stacks the server says can be merged, each an icon with a
// check box, in a grid of 35-pixel cells that grows with its grip; OK sends the checked ones.

#include <cstdint>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;

class CMergeItemWnd : public UIFrameWnd {
public:
    CMergeItemWnd();
    ~CMergeItemWnd() override;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Grows or shrinks the grid to whole cells within 5 to 10 columns and 3 to 6 rows.
    void SetSize(int w, int h);
    // The inventory indices of the checked boxes, in the list's order.
    std::vector<int> CheckedIndices() const;
    // The list position of the item under a point; -1 for none.
    int ItemAt(int x, int y) const;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::vector<UICheckBox*> m_itemChecks;
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_itemCount = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_cells = 0;
    int m_startRow = 0;
    int m_hasScroll = 0;

private:
    void Fill(const uint16_t* indices, int count);
    void UpdateScrollRange();
    void Confirm();
};
