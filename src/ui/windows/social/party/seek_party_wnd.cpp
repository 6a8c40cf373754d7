/*
 * Shows the applicants for the leader's party beside a looping animation and a running clock, and
 * turns menu choices into requests. The applicants stay in the session's PartyListMgr and are read
 * again at each draw; the window keeps just a scroll position, a selected row and a copy of the
 * applicant its menu was opened for. A right click selects a row and sends the window
 * kWndMsgOpenMenu, OpenMenu fills m_menuItems, and kWndMsgMenuChosen later brings an index into
 * that list for MenuCommand. OnProcess moves the frame and the clock on together.
 */
#include "ui/windows/social/party/seek_party_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/random.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/party/party_booking_requests.h"

namespace {

constexpr int kRewrite = 238;
constexpr int kWhisper = 335;
constexpr int kTitleHeight = 17, kMinimisedHeight = 44;
constexpr int kMenuWhisper = 6, kMenuEquipment = 42, kMenuAccept = 53, kMenuDeny = 54;
// The name field of the invite packet has 24 bytes; a name of at most 23 leaves a zero at its end.
constexpr size_t kNameField = 24;
constexpr size_t kLongestName = 23;
constexpr int kNameTooLongText = 531;

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12. Bits above the
// sixteenth are dropped.
void PutU16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

// The length comes from the packet id and not from the buffer, so bytes must hold at least that
// many. Without a connection the packet is dropped silently.
void Post(uint8_t* bytes, uint16_t id) {
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(CVelConnection::PacketLengthOf(id), bytes);
}

int Box(int textId) {
    return g_windowMgr.ErrorMsg(GetMsgStr(textId), 0, 1, 0, 0, MessageTitle());
}

UIStaticText* MakeText(UIWindow* parent, int x, int y, int w, int h, const char* text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, h);
    label->Move(x, y);
    parent->AddChild(label);
    label->SetTextEllipsis(text);
    return label;
}

// A button whose three pictures are stem + "_a", "_b" and "_c" in the recruitment folder.
UIBitmapButton* MakeSeekPartyButton(UIWindow* parent, const char* stem, int x, int y, int code) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string base = UIPathText("유저인터페이스\\basic_interface\\seekparty\\") + stem;
    button->SetBitmapName((base + "_a.bmp").c_str(), 0);
    button->SetBitmapName((base + "_b.bmp").c_str(), 1);
    button->SetBitmapName((base + "_c.bmp").c_str(), 2);
    // The size is taken from the pictures, so they have to be set before Create.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    parent->AddChild(button);
    return button;
}

void FillColourChip(UIWindow& window, int x, int y, int w, int h) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    window.DrawBox(x, y, w, h, RGB(r, g, b));
}

// Keeps the record; an unusable one starts again from its default. The window goes to its place.
void TakeRecord(UIWindow& window, WndRectInfo*& kept, intptr_t record, const char* className) {
    // The pointer is kept for WriteRecord, so the record must outlive the window. A null record
    // leaves the window where it is, and its place is not written back.
    kept = reinterpret_cast<WndRectInfo*>(record);
    if (!kept)
        return;
    ApplyWindowCheck(className, *kept, g_windowMgr.m_width, g_windowMgr.m_height);
    window.Move(kept->x, kept->y);
}

void WriteRecord(const UIWindow& window, WndRectInfo* record) {
    if (!record)
        return;
    record->x = window.m_x;
    record->y = window.m_y;
    record->width = window.m_w;
    record->height = window.m_h;
}

} // namespace

WndRectInfo& SeekPartyWndInfo() {
    static WndRectInfo record;
    return record;
}

// ---- the recruiting window ----

UISeekPartyWnd::UISeekPartyWnd() {
    // A window made again keeps counting from the registration's start.
    m_lastTick = platform::timeGetTime();
    m_elapsed = m_lastTick - g_session.m_partyListMgr.m_recruitStartTick;
}

void UISeekPartyWnd::StoreInfo() {
    WriteRecord(*this, m_savedRect);
}

void UISeekPartyWnd::OnCreate(int w, int h) {
    const int level = g_session.m_partyListMgr.m_recruitLevel;
    // The title shows the level range, 15 levels up and capped at 150: level 100 gives "100~115",
    // while 135 and 140 both end at 150.
    char title[256];
    std::snprintf(title, sizeof title, "%s - %d~%d", GetMsgStr(1754), level,
                  level >= 136 ? 150 : level + 15);
    m_titleText = MakeText(this, 16, 2, w - 32, 15, title);
    MakeCloseButton(nullptr, 0);
    MakeMiniButton(nullptr, 0);
    m_callButton = MakeSeekPartyButton(this, "btn_callmember", w - 58, h - 24, kOk);
    m_rewriteButton =
        MakeStateButton(this, "유저인터페이스\\btn_rewrite", w - 103, h - 24, kRewrite);
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 10, 13, 1, h - 38);
        AddChild(m_scrollBar);
    }
    SetUpScrollBar();
    m_interval = 1000;
    // One of five animations is picked for the life of this window; LastFrame and FramePath both
    // depend on the kind.
    m_animKind = Rand() % 5;
}

// Frames count from 0, so the results 5, 17 and 11 stand for 6, 18 and 12 pictures. These numbers
// must match the picture files that FramePath names.
int UISeekPartyWnd::LastFrame() const {
    switch (m_animKind) {
    case 0:
    case 1:
        return 5;
    case 2:
        return 17;
    default:
        return 11;
    }
}

// Kind 2 at frame 7 gives "type_02\seekparty_dalgirin_02_7.bmp" under the seekparty folder. The
// result points into m_animPath, so the next call overwrites it.
const char* UISeekPartyWnd::FramePath() {
    const char* name = m_animKind <= 1 ? "bibibic" : m_animKind <= 3 ? "dalgirin" : "boya";
    std::snprintf(m_animPath, sizeof m_animPath,
                  "유저인터페이스\\basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp",
                  m_animKind, name, m_animKind, m_frame);
    return m_animPath;
}

std::string UISeekPartyWnd::ElapsedText() const {
    // 3725000 ms are 3725 seconds and print as "01:02:05". No field exceeds two digits, so the
    // text fits the buffer.
    const uint32_t seconds = m_elapsed / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 60, (seconds / 60) % 60,
                  seconds % 60);
    return text;
}

void UISeekPartyWnd::OnProcess() {
    const uint32_t now = platform::timeGetTime();
    // The unsigned difference stays right when the millisecond tick wraps past its 32-bit end. A
    // plain comparison of now with a stored deadline would fail there.
    if (now - m_lastTick <= m_interval)
        return;
    // The frame goes back to 0 after the last one. As m_frame starts at 1, the first round skips
    // picture 0.
    m_frame = m_frame >= LastFrame() ? 0 : m_frame + 1;
    m_elapsed += m_interval;
    m_lastTick = now;
    Invalidate();
}

void UISeekPartyWnd::SetUpScrollBar() {
    if (!m_scrollBar)
        return;
    // With 8 applicants the range is 3, so the lowest position shows rows 3 to 7. With five or
    // fewer there is nothing to scroll, and m_scrollActive makes OnWheel ignore the wheel.
    const int n = int(g_session.m_partyListMgr.GetApplicants().size());
    m_scrollActive = n > kShownApplicants;
    if (m_scrollActive) {
        m_scrollBar->SetRange(n - kShownApplicants, kShownApplicants, n);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollBar->SetRange(0, kShownApplicants, n);
        m_scrollBar->SetPos(0);
    }
}

void UISeekPartyWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    FillColourChip(*this, 0, kTitleHeight, m_w, m_h - 38);
    if (!m_isMinimised)
        DrawBitmap(1, 18, LoadUIBitmap(FramePath()), false);
    const std::vector<PartyApplicantInfo>& applicants = g_session.m_partyListMgr.GetApplicants();
    const uint32_t black = RGB(0, 0, 0);
    for (int row = 0; row < kShownApplicants; ++row) {
        const size_t at = size_t(m_scrollPos + row);
        // The list can change between draws, so the index is checked against its present size, and
        // drawing stops at the first row past the end.
        if (m_scrollPos + row < 0 || at >= applicants.size())
            break;
        const PartyApplicantInfo& applicant = applicants[at];
        // A row is 30 pixels high: the third has its name at y 80 and its job line at 92. OnRBtnUp
        // divides by the same 30, so the two must change together.
        const int y = 20 + 30 * row;
        TextOutA(10, y, applicant.m_name.c_str(), 0, 0, 12, black);
        const std::string line = "( " + g_session.GetJobName(applicant.m_job) + " Lv." +
                                 std::to_string(applicant.m_level) + " )";
        TextOutA(10, y + 12, line.c_str(), 0, 0, 12, black);
    }
    // Repeated at each draw, so that the bar follows applicants who came or went since the last
    // one.
    SetUpScrollBar();
    DrawButtonBar(0, 0, 1);
    TextOutA(2, m_h - 20, ElapsedText().c_str(), 0, 0, 12, black);
}

void UISeekPartyWnd::OnRBtnUp(int, int y) {
    const int n = int(g_session.m_partyListMgr.GetApplicants().size());
    // y below 10 is sorted out first because integer division rounds towards zero: (5 - 10) / 30
    // is 0 and would select a row. With m_scrollPos 2, a click at y 75 gives 65 / 30 + 2 = 4.
    const int row = y >= 10 ? (y - 10) / 30 + m_scrollPos : -1;
    // A click past the last applicant clears the selection, and then no menu opens.
    const int selected = row >= 0 && row < n ? row : -1;
    if (selected != m_selRow) {
        m_selRow = selected;
        Invalidate();
    }
    if (m_selRow != -1)
        SendMsg(this, kWndMsgOpenMenu, 0, 0, 0, 0);
}

void UISeekPartyWnd::OnWheel(int delta) {
    if (m_scrollActive)
        SendMsg(this, kWndMsgScrollRows, delta > 0 ? -3 : 3, 0, 0, 0);
}

// Returns the rows really moved, which may be fewer than asked: with 8 applicants, position 2 and
// step 3, the position stops at 3 and the result is 1. The page messages move a single row and
// ignore step. The inner max matters as well, since std::clamp requires an upper bound that is not
// below the lower.
int UISeekPartyWnd::Scroll(int message, int step) {
    const int n = int(g_session.m_partyListMgr.GetApplicants().size());
    const int old = m_scrollPos;
    const int pos = message == kWndMsgPageUp     ? old - 1
                    : message == kWndMsgPageDown ? old + 1
                                                 : old + step;
    // Never below 0, even when every applicant fits.
    m_scrollPos = std::clamp(pos, 0, std::max(0, n - kShownApplicants));
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_scrollPos);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    return m_scrollPos - old;
}

void UISeekPartyWnd::ToggleMinimised() {
    if (m_isMinimised) {
        Resize(m_w, m_savedHeight);
    } else {
        // Saved before Resize, because the next toggle restores this height.
        m_savedHeight = m_h;
        Resize(m_w, kMinimisedHeight);
    }
    m_isMinimised = m_isMinimised ? 0 : 1;
    // The buttons are placed from the bottom edge, so they move after the resize; at the minimised
    // height of 44 they stand at y 20.
    if (m_callButton)
        m_callButton->Move(m_w - 46, m_h - 24);
    if (m_rewriteButton)
        m_rewriteButton->Move(m_w - 92, m_h - 24);
    Invalidate();
}

void UISeekPartyWnd::Whisper() {
    // No whisper goes to the own character or without a selected row. The row is only a test here;
    // the name comes from the copy that OpenMenu made.
    if (m_selRow == -1 || m_selApplicant.m_name == g_session.GetCharName())
        return;
    // The message carries a bare pointer, so a local copy keeps the text alive until the call
    // returns.
    const std::string name = m_selApplicant.m_name;
    g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
}

void UISeekPartyWnd::OpenMenu() {
    // Items and menu window are replaced together, since a choice arrives as an index and would
    // mean something else against another list.
    m_menuItems.clear();
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    const std::vector<PartyApplicantInfo>& applicants = g_session.m_partyListMgr.GetApplicants();
    if (m_selRow < 0 || size_t(m_selRow) >= applicants.size())
        return;
    // A copy, not a reference: the list may change while the menu is open, and the command must
    // still reach the applicant whose name the menu shows.
    m_selApplicant = applicants[size_t(m_selRow)];
    const std::string lead = "(" + m_selApplicant.m_name;
    m_menuItems = {{lead + GetMsgStr(2038), kMenuAccept},
                   {lead + GetMsgStr(2039), kMenuDeny},
                   {lead + GetMsgStr(2040), kMenuEquipment},
                   {GetMsgStr(2043), kMenuWhisper}};
    OpenPartyMenu(this, kSeekPartyWnd, m_menuItems);
}

void UISeekPartyWnd::MenuCommand(int kind) {
    // Nothing goes out for a menu whose applicant is no longer selected.
    if (m_selRow == -1)
        return;
    // Copied again, so that nothing called below can change the applicant halfway through a
    // command.
    const PartyApplicantInfo applicant = m_selApplicant;
    switch (kind) {
    case kMenuWhisper:
        Whisper();
        break;
    case kMenuEquipment:
        SendEquipmentView(applicant.m_accountId);
        break;
    case kMenuAccept: {
        // A longer name is refused, not cut, because a cut name could belong to another character.
        // The check also keeps the memcpy below inside its field.
        if (applicant.m_name.size() > kLongestName) {
            Box(kNameTooLongText);
            break;
        }
        // Two bytes of id, then the name. The array starts zeroed, so "Ann" is followed by 21 zero
        // bytes.
        uint8_t p[2 + kNameField] = {};
        PutU16(p, PACKET_CZ_INVITE_PARTY_BY_NAME);
        std::memcpy(p + 2, applicant.m_name.data(), applicant.m_name.size());
        Post(p, PACKET_CZ_INVITE_PARTY_BY_NAME);
        break;
    }
    case kMenuDeny:
        // Declining goes by account id, as the equipment view does; the invitation above goes by
        // name.
        SendPartyBookingDecline(applicant.m_accountId);
        break;
    default:
        break;
    }
}

intptr_t UISeekPartyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kOk:
            g_windowMgr.MakeWindow(kPartyRecruitCallWnd);
            return 0;
        case kCancel:
        case kClose: {
            // The window stays until the server confirms the end.
            SendPartyBookingEnd();
            return 0;
        }
        case kMinimise:
            ToggleMinimised();
            return 0;
        case kRewrite:
            g_windowMgr.MakeWindow(kSeekPartyMBReMakeWnd);
            return 0;
        case kWhisper:
            Whisper();
            return 0;
        default:
            break;
        }
        break;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return Scroll(message, int(a));
    case kWndMsgSetUp:
        TakeRecord(*this, m_savedRect, a, "UISeekPartyWnd");
        return 0;
    case kWndMsgMenuChosen:
        // The index is checked for being negative before the cast, which would turn it into a huge
        // number. Choices outside the list are ignored.
        if (a >= 0 && size_t(a) < m_menuItems.size())
            MenuCommand(m_menuItems[size_t(a)].kind);
        return 0;
    case kWndMsgOpenMenu:
        OpenMenu();
        return 0;
    default:
        break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
