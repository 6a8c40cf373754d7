#pragma once
// The memorial dungeon's status: its name with the phase, the place in the queue, the time left
// to enter or the mission's time limit, or the notice that it vanished. The status is the
// session's; this window shows it and can ask for the cancellation.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;

// A 32-bit time in local time through a message text's pattern: only %m, %d, %H, %M (and %%) are
// applied.
std::string FormatMemorialTime(const char* pattern, uint32_t value);

// One text of the window's body: where it goes (x is ignored for a centred row) and the colour
// its colour codes start from.
struct MemorialRow {
    std::string text;
    int x = 0;
    int y = 0;
    bool centred = false;
    uint32_t colour = 0;
};

class UIMemorialDunWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void Move(int x, int y) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // What the body shows for the session's status, title line first (none in the vanished
    // phase), in drawing order.
    std::vector<MemorialRow> BodyRows() const;

    UIBitmapButton* m_okButton = nullptr;

private:
    void Layout();
    void SendCancel();
};
