#pragma once
// The quick slot bar: two more shortcut slots, the session's slots 36 and 37, used, filled and
// drawn as the shortcut bar's are, with its own drag kind and its own cool-down overlays.

#include <cstdint>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/character/shortcut_slots.h"

struct WndRectInfo;

class UIQuikSlotWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 2;
    static constexpr int kFirstSessionSlot = CGameSession::kShortcutSlots;
    static constexpr int kSlotStep = 29;

    UIQuikSlotWnd();
    ~UIQuikSlotWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The slot under a point, or -1.
    int SlotAt(int x, int y) const;
    static int SlotX(int slot) { return 5 + kSlotStep * slot; }
    static constexpr int kSlotY = 5;

    int m_hoveredSlot = -1;
    WndRectInfo* m_info = nullptr;
    ShortcutSlot m_slots[kSlots] = {};

private:
    void Rebuild();
    void Restore(WndRectInfo* info);
    void UseSlot(int slot);
    void DropSkill(int slot, const GameDragInfo& drag);
    void DropItem(int slot, const GameDragInfo& drag);
};
