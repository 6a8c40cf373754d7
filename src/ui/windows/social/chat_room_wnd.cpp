/*
 * Runs the window of the joined chat room, driven mainly through SendMsg: messages bring in the
 * room's settings, members and chat lines, and the player's actions leave as requests to the
 * current game mode or the window manager. m_members maps each name to its role, 0 being the
 * owner, and is the source from which the list box is refilled. OpenMenu fills m_menu, and
 * ChooseMenu turns a chosen row back into a command. BindRect keeps a pointer to a rectangle held
 * outside the window, which StoreInfo and the replay functions share. GetStateData writes its
 * blocks in an order that RestoreState relies on.
 */
#include "ui/windows/social/chat_room_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "common/format.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "session/text_checks.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_text.h"
#include "ui/windows/social/chat_logs.h"
#include "world/game_services.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;
// Text colour of a role 0 row in the member list; both AddMember and RefillMembers must use it, or
// the owner would change colour after a refill.
constexpr uint32_t kOwnerColour = 0x808000u;
// Limits and step of GripSize. The upper limits do not lie on the grid, so the largest width
// reached is 280 + 7 * 32 = 504 and the largest height 120 + 8 * 32 = 376.
constexpr int kMinW = 280, kMinH = 120, kMaxW = 512, kMaxH = 384, kGrid = 32;
constexpr size_t kNameBuffer = 24;
constexpr size_t kReplayText = 259;

// Menu commands of the member menu.
enum : int {
    // Stored in MenuItem::command and read back by ChooseMenu. They are not row numbers: the rows
    // differ with role and selection, so the menu reports an index into m_menu instead.
    kExpel = 0,
    kGiveOwner = 1,
    kChangeSettings = 2,
    kShowInfo = 3,
    kSaveChat = 11,
    kAddFriend = 21,
};

// The replay state's tags.
enum : uint16_t {
    kTagStart = 20500,
    kTagEnd = 20501,
    kTagRect = 20502,
    kTagTitle = 20503,
    kTagPassword = 20504,
    // The four tags from here to kTagRoomId must stay consecutive and in this order: RestoreState
    // uses the distance from kTagPublic as an index into its field table.
    kTagPublic = 20505,
    kTagCount = 20506,
    kTagLimit = 20507,
    kTagRoomId = 20508,
    kTagOwner = 20510,
    kTagMember = 20511,
};

// Without a current mode the request is dropped and the answer is 0.
intptr_t ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

// Packs a pointer into a message argument. Ownership does not move with it, and several callers
// pass locals or temporary text, so the pointer counts only for the duration of the call.
intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

// The window manager's size stands in while there is no renderer.
int ScreenW() {
    return g_renderer ? g_renderer->m_width : g_windowMgr.m_width;
}
int ScreenH() {
    return g_renderer ? g_renderer->m_height : g_windowMgr.m_height;
}

// The notice text is compared byte by byte, so the marker is converted to code page 949 once and
// kept. It begins with the bracket that closes the name.
const std::string& JoinMarker() {
    static const std::string s = CodePageLiteral(")님이 입장 하였습니다.", 949);
    return s;
}
const std::string& LeaveMarker() {
    static const std::string s = CodePageLiteral(")님이 퇴장 하였습니다.", 949);
    return s;
}

// The marker's position when it stands inside the text after its first byte; npos otherwise.
size_t InnerMark(const std::string& text, const std::string& mark) {
    // A match at position 0 counts as none, because no name could stand before it.
    const size_t p = text.find(mark);
    return p != std::string::npos && p > 0 && p < text.size() ? p : std::string::npos;
}

int32_t I32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a high last byte does not overflow a
    // signed int. The bytes 2C 01 00 00 give 300, and four FF bytes give -1.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

void PutI32(std::vector<uint8_t>& out, uint16_t tag, int32_t v) {
    // Lowest byte first whatever the machine's byte order, to match I32.
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    AppendTaggedBlock(out, tag, b, 4);
}

void PutText(std::vector<uint8_t>& out, uint16_t tag, const std::string& text) {
    AppendTaggedBlock(out, tag, text.data(), uint32_t(text.size()));
}

} // namespace

std::string ChatRoomSpeaker(const std::string& text) {
    const bool rightToLeft = g_serviceType == kServiceUae && g_windowMgr.m_isRightToLeft;
    std::string speaker;
    // The notices are tried before \" :\", so a join or leave line is not taken for speech even if
    // it also holds that mark.
    size_t p = InnerMark(text, JoinMarker());
    if (p == std::string::npos)
        p = InnerMark(text, LeaveMarker());
    if (p != std::string::npos) {
        // Left to right, the first byte is the bracket that opens the name. With the marker at
        // position 4 in a notice about (Bob), substr(1, 3) gives Bob.
        speaker = rightToLeft ? text.substr(p + 1) : text.substr(1, p - 1);
    } else if ((p = InnerMark(text, " :")) != std::string::npos) {
        speaker = rightToLeft ? text.substr(p) : text.substr(0, p);
    }
    // The speaker is kept in a buffer of 24 bytes: a longer one from another player is cut.
    if (speaker.size() > kNameBuffer)
        speaker.resize(kNameBuffer);
    // Compared after the cut, so the own name is matched in the same form in which it would be
    // returned.
    if (speaker == g_session.GetCharName())
        speaker.clear();
    return speaker;
}

// A room id of -1 marks a window that has not yet been given its room; SetInfo replaces the whole
// structure.
UIChatRoomWnd::UIChatRoomWnd() {
    m_info.type = 1;
    m_info.roomId = -1;
}

UIChatRoomWnd::~UIChatRoomWnd() = default;

void UIChatRoomWnd::OnCreate(int w, int h) {
    // The same code that the SendMsg command branch takes as the order to send the typed line.
    m_confirmCode = 138;
    m_grip = new (std::nothrow) UIResizer();
    if (m_grip) {
        m_grip->Create(16, 16);
        // SendMsg accepts a kWndMsgResizeGrip only with this direction number, so the two must
        // change together.
        m_grip->SetDirection(7);
        m_grip->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_grip->SetColor(kTransparent, kTransparent);
        AddChild(m_grip);
    }
    m_chatEdit = new (std::nothrow) UIChatEditCtrl();
    if (m_chatEdit) {
        m_chatEdit->Create(std::max(w - 30, 1), 16);
        m_chatEdit->SetLimit(70);
        m_chatEdit->SetBackColor(242, 242, 242);
        AddChild(m_chatEdit);
        g_windowMgr.SetFocusEdit(m_chatEdit);
    }
    // The member column takes a fifth of the width: 56 at 280 and, rounded down, 100 at 504.
    // OnDraw, Layout and GripResize repeat this formula and must agree with it.
    const int m = w * 56 / 280;
    m_box = new (std::nothrow) UIChatHisBox2();
    if (m_box) {
        m_box->CreateAt(0, 0, std::max(w - m - 3, 1), std::max(h - 38, 1), 0);
        m_box->m_id = 138;
        AddChild(m_box);
    }
    m_memberList = new (std::nothrow) UIMemberListBox();
    if (m_memberList) {
        m_memberList->CreateAt(0, 0, std::max(m, 1), std::max(h - 38, 1), 0);
        m_memberList->m_id = 138;
        AddChild(m_memberList);
    }
    m_closeButton = MakeCloseButton("/q", w);
    m_titleText = new (std::nothrow) UIStaticText();
    if (m_titleText) {
        m_titleText->Create(std::max(w - 30, 1), 15);
        m_titleText->SetFont(0, 12);
        m_titleText->SetText("", 0);
        AddChild(m_titleText);
    }
    // The children were made without their final positions. Layout sets them here and again after
    // each change of size, and it skips a child whose allocation failed.
    Layout();
}

void UIChatRoomWnd::Layout() {
    // At width 280 the chat box covers x 1 to 221, the dividing line drawn by OnDraw stands at 222
    // and the member list begins at 223.
    const int w = m_w, h = m_h, m = w * 56 / 280;
    if (m_titleText)
        m_titleText->Move(9, 2);
    if (m_closeButton)
        m_closeButton->Move(w - 14, 3);
    if (m_box)
        m_box->Move(1, 17);
    if (m_memberList)
        m_memberList->Move(w - m - 1, 17);
    if (m_chatEdit)
        m_chatEdit->Move(3, h - 18);
    if (m_grip)
        m_grip->Move(w - 15, h - 15);
}

void UIChatRoomWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    DrawBody(17, m_w, nullptr);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(20, 6, r, g, b);
    const int m = m_w * 56 / 280;
    DrawBox(m_w - m - 2, 17, 1, m_h - 38, RGB(r, g, b));
    DrawButtonBar(0, m_w, 1);
}

void UIChatRoomWnd::StoreInfo() {
    // Until BindRect has been given a rectangle there is nowhere to store the placement.
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

void UIChatRoomWnd::GripSize(int& w, int& h) {
    // Clamped first, then rounded down to the grid counted from the minimum. A drag to 330 x 200
    // gives 280 + 32 = 312 by 120 + 64 = 184.
    w = std::clamp(w, kMinW, kMaxW);
    h = std::clamp(h, kMinH, kMaxH);
    w = kMinW + (w - kMinW) / kGrid * kGrid;
    h = kMinH + (h - kMinH) / kGrid * kGrid;
}

void UIChatRoomWnd::GripResize(int w, int h) {
    GripSize(w, h);
    // Drags that stay within the same grid step leave the children alone, which avoids wrapping
    // and laying out again for every mouse movement.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        const int m = w * 56 / 280;
        if (m_titleText) {
            m_titleText->Resize(w - 30, 12);
            // The shortened title depends on the label's width, so it is built again from m_info
            // after the resize.
            ShowTitle();
        }
        if (m_box)
            m_box->Resize(w - m - 3, h - 38, false);
        if (m_memberList)
            m_memberList->Resize(m, h - 38);
        if (m_chatEdit)
            m_chatEdit->Resize(w - 30, 16);
        Layout();
    }
    // Done even when the size did not change.
    g_windowMgr.UpdateSnapRect(this);
}

void UIChatRoomWnd::BindRect(WndRectInfo* rect) {
    if (!rect)
        return;
    // Only the pointer is kept, so the rectangle must outlive its use by this window; the
    // destructor does not free it.
    m_savedRect = rect;
    WndRectInfo& r = *rect;
    // A rectangle that is too small or not wholly on the screen is replaced as a whole, in the
    // caller's storage too. On a screen 800 wide, a window 280 wide may start at x 520 at most.
    if (r.width < kMinW || r.height < kMinH || r.x < 0 || r.x > ScreenW() - r.width || r.y < 0 ||
        r.y > ScreenH() - r.height) {
        r.x = 500;
        r.y = 180;
        r.width = kMinW;
        r.height = kMinH;
    }
    // Resized before it is moved. A stored size off the grid is rounded here, but the rectangle
    // itself keeps the old numbers until StoreInfo runs.
    GripResize(r.width, r.height);
    Move(r.x, r.y);
}

// ---- lines ----

void UIChatRoomWnd::SendTypedLine() {
    if (!m_chatEdit)
        return;
    const std::string text = std::string(m_chatEdit->GetText()).substr(0, 70);
    if (text.empty())
        return;
    // The refused line stays in the input box, because this return comes before the text is
    // cleared.
    if (g_serviceType == 1 && !IsAsciiText(text.c_str())) {
        g_windowMgr.SendMsg(kWndMgrChatLine, Ptr(GetMsgStr(190)), 0x0000FF, 0, 0);
        return;
    }
    const std::string member = SelectedMember();
    // A selected member turns a plain line into a whisper. A leading slash still goes through the
    // command path, and selecting oneself leaves the line in the room.
    if (!member.empty() && text[0] != '/' && member != g_session.GetCharName()) {
        // MM_WHISPER carries just the name; the words travel in g_chatText, which must therefore
        // be set first.
        g_chatText = text;
        ModeMsg(MM_WHISPER, Ptr(member.c_str()));
    } else if (!g_session.ReqEmotionByMsgStr(text.c_str())) {
        int kind = 0;
        std::vector<std::string> args(3);
        // An offset of -1 leaves g_chatText as it was. Any other offset marks where the words
        // begin after the prefix, and one outside the text gives an empty string rather than an
        // exception from substr.
        const int offset = g_session.ParseChatPrefixCommand(text.c_str(), kind, args);
        if (offset != -1)
            g_chatText = offset >= 0 && size_t(offset) <= text.size() ? text.substr(size_t(offset))
                                                                      : std::string();
        // The room's own kinds of a plain line, a save and a report.
        kind = kind == 0 ? 50 : kind == 51 ? 52 : kind == 115 ? 116 : kind;
        // The argument list is a local, so the mode has to read it within this call.
        ModeMsg(MM_CHAT_COMMAND, kind, Ptr(&args));
    }
    // The window may be gone after a command (leaving the room); read nothing of it then.
    if (g_windowMgr.GetWindow(kChatRoomWnd) != this)
        return;
    m_chatEdit->PushHistory();
    m_chatEdit->SetText("");
    g_windowMgr.SetFocusEdit(m_chatEdit);
}

void UIChatRoomWnd::AddLine(const char* text, uint32_t colour) {
    if (!text || !m_box)
        return;
    // Taken from the whole line before it is split, because later pieces no longer hold the name.
    // Every piece is then stored with the same speaker.
    const std::string speaker = ChatRoomSpeaker(text);
    // Stored first: the store halves at its limit and wraps again, which must not lose the
    // line being shown.
    m_box->StoreSourceLine(text, colour, speaker.c_str());
    std::vector<std::string> pieces;
    // The length limit follows the window's width: 35 at 280 and 63 at 504.
    SplitTextByLength(text, pieces, m_w * 80 / 640);
    for (const std::string& piece : pieces)
        m_box->AddLine(piece.c_str(), colour, speaker.c_str());
}

// ---- settings ----

void UIChatRoomWnd::SetInfo(const ChatRoomInfo& info) {
    m_info = info;
    ShowTitle();
    Invalidate();
}

void UIChatRoomWnd::ShowTitle() {
    // The text comes entirely from m_info, so a change to any of its fields shows only after this
    // method runs again.
    if (!m_titleText)
        return;
    const std::string title =
        FormatString("%s%s (%d/%d)", GetMsgStr(m_info.type ? 90 : 89), m_info.title.c_str(),
                     m_info.memberCount, m_info.memberLimit);
    m_titleText->SetTextEllipsis(title.c_str());
}

// ---- members ----

std::string UIChatRoomWnd::SelectedMember() const {
    // The index is checked against the current rows; no selection and a stale one both give an
    // empty name, which callers treat as nobody selected.
    if (!m_memberList || m_memberList->m_selected < 0 ||
        size_t(m_memberList->m_selected) >= m_memberList->m_rows.size())
        return std::string();
    return m_memberList->m_rows[size_t(m_memberList->m_selected)];
}

void UIChatRoomWnd::AddMember(const std::string& name, int role) {
    m_members[name] = role;
    if (m_memberList)
        m_memberList->AddLine(name.c_str(), role == 0 ? kOwnerColour : 0, nullptr);
    // The owner is added without a sound; a member with any other role is announced by one.
    if (role != 0)
        PlayWave(CodePageLiteral("버튼소리.wav", 949), 0, 0, 0, 250, 40, 1.0f);
}

void UIChatRoomWnd::RefillMembers() {
    if (!m_memberList)
        return;
    // The list is rebuilt in the map's name order, whereas AddMember appends in order of arrival,
    // so rows may change places here.
    m_memberList->ClearItems();
    for (const auto& [name, role] : m_members)
        m_memberList->AddLine(name.c_str(), role == 0 ? kOwnerColour : 0, nullptr);
}

void UIChatRoomWnd::OpenMenu() {
    // Emptied before any early return, so a late choice cannot run a command from an earlier menu.
    m_menu.clear();
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    const std::string own = g_session.GetCharName();
    auto ownIt = m_members.find(own);
    // The own role decides what is offered, so an own name that is absent or has role -1 opens no
    // menu.
    if (ownIt == m_members.end() || ownIt->second == -1)
        return;
    const int ownRole = ownIt->second;
    const std::string member = SelectedMember();
    auto item = [this](int msg, int command) { m_menu.emplace_back(GetMsgStr(msg), command); };
    if (member.empty()) {
        // With nobody selected, the owner may change the settings and everyone with a menu may
        // save the chat.
        if (ownRole == 0)
            item(126, kChangeSettings);
        item(312, kSaveChat);
    } else {
        auto it = m_members.find(member);
        if (it == m_members.end() || it->second == -1)
            return;
        const bool self = member == own;
        // No friend request is offered for oneself, for someone already a friend, or on server
        // type 3.
        const bool mayBefriend = g_serverType != 3 && !g_windowMgr.IsFriendName(member) && !self;
        if (ownRole == 0) {
            if (!self) {
                item(127, kExpel);
                item(128, kGiveOwner);
            }
            item(129, kShowInfo);
            if (mayBefriend)
                item(358, kAddFriend);
            item(126, kChangeSettings);
        } else if (ownRole == 1) {
            item(129, kShowInfo);
            if (mayBefriend)
                item(358, kAddFriend);
        }
    }
    if (m_menu.empty())
        return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return;
    // Rows are added in the order of m_menu, because the chosen row's number is used as the index
    // into it.
    for (const MenuItem& entry : m_menu)
        menu->SendMsg(this, kWndMsgAddEntry, Ptr(entry.text.c_str()), 0, 0, 0);
    menu->SendMsg(this, kWndMsgSetMenuOwner, kChatRoomWnd, 0, 0, 0);
    menu->SendMsg(this, kWndMsgFitEntries, 0, 0, 0, 0);
    // The menu's size is read after the entries are in and kWndMsgFitEntries is sent. With the
    // mouse at x 790 on a screen 800 wide, a menu 100 wide is placed at 700.
    const int x = std::min(std::max(g_mouse.m_x + 1, 1), ScreenW() - menu->m_w);
    const int y = std::min(std::max(g_mouse.m_y + 1, 1), ScreenH() - menu->m_h);
    menu->Move(x, y);
}

void UIChatRoomWnd::ChooseMenu(int index) {
    if (index < 0 || size_t(index) >= m_menu.size())
        return;
    // The menu holds commands and no name; the target is whoever is selected at the moment of the
    // choice.
    const std::string member = SelectedMember();
    switch (m_menu[size_t(index)].command) {
    case kExpel:
        if (!member.empty())
            ModeMsg(MM_REQ_CHATROOM_EXPEL, Ptr(member.c_str()));
        return;
    case kGiveOwner:
        if (!member.empty())
            ModeMsg(MM_REQ_CHATROOM_CHANGE_OWNER, Ptr(member.c_str()));
        return;
    case kChangeSettings: {
        UIWindow* change = g_windowMgr.MakeWindow(kChatRoomChangeWnd);
        CGameServices* game = GameServices();
        if (!change || !game)
            return;
        // A copy is passed, so the settings window does not get a pointer to the game's own
        // record; the copy ends with this block.
        ChatRoomInfo kept = game->ChatRoom();
        change->SendMsg(this, kWndMsgSetUp, Ptr(&kept), 0, 0, 0);
        return;
    }
    case kShowInfo:
        g_windowMgr.ErrorMsg(GetMsgStr(191), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
        return;
    case kSaveChat:
        SaveChatLog();
        return;
    case kAddFriend:
        if (!member.empty()) {
            // The buffer starts zeroed and at most 23 bytes are copied, so the name is always
            // terminated.
            char name[24] = {};
            std::strncpy(name, member.c_str(), sizeof name - 1);
            g_windowMgr.ReqAddFriend(name);
        }
        return;
    default:
        return;
    }
}

bool UIChatRoomWnd::SaveChatLog() {
    return m_box && SaveChatRoomLog(m_info.title, *m_box);
}

bool UIChatRoomWnd::SaveReport() {
    return m_box && SaveReportLog(*m_box);
}

// ---- replay state ----

std::vector<uint8_t> UIChatRoomWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagStart, nullptr, 0);
    // The bound rectangle is preferred to the live placement, so a move not yet stored by
    // StoreInfo is absent from the data.
    const int32_t rect[4] = {m_savedRect ? m_savedRect->x : m_x, m_savedRect ? m_savedRect->y : m_y,
                             m_savedRect ? m_savedRect->width : m_w,
                             m_savedRect ? m_savedRect->height : m_h};
    uint8_t rectBytes[16];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            rectBytes[4 * i + k] = uint8_t(uint32_t(rect[i]) >> (8 * k));
    AppendTaggedBlock(out, kTagRect, rectBytes, 16);
    PutText(out, kTagTitle, m_info.title);
    // The password never goes into a replay: the block stays, empty.
    AppendTaggedBlock(out, kTagPassword, nullptr, 0);
    PutI32(out, kTagPublic, m_info.type);
    PutI32(out, kTagCount, m_info.memberCount);
    PutI32(out, kTagLimit, m_info.memberLimit);
    // The room id follows type, count and limit on purpose: reading it makes RestoreState refresh
    // the title from all four.
    PutI32(out, kTagRoomId, m_info.roomId);
    // The owner has to come before the others, because restoring the owner's block clears the
    // member list.
    for (const auto& [name, role] : m_members)
        if (role == 0)
            PutText(out, kTagOwner, name);
    for (const auto& [name, role] : m_members)
        if (role != 0)
            PutText(out, kTagMember, name);
    AppendTaggedBlock(out, kTagEnd, nullptr, 0);
    return out;
}

// Each block passes the bounded reader; a block that does not fit, a rectangle that is not 16
// bytes or a value that is not 4 refuses the rest.
void UIChatRoomWnd::RestoreState(const uint8_t* data, size_t size) {
    TaggedBlockHeader head;
    // Data that does not begin with the start tag is refused before anything is shown or changed.
    if (!data || !ReadTaggedBlockHeader(data, size, 0, head) || head.tag != kTagStart)
        return;
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, Ptr(GetMsgStr(64)), 0xFFFF00, 0, 0);
    CGameServices* game = GameServices();
    ChatRoomInfo* kept = game ? &game->ChatRoom() : nullptr;
    // The start block is written with no body, so the next header follows directly after it.
    size_t at = kTaggedBlockHeaderSize;
    while (at < size) {
        if (!ReadTaggedBlockHeader(data, size, at, head))
            return;
        const size_t body = at + kTaggedBlockHeaderSize;
        // Compared with the bytes left instead of adding length to body, so a huge length cannot
        // wrap round and pass.
        if (head.length > size - body)
            return;
        const uint8_t* p = data + body;
        const size_t n = head.length;
        at = body + n;
        // Texts are cut at 259 bytes and end at their first zero.
        const char* chars = reinterpret_cast<const char*>(p);
        const std::string text(chars, strnlen(chars, std::min(n, kReplayText)));
        switch (head.tag) {
        case kTagEnd:
            return;
        case kTagRect:
            if (n != 16)
                return;
            // Only the stored rectangle changes here; the window is neither moved nor resized by
            // this block.
            if (m_savedRect) {
                m_savedRect->x = I32(p);
                m_savedRect->y = I32(p + 4);
                m_savedRect->width = I32(p + 8);
                m_savedRect->height = I32(p + 12);
            }
            break;
        case kTagTitle:
            m_info.title = text;
            if (kept)
                kept->title = text;
            break;
        case kTagPassword:
            m_info.password = text;
            if (kept)
                kept->password = text;
            break;
        case kTagPublic:
        case kTagCount:
        case kTagLimit:
        case kTagRoomId: {
            if (n != 4)
                return;
            const int v = I32(p);
            for (ChatRoomInfo* room : {&m_info, kept}) {
                if (!room)
                    continue;
                // The table follows the tag order: kTagLimit is 20507 and 20507 - 20505 = 2, which
                // selects memberLimit. Both this window's copy and the game's record are updated,
                // the latter only if there is one.
                int* field[] = {&room->type, &room->memberCount, &room->memberLimit, &room->roomId};
                *field[head.tag - kTagPublic] = v;
            }
            if (head.tag == kTagRoomId)
                SendMsg(nullptr, kWndMsgSetUp, Ptr(&m_info), 0, 0, 0);
            break;
        }
        case kTagOwner:
            SendMsg(nullptr, kWndMsgRoomClearMembers, 0, 0, 0, 0);
            SendMsg(nullptr, kWndMsgRoomAddMember, Ptr(text.c_str()), 0, 0, 0);
            break;
        case kTagMember:
            SendMsg(nullptr, kWndMsgRoomAddMember, Ptr(text.c_str()), 1, 0, 0);
            break;
        default:
            break;
        }
    }
}

// ---- messages ----

intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        SendMsg(this, kWndMsgCommand, 138, 0, 0, 0);
        return 0;
    case kWndMsgCancel:
        SendMsg(this, kWndMsgCommand, 137, 0, 0, 0);
        return 0;
    case kWndMsgKeyPageUp:
    case kWndMsgKeyPageDown:
        // Page keys reach the chat box only while its bar exists and has a position that is not
        // negative.
        if (m_box && m_box->m_vBar && m_box->m_vBar->m_x >= 0)
            m_box->SendMsg(this, message == kWndMsgKeyPageUp ? kWndMsgPageUp : kWndMsgPageDown, 0,
                           0, 0, 0);
        return 0;
    case kWndMsgCommand:
        if (a == 138)
            SendTypedLine();
        else if (a == 155)
            ModeMsg(MM_REQ_EXIT_CHATROOM);
        else if (a == 301 && b)
            g_windowMgr.AddWhisperName(reinterpret_cast<const char*>(b));
        return 0;
    case kWndMsgResizeGrip:
        if (a == 7)
            GripResize(int(b), int(c));
        return 0;
    case kWndMsgSetUp:
        if (a)
            SetInfo(*reinterpret_cast<const ChatRoomInfo*>(a));
        return 0;
    case kWndMsgAddChatLine:
        AddLine(reinterpret_cast<const char*>(a), uint32_t(b));
        return 0;
    case kWndMsgRoomClearMembers:
        m_members.clear();
        if (m_memberList)
            m_memberList->ClearItems();
        return 0;
    case kWndMsgRoomAddMember:
        if (a)
            AddMember(reinterpret_cast<const char*>(a), int(b));
        return 0;
    case kWndMsgRoomRemoveMember:
        if (a) {
            // The key is built from the text before the list is rebuilt, and an unknown name
            // erases nothing.
            m_members.erase(reinterpret_cast<const char*>(a));
            RefillMembers();
        }
        return 0;
    case kWndMsgRoomSetRole:
        if (a) {
            auto it = m_members.find(reinterpret_cast<const char*>(a));
            // An unknown name is not added, unlike with operator[]. The refill afterwards gives
            // the rows the colours of their new roles.
            if (it != m_members.end())
                it->second = int(b);
            RefillMembers();
        }
        return 0;
    case kWndMsgMenuChosen:
        ChooseMenu(int(a));
        return 0;
    case kWndMsgMemberMenu:
        OpenMenu();
        return 0;
    case kWndMsgRoomBindRect:
        BindRect(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgReplayState:
        // A negative size becomes 0, as the conversion to size_t would otherwise turn it into an
        // enormous length.
        RestoreState(reinterpret_cast<const uint8_t*>(a), size_t(std::max<intptr_t>(b, 0)));
        return 0;
    default:
        // The base result is dropped, so this window answers 0 to every message.
        UIWindow::SendMsg(sender, message, a, b, c, d);
        return 0;
    }
}
