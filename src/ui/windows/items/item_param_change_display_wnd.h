#pragma once
// A one-line comparison of the two parameters of the equipment worn now and after wearing the
// item the description shows, with a mark for each: up, down or the same.

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

struct WndRectInfo;

class UIItemParamChangeDisplayWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The parameters of the worn equipment; an item seen in two slots counts once.
    void SumEquipped();
    // The first worn item at a location; an empty record when none is, or for location -1.
    ItemInfo FindReplaced(int location) const;

    int m_cur1 = 0, m_new1 = 0, m_cur2 = 0, m_new2 = 0;
    int m_item1 = 0, m_item2 = 0;
    int m_old1 = 0, m_old2 = 0;
    intptr_t m_owner = 0;
    WndRectInfo* m_savedInfo = nullptr;
    std::string m_itemId = "512";

private:
    void Compare(bool takeItemValues);
    void DrawMark(int dx, int current, int next);
};
