/*
 * Runs five party windows: calling members, lifting blocks, confirming the recruiting fee,
 * answering a call, and a help page. The block list builds on the call window and shares its entry
 * map, drawing, clicks and scrolling, replacing how entries are gathered and what the OK button
 * sends. Button presses arrive in SendMsg as kWndMsgCommand, where a handler writes a packet by
 * hand and posts it if there is a connection. Party members, blocked names, money and fees come
 * from g_session. DeleteWindow destroys the window whose handler is running, so handlers return
 * right after it without touching their members.
 */
#include "ui/windows/social/party/party_recruit_wnds.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kViewerAppend = 29;
// The answer of Box that lets the fee window send its request although the money is short.
constexpr int kBoxAgreed = 223;
constexpr size_t kMemoBytes = 37;

const char* Title() {
    return CodePageLiteral("메시지", 949);
}

int Box(int textId) {
    return g_windowMgr.ErrorMsg(GetMsgStr(textId), 0, 1, 0, 0, Title());
}

// The length is the caller's own count and is not checked against a table, so it must not exceed
// the vector's size.
void Post(std::vector<uint8_t>& bytes, int length) {
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(length, bytes.data());
}

void PutU16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(v >> (8 * i));
}

// Creates a button with three state images and gives it to the parent as a child. The images are
// set before Create because m_widest and m_tallest supply the size. Null when the allocation
// fails, and then the parent gains no child.
UIBitmapButton* MakeSeekPartyButton(UIWindow* parent, const char* stem, int x, int y, int code) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string base = UIPathText("유저인터페이스\\basic_interface\\seekparty\\") + stem;
    button->SetBitmapName((base + "_a.bmp").c_str(), 0);
    button->SetBitmapName((base + "_b.bmp").c_str(), 1);
    button->SetBitmapName((base + "_c.bmp").c_str(), 2);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    parent->AddChild(button);
    return button;
}

UIStaticText* MakeText(UIWindow* parent, int x, int y, int w, int h, const std::string& text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, h);
    label->Move(x, y);
    parent->AddChild(label);
    label->SetTextEllipsis(text.c_str());
    return label;
}

} // namespace

// Hands out consecutive pieces of a buffer that the caller owns, with nothing to free one by one.
// A piece that would pass m_capacity yields null and leaves m_used alone, so m_used is the count
// of bytes laid out so far.
uint8_t* NMemoryHelper::Allocate(size_t n) {
    if (m_used + n > m_capacity)
        return nullptr;
    uint8_t* at = m_base + m_used;
    m_used += n;
    return at;
}

// Three bytes: the packet id and one answer byte. The recall window below passes 0 when the player
// accepts and 1 for a refusal or when the time runs out.
void SendRecallAnswer(int answer) {
    std::vector<uint8_t> p(3, 0);
    PutU16(p.data(), PACKET_CZ_PARTY_SEEK_CALL_ANSWER);
    p[2] = uint8_t(answer);
    Post(p, 3);
}

// ---- calling members ----

int UIPartyRecruitCallWnd::OwnId() const {
    return kPartyRecruitCallWnd;
}

// The page that Scroll works with, taken from the window's height; the fallback avoids a division
// by zero while no row height is set.
int UIPartyRecruitCallWnd::PageRows() const {
    return m_rowHeight > 0 ? m_h / m_rowHeight : kShownRows;
}

void UIPartyRecruitCallWnd::OnCreate(int w, int h) {
    MakeCloseButton(nullptr, 0);
    m_titleText = MakeText(this, 16, 2, 75, 15, GetMsgStr(2034));
    m_callButton = MakeSeekPartyButton(this, "btn_callmember", w - 46, h - 24, kOk);
    // The scroll bar may be missing after a failed allocation, so the drawing and scrolling code
    // tests the pointer before each use.
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 12, 17, 1, h);
        m_scrollBar->SetPos(0);
        AddChild(m_scrollBar);
    }
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// Adds the other party members, skipping the player's own account and records whose m_value is
// zero. emplace leaves an existing entry as it is, so a refresh keeps the selections, and a name
// goes to the game services only when its entry is new.
void UIPartyRecruitCallWnd::RefreshEntries() {
    const int count = g_session.GetPartyMemberCount();
    for (int i = 0; i < count; ++i) {
        const MemberInfo m = g_session.GetPartyMemberAt(size_t(i));
        if (!m.m_value || uint32_t(m.m_accountId) == g_session.m_accountId)
            continue;
        if (m_entries.emplace(m.m_accountId, Entry{m.m_name, 0}).second)
            if (CGameServices* mode = GameServices())
                mode->AddCharNameEntry(m.m_accountId, m.m_name);
    }
}

void UIPartyRecruitCallWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    DrawBox(0, 17, m_w, m_h - 38, RGB(r, g, b));
    DrawButtonBar(0, 0, 1);
    const int n = int(m_entries.size());
    // The list may have changed since the last scroll, so the position is brought back into 0 to n
    // before rows are skipped by it.
    m_scrollPos = std::clamp(m_scrollPos, 0, n);
    int k = 0, position = 0;
    // The map has no index, so the loop walks it in id order and passes over the first m_scrollPos
    // entries. k counts the drawn rows alone: the third one, k = 2, lies at y = 17 + 40 = 57.
    for (const auto& [id, entry] : m_entries) {
        if (position++ < m_scrollPos)
            continue;
        if (k >= kShownRows)
            break;
        const int y = 17 + 20 * k;
        if (entry.selected) {
            DrawBitmap(10, y + 5,
                       LoadUIBitmap("유저인터페이스\\basic_interface\\battle_option_a.bmp"), false);
            DrawBox(20, y, 100, 20, 0xDCBEBE);
        }
        TextOutA(23, y + 3, entry.name.c_str(), 0, 0, 12, RGB(0, 0, 0));
        ++k;
    }
    if (m_scrollBar) {
        // OnWheel and the key messages look at this flag, so a list that fits in the shown rows
        // does not react to them.
        m_scrollActive = n > kShownRows;
        if (m_scrollActive) {
            m_scrollBar->SetRange(n - kShownRows, kShownRows, n);
            m_scrollBar->SetPos(m_scrollPos);
        } else {
            m_scrollBar->SetRange(0, kShownRows, n);
            m_scrollBar->SetPos(0);
        }
    }
}

// Toggles the selection of the clicked entry. The position counts through the map in the same id
// order as OnDraw, so changing the order in one place means changing it in the other.
void UIPartyRecruitCallWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    const int row = (y - 17) / m_rowHeight;
    const int position = m_scrollPos + row;
    m_clickedRow = -1;
    // The test of y is needed beside the row: integer division rounds toward zero, so a click a
    // few pixels above 17 would also give row 0.
    if (y >= 17 && row < kShownRows && position >= 0 && position < int(m_entries.size())) {
        auto it = std::next(m_entries.begin(), position);
        it->second.selected = it->second.selected ? 0 : 1;
        m_clickedRow = position;
    }
    Invalidate();
}

// A positive delta moves three rows toward the start of the list, a negative one three rows toward
// its end.
void UIPartyRecruitCallWnd::OnWheel(int delta) {
    if (m_scrollActive)
        SendMsg(this, kWndMsgScrollRows, delta > 0 ? -3 : 3, 0, 0, 0);
}

// Moves the position and returns how many rows it really moved. A page step is one row short of a
// page, so one row stays in view as a link. With a page of 5, 12 entries and position 5, page down
// aims at 9, is held at 12 - 5 = 7 and returns 2.
int UIPartyRecruitCallWnd::Scroll(int message, int step) {
    const int page = PageRows();
    const int old = m_scrollPos;
    int pos = message == kWndMsgPageUp     ? old - (page - 1)
              : message == kWndMsgPageDown ? old + (page - 1)
                                           : old + step;
    // Never below 0, even when the page holds every entry.
    pos = std::clamp(pos, 0, std::max(0, int(m_entries.size()) - page));
    m_scrollPos = pos;
    if (m_scrollBar)
        m_scrollBar->Invalidate();
    Invalidate();
    return pos - old;
}

// Sends the selected account ids in one packet of varying length. The first pass counts them to
// size the buffer, the second writes them. Three selected members make 4 + 3 * 4 = 16 bytes; with
// none selected the bare 4-byte header still goes out.
void UIPartyRecruitCallWnd::CallSelected() {
    size_t n = 0;
    for (const auto& [id, entry] : m_entries)
        n += entry.selected ? 1 : 0;
    std::vector<uint8_t> buffer(4 * n + 4, 0);
    NMemoryHelper memory(buffer.data(), buffer.size());
    // Taken before the ids so that it lies at the front. It stays valid while the ids are written
    // because the vector is not resized again.
    uint8_t* header = memory.Allocate(4);
    for (const auto& [id, entry] : m_entries)
        if (entry.selected)
            if (uint8_t* at = memory.Allocate(4))
                PutU32(at, uint32_t(id));
    if (!header)
        return;
    PutU16(header, PACKET_CZ_PARTY_SEEK_CALL_MEMBERS);
    // Bytes 2 and 3 carry the length of the whole packet, the header included.
    PutU16(header + 2, uint32_t(4 + 4 * n));
    Post(buffer, int(memory.m_used));
}

intptr_t UIPartyRecruitCallWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            CallSelected();
            g_windowMgr.DeleteWindow(kPartyRecruitCallWnd);
            return 0;
        }
        if (a == kCancel || a == kClose) {
            // OwnId rather than a fixed id, because the block list sends its close and cancel
            // commands through this handler too.
            g_windowMgr.DeleteWindow(OwnId());
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        // The step in a counts for kWndMsgScrollRows alone; the page messages work out their own
        // distance.
        return Scroll(message, int(a));
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        if (m_scrollActive)
            return SendMsg(this, kWndMsgScrollRows, message == kWndMsgKeyUp ? -1 : 1, 0, 0, 0);
        return 0;
    case kWndMsgRefreshItems:
        RefreshEntries();
        // Rows can shift when entries come or go, so the remembered row is dropped.
        m_clickedRow = -1;
        Invalidate();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the block list ----

int UIPartyRecruitCutWnd::OwnId() const {
    return kPartyRecruitCutWnd;
}

int UIPartyRecruitCutWnd::PageRows() const {
    return 5;
}

void UIPartyRecruitCutWnd::OnCreate(int w, int h) {
    MakeText(this, 16, 2, w - 32, 15, GetMsgStr(2035));
    MakeCloseButton(nullptr, 0);
    MakeSeekPartyButton(this, "btn_clear", w - 66, h - 24, kOk);
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 10, 13, 1, h - 38);
        m_scrollBar->SetPos(0);
        AddChild(m_scrollBar);
    }
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

void UIPartyRecruitCutWnd::RefreshEntries() {
    // Names the holder no longer has leave; the others keep their selection.
    const std::map<int, std::string>& recruits = g_session.m_partyListMgr.GetRecruits();
    // erase returns the following entry, which keeps the walk valid. With entries 3, 5, 8 and
    // recruits 3, 8, 9, this loop removes 5 and the next one adds 9 unselected.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = recruits.count(it->first) ? std::next(it) : m_entries.erase(it);
    for (const auto& [id, name] : recruits)
        m_entries.emplace(id, Entry{name, 0});
}

// Sends one 6-byte request for each selected id and leaves the window open. The entries stay as
// well until a refresh finds their ids gone from GetRecruits. Other messages, closing and
// scrolling among them, go to the call window's handler.
intptr_t UIPartyRecruitCutWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kOk) {
        for (const auto& [id, entry] : m_entries) {
            if (!entry.selected)
                continue;
            std::vector<uint8_t> p(6, 0);
            PutU16(p.data(), PACKET_CZ_PARTY_SEEK_UNBLOCK);
            PutU32(p.data() + 2, uint32_t(id));
            Post(p, 6);
        }
        return 0;
    }
    return UIPartyRecruitCallWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the fee ----

void UIPartyRecruitMoneyWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton(nullptr, 0);
    m_titleText = MakeText(this, 16, 2, w - 32, 15, GetMsgStr(1694));
    // The fee is put into the text once, at creation, while the OK handler reads it anew from the
    // store.
    MakeText(this, 16, 40, w - 16, 15, FormatMsg(2036, {g_session.m_partyListMgr.m_recruitFee}));
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 92, h - 24, kOk);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 43, h - 24, kCancel);
}

void UIPartyRecruitMoneyWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
}

intptr_t UIPartyRecruitMoneyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kOk) {
        // Copied first: the window goes at the end either way.
        const PartyListMgr& store = g_session.m_partyListMgr;
        const std::string memo = m_memo;
        // The question appears only when the money is below the fee; any answer but kBoxAgreed
        // then closes the window without a request.
        const bool send = g_session.m_money >= store.m_recruitFee || Box(2037) == kBoxAgreed;
        if (send) {
            // 41 bytes: the id, the level at 2 and the 37-byte memo field at 4. A shorter memo
            // leaves zeros behind it.
            std::vector<uint8_t> p(41, 0);
            PutU16(p.data(), PACKET_CZ_PARTY_SEEK_ENROL);
            PutU16(p.data() + 2, uint32_t(store.m_recruitLevel));
            std::memcpy(p.data() + 4, memo.data(), std::min(memo.size(), kMemoBytes));
            Post(p, 41);
        }
        g_windowMgr.DeleteWindow(kPartyRecruitMoneyWnd);
        return 0;
    }
    if (message == kWndMsgCommand && (a == kCancel || a == kClose)) {
        g_windowMgr.DeleteWindow(kPartyRecruitMoneyWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the call's question ----

void UIPartyRecruitRecallMsgWnd::OnCreate(int w, int h) {
    m_titleText = MakeText(this, 20, 3, 50, 20, GetMsgStr(1694));
    m_textViewer = MakeTextViewer(this, 0, 17, 270, 60);
    m_countText = MakeText(this, 0, h - 50, 150, 20, "");
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 99, h - 24, kOk);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 50, h - 24, kCancel);
    m_interval = 1000;
    // The countdown starts here, at creation, not when SetRecall brings the text.
    m_lastTick = platform::timeGetTime();
}

// Keeps the fee for the comparison on OK and shows the question with the map's display name, its
// plain name and the fee. A null map name counts as an empty one.
void UIPartyRecruitRecallMsgWnd::SetRecall(const char* mapName, int fee) {
    m_fee = fee;
    const std::string map = mapName ? mapName : "";
    const std::string text =
        FormatMsg(2033, {g_session.GetMapDisplayName(map.c_str()).c_str(), map.c_str(), fee});
    if (m_textViewer)
        m_textViewer->SendMsg(this, kViewerAppend, reinterpret_cast<intptr_t>(text.c_str()), 60, 0,
                              0);
}

int UIPartyRecruitRecallMsgWnd::SecondsLeft() const {
    // The modulo takes off at most 59 seconds, so kAnswerSeconds must not be above 59 if the count
    // is to reach 0. At m_elapsed 7000 it is 7 lower than at the start.
    return kAnswerSeconds - int((m_elapsed / 1000) % 60);
}

// Counts the time and refuses the call when it is used up. The refusal goes through SendMsg to
// Answer, which deletes this window, so it has to stay the last statement.
void UIPartyRecruitRecallMsgWnd::OnProcess() {
    const uint32_t now = platform::timeGetTime();
    m_lastDiff = now - m_lastTick;
    if (m_lastDiff > m_interval) {
        // Adds one interval however late the step comes: after a pause of 2500 ms the countdown
        // drops by one second, not two.
        m_elapsed += m_interval;
        m_lastTick = now;
        Invalidate();
    }
    // Refused in the frame's step, where the manager walks a copy of its windows.
    if (SecondsLeft() <= 0)
        SendMsg(this, kWndMsgCommand, kCancel, 0, 0, 0);
}

void UIPartyRecruitRecallMsgWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    DrawBox(0, 17, m_w, m_h - 38, RGB(r, g, b));
    DrawButtonBar(0, 0, 1);
    if (m_countText)
        m_countText->SetTextEllipsis(FormatMsg(2032, {SecondsLeft()}).c_str());
}

// A negative answer closes the window without telling the server anything.
void UIPartyRecruitRecallMsgWnd::Answer(int answer) {
    if (answer >= 0)
        SendRecallAnswer(answer);
    g_windowMgr.DeleteWindow(kPartyRecruitRecallMsgWnd); // deletes this window
}

intptr_t UIPartyRecruitRecallMsgWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                             intptr_t c, intptr_t d) {
    if (message == kWndMsgSetRecall) {
        SetRecall(reinterpret_cast<const char*>(a), int(b));
        return 0;
    }
    if (message == kWndMsgCommand && a == kOk) {
        // Money equal to the fee is enough. When it falls short, the player sees a message and the
        // window closes with no answer sent, unlike the cancel button, which sends 1.
        if (m_fee > g_session.m_money) {
            Box(2045);
            Answer(-1);
        } else {
            Answer(0);
        }
        return 0;
    }
    if (message == kWndMsgCommand && a == kCancel) {
        Answer(1);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the help ----

void UIPartyBookingHelpWnd::OnCreate(int, int) {
    MakeBaseButton();
    MakeCloseButton(nullptr, 0);
}

void UIPartyBookingHelpWnd::OnDraw() {
    const int top = DrawTitleBar(false, GetMsgStr(1716), 0);
    DrawBody(top, 0, nullptr);
    // Fixed text, drawn anew each time, so the fees and maps named here do not follow the values
    // the server sends. Lines that begin with spaces continue the fee above them.
    static const char* const kLines[] = {
        "/파티모집: 파티 모집 창을 여닫습니다.",
        "/모집리스트: 파티 모집 리스트 창을 여닫습니다.",
        "/결성 ‘파티 이름’: 새로운 파티를 만듭니다.",
        "/초대 ‘아이디’: 지정한 캐릭터를 파티에 초대합니다.",
        "[소환 기능을 사용할 수 있는 맵]",
        "1000제니:gef_fild01, anthell01, anthell02,alb2trea",
        "3000제니:xmas_dun01",
        "5000제니:mjo_dun01, in_orcs01, iz_dun00",
        "         moc_pryd01, cmd_fild03, mjolnir_07, moc_fild17",
        "7000제니:gef_dun00, pay_dun00, beach_dun3,",
        "         in_sphinx1, ein_dun01",
        "10000제니:ice_dun01, mag_dun01, jupe_cave,",
        "          odin_tem01, glast_01, thor_v01",
    };
    int y = 25;
    for (const char* line : kLines) {
        TextOutA(10, y, CodePageLiteral(line, 949), 0, 0, 12, RGB(0, 0, 0));
        // The 13 lines run from y = 25 to 25 + 12 * 15 = 205; each further line needs 15 pixels
        // more of window height.
        y += 15;
    }
}

intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kClose) {
        g_windowMgr.DeleteWindow(kPartyBookingHelpWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
