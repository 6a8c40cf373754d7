/*
 * Shows the guild's members in five scrolled rows and lets the master reassign positions. Drawing,
 * hit tests and the menu work on m_members, a copy of the shared guild record's list, and the
 * selected index into it ties clicks, drop-down and menu commands together. Position picks gather
 * in m_pending under the character id, show in the rows at once and go out together on OK. SendMsg
 * routes every button, scroll, drop-down and menu event; its refresh case takes a new copy and
 * lays the unsent picks over it.
 */
#include "ui/windows/social/guild/guild_member_manage_wnd.h"

#include <algorithm>
#include <new>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "session/game_session.h"
#include "session/member_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kPositionButton = 227;
constexpr int kInvite = 5, kExpel = 16, kLeave = 17, kInformation = 18;
// Row r starts at y 81 + 35 * r, so the five rows cover y 81 to 255.
constexpr int kRowTop = 81, kRowPitch = 35;
constexpr int kFont = 12;
constexpr int kMsgInformation = 129, kMsgExpel = 509, kMsgLeave = 508, kMsgInvite = 1330;
// Cells start at x 5 and stand one pixel apart, giving 5, 91, 160, 204, 235, 276 and 319. Each
// kHeaderX entry is its cell's start plus 3, so a changed width moves every later header, and the
// fixed x positions in OnDraw with it.
constexpr int kColumnWidths[] = {85, 68, 43, 30, 40, 42, 62};
constexpr int kHeaderMsgs[] = {407, 503, 504, 408, 505, 506, 507};
constexpr int kHeaderX[] = {8, 94, 163, 207, 238, 279, 322};
constexpr uint32_t kOnlineRow = 0xE4FFE2; // RGB (226, 255, 228) as a COLORREF

// Jobs of one name, and the first message of each column (-1: none).
struct GenderedJobs {
    // male serves a nonzero sex and female a zero one. Each is the message of the range's first
    // job; later jobs count up from it unless oneMessage is set.
    int first, last, male, female;
    bool oneMessage; // every job of the range shares the two messages
};
constexpr GenderedJobs kGenderedJobs[] = {
    {0, 0, 861, 874, false},        {1, 12, 862, 875, false},
    {14, 18, 958, 964, false},      {19, 19, 963, -1, false},
    {20, 20, -1, 969, false},       {23, 23, 1115, 1116, false},
    {4001, 4007, 970, 977, false},  {4008, 4013, 984, 990, false},
    {4015, 4019, 996, 1002, false}, {4020, 4020, 1001, -1, false},
    {4021, 4021, -1, 1007, false},  {4046, 4046, 1117, 1118, false},
    {4047, 4048, 1119, 1120, true}, {4049, 4049, 1121, 1122, false},
};

bool NamesJobsBySex() {
    return g_serviceType == 5 || g_serviceType == 6 || g_serviceType == 12;
}

void Text(UIWindow& w, int x, int y, const std::string& text) {
    w.TextOutA(x, y, text.c_str(), 0, 0, kFont, 0);
}

// Returns null when the allocation fails, so every user of a row's text tests the pointer. A new
// text waits off the page until OnDraw moves it into a row.
UIStaticText* RowText(UIWindow& parent, int w) {
    auto* text = new (std::nothrow) UIStaticText();
    if (!text)
        return nullptr;
    text->Create(w, 15);
    text->Move(-200, -200);
    parent.AddChild(text);
    return text;
}

// Uses find because operator[] would add an empty title for an unknown id, and OpenPositions takes
// the size of this shared map as the number of positions.
std::string TitleOf(int positionId) {
    auto it = g_guildInfo.m_positionTitles.find(positionId);
    return it == g_guildInfo.m_positionTitles.end() ? std::string() : it->second;
}

} // namespace

std::string GuildMemberJobName(int job, int sex) {
    const std::string name = g_session.GetJobName(job);
    if (!NamesJobsBySex())
        return name;
    // Jobs are matched by name, so table order decides between jobs of one name. If the first
    // match is job 3, the message is 862 + 2 = 864 for a nonzero sex and 875 + 2 = 877 for zero.
    for (const GenderedJobs& row : kGenderedJobs)
        for (int j = row.first; j <= row.last; ++j) {
            if (g_session.GetJobName(j) != name)
                continue;
            const int base = sex != 0 ? row.male : row.female;
            // A missing column ends the search with the plain name; later rows are not tried.
            if (base < 0)
                return name;
            // Job 4048 shows why oneMessage exists: counting up from 1119 would give 1120, the
            // message of the other sex.
            return GetMsgStr(row.oneMessage ? base : base + (j - row.first));
        }
    return name;
}

void UIGuildMemberManageWnd::OnCreate(int w, int h) {
    MakeTabBar();
    RequestGuildBasics();
    g_guildInfo.m_membersLoaded = 1;
    GuildModeMsg(MM_REQ_GUILD_MENU, 1);
    // The page opens with the members the record already holds; Reload replaces them when a
    // refresh message arrives.
    m_members.assign(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end());
    m_list.first = 0;
    // Index 10 lies beyond the five rows shown at first, so no row starts highlighted.
    m_list.selected = 10; // as the page always began
    m_list.perRow = 1;
    m_list.visible = kRows;
    for (int r = 0; r < kRows; ++r) {
        m_names[r] = RowText(*this, 44);
        m_titles[r] = RowText(*this, 52);
        m_jobs[r] = RowText(*this, 39);
        m_memos[r] = RowText(*this, 39);
    }
    // For anyone but the master the pointers stay null, and OpenPositions stops at its first test.
    if (g_guildInfo.m_isMaster)
        for (int r = 0; r < kRows; ++r)
            m_positionButtons[r] =
                MakeGuildButton(this, "유저인터페이스\\basic_interface\\txtbox_btn_a.bmp",
                                "유저인터페이스\\basic_interface\\txtbox_btn_b.bmp",
                                "유저인터페이스\\basic_interface\\txtbox_btn_c.bmp", 142,
                                kRowTop + kRowPitch * r, kPositionButton);
    m_list.bar = new (std::nothrow) UIScrollBar();
    if (m_list.bar) {
        m_list.bar->Setup(w - 15, 63, 1, h - 87);
        AddChild(m_list.bar);
    }
    m_ok = MakeStateButton(this, "유저인터페이스\\btn_ok", -200, -200, kOk);
    m_confirmCode = kOk;
    PlaceOk();
    m_list.UpdateScroll(int(m_members.size()));
}

// The button is shown and hidden by moving it. RecordChange calls this because m_pending may have
// grown, Reload because the master flag may have changed.
void UIGuildMemberManageWnd::PlaceOk() {
    if (!m_ok)
        return;
    if (g_guildInfo.m_isMaster && !m_pending.empty())
        m_ok->Move(m_w - 61, m_h - 23);
    else
        m_ok->Move(-200, -200);
}

void UIGuildMemberManageWnd::Reload() {
    m_members.assign(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end());
    // Changes not sent yet stay, and the rows show them.
    for (GuildMember& m : m_members) {
        // Looking up by character id finds the right member even when the new list has another
        // order. The title is replaced along with the id because the rows draw the title's text.
        auto it = m_pending.find(m.m_charId);
        if (it != m_pending.end()) {
            m.m_positionId = it->second.m_positionId;
            m.m_positionTitle = TitleOf(m.m_positionId);
        }
    }
    InvalidateTree();
    PlaceOk();
    m_list.UpdateScroll(int(m_members.size()));
}

// Hands out a copy, so the caller's member stays valid if m_members is replaced meanwhile. On
// false, out is left untouched.
bool UIGuildMemberManageWnd::GetMemberAt(int index, GuildMember& out) const {
    if (index < 0 || size_t(index) >= m_members.size())
        return false;
    out = m_members[size_t(index)];
    return true;
}

int UIGuildMemberManageWnd::HitTestRow(int x, int y) const {
    // The upper bound on y needs its own test: division rounds toward zero, so y 70 would
    // otherwise count as row 0. With first at 2, y 150 gives 2 + 69 / 35 = 3.
    if (x <= 3 || x > m_w - 14 || y <= 80 || y >= kRowTop + kRowPitch * kRows)
        return -1;
    const int index = m_list.first + (y - kRowTop) / kRowPitch;
    return index < int(m_members.size()) ? index : -1;
}

void UIGuildMemberManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // Clicks this high keep the selection. Further down, a click outside the filled rows gives -1
    // and clears it.
    if (y <= 41)
        return;
    const int hit = HitTestRow(x, y);
    if (hit != m_list.selected) {
        m_list.selected = hit;
        Invalidate();
    }
}

// Selecting on the press matters because the release opens the menu for whatever is selected by
// then.
void UIGuildMemberManageWnd::OnRBtnDown(int x, int y) {
    const int hit = HitTestRow(x, y);
    if (hit != m_list.selected) {
        m_list.selected = hit;
        Invalidate();
    }
}

void UIGuildMemberManageWnd::OnRBtnUp(int, int) {
    SendMsg(this, kWndMsgMemberMenu, 0, 0, 0, 0);
}

void UIGuildMemberManageWnd::OnWheel(int delta) {
    ListWheel(m_list, delta);
}

void UIGuildMemberManageWnd::DrawHead(const GuildMember& member, int x, int y) {
    // The name lookups get the address of this copy and can change it; the palette lookup further
    // down uses the value they leave, so it has to come after them.
    int head = member.m_headStyle;
    std::string sprName, actName;
    g_session.GetHeadSprName(sprName, member.m_job, member.m_sex, &head);
    g_session.GetHeadActName(actName, member.m_job, member.m_sex, &head);
    if (sprName.empty() || actName.empty())
        return;
    CResMgr& res = GetResMgr();
    // The casts give null for a missing resource as well as for one of another type, so a single
    // test covers both.
    auto* spr = dynamic_cast<CSprRes*>(res.GetRes(sprName.c_str()));
    auto* act = dynamic_cast<CActRes*>(res.GetRes(actName.c_str()));
    if (!spr || !act || act->m_actions.empty() || act->GetMotionCount(0) < 1)
        return;
    const ActMotion& motion = act->GetMotion(0, 0);
    // The head is taken from layer 1 of the first motion, hence the need for two layers.
    if (motion.layers.size() < 2 || motion.layers[1].spriteIndex < 0)
        return;
    // Copied because the offset is zeroed below, which must not touch the loaded action that other
    // drawing may share.
    ActLayer layer = motion.layers[1];
    const SprFrame* image = spr->GetFrame(layer.spriteType == 1 ? 1 : 0, layer.spriteIndex);
    if (!image)
        return;
    // The sprite's own palette stays in use unless the member has a nonzero palette number and
    // that palette's name and resource are both found.
    const SprPalette* palette = &spr->m_palette;
    if (member.m_headPalette != 0) {
        std::string palName;
        g_session.GetHeadPalName(palName, head, member.m_headPalette, member.m_sex, 0);
        if (!palName.empty())
            if (auto* pal = dynamic_cast<CPaletteRes*>(res.GetRes(palName.c_str())))
                palette = &pal->m_palette;
    }
    layer.x = layer.y = 0; // the picture's corner goes to the point
    DrawSpriteLayer(x, y, image, layer, palette, 1.0f);
}

void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (int r = 0; r < kRows; ++r) {
        // All row controls are parked first and only rows with a member get theirs back; otherwise
        // a shortened list would leave old texts standing. The casts give the braced list one
        // common type.
        for (UIWindow* c : {static_cast<UIWindow*>(m_names[r]), static_cast<UIWindow*>(m_titles[r]),
                            static_cast<UIWindow*>(m_jobs[r]), static_cast<UIWindow*>(m_memos[r]),
                            static_cast<UIWindow*>(m_positionButtons[r])})
            if (c)
                c->Move(-200, -200);
    }
    DrawBox(4, 45, m_w - 22, m_h - 106, ColorChipColorRef(14, 6));
    for (int j = 0; j <= kRows; ++j) {
        const int y = j == 0 ? 46 : kRowTop + kRowPitch * (j - 1);
        int x = 5;
        for (int width : kColumnWidths) {
            // Boxes 34 high on a pitch of 35 let the background show through as grid lines.
            DrawBox(x, y, width, 34, ColorChipColorRef(2, 2));
            x += width + 1;
        }
    }
    for (size_t i = 0; i < std::size(kHeaderMsgs); ++i)
        Text(*this, kHeaderX[i], 49, GetMsgStr(kHeaderMsgs[i]));
    for (int r = 0; r < kRows; ++r) {
        const int index = m_list.first + r;
        if (index >= int(m_members.size()))
            break;
        const GuildMember& m = m_members[size_t(index)];
        const int y = kRowTop + kRowPitch * r;
        // The selection box is drawn after the online tint and covers it, so a selected online
        // member shows the selection colour.
        if (m.m_online)
            DrawBox(5, y, m_w - 24, 34, kOnlineRow);
        if (index == m_list.selected)
            DrawBox(5, y, m_w - 24, 34, ColorChipColorRef(6, 2));
        if (m_positionButtons[r])
            m_positionButtons[r]->Move(142, y);
        if (m_names[r]) {
            m_names[r]->Move(44, y + 3);
            m_names[r]->SetTextEllipsis(m.m_memberName.c_str());
        }
        if (m_titles[r]) {
            m_titles[r]->Move(94, y + 3);
            m_titles[r]->SetTextEllipsis(m.m_positionTitle.c_str());
        }
        if (m.m_online)
            DrawHead(m, 8, y + 3);
        if (m_jobs[r]) {
            m_jobs[r]->Move(163, y + 3);
            m_jobs[r]->SetTextEllipsis(GuildMemberJobName(m.m_job, m.m_sex).c_str());
        }
        Text(*this, 207, y + 3, std::to_string(m.m_memberLevel));
        if (m_memos[r]) {
            m_memos[r]->Move(238, y + 3);
            m_memos[r]->SetTextEllipsis(m.m_memo.c_str());
        }
        // The share is a whole percentage.
        Text(*this, 279, y + 3, std::to_string(int(m.m_share)) + " %");
        Text(*this, 322, y + 3, std::to_string(m.m_contribution));
    }
}

// Finds the row by the button that sent the command; an unknown or null sender counts as row 0.
// The row is selected here because RecordChange applies the pick to the selected member.
void UIGuildMemberManageWnd::OpenPositions(UIWindow* sender) {
    if (!m_positionButtons[0])
        return;
    int row = 0;
    for (int r = 0; r < kRows; ++r)
        if (sender && m_positionButtons[r] == sender)
            row = r;
    m_list.selected = m_list.first + row;
    Invalidate();
    const int n = int(g_guildInfo.m_positionTitles.size());
    std::vector<std::string> names;
    // Entry i carries the title of position id i, or an empty text if there is none, so places in
    // the drop-down and ids stay in step.
    for (int i = 0; i < n; ++i)
        names.push_back(TitleOf(i));
    // Up to four titles get 16 pixels each, so three make 48; five or more get a fixed 80.
    OpenDropDown(names, 150, 16 * n <= 64 ? 16 * n : 80, 88, 100 + kRowPitch * row);
}

void UIGuildMemberManageWnd::RecordChange(int position) {
    if (position == -1)
        return;
    if (m_list.selected >= 0 && size_t(m_list.selected) < m_members.size()) {
        GuildMember& m = m_members[size_t(m_list.selected)];
        // Position 0 can be neither given nor taken away here, and picking the position already
        // shown records nothing. A second pick for the same member overwrites the first: 3 to 5 to
        // 7 leaves one entry with 7.
        if (position != 0 && m.m_positionId != 0 && position != m.m_positionId) {
            m.m_positionId = position;
            m.m_positionTitle = TitleOf(position);
            m_pending[m.m_charId] = GuildMemberPosition{m.m_accountId, m.m_charId, position};
        }
    }
    PlaceOk();
    Invalidate();
}

void UIGuildMemberManageWnd::SendChanges() {
    if (m_pending.empty())
        return;
    // A list one packet cannot carry stays here for the master to shorten.
    if (m_pending.size() > kMaxMemberChanges) {
        g_windowMgr.ErrorMsg("Too many changes to send at once.", 0, 1, 0, 0, MessageTitle());
        return;
    }
    // The message carries no list, so the changes must be in the shared record before it is sent,
    // and m_pending may be cleared only afterwards.
    g_guildInfo.m_pendingMemberPositions = m_pending;
    GuildModeMsg(MM_REQ_CHANGE_MEMBER_POSITIONS);
    m_pending.clear();
}

std::vector<GuildMenuItem> UIGuildMemberManageWnd::MenuFor(int index) const {
    std::vector<GuildMenuItem> items;
    GuildMember m;
    if (index == -1 || !GetMemberAt(index, m))
        return items;
    items.push_back({GetMsgStr(kMsgInformation), kInformation});
    const bool master = PlayerIsGuildMaster();
    // The player's own row offers leaving, except to the master. On other rows a member with the
    // expel right sees that entry for everybody but the master.
    if (m.m_charId != g_session.m_charId) {
        if (master || (g_guildInfo.m_canExpel && m.m_memberName != g_guildInfo.m_masterName))
            items.push_back({GetMsgStr(kMsgExpel), kExpel});
        // An empty name from the party lookup means the member is not in the party. The invitation
        // needs an online member and a party of the player's own.
        if (m.m_online && g_session.GetPartyMemberCount() > 0 &&
            g_session.FindPartyMemberByName(m.m_memberName).m_name.empty())
            items.push_back({FormatChecked(GetMsgStr(kMsgInvite), {m.m_memberName}), kInvite});
    } else if (!master) {
        items.push_back({GetMsgStr(kMsgLeave), kLeave});
    }
    return items;
}

void UIGuildMemberManageWnd::RunCommand(int command) {
    GuildMember m;
    // The member is looked up again by the selected index, since menu entries carry a command but
    // no member.
    if (!GetMemberAt(m_list.selected, m))
        return;
    switch (command) {
    case kInvite:
        // The pointer leads into the local copy and is good only until this method returns; the
        // same holds for the array passed to the expel box.
        GuildModeMsg(MM_REQ_INVITE_PARTY, reinterpret_cast<intptr_t>(m.m_memberName.c_str()));
        break;
    case kExpel:
        if (UIWindow* box = g_windowMgr.MakeWindow(kGuildBanReasonDescWnd)) {
            const int32_t who[3] = {g_guildInfo.m_guildId, m.m_accountId, m.m_charId};
            box->SendMsg(this, kWndMsgSetUp, reinterpret_cast<intptr_t>(who), 0, 0, 0);
        }
        break;
    case kLeave:
        if (uint32_t(m.m_accountId) == g_session.m_accountId)
            g_windowMgr.MakeWindow(kGuildLeaveReasonDescWnd);
        break;
    case kInformation:
        GuildModeMsg(MM_REQ_GUILD_0157, m.m_accountId);
        break;
    default:
        break;
    }
}

intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            SendChanges();
            return 0;
        }
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        }
        if (a == kPositionButton) {
            OpenPositions(sender);
            return 0;
        }
        break;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return ListScroll(m_list, message, a, int(m_members.size()));
    case kWndMsgListSelected:
        RecordChange(int(a));
        return 0;
    case kWndMsgMenuChosen:
        // The value is an index into the entries of the open menu, not a command code, so it is
        // checked against their number first.
        if (a >= 0 && size_t(a) < m_menuItems.size())
            RunCommand(m_menuItems[size_t(a)].command);
        return 0;
    case kWndMsgMemberMenu:
        if (m_list.selected != -1)
            OpenMenu(MenuFor(m_list.selected));
        return 0;
    case kWndMsgRefreshState:
        Reload();
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
