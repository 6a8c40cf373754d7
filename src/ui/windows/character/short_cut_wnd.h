#pragma once
// The shortcut bar: the 36 session slots as 1 to 4 rows of 9, showing the skills the player can
// use and the items the inventory holds. A double click or a slot's hot key uses a slot; skills
// and items dropped on it are stored back into the session, which reports them to the server;
// running skill delays show their clock wipe over the slots.

#include <cstdint>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/character/shortcut_slots.h"

class UIBitmapButton;
class UIResizer;
struct WndRectInfo;

class UIShortCutWnd : public UIFrameWnd {
public:
    static constexpr int kColumns = 9;
    static constexpr int kMaxRows = 4;
    static constexpr int kSlots = kColumns * kMaxRows;
    static constexpr int kRowHeight = 33;
    static constexpr int kSlotStep = 29;

    UIShortCutWnd();
    ~UIShortCutWnd() override;

    bool IsPlayerInfoWnd() override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void SetShow(int flag) override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The column under a point, or -1; the row under it goes to the session's current row (and
    // to the hovered row) even when the point misses a slot.
    int SlotAt(int x, int y);
    // The icon place of a slot in the window.
    static int SlotX(int column) { return 5 + kSlotStep * column; }
    static int SlotY(int row) { return 4 + kRowHeight * row; }

    WndRectInfo* m_info = nullptr;
    ShortcutSlot m_slots[kSlots] = {};
    int m_slotCount = kSlots;
    int m_hoveredColumn = -1;
    UIResizer* m_resizer = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_maxRows = kMaxRows;
    int m_rows = 1;
    int m_hoveredRow = -1;

private:
    void Rebuild();
    void Restore(WndRectInfo* info);
    void CycleRows(int shown);
    void ResizeRows(int newHeight);
    void ApplyRows(int rows);
    void UseSlot(int column, int row);
    void DropSkill(int column, const GameDragInfo& drag);
    void DropItem(int column, const GameDragInfo& drag);
    void DrawCooldowns();
};
