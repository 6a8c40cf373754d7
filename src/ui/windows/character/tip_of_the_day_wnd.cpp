/*
 * Shows one tip from the shared tip list in a text viewer and lets two buttons step through the
 * list in a ring. Creation builds the controls and picks a random tip; after that, commands arrive
 * in SendMsg, which moves the index and has ShowTip refill the viewer. The list is reached through
 * Tips, which loads it on demand. The start-up flag is held in the window, in a global and in the
 * registry, and a click on the check box updates them in that order.
 */
#include "ui/windows/character/tip_of_the_day_wnd.h"

#include <new>

#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/window_messages.h"
#include "common/random.h"
#include "files/bitmap_res.h"
#include "platform/registry/registry.h"
#include "session/item_tables.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kBack = 200;
constexpr int kShowCheck = kCheckBox;
constexpr int kMsgTitle = 174;
constexpr int kMsgHeading = 175;
constexpr int kMsgShowAtStart = 176;
constexpr int kViewerLineKind = 38;

// A call that finds the list not loaded loads it first, so callers need no set-up step.
CTipOfTheDayList& Tips() {
    if (!g_tipOfTheDay.IsLoaded())
        g_tipOfTheDay.Load();
    return g_tipOfTheDay;
}

} // namespace

void UITipOfTheDayWnd::OnCreate(int w, int h) {
    MakeStateButton(this, "유저인터페이스\\btn_back", 144, h - 24, kBack);
    MakeStateButton(this, "유저인터페이스\\btn_next", 189, h - 24, kNext);
    if (UIBitmapButton* close =
            MakeStateButton(this, "유저인터페이스\\btn_close", 234, h - 24, kClose))
        close->SetToolTip("/tip");
    m_confirmCode = kBack;
    m_viewer = MakeTextViewer(this, 10, 22, w - 20, h - 55);
    // Read before the check box is built, because the box takes its first state from this member.
    m_showAtStart = g_showTipsAtStartup;
    m_showCheck = new (std::nothrow) UICheckBox();
    if (m_showCheck) {
        const char* label = GetMsgStr(kMsgShowAtStart);
        // The width is measured from the label plus 12 pixels, so it follows the message text
        // whatever its length.
        m_showCheck->Create(GetTextWidth(label, 0, 0, 12, false) + 12, 12);
        m_showCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                        UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                        label);
        m_showCheck->m_id = kShowCheck;
        AddChild(m_showCheck);
        m_showCheck->Move(10, h - 20);
        // Sets the tick without a command, so opening the window does not run the kShowCheck
        // branch and write the settings.
        m_showCheck->SetCheckNoNotify(m_showAtStart);
    }
    // An empty list is skipped, since the remainder by zero is undefined and there is no tip to
    // show.
    if (const int count = Tips().GetCount(); count > 0) {
        m_tipIndex = Rand() % count;
        ShowTip(m_tipIndex);
    }
}

// Replaces the whole content of the viewer with the heading and the lines of one tip. Callers pass
// an index from 0 to count - 1.
void UITipOfTheDayWnd::ShowTip(int index) {
    if (!m_viewer)
        return;
    m_viewer->ClearItems();
    m_viewer->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(GetMsgStr(kMsgHeading)),
                      kViewerLineKind, 0, 0);
    for (const std::string& line : Tips().GetTip(index))
        m_viewer->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(line.c_str()),
                          kViewerLineKind, 0, 0);
    Invalidate();
}

void UITipOfTheDayWnd::OnDraw() {
    DrawTitleBar(true, GetMsgStr(kMsgTitle), m_w);
    // At 17 pixels or less there is room for the title bar alone.
    if (m_h <= 17)
        return;
    DrawBody(17, m_w, nullptr);
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    // Rounds up so that the 8 pixel side strips leave no gap: a height of 200 leaves 162 pixels,
    // which takes 21 strips. The button bar is drawn after them.
    const int tiles = (m_h - 38 + 7) / 8;
    for (int i = 0; i < tiles; ++i) {
        if (left)
            DrawBitmap(0, 17 + 8 * i, left, false);
        if (right)
            DrawBitmap(m_w - right->m_width, 17 + 8 * i, right, false);
    }
    // The middle pieces are 32 pixels high and round down, so 162 pixels take 5 of them.
    for (int k = 0; k < (m_h - 38) / 32; ++k)
        DrawItemWinMid(40, 17 + 32 * k);
    DrawButtonBar(0, m_w, 2);
}

// Without a settings path, or when the key cannot be created, the choice lasts only as long as the
// global does.
void UITipOfTheDayWnd::SaveShowFlag() {
    // The per-user settings file holds the key the start-up reads the flag from.
    if (g_regKeyPath.empty() ||
        !platform::RegCreateKey(platform::RegHive::LocalMachine, g_regKeyPath))
        return;
    platform::RegSetDword(platform::RegHive::LocalMachine, g_regKeyPath, "SHOWTIPSATSTARTUP",
                          uint32_t(m_showAtStart));
}

intptr_t UITipOfTheDayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const int count = Tips().GetCount();
    switch (a) {
    case kClose:
        // Nothing after this call touches a member, which matters if the window is destroyed
        // inside it.
        g_windowMgr.DeleteWindow(kTipOfTheDayWnd);
        break;
    case kShowCheck:
        m_showAtStart = b ? 1 : 0;
        g_showTipsAtStartup = m_showAtStart;
        SaveShowFlag();
        break;
    case kNext:
        if (count > 0) {
            // Past the last tip the index goes back to the first: with 5 tips, 4 is followed by 0.
            m_tipIndex = m_tipIndex + 1 >= count ? 0 : m_tipIndex + 1;
            ShowTip(m_tipIndex);
        }
        break;
    case kBack:
        if (count > 0) {
            // The same ring backwards: with 5 tips, 0 is followed by 4.
            m_tipIndex = m_tipIndex - 1 < 0 ? count - 1 : m_tipIndex - 1;
            ShowTip(m_tipIndex);
        }
        break;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    return 0;
}
