/*
 * Draws a grid and its cells and hands messages 0 and 1 upwards. A cell sends them to the table,
 * which sends them on to its own parent, each naming itself as sender; other messages end here
 * with 0.
 */
#include "ui/controls/table_box.h"

#include <new>

namespace {

intptr_t PassAcceptAndCancel(UIWindow& self, int message) {
    if ((message == 0 || message == 1) && self.m_parent)
        self.m_parent->SendMsg(&self, message, 0, 0, 0, 0);
    return 0;
}

} // namespace

TableBox::~TableBox() = default;

void TableBox::OnCreate(int, int) {}

void TableBox::OnDraw() {
    ClearDCRect(RECT{1, 1, m_w - 1, m_h - 1}, m_fillColour);
}

intptr_t TableBox::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    return PassAcceptAndCancel(*this, message);
}

UITableBox::~UITableBox() = default;

void UITableBox::OnCreate(int, int) {}

void UITableBox::OnDraw() {
    ClearDC(0);
}

intptr_t UITableBox::SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) {
    return PassAcceptAndCancel(*this, message);
}

void UITableBox::MakeCells(int columns, int rows) {
    if (columns <= 0 || rows <= 0)
        return;
    // Whole division keeps the cells equal, and the remainder stays bare table: 100 pixels in 3
    // columns gives cells of 33 and one pixel left at the right.
    const int cw = m_w / columns, ch = m_h / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* cell = new (std::nothrow) TableBox();
            if (!cell)
                return;
            cell->Create(cw, ch);
            cell->Move(c * cw, r * ch);
            AddChild(cell);
            m_cells.push_back(cell);
        }
    }
    Invalidate();
}
