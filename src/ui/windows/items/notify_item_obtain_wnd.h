#pragma once
// The short banner of an obtained item or of obtained money, which closes itself five seconds
// after its last news and lets the mouse pass through.

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UINotifyItemObtainWnd : public UIFrameWnd {
public:
    bool CanHitTest() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::string m_iconName;
    std::string m_text;
    uint32_t m_showTime = 0;
    int m_isMoney = 0;
    ItemInfo m_item;
    int m_nextIdentified = 0;

private:
    void Announce(bool money, int amount, const char* idText);
};

// The item's full name followed by its count, as runs of one text over at most two lines.
void DrawItemNameWithCount(UIWindow& window, int x, int y, int width, const ItemInfo& item,
                           int lineHeight);
