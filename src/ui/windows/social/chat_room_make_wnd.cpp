/*
 * Collects a chat room's title, password, openness and member limit and sends them to the current
 * mode as a request. The make window builds the controls, and SendRoom checks and sends their
 * values; the change window reuses both and first fills the controls from an existing room.
 * Refused input keeps the window open, because the callers delete it only when SendRoom returns
 * true. The password window stands apart: it is given a room id and sends it with the typed
 * password to enter that room.
 */
#include "ui/windows/social/chat_room_make_wnd.h"

#include <new>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/title_board.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kLimitList = 182, kTypeList = 183;

intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

void Box(int msg) {
    g_windowMgr.ErrorMsg(GetMsgStr(msg), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
}

// Gives null when the allocation fails, so a caller has to test the result before using it.
UIEditCtrl* MakeEdit(UIWindow& parent, int x, int y, int w, int limit, int grey) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetLimit(limit);
    edit->SetBackColor(grey, grey, grey);
    edit->SetText("");
    parent.AddChild(edit);
    return edit;
}

UIBitmapButton* MakeListButton(UIWindow& parent, int x, int y, int code) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const char* states[] = {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"};
    for (int i = 0; i < 3; ++i)
        button->SetBitmapName(
            (UIPathText("유저인터페이스\\basic_interface\\") + states[i] + ".bmp").c_str(), i);
    // The bitmaps must be set before this, as the button takes its size from the widest and
    // tallest of them.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    parent.AddChild(button);
    return button;
}

UIStaticText* MakeLabel(UIWindow& parent, int x, int y, const std::string& text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(68, 14);
    label->Move(x, y);
    label->m_backRgb[0] = label->m_backRgb[1] = label->m_backRgb[2] = 242;
    label->SetText(text.c_str(), 0);
    parent.AddChild(label);
    return label;
}

bool HasHighByte(const std::string& text) {
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // the test below would never hold.
    for (unsigned char c : text)
        if (c >= 0x80)
            return true;
    return false;
}

} // namespace

// ---- set-up ----

UIChatRoomMakeWnd::UIChatRoomMakeWnd() {
    m_title = GetMsgStr(125);
}

UIChatRoomMakeWnd::~UIChatRoomMakeWnd() = default;

void UIChatRoomMakeWnd::OnCreate(int, int) {
    m_limit = 20;
    m_typeValue = 0;
    m_typeLabels = {GetMsgStr(130)};
    m_typeValues = {0};
    // The last value has to equal the starting m_limit of 20, because the label made below shows
    // the last entry as the current choice. Labels and values share one index.
    m_limitValues = {2, 3, 5, 10, 15, 20};
    m_limitLabels.clear();
    for (int v : m_limitValues)
        m_limitLabels.push_back(std::to_string(v) + " " + GetMsgStr(131));
    m_closeButton = MakeCloseButton("Alt+C", m_w);
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    m_confirmCode = kOk;
    MakeListButton(*this, 119, 46, kLimitList);
    MakeListButton(*this, 256, 46, kTypeList);
    m_titleEdit = MakeEdit(*this, 45, 24, 228, 36, 242);
    if (m_titleEdit)
        g_windowMgr.SetFocusEdit(m_titleEdit);
    m_passwordEdit = MakeEdit(*this, 182, 70, 90, 8, 242);
    // The box may be null after a failed allocation; the same holds for each control kept in a
    // member here.
    if (m_passwordEdit)
        m_passwordEdit->m_passwordChar = '*';
    m_radioChoice = 0;
    // Index 0 starts checked and agrees with m_radioChoice = 0. Index 1 is the choice for which
    // SendRoom demands a password.
    const struct { int x, w, msg, checked; } radios[2] = {{44, 40, 201, 1}, {84, 52, 200, 0}};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new (std::nothrow) UIRadioBtn();
        if (!radio)
            continue;
        radio->Create(radios[i].w, 12);
        radio->Move(radios[i].x, 70);
        radio->SetText(GetMsgStr(radios[i].msg));
        radio->m_state = radios[i].checked;
        AddChild(radio);
        m_radios[i] = radio;
    }
    m_limitText = MakeLabel(*this, 48, 49, m_limitLabels.back());
    m_typeText = MakeLabel(*this, 187, 49, m_typeLabels.front());
}

void UIChatRoomMakeWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_fix.bmp"), false);
    DrawBitmap(0, 17, LoadUIBitmap("유저인터페이스\\basic_interface\\chatwin0_bg.bmp"), false);
    TextOutA(9, 4, m_title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOutA(8, 3, m_title.c_str(), 0, 0, 12, 0x000000);
}

// Checks run in order and the first that fails shows its message and sends nothing. True means the
// input was accepted, even if there was no current mode to receive it.
bool UIChatRoomMakeWnd::SendRoom(int request) {
    const std::string title = m_titleEdit ? m_titleEdit->GetText() : "";
    const std::string password = m_passwordEdit ? m_passwordEdit->GetText() : "";
    if (title.empty()) {
        Box(13);
        return false;
    }
    if (g_wordFilter.HasBadWord(title.c_str())) {
        Box(14);
        return false;
    }
    // With this service type a title may hold only bytes below 0x80.
    if (g_serviceType == 1 && HasHighByte(title)) {
        Box(190);
        return false;
    }
    // A room with a password needs at least four bytes: "abc" brings up message 16, an empty box
    // message 15. With the other choice the length is not tested.
    if (m_radioChoice == 1 && password.size() <= 3) {
        Box(password.empty() ? 15 : 16);
        return false;
    }
    ChatRoomInfo room;
    room.title = title;
    room.password = password;
    // The type runs opposite to the radio index: choice 0 is sent as type 1, and choice 1, the one
    // with a password, as type 0. The change window applies the reverse when it fills its
    // controls.
    room.type = m_radioChoice != 1 ? 1 : 0;
    room.memberCount = 0;
    room.memberLimit = m_limit;
    room.roomId = -1;
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(request, Ptr(&room), 0, 0, 0);
    return true;
}

void UIChatRoomMakeWnd::OpenList(int button) {
    // Both lists use the same window id, so a list still open is removed first and its rows cannot
    // mix with the new ones.
    if (g_windowMgr.GetWindow(kComboBoxWnd))
        g_windowMgr.DeleteWindow(kComboBoxWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kComboBoxWnd);
    if (!list)
        return;
    // The selection message carries only a row number; this member is what later tells SendMsg
    // whether the row is a limit or a type.
    m_listPurpose = button == kLimitList ? 0 : 1;
    const std::vector<std::string>& labels = m_listPurpose == 0 ? m_limitLabels : m_typeLabels;
    for (const std::string& label : labels)
        list->SendMsg(this, kWndMsgAddEntry, Ptr(label.c_str()), 0, 0, 0);
    list->SendMsg(this, kWndMsgSelectRow, 0, 0, 0, 0);
    const int rows = 16 * int(labels.size());
    // Each row takes 16 pixels. One label gives a height of 16 and two give 32; the six limits
    // would need 96 and are held to 48, which shows three.
    list->Resize(74, rows <= 32 ? rows : 48);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    // The list opens under its own field, at x 44 for the limits and 44 + 137 = 181 for the types.
    // Those are positions inside this window, so they are converted before the list is moved.
    int x = 44 + 137 * m_listPurpose, y = 64;
    GetGlobalCoor(x, y);
    list->Move(x + 1, y);
}

void UIChatRoomMakeWnd::ChooseRadio(UIWindow* sender) {
    for (int i = 0; i < 2; ++i) {
        if (!m_radios[i])
            continue;
        if (m_radios[i] == sender)
            m_radioChoice = i;
        // Every radio button is told its state, 1 for the sender and 0 for the other, which keeps
        // exactly one checked after a click.
        m_radios[i]->SendMsg(this, 13, m_radios[i] == sender ? 1 : 0, 0, 0, 0);
    }
}

intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        switch (a) {
        case kOk:
            // On refused input the window and the typed text stay, so the player can correct them.
            if (SendRoom(MM_REQ_CREATE_CHATROOM))
                g_windowMgr.DeleteWindow(kChatRoomMakeWnd);
            return 0;
        case kCancel:
        case kClose:
            g_windowMgr.DeleteWindow(kChatRoomMakeWnd);
            return 0;
        case kRadio:
            ChooseRadio(sender);
            return 0;
        case kLimitList:
        case kTypeList:
            OpenList(int(a));
            return 0;
        default:
            break;
        }
    }
    if (message == kWndMsgListSelected) {
        const size_t i = size_t(a);
        // m_listPurpose picks the arrays and the row must lie inside them; a negative or too large
        // row changes nothing, yet the message still counts as handled.
        if (a >= 0 && m_listPurpose == 0 && i < m_limitValues.size()) {
            if (m_limitText)
                m_limitText->SetText(m_limitLabels[i].c_str(), 0);
            m_limit = m_limitValues[i];
        } else if (a >= 0 && m_listPurpose == 1 && i < m_typeValues.size()) {
            if (m_typeText)
                m_typeText->SetText(m_typeLabels[i].c_str(), 0);
            m_typeValue = m_typeValues[i];
        }
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- change ----

UIChatRoomChangeWnd::UIChatRoomChangeWnd() {
    m_title = GetMsgStr(126);
}

intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    // OK, cancel and close are handled here because the base class would delete the make window's
    // id instead of this one. Radio and list messages still go to the base class.
    if (message == kWndMsgCommand && a == kOk) {
        if (SendRoom(MM_REQ_CHANGE_CHATROOM))
            g_windowMgr.DeleteWindow(kChatRoomChangeWnd);
        return 0;
    }
    if (message == kWndMsgCommand && (a == kCancel || a == kClose)) {
        g_windowMgr.DeleteWindow(kChatRoomChangeWnd);
        return 0;
    }
    if (message == kWndMsgSetUp) {
        const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
        if (!room)
            return 0;
        m_limit = room->memberLimit;
        // Starts at the last label, which stays if the room's limit is not in the list. m_limit
        // keeps the room's own number: a limit of 7 is still sent as 7 unless a row is chosen.
        size_t shown = m_limitLabels.empty() ? 0 : m_limitLabels.size() - 1;
        for (size_t i = 0; i < m_limitValues.size(); ++i)
            if (m_limitValues[i] == m_limit) {
                shown = i;
                break;
            }
        if (m_limitText && shown < m_limitLabels.size())
            m_limitText->SetText(m_limitLabels[shown].c_str(), 0);
        if (m_passwordEdit)
            m_passwordEdit->SetText(room->password.c_str());
        if (m_titleEdit) {
            m_titleEdit->SetText(room->title.c_str());
            g_windowMgr.SetFocusEdit(m_titleEdit);
            // Everything is selected, so typing replaces the old title at once.
            m_titleEdit->SelectAll();
        }
        // Reverses the mapping in SendRoom: type 0 selects radio 1, any other type radio 0.
        m_radioChoice = room->type != 0 ? 0 : 1;
        for (int i = 0; i < 2; ++i)
            if (m_radios[i])
                m_radios[i]->SendMsg(this, 13, i == m_radioChoice ? 1 : 0, 0, 0, 0);
        if (m_closeButton)
            m_closeButton->SetToolTip("");
        Invalidate();
        return 0;
    }
    return UIChatRoomMakeWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- password ----

void UIPasswordWnd::OnCreate(int w, int h) {
    // The limit of 8 is the same as for the password box in the make window, so a password set
    // there fits here.
    m_countEdit = MakeEdit(*this, 15, 22, 90, 8, 232);
    if (m_countEdit) {
        m_countEdit->m_passwordChar = '*';
        g_windowMgr.SetFocusEdit(m_countEdit);
    }
    m_nameText = new (std::nothrow) UIStaticText();
    if (m_nameText) {
        m_nameText->Create(w - 30, 15);
        m_nameText->Move(15, 6);
        m_nameText->SetText(GetMsgStr(15), 0);
        AddChild(m_nameText);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    m_confirmCode = kOk;
    m_state = 0;
    // Reset on creation, so the room id has to be sent after the window is made; an id set earlier
    // would be lost.
    m_roomId = 0;
}

void UIPasswordWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

void UIPasswordWnd::SetShow(int flag) {
    // Only stores the flag; nothing is redrawn or passed on here.
    m_show = flag;
}

intptr_t UIPasswordWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    if (message == kWndMsgSetRoomId) {
        // Has to arrive before OK, which sends whatever id is held then.
        m_roomId = int(a);
        return 0;
    }
    if (message == kWndMsgCommand && a == kOk) {
        // The text goes even when empty: the server judges the password.
        const std::string password = m_countEdit ? m_countEdit->GetText() : "";
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_REQ_ENTER_CHATROOM, m_roomId, Ptr(password.c_str()), 0, 0);
        // Closes whether or not a mode took the request, so a wrong password means opening the
        // window again.
        g_windowMgr.DeleteWindow(kPasswordWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
