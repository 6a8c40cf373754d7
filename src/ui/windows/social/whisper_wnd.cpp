/*
 * Holds a conversation with one partner, whose name is both the address for whispers and the key
 * in g_windowMgr.m_whisperWnds. Typed lines go from the edit through SendTypedLine to the current
 * mode, with g_chatText carrying the words; incoming lines arrive as messages and are stored and
 * wrapped in the history box. StoreInfo, Close and the destructor each take the window out of the
 * manager's map, so a lookup by partner does not reach a dead window.
 */
#include "ui/windows/social/whisper_wnd.h"

#include <algorithm>
#include <new>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "render/device/screen_draw.h"
#include "session/game_session.h"
#include "session/text_checks.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/chat_logs.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;
// Command kinds from ParseChatPrefixCommand that this window carries out itself; other kinds go to
// the mode as MM_CHAT_COMMAND.
constexpr int kCloseCommand = 24;
constexpr int kSaveChatCommand = 51;
constexpr int kReportCommand = 115;
constexpr int kSaveAction = 11;
constexpr int kAddFriendAction = 21;

// Without a current mode the message is dropped and the answer is 0.
intptr_t ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

} // namespace

UIWhisperWnd::UIWhisperWnd() = default;

UIWhisperWnd::~UIWhisperWnd() {
    auto it = g_windowMgr.m_whisperWnds.find(m_partner);
    // The entry is erased only if it still points here; another window may have been entered under
    // the same partner name since.
    if (it != g_windowMgr.m_whisperWnds.end() && it->second == this)
        g_windowMgr.m_whisperWnds.erase(it);
}

void UIWhisperWnd::OnCreate(int w, int h) {
    m_confirmCode = 138;
    m_grip = new (std::nothrow) UIResizer();
    if (m_grip) {
        m_grip->Create(16, 16);
        m_grip->SetDirection(7);
        m_grip->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_grip->SetColor(kTransparent, kTransparent);
        AddChild(m_grip);
        m_grip->Move(w - 15, h - 15);
    }
    m_chatEdit = new (std::nothrow) UIChatEditCtrl();
    if (m_chatEdit) {
        m_chatEdit->Create(std::max(w - 30, 1), 16);
        m_chatEdit->SetLimit(70);
        // The same red, green and blue as kTransparent, as is the box's background below.
        m_chatEdit->SetBackColor(255, 0, 255);
        m_chatEdit->SetTextColor(255, 255, 255);
        AddChild(m_chatEdit);
        m_chatEdit->Move(3, h - 18);
        g_windowMgr.SetFocusEdit(m_chatEdit);
    }
    m_box = new (std::nothrow) UIChatHisBox2();
    if (m_box) {
        // At a height of 120 the box covers rows 17 to 98, OnDraw's dividing line lies at 100 and
        // the edit starts at 102. GripResize repeats these offsets, so change both together.
        m_box->CreateAt(0, 0, std::max(w - 2, 1), std::max(h - 38, 1), 0);
        m_box->m_id = 138;
        m_box->m_backRgb2[0] = 255;
        m_box->m_backRgb2[1] = 0;
        m_box->m_backRgb2[2] = 255;
        AddChild(m_box);
        m_box->Move(1, 17);
    }
    m_closeButton = MakeCloseButton("/q", w);
}

void UIWhisperWnd::OnDraw() {
    DrawRoundFrame(0, 0, m_w, m_h, 0xC0C0C0);
    DrawBox(1, m_h - 20, m_w - 2, 1, 0xC0C0C0);
    // m_title is for display; whispers, logs and the manager's map go by m_partner.
    TextOutA(10, 3, ("With  " + m_title).c_str(), 0, 0, 12, 0xFFFFFF);
}

void UIWhisperWnd::StoreInfo() {
    if (m_savedRect) {
        m_savedRect->x = m_x;
        m_savedRect->y = m_y;
        m_savedRect->width = m_w;
        m_savedRect->height = m_h;
    }
    g_windowMgr.RemoveWhisperWnd(m_partner);
}

// Leaves the record untouched, since DrawTransBox works out its rectangles from the window itself.
bool UIWhisperWnd::GetTransBoxInfo2(void*) {
    return true;
}

void UIWhisperWnd::DrawTransBox() {
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    FillScreenRect(sx + 1, sy + 1, m_w - 2, m_h, 0x66000000u);
    // Laid over the first fill, so the title strip carries both shades.
    FillScreenRect(sx + 1, sy + 1, m_w - 2, 17, 0x449EB6E4u);
}

void UIWhisperWnd::OnRBtnUp(int, int) {
    SendMsg(this, 49, 0, 0, 0, 0);
}

// Rounds down to whole steps after capping: 400 x 200 becomes 376 x 184, and the largest size is
// 504 x 376.
void UIWhisperWnd::GripSize(int& w, int& h) {
    w = (std::max(std::min(w, 512) - 280, 0) / 32) * 32 + 280;
    h = (std::max(std::min(h, 384) - 120, 0) / 32) * 32 + 120;
}

void UIWhisperWnd::GripResize(int w, int h) {
    GripSize(w, h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        if (m_grip)
            m_grip->Move(w - 15, h - 15);
        if (m_chatEdit) {
            // No floor of 1 is needed as in OnCreate, because GripSize never gives less than 280 x
            // 120: the edit stays at least 250 wide and the box 278 x 82.
            m_chatEdit->Resize(w - 30, 16);
            m_chatEdit->Move(3, h - 18);
        }
        if (m_box) {
            m_box->Resize(w - 2, h - 38, true);
            m_box->Move(1, 17);
        }
        if (m_closeButton)
            m_closeButton->Move(w - 14, 3);
    }
    g_windowMgr.UpdateSnapRect(this);
}

// The manager deletes the window later; nothing of it is read after this.
void UIWhisperWnd::Close() {
    g_windowMgr.RemoveWhisperWnd(m_partner);
    g_windowMgr.RemoveWindow(this);
}

void UIWhisperWnd::SendTypedLine() {
    if (!m_chatEdit)
        return;
    // Copied before PushHistory, because everything below works on the text after the edit has
    // dealt with it.
    const std::string text = m_chatEdit->GetText();
    m_chatEdit->PushHistory();
    g_windowMgr.SetFocusEdit(m_chatEdit);
    if (text.empty())
        return;
    if (g_serviceType == 1 && !IsAsciiText(text.c_str())) {
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(190)), 0x0000FF,
                            0, 0);
        return;
    }
    // A line starting with '/' is tried as an emotion and then as a command, as is any line when
    // there is no partner.
    if (!m_partner.empty() && text[0] != '/') {
        // MM_WHISPER passes only the partner's name, so the words must already be in g_chatText.
        g_chatText = text;
        ModeMsg(MM_WHISPER, reinterpret_cast<intptr_t>(m_partner.c_str()));
        return;
    }
    if (g_session.ReqEmotionByMsgStr(text.c_str()))
        return;
    int kind = 0;
    std::vector<std::string> args(3);
    const int offset = g_session.ParseChatPrefixCommand(text.c_str(), kind, args);
    // -1 leaves g_chatText as it was. Otherwise it gets the rest of the line from the offset:
    // offset 3 in "/x abc" gives "abc". An offset outside the text gives an empty string.
    if (offset != -1)
        g_chatText = offset >= 0 && size_t(offset) <= text.size() ? text.substr(size_t(offset))
                                                                  : std::string();
    switch (kind) {
    case kCloseCommand:
        Close();
        return;
    case kSaveChatCommand:
        if (m_box)
            SaveWhisperLog(m_partner, *m_box);
        return;
    case kReportCommand:
        if (m_box)
            SaveReportLog(*m_box);
        return;
    default:
        // args lives on this stack frame, so the mode has to finish with the pointer during the
        // call.
        ModeMsg(MM_CHAT_COMMAND, kind, reinterpret_cast<intptr_t>(&args));
        return;
    }
}

void UIWhisperWnd::OpenMenu() {
    m_menu.clear();
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    m_menu.emplace_back(GetMsgStr(312), kSaveAction);
    if (!g_windowMgr.IsFriendName(m_partner) && g_serverType != 3)
        m_menu.emplace_back(GetMsgStr(358), kAddFriendAction);
    ModeMsg(MM_OPEN_NAME_MENU, reinterpret_cast<intptr_t>(m_partner.c_str()));
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return;
    // The rows must be sent in the order of m_menu, because the menu answers with an index that
    // SendMsg looks up there.
    for (const auto& [text, action] : m_menu)
        menu->SendMsg(this, 31, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
    menu->SendMsg(this, 30, 0, 0, 0, 0);
    // Keeps the menu on the screen: at 800 wide with a menu of 100, a mouse at 780 puts it at 700.
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int x = std::clamp(g_mouse.m_x + 1, 0, std::max(g_windowMgr.m_width - menu->m_w, 0));
    const int y = std::clamp(g_mouse.m_y + 1, 0, std::max(g_windowMgr.m_height - menu->m_h, 0));
    menu->Move(x, y);
}

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgKeyPageUp:
    case kWndMsgKeyPageDown:
        if (m_box && m_box->m_vBar && m_box->m_vBar->m_x >= 0)
            m_box->SendMsg(this, message == kWndMsgKeyPageUp ? kWndMsgPageUp : kWndMsgPageDown, 0,
                           0, 0, 0);
        return 0;
    case kWndMsgCommand:
        if (a == kOk) {
            SendTypedLine();
            return 0;
        }
        if (a == 155) {
            Close();
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kWndMsgResizeGrip:
        if (a == 7)
            GripResize(int(b), int(c));
        return 0;
    case kWndMsgSetUp: {
        auto* saved = reinterpret_cast<SavedWndInfo*>(a);
        if (!saved)
            return 0;
        m_savedRect = saved;
        // A record that is too small or lies too far out is overwritten with the default place,
        // keeping isOpen. On a screen 800 wide, x may be at most 520. A valid odd size is still
        // rounded by GripResize: 300 x 130 opens as 280 x 120.
        if (saved->width < 280 || saved->height < 120 || saved->x < 0 || saved->y < 0 ||
            saved->x > g_windowMgr.m_width - 280 || saved->y > g_windowMgr.m_height - 120)
            *saved = SavedWndInfo{0, 347, 280, 120, saved->isOpen};
        GripResize(saved->width, saved->height);
        Move(saved->x, saved->y);
        return 0;
    }
    case kWndMsgAddChatLine: {
        if (!a || !m_box)
            return 0;
        const uint32_t colour = uint32_t(b) == 0x7800 ? 0x00FFFFu : 0xE8DDB6u;
        const char* text = reinterpret_cast<const char*>(a);
        // Stored first: the store halves at its limit and wraps again, which must not lose
        // the line being shown.
        m_box->StoreSourceLine(text, colour, "");
        m_box->AddTextWrapped(text, colour, nullptr);
        return 0;
    }
    case kWndMsgMenuChosen:
        if (a >= 0 && size_t(a) < m_menu.size() && m_menu[size_t(a)].second == kSaveAction && m_box)
            SaveWhisperLog(m_partner, *m_box);
        return 0;
    case kWndMsgOpenMenu:
        OpenMenu();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
