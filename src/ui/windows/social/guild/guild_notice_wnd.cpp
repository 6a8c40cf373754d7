/*
 * Runs two guild pages, the notice editor and the list of banished members. The notice page fills
 * its edits from the shared guild record, marks subject and body as edited when their commands
 * arrive, and offers the send button to the master once both marks are set; sending joins the body
 * lines, cuts them to the packet's room and clears the marks. The banished page keeps no copy:
 * drawing, hit tests and scrolling read g_guildInfo.m_banished directly, so a refresh only has to
 * redraw and adjust the scroll range.
 */
#include "ui/windows/social/guild/guild_notice_wnd.h"

#include <iterator>
#include <new>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kSend = 231, kSubject = 235, kBodyLine = 236;
constexpr size_t kSubjectBytes = 59, kBodyBytes = 119;
constexpr int kFont = 12;
constexpr int kRowTop = 65, kRowPitch = 19;

void Text(UIWindow& w, int x, int y, const std::string& text) {
    w.TextOutA(x, y, text.c_str(), 0, 0, kFont, 0);
}

// The room a text has in its packet field after the language's mark.
size_t Room(size_t field) {
    // A mark of 4 bytes would leave 55 of a 59-byte field. A mark as long as the field or longer
    // gives 0, where the plain unsigned subtraction would wrap to a huge size.
    const size_t prefix = LanguagePrefixBytes();
    return prefix < field ? field - prefix : 0;
}

// May return null, so the draw tests each pointer. The text stays off the page until a row needs
// it.
UIStaticText* RowText(UIWindow& parent, int w) {
    auto* text = new (std::nothrow) UIStaticText();
    if (!text)
        return nullptr;
    text->Create(w, 15);
    text->Move(-200, -200);
    parent.AddChild(text);
    return text;
}

} // namespace

std::string JoinNoticeLines(const std::string* lines, int count) {
    std::string body;
    // Empty lines vanish and each kept line is followed by a space, the last one too: "Meet", ""
    // and "at 8" become "Meet at 8 ". That final space counts toward the packet's room. The caller
    // must supply at least count strings.
    for (int i = 0; i < count; ++i)
        if (!lines[i].empty())
            body += lines[i] + " ";
    return body;
}

// ---- the notice

void UIGuildNoticeWnd::OnCreate(int w, int h) {
    MakeTabBar();
    m_subjectEdited = m_bodyEdited = 0;
    RequestGuildBasics();
    m_subject = MakeGuildEdit(this, 50, 66, w - 60, 16, int(Room(kSubjectBytes)), 242, kSubject);
    // Each line alone may fill the whole body room; the limit on all of them together is applied
    // in Send, after joining.
    for (int i = 0; i < kLines; ++i)
        m_body[i] =
            MakeGuildEdit(this, 5, 104 + 19 * i, w - 10, 16, int(Room(kBodyBytes)), 242, kBodyLine);
    if (m_subject)
        m_subject->SetText(g_guildInfo.m_noticeSubject.c_str());
    // The record holds the body as one string without line divisions, so all of it goes into the
    // first line.
    if (m_body[0])
        m_body[0]->SetText(g_guildInfo.m_noticeBody.c_str());
    m_send = MakeStateButton(this, "유저인터페이스\\btn_send", -200, -200, kSend);
    PlaceSend();
    if (m_subject)
        g_windowMgr.SetFocusEdit(m_subject);
    (void)h;
}

void UIGuildNoticeWnd::PlaceSend() {
    if (!m_send)
        return;
    // Both marks are needed: a master who changed just the subject does not see the button yet.
    // The master flag is read at every call, which is why a refresh calls this too.
    if (g_guildInfo.m_isMaster && m_subjectEdited && m_bodyEdited)
        m_send->Move(m_w - 46, m_h - 24);
    else
        m_send->Move(-200, -200);
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    Text(*this, 5, 67, FormatChecked("%s:", {GetMsgStr(515)}));
    Text(*this, 5, 86, FormatChecked("%s:", {GetMsgStr(516)}));
}

void UIGuildNoticeWnd::Send() {
    std::string lines[kLines];
    // A line whose edit could not be made stays an empty string, which the joining skips.
    for (int i = 0; i < kLines; ++i)
        if (m_body[i])
            lines[i] = m_body[i]->GetText();
    // The joined lines are cut at a character to what the packet keeps.
    const std::string body = CutAtChar(JoinNoticeLines(lines, kLines), Room(kBodyBytes));
    const std::string subject = m_subject ? m_subject->GetText() : "";
    // The message carries bare pointers into the two local strings, which last only until Send
    // returns.
    if (g_guildInfo.m_isMaster)
        GuildModeMsg(MM_REQ_GUILD_NOTICE, g_guildInfo.m_guildId,
                     reinterpret_cast<intptr_t>(subject.c_str()),
                     reinterpret_cast<intptr_t>(body.c_str()));
    // Clearing the marks hides the button again, so another notice needs a new edit of both
    // subject and body.
    m_subjectEdited = m_bodyEdited = 0;
    PlaceSend();
    Invalidate();
}

intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        case kSend:
            Send();
            return 0;
        case kSubject:
            m_subjectEdited = 1;
            PlaceSend();
            return 0;
        // All body lines report under this one id, since it only matters that some line was
        // touched.
        case kBodyLine:
            m_bodyEdited = 1;
            PlaceSend();
            return 0;
        default:
            break;
        }
        break;
    // The edits are not filled again here, so a text being typed survives a refresh.
    case kWndMsgRefreshState:
        PlaceSend();
        InvalidateTree();
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the banished members

void UIGuildBanishedMemberWnd::OnCreate(int w, int h) {
    MakeTabBar();
    RequestGuildBasics();
    GuildModeMsg(MM_REQ_GUILD_MENU, 4);
    m_list.first = 0;
    // The first entry starts out highlighted, if there is one.
    m_list.selected = 0;
    m_list.perRow = 1;
    m_list.visible = kRows;
    m_list.bar = new (std::nothrow) UIScrollBar();
    if (m_list.bar) {
        m_list.bar->Setup(w - 15, 63, 1, h - 87);
        AddChild(m_list.bar);
    }
    for (int r = 0; r < kRows; ++r) {
        m_names[r] = RowText(*this, 78);
        m_reasons[r] = RowText(*this, 288);
    }
    m_list.UpdateScroll(int(g_guildInfo.m_banished.size()));
}

int UIGuildBanishedMemberWnd::HitTestRow(int x, int y) const {
    if (x <= 3 || x > m_w - 14)
        return -1;
    return m_list.Hit(y, kRowTop, kRowPitch, kRows, int(g_guildInfo.m_banished.size()));
}

void UIGuildBanishedMemberWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // A click this high leaves the selection alone; one further down that hits no entry clears it.
    if (y <= 41)
        return;
    const int hit = HitTestRow(x, y);
    if (hit != m_list.selected) {
        m_list.selected = hit;
        Invalidate();
    }
}

void UIGuildBanishedMemberWnd::OnWheel(int delta) {
    ListWheel(m_list, delta);
}

void UIGuildBanishedMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Parking every text first keeps rows beyond the end of the list from showing earlier entries.
    for (int r = 0; r < kRows; ++r) {
        if (m_names[r])
            m_names[r]->Move(-200, -200);
        if (m_reasons[r])
            m_reasons[r]->Move(-200, -200);
    }
    DrawBox(4, 45, m_w - 22, m_h - 88, ColorChipColorRef(14, 6));
    // Strip 0 is the header at y 46; strip 1 falls on 65, which is kRowTop, so the strips and the
    // row texts must keep the same pitch.
    for (int j = 0; j <= kRows; ++j) {
        DrawBox(5, 46 + kRowPitch * j, 82, 18, ColorChipColorRef(2, 2));
        DrawBox(88, 46 + kRowPitch * j, 292, 18, ColorChipColorRef(2, 2));
    }
    Text(*this, 8, 49, GetMsgStr(407));
    Text(*this, 91, 49, GetMsgStr(462));
    auto it = g_guildInfo.m_banished.begin();
    // The list can shrink below the scroll position between draws, and advancing past the end is
    // undefined. With first at 8 and 5 entries it advances 5, reaches the end and draws no rows.
    std::advance(it, std::min<size_t>(size_t(m_list.first), g_guildInfo.m_banished.size()));
    for (int r = 0; r < kRows && it != g_guildInfo.m_banished.end(); ++r, ++it) {
        const int y = kRowTop + kRowPitch * r;
        // Row and iterator move together, so first + r is the entry's list index: with first at 3,
        // row 2 shows entry 5.
        if (m_list.first + r == m_list.selected)
            DrawBox(5, y, m_w - 24, 18, ColorChipColorRef(6, 2));
        if (m_names[r]) {
            m_names[r]->Move(8, y + 3);
            m_names[r]->SetTextEllipsis(it->m_bannedName.c_str());
        }
        if (m_reasons[r]) {
            m_reasons[r]->Move(91, y + 3);
            m_reasons[r]->SetTextEllipsis(it->m_reason.c_str());
        }
    }
}

intptr_t UIGuildBanishedMemberWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                           intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        }
        break;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return ListScroll(m_list, message, a, int(g_guildInfo.m_banished.size()));
    case kWndMsgRefreshState:
        InvalidateTree();
        // The scroll range follows the record's new count.
        m_list.UpdateScroll(int(g_guildInfo.m_banished.size()));
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
