#pragma once
// The base of the item windows: a grid of item icons over an ordered list of records, its scroll
// bar and resize steps, the hit tests that map a point to an entry, and the drawing of an item's
// full name.

#include <list>
#include <vector>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

struct GameDragInfo;
class UIBitmapButton;
class UIResizer;
class UIScrollBar;

class UIItemBaseWnd : public UIFrameWnd {
public:
    UIItemBaseWnd();
    ~UIItemBaseWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Writes the 901 record of an item dropped on or taken from the window; id -1 means the
    // window's own id.
    static void RecordReplayItemMsg(UIWindow* window, int x, int y, const GameDragInfo& drag,
                                    int id);
    void RecordReplayItemMsg(int x, int y, const GameDragInfo& drag, int id) {
        RecordReplayItemMsg(this, x, y, drag, id);
    }

    void UpdateScrollBar();
    // Copies; an empty record (index 0) when nothing is there.
    ItemInfo GetItemAt(int x, int y) const;
    ItemInfo GetItemByListIndex(int n) const;
    // The list position (hidden entries counted) under the point, or -1.
    int GetListIndexAt(int x, int y) const;
    void DrawItemName(int x, int y, int width, const ItemInfo& item, int lineStep);
    // The same into any window's surface (the equipment window shows names so too).
    static void DrawItemName(UIWindow& window, int x, int y, int width, const ItemInfo& item,
                             int lineStep);

    // Egg items whose pet is out take no cell.
    static bool IsHiddenEntry(const ItemInfo& item);

    int m_drawCounts = 1;
    int m_hasButtonBar = 0;
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_buttons[4] = {};
    int m_startRow = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_hasScroll = 0;
    std::list<ItemInfo> m_itemList;

protected:
    // The shown entry at a cell (column + row * m_columns) of the visible grid, with its list
    // position; null when the cell is empty.
    const ItemInfo* ShownEntryAt(int cell, int* listIndex) const;
    // Calls visit(entry, column, row) for every shown entry in its visible cell.
    template <class F> void ForEachShownEntry(F&& visit) const;
    // The edges and chip boxes of the grid; the left edge only when asked. The body is the height
    // between the title bar and the bottom bar unless one is given.
    void DrawGridFrame(bool leftEdge);
    void DrawGridFrame(bool leftEdge, int body);
    void DrawEntries();
    // Moves the grip and scroll bar to a new size and recomputes the grid.
    void ApplyGridSize(int w, int h);
    int ScrollBy(int rows);
};

template <class F> void UIItemBaseWnd::ForEachShownEntry(F&& visit) const {
    if (m_columns <= 0)
        return;
    const long skip = long(m_columns) * m_startRow;
    const int cells = m_rows * m_columns;
    long position = 0;
    int cell = 0;
    for (const ItemInfo& item : m_itemList) {
        if (cell >= cells)
            break;
        if (position++ < skip || IsHiddenEntry(item))
            continue;
        visit(item, cell % m_columns, cell / m_columns, int(position - 1));
        ++cell;
    }
}
