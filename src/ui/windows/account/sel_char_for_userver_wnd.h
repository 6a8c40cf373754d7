#pragma once
// The united-server character choice: every character of the account with a tick box; the
// ticked ones (at most nine) are kept and the others deleted. A balloon shows the character
// under the mouse.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/account/account_wnd_support.h"
#include "ui/windows/account/char_preview.h"

struct CHARACTER_INFO;
class UIBitmapButton;
class UICharInfoBalloonText;
class UICheckBox;

class UISelCharForUServerWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 18;
    static constexpr int kMaxKept = 9;

    UISelCharForUServerWnd();
    ~UISelCharForUServerWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The character under a point of the window, or null.
    CHARACTER_INFO* HitTest(int x, int y) const;
    void ShowCharInfo(int x, int y, uint32_t colour);

    CharPreview m_previews[kSlots];
    int m_slotEmpty[kSlots] = {};
    uint16_t m_slotAccessory[kSlots] = {};
    uint32_t m_enterTime = 0;
    std::vector<UICheckBox*> m_checkBoxes;
    UIBitmapButton* m_okButton = nullptr;
    UICharInfoBalloonText* m_balloon = nullptr;
    std::vector<std::string> m_balloonLines;
    int m_tickCount = 0;
    int m_columns = 6;

private:
    HeldUIBitmap m_background;
    void Confirm();
    void Tick(UIWindow* box);
    int Count() const;
};
