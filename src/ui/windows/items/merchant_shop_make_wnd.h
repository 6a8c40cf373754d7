#pragma once
// The store set-up window, as far as the window framework gives it operations.

#include "ui/framework/frame_wnd.h"

class UIMerchantShopMakeWnd : public UIFrameWnd {
public:
    // The 907 record: a value and the first 100 bytes of a text.
    void RecordReplayText(int a, const char* text);
};
