#pragma once
// The full illustration of a card, with the card's name over the title bar. Showing the card
// already shown closes the window, so a second press of the view button puts it away.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UICardItemIllustWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::string m_itemName;
    std::string m_bitmapName;
    int m_identified = 0;
};
