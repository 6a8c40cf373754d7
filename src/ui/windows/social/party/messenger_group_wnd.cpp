/*
 * Runs a two-tab list window of friends and party members, and a small window of whisper options.
 * Refresh copies the session's friend or party list into m_members; drawing, hit testing,
 * scrolling and the HP gauges then work by position in that copy, so a rebuild has to drop the
 * selection. Clicks, menu choices and buttons arrive at SendMsg, which passes commands to Action,
 * and Action asks the current mode or opens another window. The lock flag lives in the session and
 * stops the menu and the commands. Saved position and size go through a record that kWndMsgSetUp
 * hands in.
 */
#include "ui/windows/social/party/messenger_group_wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "actors/game_actor.h"
#include "actors/pc.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/gage.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/game_services.h"
#include "world/world.h"

// These hold the three check boxes of the friend options between openings of that window: OnCreate
// reads them, and a click writes them together with the session's copies.
int g_whisperOpenNonFriend = 0;
int g_whisperOpenFriend = 0;
int g_whisperSound = 0;

namespace {

constexpr int kMsgHp = 34; // 6 with this value: a member's hit points
constexpr int kTabCode = kRadio;
constexpr int kLockCode = 331;
constexpr int kNote = 185, kWhisper = 186, kInfo = 187, kSettings = 188, kRemove = 189,
              kLeaveOwn = 190, kForm = 398, kLeave = 399, kInvite = 400;
// Sent to a tab radio with 1 to mark it and 0 to unmark it.
constexpr int kMsgMark = 13;
constexpr int kWorldMapWnd = 140;
// Only printed in the title; Refresh does not cut the list to it.
constexpr int kFriendLimit = 40;

// What sets one button apart: the command code it sends, and the message ids of its tooltip on the
// friend tab and on the party tab. The place in the table also gives the bitmap number and the
// index in m_buttons.
struct ButtonRow {
    int id;
    int friendTip, partyTip;
};
// Positions 1 to 10, left to right.
constexpr ButtonRow kButtonRows[UIMessengerGroupWnd::kButtons] = {
    {kNote, 98, 98},      {kWhisper, 99, 99},      {kInfo, 100, 100},       {kSettings, 355, 101},
    {kRemove, 351, 97},   {kLockCode, 1626, 1626}, {kLockCode, 1627, 1627}, {kForm, 2054, 2054},
    {kLeave, 2055, 2055}, {kInvite, 2056, 2056},
};
// Both buttons send kLockCode, so SendMsg tells them apart by the sender, not by the code. The
// indexes count from 0, so they belong to mesbtn_06 and mesbtn_07.
constexpr int kUnlockButton = 5, kLockButton = 6; // the two lock buttons by index

// Gives 0 when there is no current mode, so a request made then is simply dropped. Names travel as
// raw pointers cast to intptr_t.
intptr_t Request(int message, intptr_t a = 0, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        return mode->SendMsg(message, a, b, 0, 0);
    return 0;
}

// Any answer other than kYes counts as no. Callers put this last in their conditions, so the
// player is asked only when the action could go ahead.
bool AskYes(int textId) {
    return g_windowMgr.ErrorMsg(GetMsgStr(textId), 2, 1, 0, 0, nullptr) == kYes;
}

bool IsOwn(const MemberInfo& m) {
    return uint32_t(m.m_accountId) == g_session.m_accountId;
}

// Null is an ordinary result: there may be no game running, no world, or no actor for a member who
// is in the list. Callers must test it.
CGameActor* ActorOf(int accountId) {
    CGameServices* mode = GameServices();
    return mode && mode->World() ? mode->World()->GetActor(uint32_t(accountId)) : nullptr;
}

bool HasActor(int accountId) {
    return ActorOf(accountId) != nullptr;
}

// What the actor's own gauge shows.
void ActorHp(CGameActor* actor, int& hp, int& maxHp) {
    // Both stay 0 unless the actor is a CPc whose gauge is a UIPcGage. dynamic_cast of a null
    // pointer gives null, so a null actor or a missing gauge also ends in 0/0.
    hp = maxHp = 0;
    const auto* pc = dynamic_cast<CPc*>(actor);
    if (const auto* gauge = pc ? dynamic_cast<const UIPcGage*>(pc->m_hpGauge) : nullptr) {
        hp = gauge->m_hp;
        maxHp = gauge->m_maxHp;
    }
}

// m_x and m_y include the parent's position while Move takes a position within the parent, so the
// parent's is subtracted first: a child at 325 in a parent at 300 is at 25. Leaving out moves that
// change nothing matters because OnDraw calls this on every draw. A null window is ignored.
void MoveIfDiffers(UIWindow* window, int x, int y) {
    if (window && (window->m_x - (window->m_parent ? window->m_parent->m_x : 0) != x ||
                   window->m_y - (window->m_parent ? window->m_parent->m_y : 0) != y))
        window->Move(x, y);
}

// Child windows are hidden by moving them here, above or left of the window, not by a show flag.
// Code that asks whether a gauge is visible therefore looks at its position.
constexpr int kOutOfView = -100;

} // namespace

// The state is kept in the session, so it does not depend on this window being open. Only the
// value 1 locks.
bool UIMessengerGroupWnd::IsLocked() {
    return g_session.LockMouse == 1;
}

// Writes into the record received with kWndMsgSetUp. Before that message, or after one with a null
// record, there is nowhere to store and nothing happens.
void UIMessengerGroupWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

void UIMessengerGroupWnd::OnCreate(int w, int h) {
    // A gauge belongs to a position in the list, not to a particular member. All start out of
    // view, and UpdateGauges brings in those that are needed. A failed allocation is skipped,
    // which is why later code tests each pointer.
    for (UIPcGage*& gauge : m_gauges) {
        gauge = new (std::nothrow) UIPcGage();
        if (!gauge)
            continue;
        gauge->Create(60, 5);
        gauge->Move(kOutOfView, kOutOfView);
        AddChild(gauge);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        // ResizeTo repeats these positions for the scroll bar, radios and buttons, so a change to
        // the layout here has to be made there too.
        m_scrollBar->Setup(w - 15, 17, 1, h - 58);
        AddChild(m_scrollBar);
    }
    // Set before the radios, tooltips and list are made, since each of them depends on the tab.
    m_tab = kPartyTab;
    const int textIds[2] = {102, 103};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new (std::nothrow) UIRadioBtn();
        if (!radio)
            continue;
        const char* label = GetMsgStr(textIds[i]);
        // The first radio has a fixed width of 48; the second is as wide as its label plus 13.
        radio->Create(i == 0 ? 48 : GetTextWidth(label, 0, 0, 12, false) + 13, 12);
        radio->Move(i == 0 ? 4 : 64, h - 16);
        radio->SetText(label);
        AddChild(radio);
        radio->SendMsg(this, kMsgMark, i == m_tab ? 1 : 0, 0, 0, 0);
        m_tabRadios[i] = radio;
    }
    m_titleText = new (std::nothrow) UIStaticText();
    if (m_titleText) {
        m_titleText->Create(w - 32, 15);
        m_titleText->Move(16, 2);
        AddChild(m_titleText);
    }
    m_closeButton = MakeCloseButton("Alt+Z", 0);
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            continue;
        // "mesbtn_0" and the position as it is: "mesbtn_01" to "mesbtn_010".
        char stem[96];
        std::snprintf(stem, sizeof stem, "유저인터페이스\\basic_interface\\mesbtn_0%d", i + 1);
        const std::string base = UIPathText(stem);
        button->SetBitmapName((base + ".bmp").c_str(), 0);
        button->SetBitmapName((base + "_a.bmp").c_str(), 1);
        button->SetBitmapName((base + "_b.bmp").c_str(), 2);
        // Comes after the bitmaps are named, because the size is taken from the widest and tallest
        // of them.
        button->Create(button->m_widest, button->m_tallest);
        button->Move(5 + 26 * i, h - 40);
        button->m_id = kButtonRows[i].id;
        // The button is greyed out, but the same command can still come from the menu's kind 3,
        // which calls Action directly.
        if (kButtonRows[i].id == kInfo)
            button->SetDisabled(1);
        AddChild(button);
        m_buttons[i] = button;
    }
    SetTooltips();
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        // SendMsg resizes the window only for a grip message whose first value is this same 7.
        m_resizer->SetDirection(7);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        m_resizer->Move(w - 15, h - 15);
        AddChild(m_resizer);
    }
    // Has to follow the button loop, which gave the two lock buttons separate places in the row.
    PlaceLockButtons();
    SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
}

void UIMessengerGroupWnd::SetTooltips() {
    // Only the settings and remove buttons have texts that differ by tab, but all are set again,
    // so SelectTab can call this after any switch.
    for (int i = 0; i < kButtons; ++i)
        if (m_buttons[i])
            m_buttons[i]->SetToolTip(GetMsgStr(m_tab == kFriendTab ? kButtonRows[i].friendTip
                                                                   : kButtonRows[i].partyTip));
}

void UIMessengerGroupWnd::PlaceLockButtons() {
    // Of the two lock buttons only the one for the present state shows.
    UIBitmapButton* shown = m_buttons[IsLocked() ? kUnlockButton : kLockButton];
    // Both buttons are moved each time, as the loops in OnCreate and ResizeTo put both into view.
    // The shown one sits at 135, the sixth place of the row: 5 + 26 * 5.
    UIBitmapButton* hidden = m_buttons[IsLocked() ? kLockButton : kUnlockButton];
    if (shown)
        shown->Move(135, m_h - 40);
    if (hidden)
        hidden->Move(kOutOfView, kOutOfView);
}

// With 12 friends the friend tab gives the label followed by "(12/40)". The party tab adds the
// party's name in brackets, or shows the label alone when the name is empty. The friend count
// comes from m_members, so the title is right only after the list is filled. snprintf cuts a text
// too long for the buffer.
std::string UIMessengerGroupWnd::Title() const {
    char buffer[300];
    if (m_tab == kFriendTab)
        std::snprintf(buffer, sizeof buffer, "%s(%d/%d)", GetMsgStr(102), int(m_members.size()),
                      kFriendLimit);
    else if (!g_session.m_partyName.empty())
        std::snprintf(buffer, sizeof buffer, "%s(%s)", GetMsgStr(103),
                      g_session.m_partyName.c_str());
    else
        std::snprintf(buffer, sizeof buffer, "%s", GetMsgStr(103));
    return buffer;
}

void UIMessengerGroupWnd::SetTitle() {
    if (m_titleText)
        m_titleText->SetTextEllipsis(Title().c_str());
}

// Rebuilds the list from the session for the present tab. Everything that holds a position in the
// old list, such as the selection, gauges and scroll range, is renewed here as well.
void UIMessengerGroupWnd::Refresh() {
    m_members.clear();
    // Done for both tabs: on the friend tab UpdateGauges returns at once and would leave the
    // party's gauges standing over the friends.
    for (UIPcGage* gauge : m_gauges)
        MoveIfDiffers(gauge, kOutOfView, kOutOfView);
    const bool party = m_tab == kPartyTab;
    const int count = party ? g_session.GetPartyMemberCount() : g_session.GetFriendCount();
    for (int i = 0; i < count; ++i) {
        MemberInfo m =
            party ? g_session.GetPartyMemberAt(size_t(i)) : g_session.GetFriendAt(size_t(i));
        // Entries with a zero m_value are empty and are left out, so positions in m_members can
        // differ from the session's indexes.
        if (m.m_value)
            m_members.push_back(m);
    }
    if (party && GameServices()) {
        // j counts offline members too. Gauge j thus belongs to list position j, the same pairing
        // that UpdateGauges, SetHp and OnDraw rely on.
        int j = 0;
        for (const MemberInfo& m : m_members) {
            if (j >= kGauges)
                break;
            if (m.m_value && m.m_offline == 0 && m_gauges[j]) {
                if (IsOwn(m)) {
                    // The player's own numbers come from the session, the others' from the gauge
                    // over their actor. A member without an actor keeps the slot's former numbers,
                    // but UpdateGauges holds that gauge out of view.
                    m_gauges[j]->SetHp(g_session.m_hp, g_session.m_maxHp);
                } else if (CGameActor* actor = ActorOf(m.m_accountId)) {
                    int hp = 0, maxHp = 0;
                    ActorHp(actor, hp, maxHp);
                    m_gauges[j]->SetHp(hp, maxHp);
                }
            }
            ++j;
        }
    }
    // The selection is a position, which after a rebuild could point at somebody else.
    m_selected = -1;
    UpdateScroll();
    Invalidate();
    SetTitle();
    // An open world map window is told that the list has been rebuilt.
    if (UIWindow* worldMap = g_windowMgr.GetWindow(kWorldMapWnd))
        worldMap->SendMsg(this, 60, 0, 0, 0, 0);
}

// Fits the scroll state to the number of rows. Call it after any change to m_members,
// m_visibleRows or m_firstRow.
void UIMessengerGroupWnd::UpdateScroll() {
    const int rows = int(m_members.size());
    // Rounds up so that a part-filled row counts: 7 members in 2 columns make (7 + 1) / 2 = 4
    // rows. m_columns must not be 0.
    const int total = (rows + m_columns - 1) / m_columns;
    int spare = total - m_visibleRows;
    if (spare < 0) {
        m_scrollable = false;
        spare = 0;
    } else {
        m_scrollable = spare != 0;
    }
    if (m_scrollBar) {
        if (m_scrollable) {
            m_scrollBar->SetRange(spare, m_visibleRows, total);
            // Pulls the view back when the list has become shorter. With 12 rows and 5 visible the
            // first row may be 0 to 7; a former 9 becomes 7.
            m_firstRow = std::clamp(m_firstRow, 0, std::max(0, total - m_visibleRows));
            m_scrollBar->SetPos(m_firstRow);
        } else {
            m_firstRow = 0;
            m_scrollBar->SetRange(0, m_visibleRows, total);
        }
        m_scrollBar->Invalidate();
    } else if (!m_scrollable) {
        m_firstRow = 0;
    }
    // The gauges are child windows with positions of their own, so they do not follow a scroll
    // unless they are moved.
    UpdateGauges();
}

// Puts each gauge under its member's name or out of view. With one column, m_firstRow 2 and 5
// visible rows, the member at position 4 has i = 2 and its gauge goes to y = 37 + 46 = 83, while
// position 7 has i = 5 and is hidden.
void UIMessengerGroupWnd::UpdateGauges() {
    if (m_tab != kPartyTab || !GameServices())
        return;
    int row = 0;
    const int first = m_firstRow * m_columns;
    const int shown = m_visibleRows * m_columns;
    for (const MemberInfo& m : m_members) {
        if (row >= kGauges)
            break;
        UIPcGage* gauge = m_gauges[row];
        const int i = row - first;
        if (gauge) {
            // In the visible rows a gauge appears only for an online member whose HP can be known:
            // the player, or one who has an actor. For the others the y alone hides it, and y is
            // what OnDraw tests.
            if (i < 0 || i >= shown)
                MoveIfDiffers(gauge, kOutOfView, kOutOfView);
            else if (m.m_value && m.m_offline == 0 && (IsOwn(m) || HasActor(m.m_accountId)))
                MoveIfDiffers(gauge, 25, 37 + 23 * (i / m_columns));
            else if (m.m_value)
                MoveIfDiffers(gauge, 156, kOutOfView);
        }
        ++row;
    }
    // Slots beyond the end of the list may still stand where a longer list had them.
    for (; row < kGauges; ++row)
        MoveIfDiffers(m_gauges[row], kOutOfView, kOutOfView);
}

// Finds the member whose name is under the point and also makes it the selection; a miss clears
// the selection and returns an empty MemberInfo. Callers that want to redraw must therefore
// remember m_selected before the call.
MemberInfo UIMessengerGroupWnd::HitTest(int x, int y) {
    if (x > 0 && x < m_w - 20 && y > 16 && y < 17 + m_rowHeight * m_visibleRows) {
        const int r = (y - 17) / m_rowHeight;
        const int position = m_firstRow * m_columns + r;
        if (position >= 0 && position < int(m_members.size())) {
            const MemberInfo& m = *std::next(m_members.begin(), position);
            // Only the name itself counts, not the whole row: a name 60 wide is hit from x 21 to
            // 85. The map name drawn after it is not part of the measure.
            if (x > 20 && x < GetTextWidth(m.m_name.c_str(), 0, 0, 12, false) + 26) {
                m_selected = position;
                return m;
            }
        }
    }
    m_selected = -1;
    return MemberInfo();
}

// Returns a copy, so its name stays valid for a caller even if the list is rebuilt meanwhile. With
// no selection the result is an empty MemberInfo, which callers recognise by its zero m_value.
MemberInfo UIMessengerGroupWnd::Selected() const {
    if (m_selected < 0 || m_selected >= int(m_members.size()))
        return MemberInfo();
    return *std::next(m_members.begin(), m_selected);
}

void UIMessengerGroupWnd::OnDraw() {
    // The title is passed empty because m_titleText, a child control, shows it.
    DrawTitleBar(false, "", 0);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    DrawBox(0, 17, m_w, m_h - 38 - 17, RGB(r, g, b));
    DrawFrame(0, 17, m_w, m_h - 38 - 17, RGB(192, 192, 192));
    DrawButtonBar(0, 0, 1);
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_right.bmp");
    CBitmapRes* mid = LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_mid.bmp");
    DrawBitmap(0, m_h - 40, left, false);
    // The middle pieces are 7 wide and their number is rounded up. At width 220 this is (206 + 6)
    // / 7 = 30 pieces, reaching from 7 to 217; the right piece is drawn afterwards and covers the
    // overlap.
    if (mid)
        for (int x = 7, n = (m_w - 14 + 6) / 7, i = 0; i < n; ++i, x += 7)
            DrawBitmap(x, m_h - 40, mid, false);
    if (right)
        DrawBitmap(m_w - right->m_width, m_h - 40, right, false);
    const bool party = m_tab == kPartyTab;
    int position = 0, i = 0;
    for (const MemberInfo& m : m_members) {
        // position moves on even for skipped rows, so below this line the member's own position is
        // position - 1, while i counts only the rows drawn.
        if (position++ < m_firstRow * m_columns)
            continue;
        if (i >= m_visibleRows * m_columns)
            break;
        const int x0 = 32 * (i % m_columns), y0 = 23 * (i / m_columns);
        const int nameWidth = GetTextWidth(m.m_name.c_str(), 0, 0, 12, false);
        // Uses the same name width as HitTest, so the highlighted box matches the part that can be
        // clicked.
        if (position - 1 == m_selected)
            DrawBox(x0 + 20, y0 + 20, nameWidth + 3, 16, ColorChipColorRef(6, 2));
        const bool online = m.m_offline == 0;
        if (online)
            DrawBitmap(x0 + 4, y0 + 21,
                       LoadUIBitmap(party && m.m_role == 0
                                        ? "유저인터페이스\\basic_interface\\grp_leader.bmp"
                                        : "유저인터페이스\\basic_interface\\grp_online.bmp"),
                       false);
        // The map name is added after nameWidth was measured, which keeps it out of the highlight.
        std::string text = m.m_name;
        if (online && !m.m_mapName.empty())
            text += "(" + g_session.GetMapDisplayName(m.m_mapName.c_str()) + ")";
        const uint32_t argb = m.m_color;
        // m_color has red in the high byte and RGB() puts it in the low one, so the parts are
        // taken out singly: 0xFFFF8000 becomes RGB(255, 128, 0).
        const uint32_t colour = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        // The party leader, role 0, gets a white outline: eight copies shifted by one pixel, with
        // the coloured text drawn over them afterwards.
        if (party && m.m_role == 0)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy)
                        TextOutA(x0 + 22 + dx, y0 + 23 + dy, text.c_str(), 0, 0, 12,
                                 RGB(255, 255, 255));
        TextOutA(x0 + 22, y0 + 23, text.c_str(), 0, 0, 12, colour);
        const int row = position - 1;
        // The gauge's position tells whether UpdateGauges has placed it in this row, so the
        // numbers appear only beside a visible gauge. m_y is subtracted because the gauge's own y
        // includes the window's.
        if (party && online && row < kGauges && m_gauges[row] &&
            m_gauges[row]->m_y - m_y == 37 + 23 * (i / m_columns)) {
            char hp[32];
            std::snprintf(hp, sizeof hp, "%d/%d", m_gauges[row]->m_hp, m_gauges[row]->m_maxHp);
            TextOutA(90, y0 + 35, hp, 0, 0, 10, RGB(0, 0, 0));
        }
        ++i;
    }
    // The party buttons: invite and leave in a party, form outside one.
    UIBitmapButton* form = m_buttons[7];
    UIBitmapButton* leave = m_buttons[8];
    UIBitmapButton* invite = m_buttons[9];
    // Settled at every draw, so a change of party, tab or height shows without a message of its
    // own. The places 161 and 187 follow the lock button at 135 in steps of 26.
    const bool inParty = g_session.GetPartyMemberCount() != 0;
    MoveIfDiffers(invite, party && inParty ? 161 : kOutOfView,
                  party && inParty ? m_h - 40 : kOutOfView);
    MoveIfDiffers(leave, party && inParty ? 187 : kOutOfView,
                  party && inParty ? m_h - 40 : kOutOfView);
    MoveIfDiffers(form, party && !inParty ? 161 : kOutOfView,
                  party && !inParty ? m_h - 40 : kOutOfView);
}

// The title bar is the part down to y 16. Below it the click belongs to the list and is not passed
// to the frame, so dragging starts only from the bar.
void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
    if (y > 16) {
        const int before = m_selected;
        const MemberInfo hit = HitTest(x, y);
        if (before != m_selected)
            Invalidate();
        // A skill waiting for its target takes the member clicked in the list.
        if (hit.m_value && hit.m_offline == 0)
            if (CGameServices* game = GameServices())
                game->UseSkillOnActor(hit.m_accountId);
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
    m_dragging = true;
    // While the window is dragged its docked neighbour is drawn at about half strength; OnLBtnUp
    // restores 255.
    SetDockedAlpha(128);
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (m_dragging)
        SetDockedAlpha(255);
    m_dragging = false;
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
    // The frame goes first, so that Dock works from the position the drag has just given.
    UIFrameWnd::OnMouseMove(x, y);
    if (m_dragging)
        Dock();
}

void UIMessengerGroupWnd::OnRBtnUp(int x, int y) {
    if (IsLocked())
        return;
    const int before = m_selected;
    // Called only for its effect on m_selected. A right click beside the names clears the
    // selection and opens no menu.
    HitTest(x, y);
    if (before != m_selected)
        Invalidate();
    if (m_selected != -1)
        SendMsg(this, kWndMsgOpenMenu, 0, 0, 0, 0);
}

// Takes the present selection and not the coordinates. With nothing selected, Action finds an
// empty member and does nothing.
void UIMessengerGroupWnd::OnLBtnDblClk(int, int) {
    if (!IsLocked())
        SendMsg(this, kWndMsgCommand, kWhisper, 0, 0, 0);
}

void UIMessengerGroupWnd::OnWheel(int delta) {
    if (!m_scrollable)
        return;
    // At most three rows, and always fewer than a page, so some row stays in view for the eye to
    // follow: 5 visible rows scroll by 3, 3 rows by 2. A negative delta scrolls down the list.
    const int n = std::min(m_visibleRows - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta < 0 ? n : -n, 0, 0, 0);
}

// The one window that travels with this one, or null. On the party tab an open invitation window
// goes before the settings window.
UIWindow* UIMessengerGroupWnd::DockedWindow() const {
    if (m_tab == kFriendTab)
        return g_windowMgr.GetWindow(kFriendOptionWnd);
    if (UIWindow* invite = g_windowMgr.GetWindow(kPartyInvitationToWnd))
        return invite;
    return g_windowMgr.GetWindow(kPartySettingWnd);
}

void UIMessengerGroupWnd::Dock() {
    // Placed as it is, without snapping it onto the messenger's edge.
    if (UIWindow* docked = DockedWindow()) {
        // The qualified name calls the base Move even where the window overrides it. As that
        // leaves out the frame's own handling, the snap rectangle is brought up to date
        // separately. The gap between the two windows is 2 pixels.
        docked->UIWindow::Move(m_x + m_w + 2, m_y);
        if (docked->IsFrameWnd())
            g_windowMgr.UpdateSnapRect(static_cast<UIFrameWnd*>(docked));
    }
}

void UIMessengerGroupWnd::SetDockedAlpha(uint32_t alpha) {
    if (UIWindow* docked = DockedWindow()) {
        docked->m_alpha = alpha;
        docked->Invalidate();
    }
}

// A value of 1 or 2 names the tab outright; otherwise the radio that sent the message decides, and
// an unknown sender leaves the tab as it is.
void UIMessengerGroupWnd::SelectTab(UIWindow* sender, int value) {
    int tab = m_tab;
    if (value == 1)
        tab = kFriendTab;
    else if (value == 2)
        tab = kPartyTab;
    else if (sender == m_tabRadios[0])
        tab = kFriendTab;
    else if (sender == m_tabRadios[1])
        tab = kPartyTab;
    const bool changed = tab != m_tab;
    m_tab = tab;
    for (int i = 0; i < 2; ++i)
        if (m_tabRadios[i]) {
            // Both marks are sent even if the tab is unchanged, so exactly the present tab is
            // marked after a click on either radio.
            m_tabRadios[i]->Invalidate();
            m_tabRadios[i]->SendMsg(this, kMsgMark, i == m_tab ? 1 : 0, 0, 0, 0);
        }
    // The tab is remembered in the extra values of the saved record, if the record has a place
    // called ".RADIO"; a negative index means that it has none.
    if (m_savedRect) {
        const int radio = UIRectExtraIndex("MESSENGERGROUPWNDINFO", ".RADIO");
        if (radio >= 0)
            m_savedRect->extra[radio] = m_tab;
    }
    SetTooltips();
    // Choosing the tab already shown keeps the selection and the scroll position, which Refresh
    // would disturb.
    if (changed)
        Refresh();
}

// While locked, the right-click menu, the double click and everything in Action are refused.
// Selecting, scrolling and changing tabs still work.
void UIMessengerGroupWnd::SetLock(int locked) {
    g_session.LockMouse = locked;
    PlaceLockButtons();
    Invalidate();
}

// Limits the size and snaps it to steps of 23. The width ends as 220 or 243, since the cap of 255
// is no full step. With 12 members the height cap is 23 * 12 + 65 = 341, so a request for 400
// gives 341; with 2 members the cap of 111 yields to the minimum of 180.
void UIMessengerGroupWnd::ResizeTo(int w, int h) {
    w = std::max(std::min(w, 23 * 5 + 140), 220);
    h = std::max(std::min(h, 23 * int(m_members.size()) + 65), 180);
    w = 23 * ((w - 220) / 23) + 220;
    h = 23 * ((h - 180) / 23) + 180;
    if (w != m_w || h != m_h) {
        m_firstRow = 0;
        // Comes before the controls are placed, as PlaceLockButtons reads m_h.
        Resize(w, h);
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar)
            m_scrollBar->Setup(w - 15, 17, 1, h - 58);
        if (m_tabRadios[0])
            m_tabRadios[0]->Move(4, h - 16);
        if (m_tabRadios[1])
            m_tabRadios[1]->Move(64, h - 16);
        if (m_closeButton)
            m_closeButton->Move(w - 14, 3);
        // The two lock buttons share one place, so those after them move one step left: index 7
        // goes to 5 + 26 * 6 = 161. This loop shows both lock buttons, and PlaceLockButtons must
        // run after it.
        for (int i = 0; i < kButtons; ++i)
            if (m_buttons[i])
                m_buttons[i]->Move(5 + 26 * (i < 7 ? i : i - 1), h - 40);
        PlaceLockButtons();
        static const int kRowsByScrollBar[] = {10, 12, 15, 18};
        const bool byBar = std::find(std::begin(kRowsByScrollBar), std::end(kRowsByScrollBar),
                                     g_serviceType) != std::end(kRowsByScrollBar);
        // Since h is 180 plus steps of 23, both forms give 5 rows plus one per step: a height of
        // 341 gives 12 either way.
        m_visibleRows = byBar ? (h - 58) / 23 : (h - 180) / 23 + 5;
        SetTitle();
        if (m_titleText) {
            m_titleText->Resize(w - 32, 12);
            m_titleText->Move(16, 3);
        }
        // Needs the new m_visibleRows, just as Dock needs the new m_w.
        UpdateScroll();
        Dock();
    }
    g_windowMgr.UpdateSnapRect(this);
}

// The kind beside each text is the command MenuCommand will get. An empty result means that no
// menu opens.
std::vector<UIMessengerGroupWnd::MenuItem> UIMessengerGroupWnd::BuildMenu() const {
    std::vector<MenuItem> items;
    const MemberInfo m = Selected();
    if (m_selected == -1)
        return items;
    if (m_tab == kPartyTab) {
        if (!m.m_value)
            return items;
        items.push_back({GetMsgStr(129), 3});
        // The player's own entry offers leaving. Other members can be whispered to, and the party
        // leader may also remove them or hand over the leadership.
        if (IsOwn(m)) {
            items.push_back({GetMsgStr(96), 9});
        } else {
            items.push_back({GetMsgStr(360), 7});
            if (g_session.m_isPartyLeader) {
                items.push_back({GetMsgStr(97), 0});
                items.push_back({GetMsgStr(1532), 43});
            }
        }
    } else {
        items.push_back({GetMsgStr(360), 7});
        items.push_back({GetMsgStr(351), 19});
        // A friend can be invited only while online, by a party leader, and if no party member has
        // the same name.
        if (m.m_value && m.m_offline == 0 && g_session.m_isPartyLeader &&
            !g_session.FindPartyMemberByName(m.m_name).m_value)
            items.push_back({GetMsgStr(1330), 5});
    }
    return items;
}

void UIMessengerGroupWnd::OpenMenu() {
    // Items left from before mean that a menu may still be open; it is deleted before its items
    // are replaced. The list is kept after opening because the choice comes back as an index into
    // it.
    if (!m_menuItems.empty()) {
        m_menuItems.clear();
        g_windowMgr.DeleteWindow(kMenuWnd);
    }
    m_menuItems = BuildMenu();
    if (m_menuItems.empty())
        return;
    OpenPartyMenu(this, kMessengerGroupWnd, m_menuItems);
}

// Acts on the selection at the time of the choice, not of the opening. If Refresh ran in between,
// the selection is gone and the choice does nothing.
void UIMessengerGroupWnd::MenuCommand(int command) {
    const MemberInfo m = Selected();
    if (!m.m_value)
        return;
    switch (command) {
    // Removing a party member and deleting a friend share one action, which tells them apart by
    // the tab.
    case 0:
    case 19:
        Action(kRemove);
        break;
    case 3:
        Action(kInfo);
        break;
    case 5:
        Request(MM_REQ_INVITE_PARTY, reinterpret_cast<intptr_t>(m.m_name.c_str()));
        break;
    case 6:
        Action(kNote);
        break;
    case 7:
        Action(kWhisper);
        break;
    case 9:
        Action(kLeaveOwn);
        break;
    case 43:
        // An offline member cannot be made leader: a chat line says so, after the chat has been
        // asked to show, and no request is sent.
        if (m.m_offline != 0) {
            g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
            g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(1534)),
                                0x0000FF, 3, 0);
        } else if (AskYes(1533)) {
            Request(MM_REQ_CHANGE_PARTY_LEADER, m.m_accountId);
        }
        break;
    default:
        break;
    }
}

// Buttons, menu and double click meet here, so the lock is checked once for all. m is a copy,
// which keeps the name pointers below valid during the calls.
void UIMessengerGroupWnd::Action(int code) {
    if (IsLocked())
        return;
    const MemberInfo m = Selected();
    const bool party = m_tab == kPartyTab;
    switch (code) {
    case kNote:
        // Mail is available only for a nonzero service type. The mail window is opened if needed
        // and then given the name.
        if (m.m_value && g_serviceType != 0) {
            UIWindow* mail = g_windowMgr.GetWindow(kMailListWnd);
            if (!mail)
                mail = g_windowMgr.MakeWindow(kMailListWnd);
            if (mail)
                mail->SendMsg(this, 103, reinterpret_cast<intptr_t>(m.m_name.c_str()), 0, 0, 0);
        }
        break;
    case kWhisper:
        // Nobody whispers to himself. The label says how the other is known: a friend goes before
        // a guild member, and a stranger has a null label.
        if (m.m_value && m.m_name != g_session.GetCharName()) {
            const char* label = g_windowMgr.IsFriendName(m.m_name)      ? GetMsgStr(102)
                                : g_session.IsGuildMemberName(m.m_name) ? "GuildMember"
                                                                        : nullptr;
            g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>(m.m_name.c_str()),
                                reinterpret_cast<intptr_t>(label), 0, 0);
        }
        break;
    case kInfo:
        g_windowMgr.ErrorMsg(GetMsgStr(191), 0, 1, 0, 0, nullptr);
        break;
    case kSettings:
        g_windowMgr.DeleteWindow(kPartyInvitationToWnd);
        if (party) {
            // DeleteWindow tells whether the window was open, so the same button opens and closes
            // it. The party settings open only for someone in a party, and the other tab's window
            // is closed in either case.
            if (!g_windowMgr.DeleteWindow(kPartySettingWnd) && g_session.GetPartyMemberCount() != 0)
                g_windowMgr.MakeWindow(kPartySettingWnd);
            g_windowMgr.DeleteWindow(kFriendOptionWnd);
        } else {
            if (!g_windowMgr.DeleteWindow(kFriendOptionWnd))
                g_windowMgr.MakeWindow(kFriendOptionWnd);
            g_windowMgr.DeleteWindow(kPartySettingWnd);
        }
        Dock();
        break;
    case kRemove:
        if (!m.m_value)
            break;
        if (party) {
            // A party member is expelled by name, a friend deleted by account and character id.
            // The player's own entry is passed over without a question.
            if (!IsOwn(m) && AskYes(363))
                Request(MM_REQ_EXPEL_PARTY_MEMBER, reinterpret_cast<intptr_t>(m.m_name.c_str()));
        } else if (AskYes(356)) {
            Request(MM_REQ_DELETE_FRIEND, m.m_accountId, m.m_charId);
        }
        break;
    case kLeaveOwn:
        if (m.m_value && IsOwn(m) && AskYes(357))
            Request(MM_REQ_LEAVE_PARTY);
        break;
    case kForm:
        g_windowMgr.DeleteWindow(kFriendOptionWnd);
        if (!g_windowMgr.DeleteWindow(kPartySettingWnd) && g_session.GetPartyMemberCount() == 0 &&
            party) {
            g_windowMgr.MakeWindow(kPartySettingWnd2);
            Dock();
        }
        break;
    case kLeave:
        if (AskYes(357)) {
            Request(MM_REQ_LEAVE_PARTY);
            g_windowMgr.DeleteWindow(kPartyInvitationToWnd);
        }
        break;
    // Closes an open invitation window, whoever presses the button. Opening one is for the party
    // leader; others get a message box.
    case kInvite:
        g_windowMgr.DeleteWindow(kFriendOptionWnd);
        g_windowMgr.DeleteWindow(kPartySettingWnd);
        if (!g_windowMgr.DeleteWindow(kPartyInvitationToWnd)) {
            if (g_session.m_isPartyLeader)
                g_windowMgr.MakeWindow(kPartyInvitationToWnd);
            else
                g_windowMgr.ErrorMsg(GetMsgStr(2070), 4, 1, 0, 0, nullptr);
        }
        if (party)
            Dock();
        break;
    default:
        break;
    }
}

// Takes new HP for a party member and reports through took whether an online member with this
// account is in the list. For the player the session's values are used in place of those passed
// in. A member beyond the last gauge still counts as found.
void UIMessengerGroupWnd::SetHp(int accountId, int hp, int maxHp, bool* took) {
    *took = false;
    if (m_tab != kPartyTab || !GameServices())
        return;
    int row = 0;
    for (const MemberInfo& m : m_members) {
        // Offline members are passed over but still counted in row, which keeps row equal to the
        // gauge's index.
        if (m.m_value && m.m_offline == 0 && m.m_accountId == accountId) {
            UIPcGage* gauge = row < kGauges ? m_gauges[row] : nullptr;
            if (IsOwn(m)) {
                if (gauge)
                    gauge->SetHp(g_session.m_hp, g_session.m_maxHp);
            } else if (gauge && HasActor(accountId)) {
                gauge->SetHp(hp, maxHp);
            }
            UpdateGauges();
            Invalidate();
            *took = true;
            return;
        }
        ++row;
    }
}

intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Here b is the account id, c the HP and d the maximum. The result tells the sender
        // whether the member was found.
        if (a == kMsgHp) {
            bool took = false;
            SetHp(int(b), int(c), int(d), &took);
            return took ? 1 : 0;
        }
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kMessengerTabWnd); // deletes this window
            return 0;
        }
        if (a == kTabCode) {
            SelectTab(sender, int(b));
            return 0;
        }
        if (a == kLockCode) {
            // The lock button locks; any other sender of this code unlocks.
            SetLock(sender == m_buttons[kLockButton] ? 1 : 0);
            return 0;
        }
        if (a == kNote || a == kWhisper || a == kInfo || a == kSettings || a == kRemove ||
            a == kLeaveOwn || a == kForm || a == kLeave || a == kInvite) {
            Action(int(a));
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        const int old = m_firstRow;
        // A page is one row less than what is visible, so a row of the old view remains: with 5
        // visible rows, page down from 0 leads to 4.
        int row = message == kWndMsgScrollRows ? old + int(a)
                  : message == kWndMsgPageUp   ? old - m_visibleRows + 1
                                               : old + m_visibleRows - 1;
        const int total = (int(m_members.size()) + m_columns - 1) / m_columns;
        row = std::clamp(row, 0, std::max(0, total - m_visibleRows));
        if (row != old) {
            m_firstRow = row;
            UpdateScroll();
            Invalidate();
        }
        // The distance really moved, which the ends of the list can shorten: with 12 rows and 5
        // visible, 3 rows down from 6 stops at 7 and gives 1.
        return row - old;
    }
    case kWndMsgResizeGrip:
        if (a == 7)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp: {
        // Only the pointer is kept, and StoreInfo writes through it later, so the record must live
        // as long as this window uses it.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        ApplyWindowCheck("UIMessengerGroupWnd", *m_savedRect, g_windowMgr.m_width,
                         g_windowMgr.m_height);
        // Goes through ResizeTo so that a stored size obeys the same limits and steps as one made
        // with the grip. m_members should be filled by then, since the height cap depends on it.
        ResizeTo(m_savedRect->width, m_savedRect->height);
        Move(m_savedRect->x, m_savedRect->y);
        return 0;
    }
    case kWndMsgMenuChosen:
        // The index refers to the items of the last menu opened; one outside that list is ignored.
        if (a >= 0 && size_t(a) < m_menuItems.size())
            MenuCommand(m_menuItems[size_t(a)].kind);
        return 0;
    case kWndMsgOpenMenu:
        if (!IsLocked())
            OpenMenu();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the friend options ----

void UIFriendOptionWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

void UIFriendOptionWnd::OnCreate(int w, int) {
    // Ties each check box's height and label to its setting. The order must match the two arrays
    // in SendMsg, since the index in m_checks is what links them.
    const struct {
        int y, textId;
        int* setting;
    } rows[3] = {{21, 361, &g_whisperOpenNonFriend},
                 {37, 359, &g_whisperOpenFriend},
                 {53, 362, &g_whisperSound}};
    for (int i = 0; i < 3; ++i) {
        auto* check = new (std::nothrow) UICheckBox();
        if (!check)
            continue;
        const char* label = GetMsgStr(rows[i].textId);
        check->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                  UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(), label);
        check->Create(std::min(GetTextWidth(label, 0, 0, 12, false) + 12, w - 15), 12);
        check->Move(6, rows[i].y);
        // All three boxes share this id, so SendMsg tells them apart by the sender.
        check->m_id = 167;
        AddChild(check);
        check->SetCheckNoNotify(*rows[i].setting);
        m_checks[i] = check;
    }
    MakeCloseButton("Alt+I", 0);
}

void UIFriendOptionWnd::OnDraw() {
    const int top = DrawTitleBar(false, GetMsgStr(355), 0);
    DrawBody(top, 0, nullptr);
    // The bar gives its height; the line runs along its top edge.
    const int bar = DrawButtonBar(0, 0, 1);
    // If the bar reports no height, 21 is taken. With a bar of 21 in a window 100 high, the line
    // lies at y = 78.
    DrawBox(0, m_h - (bar > 0 ? bar : 21) - 1, m_w, 1, RGB(192, 192, 192));
}

intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    // Deletes this window, so nothing may touch a member afterwards.
    if (message == kWndMsgCommand && a == 155) {
        g_windowMgr.DeleteWindow(kFriendOptionWnd);
        return 0;
    }
    if (message == kWndMsgCommand && a == 167) {
        int* const settings[3] = {&g_whisperOpenNonFriend, &g_whisperOpenFriend, &g_whisperSound};
        // The whisper receiver reads the session's copies.
        int* const session[3] = {&g_session.AutoOpen1to1Window,
                                 &g_session.AutoOpen1to1Window_Friend,
                                 &g_session.PlaySound_Open1to1Window};
        // A check box that could not be made is null in m_checks; testing sender first keeps a
        // null sender from matching it.
        for (int i = 0; i < 3; ++i)
            if (sender && sender == m_checks[i]) {
                *settings[i] = int(b);
                *session[i] = int(b);
            }
        return 0;
    }
    if (message == kWndMsgSetUp) {
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        ApplyWindowCheck("UIFriendOptionWnd", *m_savedRect, g_windowMgr.m_width,
                         g_windowMgr.m_height);
        // Only the position is restored; the stored width and height are not applied here.
        Move(m_savedRect->x, m_savedRect->y);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
