#pragma once
// The auction house window, as far as the window framework gives it operations.

#include <cstddef>

#include "ui/framework/frame_wnd.h"

class UIAuctionWnd : public UIFrameWnd {
public:
    // The text itself when it has at most maxBytes bytes, else its longest prefix of whole
    // characters within them (held until the next call).
    static const char* CutTextToBytes(const char* text, size_t maxBytes);
};
