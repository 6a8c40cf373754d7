/*
 * Floats one chat tab as a window of its own and keeps three things in step: the window, its entry
 * in g_session.m_subChatWndList and the options window. Changes of name, place and size are
 * written into the entry found by m_index, while StoreInfo fills a separate saved rectangle.
 * Controls report through SendMsg, which leads on to renaming, resizing, docking or closing.
 * Docking and closing can delete the window inside a call, so nothing of it may be touched
 * afterwards.
 */
#include "ui/windows/social/sub_chat_his_wnd.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "render/device/screen_draw.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/chat_control_ids.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;
constexpr int kOptionWnd = 132;
const std::string kFolder = "유저인터페이스\\basic_interface\\";

// The images are set before Create because the button takes its size from m_widest and m_tallest;
// the floor of 1 keeps that size positive when they are 0. Images 1 and 2 share the "_b" file.
// Returns null when allocation fails, so users of the stored pointer have to check it.
UIBitmapButton* MakeTitleButton(UIWindow* parent, const std::string& base, int id, int x, int y) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    button->SetBitmapName(UIPathText((base + "_a.bmp").c_str()).c_str(), 0);
    button->SetBitmapName(UIPathText((base + "_b.bmp").c_str()).c_str(), 1);
    button->SetBitmapName(UIPathText((base + "_b.bmp").c_str()).c_str(), 2);
    button->Create(std::max(button->m_widest, 1), std::max(button->m_tallest, 1));
    button->m_id = id;
    parent->AddChild(button);
    button->Move(x, y);
    return button;
}

// Text narrower than 15 gets a tab of 25, other text its own width plus 10, so the two cases meet
// without a jump: 14 gives 25, 15 gives 25, 40 gives 50.
int NameTabWidth(const std::string& name) {
    const int width = UIWindow::GetTextWidth(name.c_str(), name.size(), 0, 12, false);
    return width < 15 ? 25 : width + 10;
}

// If GetWindow yields no options window, the news is dropped. Reason 1 goes out when a tab is
// closed, 2 when it is pressed or a rename ends; the options button in SendMsg sends 0.
void TellOptionWnd(UIWindow* sender, int index, int reason) {
    if (UIWindow* options = g_windowMgr.GetWindow(kOptionWnd))
        options->SendMsg(sender, kWndMsgCommand, kChatOptions, index, 0, reason);
}

// The pointer leads into the session's list itself, so writes through it change the stored tab.
// Look the entry up afresh for each use, because Close erases and renumbers entries. An index
// without an entry gives null.
ChatTabInfo* Entry(int index) {
    auto it = g_session.m_subChatWndList.find(index);
    return it == g_session.m_subChatWndList.end() ? nullptr : &it->second;
}

} // namespace

// The width chosen here, or the header's 71, serves until SetName measures a real name. A window
// without a list entry keeps it until it is renamed.
UISubChatHisWnd::UISubChatHisWnd(int index) : m_index(index) {
    m_id = 130;
    if (g_serviceType == 1 || g_serviceType == 7 || g_serviceType == 11)
        m_tabWidth = 110;
    else if (g_serviceType == 18)
        m_tabWidth = 90;
}

void UISubChatHisWnd::OnCreate(int w, int h) {
    m_dockButton = MakeTitleButton(this, kFolder + "stickon", kChatStickOn, m_tabWidth + 1, 4);
    m_optionButton =
        MakeTitleButton(this, kFolder + "battle_option2", kChatOptions, m_tabWidth + 15, 5);
    m_closeButton = MakeTitleButton(this, kFolder + "wnd_mini", kMinimise, 0, 0);
    m_box = new (std::nothrow) UIChatHisBox();
    if (m_box) {
        m_box->CreateAt(0, 0, std::max(w - 8, 1), std::max(h - 15 - 16 - 4, 1), 1);
        AddChild(m_box);
        m_box->Move(5, 20);
    }
    m_grip = new (std::nothrow) UIResizer();
    if (m_grip) {
        m_grip->Create(14, 14);
        m_grip->SetDirection(7);
        m_grip->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_grip->SetColor(kTransparent, kTransparent);
        AddChild(m_grip);
        m_grip->Move(w - 15, h - 15);
    }
    // The shaded body starts 16 below the window's top, under the tab strip, which DrawTransBox
    // fills separately. Move and Resize have to keep this record current.
    m_transBox = TransBoxInfo{m_x, m_y + 16, w, h - 16, 0, 0x66000000u, 0};
    if (const ChatTabInfo* entry = Entry(m_index)) {
        SetName(entry->name);
        std::copy(std::begin(entry->option), std::end(entry->option), m_options);
    }
    m_renameEdit = new (std::nothrow) UIEditCtrl2();
    if (m_renameEdit) {
        m_renameEdit->Create(100, 19);
        AddChild(m_renameEdit);
        // Parked outside the window. SendMsg reads a non-negative m_x of this edit as the sign
        // that a rename is in progress.
        m_renameEdit->Move(-100, -100);
    }
    LayoutButtons();
}

void UISubChatHisWnd::SetName(const std::string& name) {
    m_name = name;
    m_tabWidth = NameTabWidth(name);
}

// Works leftwards from the right edge with a gap of 2: in a window 280 wide with buttons 10 wide,
// close lands at 268, dock at 256 and options at 244. A missing button takes up no room.
void UISubChatHisWnd::LayoutButtons() {
    int right = m_w;
    for (UIBitmapButton* button : {m_closeButton, m_dockButton, m_optionButton}) {
        if (!button)
            continue;
        right -= button->m_w + 2;
        button->Move(right, 4);
    }
}

// Caps first, then rounds down to whole steps: 400 x 200 becomes 376 x 170. Because the caps are
// not on a step, the largest result is 504 x 362, not 512 x 384.
void UISubChatHisWnd::GripSize(int& w, int& h) {
    w = std::min(w, 512);
    h = std::min(h, 384);
    w = (std::max(w - 280, 0) / 32) * 32 + 280;
    h = (std::max(h - 74, 0) / 32) * 32 + 74;
}

void UISubChatHisWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_box)
        m_box->Resize(std::max(w - 8, 1), std::max(h - 15 - 16 - 4, 1), true);
    if (m_grip)
        m_grip->Move(w - 15, h - 15);
    if (m_closeButton)
        m_closeButton->Move(m_tabWidth + 26, 5);
    m_transBox.width = w;
    m_transBox.height = h - 16;
    if (ChatTabInfo* entry = Entry(m_index)) {
        entry->w = w;
        entry->h = h;
    }
}

void UISubChatHisWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    int sx = 0, sy = 0;
    // Asked after the base class has moved the window, so that the shade record and the list entry
    // both get the new screen position.
    GetGlobalCoor(sx, sy);
    m_transBox.x = sx;
    m_transBox.y = sy + 16;
    if (ChatTabInfo* entry = Entry(m_index)) {
        entry->x = sx;
        entry->y = sy;
    }
}

void UISubChatHisWnd::StoreInfo() {
    // The record belongs to the sender of kWndMsgSetUp and must outlive this window; without that
    // message there is nothing to fill.
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

bool UISubChatHisWnd::GetTransBoxInfo2(void* record) {
    if (record)
        *static_cast<TransBoxInfo*>(record) = m_transBox;
    return true;
}

void UISubChatHisWnd::DrawTransBox() {
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    FillScreenRect(sx + 1, sy + 1, m_tabWidth - 2, 16, 0x66000000u);
    FillScreenRect(m_transBox.x + 1, m_transBox.y + 1, m_transBox.width - 2, m_transBox.height - 2,
                   m_transBox.color);
}

void UISubChatHisWnd::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() == this)
        UIFrameWnd::OnMouseMove(x, y);
}

void UISubChatHisWnd::OnLBtnDown(int x, int y) {
    if (!g_session.m_canDragWnd)
        return;
    TellOptionWnd(this, m_index, 2);
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    UIWindow* chat = g_windowMgr.m_idWindows[1];
    if (!g_session.m_canDragWnd || !chat)
        return;
    const int bottom = m_y + m_h;
    // Docking is decided by the window's lower left corner, edges included. With the chat at 0,
    // 400 and 600 x 200 in size, a window at 50, 300 that is 170 high has its corner at 50, 470
    // and docks.
    if (m_x >= chat->m_x && m_x <= chat->m_x + chat->m_w && bottom >= chat->m_y &&
        bottom <= chat->m_y + chat->m_h)
        chat->SendMsg(this, kWndMsgDockSubWnd, 0, 0, 0,
                      0); // may delete this window: nothing follows
}

void UISubChatHisWnd::OnLBtnDblClk(int x, int y) {
    if (!g_session.m_canDragWnd || !m_renameEdit || x <= 0 || x >= m_tabWidth || y <= 0 || y >= 16)
        return;
    m_renameEdit->SetText("");
    m_renameEdit->Resize(std::max(m_tabWidth - 10, 1), 14);
    m_renameEdit->Move(5, 2);
    g_windowMgr.SetFocusEdit(m_renameEdit);
}

void UISubChatHisWnd::FinishRename() {
    const std::string text = m_renameEdit->GetText();
    // Kept because SetName overwrites m_tabWidth, and the clearing below must cover the wider of
    // the old and new tabs.
    const int oldTabWidth = m_tabWidth;
    const int width = GetTextWidth(text.c_str(), text.size(), 0, 12, false);
    // The tab has to leave 50 free for the buttons: in a window 280 wide a name may measure up to
    // 219. An empty or wider name shows the message and leaves the old name in place.
    if (!text.empty() && width + 10 < m_w - 50) {
        SetName(text);
        if (ChatTabInfo* entry = Entry(m_index))
            entry->name = text;
    } else {
        g_windowMgr.ErrorMsg(GetMsgStr(1577), 0, 1, 0, 0, MessageTitle());
    }
    m_renameEdit->Move(-100, -100);
    m_renameEdit->SetText("");
    Invalidate();
    LayoutButtons();
    ClearDCRect(RECT{0, 0, std::max(oldTabWidth, m_tabWidth) + 50, 16 + 10}, kTransparent);
    TellOptionWnd(this, m_index, 2);
}

// The list entry goes first, then the window, then the options window is told, and the remaining
// windows are renumbered last to match the list. The sender is null in that message because this
// object is gone.
void UISubChatHisWnd::Close() {
    const int index = m_index;
    EraseAndRenumber(g_session.m_subChatWndList, index);
    // This window is deleted here; from now on only the copied index is used.
    g_windowMgr.DeleteSubChatWnd(index);
    TellOptionWnd(nullptr, index, 1);
    g_windowMgr.RenumberSubChatWnds();
}

intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        // Outside a rename, a confirm is passed to the main chat window as message 0 with this
        // window as sender.
        if (sender == m_renameEdit && m_renameEdit && m_renameEdit->m_x >= 0) {
            FinishRename();
            return 0;
        }
        if (UIWindow* chat = g_windowMgr.m_idWindows[1])
            return chat->SendMsg(this, 0, a, b, c, d);
        return 0;
    case kWndMsgKeyPageUp:
    case kWndMsgKeyPageDown:
        if (m_box && m_box->m_vBar && m_box->m_vBar->m_x >= 0)
            m_box->SendMsg(this, message == kWndMsgKeyPageUp ? kWndMsgPageUp : kWndMsgPageDown, 0,
                           0, 0, 0);
        return 0;
    case kWndMsgCommand:
        switch (a) {
        case kChatOptions:
            if (UIWindow* options = g_windowMgr.MakeWindow(kOptionWnd))
                options->SendMsg(this, kWndMsgCommand, kChatOptions, m_index, 0, 0);
            return 0;
        case kMinimise:
            Close();
            return 0;
        case kWhisperName:
            if (b)
                g_windowMgr.AddWhisperName(reinterpret_cast<const char*>(b));
            return 0;
        case kChatStickOn:
            if (UIWindow* chat = g_windowMgr.m_idWindows[1])
                chat->SendMsg(this, kWndMsgDockSubWnd, 0, 0, 0, 0);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgResizeGrip:
        // 7 is the direction given to the grip in OnCreate. Most small drags change nothing after
        // GripSize: from 280 wide, 311 still gives 280 and 312 is the next size.
        if (a == 7 && g_session.m_canDragWnd) {
            int w = int(b), h = int(c);
            GripSize(w, h);
            if (w != m_w || h != m_h) {
                // Resize sets the close button beside the tab, so LayoutButtons must follow it to
                // line the three up from the right edge.
                Resize(w, h);
                LayoutButtons();
            }
        }
        return 0;
    case kWndMsgSetUp: {
        auto* record = reinterpret_cast<WndRectInfo*>(a);
        if (!record || (m_id != 130 && m_id != 131))
            return 0;
        m_savedRect = record;
        ApplyWindowCheck("UISubChatHisWnd", *record, g_windowMgr.m_width, g_windowMgr.m_height,
                         m_id == 131 ? 1 : 0);
        Move(record->x, record->y);
        Resize(record->width, record->height);
        return 0;
    }
    case kWndMsgAddChatLine: {
        if (!a || !m_box)
            return 0;
        // Names from other players' lines are kept in 24 bytes.
        std::string name = c ? reinterpret_cast<const char*>(c) : "";
        if (name.size() > 24)
            name.resize(24);
        const char* text = reinterpret_cast<const char*>(a);
        m_box->StoreSourceLine(text, uint32_t(b), name.c_str());
        m_box->AddTextWrapped(text, uint32_t(b), name.c_str());
        return 0;
    }
    case kWndMsgHistoryRedraw:
        if (sender == m_box && m_h > 16 && m_box)
            ClearDCRect(RECT{m_box->m_x, m_box->m_y, m_w - 3, m_h - 15}, kTransparent);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UISubChatHisWnd::OnDraw() {
    // The black copy, one pixel right and down, goes first so that the coloured name lies over it
    // as over a shadow.
    TextOutA(5, 4, m_name.c_str(), 0, 0, 12, 0x000000);
    uint32_t colour = 0xFFFFFF;
    TextOutColorCoded(4, 3, m_name.c_str(), m_name.size(), colour, 0, 12);
    const int t = m_tabWidth;
    // White edges lie on the top and left, grey ones on the right and bottom, with single pixels
    // rounding the corners. With a tab of 50 in a width of 280, the tab's top covers x 2 to 46 and
    // the body's top covers x 50 to 276 at y 16.
    DrawBox(2, 0, t - 5, 1, 0xFFFFFF);
    DrawBox(1, 1, 1, 1, 0xFFFFFF);
    DrawBox(0, 2, 1, m_h - 4, 0xFFFFFF);
    DrawBox(t, 16, m_w - t - 3, 1, 0xFFFFFF);
    DrawBox(t - 3, 0, 1, 1, 0x8E8E8E);
    DrawBox(t - 2, 1, 1, 1, 0x8E8E8E);
    DrawBox(t - 1, 2, 1, 15, 0x8E8E8E);
    DrawBox(m_w - 3, 16, 1, 1, 0x8E8E8E);
    DrawBox(m_w - 2, 17, 1, 1, 0x8E8E8E);
    DrawBox(m_w - 1, 18, 1, m_h - 20, 0x8E8E8E);
    DrawBox(1, m_h - 2, 1, 1, 0x8E8E8E);
    DrawBox(m_w - 2, m_h - 2, 1, 1, 0x8E8E8E);
    DrawBox(2, m_h - 1, m_w - 4, 1, 0x8E8E8E);
}
