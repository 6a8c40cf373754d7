/*
 * Lists the skills of the player, the homunculus or the mercenary in rows of 32 pixels, with
 * buttons to raise a skill and arrows to set the level it is used at. m_kind picks the window id,
 * title, skill list, points and use levels. Refresh copies the records to show into m_shown,
 * UpdateScroll then bounds the scroll position, and PlaceButtons moves the row buttons to fit.
 * Drawing and clicks find a record by its row in the window plus m_scrollPos. The state that notes
 * a change in the list's length is static and shared between the windows.
 */
#include "ui/windows/character/skill_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kUse = kOk;
// The down arrows count up from 207 and the up arrows from 214, which leaves room for 7 rows
// before the two ranges meet.
constexpr int kFirstDown = 207;
constexpr int kFirstUp = 214;
constexpr int kResizeBottom = 3;
constexpr int kDragFromSkillList = 8;
constexpr int kMenuDescribe = 3;
constexpr int kMenuRename = 14;
constexpr int kMenuDescribeText = 322;
constexpr int kPointsText = 284;
constexpr int kPassiveText = 286;
constexpr uint32_t kChangedMs = 1000;
// An x outside the window. Row buttons are parked there when not wanted, so they stay children and
// a move brings them back.
constexpr int kHidden = -200;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kUnlearned = 0x787878;
constexpr uint32_t kUseLevelColour = 0x0000FF;

// What differs between the kinds.
struct KindRow {
    int windowId;
    int titleText;
    // A pointer to member, which lets Refresh reach the right list of the session without a
    // switch.
    CSkillList SkillsState::*list;
};

// The index is the kind, so the order must match the switches in Points, UseLevel and SetUseLevel:
// 0 player, 1 homunculus, 2 mercenary.
const KindRow kKinds[] = {
    {kNewSkillListWnd, 283, &SkillsState::m_skillList},
    {kHomunSkillListWnd, 937, &SkillsState::m_homunSkillList},
    {kMerSkillListWnd, 1262, &SkillsState::m_merceSkillList},
};

// A kind outside 0 to 2 falls back to row 1, just as the default branches of those switches take
// the homunculus.
const KindRow& Kind(int kind) {
    return kKinds[kind >= 0 && kind <= 2 ? kind : 1];
}

UIBitmapButton* MakeButton(UIWindow* parent, const char* normal, const char* hover,
                           const char* pressed, int x, int y, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    button->SetBitmapName(UIPathText(normal).c_str(), 0);
    button->SetBitmapName(UIPathText(hover).c_str(), 1);
    button->SetBitmapName(UIPathText(pressed).c_str(), 2);
    // The size comes from the bitmaps, so they are set first. The floor of 1 avoids a button of
    // zero size.
    button->Create(std::max(button->m_widest, 1), std::max(button->m_tallest, 1));
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

// Accepts null, so callers need not test for a button that could not be made.
void MoveTo(UIWindow* w, int x, int y) {
    if (w)
        w->Move(x, y);
}

uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(column, row, r, g, b);
    return RGB(r, g, b);
}

CBitmapRes* Ui(const char* utf8) {
    return GetUIBitmap(UIPathText(utf8));
}

} // namespace

// The count is kept as a byte, so Refresh cuts the new count to 8 bits before it compares the two.
uint8_t UISkillListWnd::s_lastCount = 0;
uint32_t UISkillListWnd::s_changeTime = 0;
// False until a first count is noted, so that filling the list for the first time does not pass
// for a change.
bool UISkillListWnd::s_hasChangeTime = false;
uint8_t UISkillListWnd::s_listChanged = 0;
int UISkillListWnd::s_lastRaisedId = 0;

UISkillListWnd::UISkillListWnd(int kind) : m_kind(kind) {}

UISkillListWnd::~UISkillListWnd() = default;

bool UISkillListWnd::IsPlayerInfoWnd() {
    return true;
}

int UISkillListWnd::WindowId() const {
    return Kind(m_kind).windowId;
}

int UISkillListWnd::Points() const {
    switch (m_kind) {
    case 0:
        return g_session.m_skillPoints;
    case 2:
        return g_session.m_merceSkillPoint;
    default:
        return g_session.m_homunSkillPoint;
    }
}

int UISkillListWnd::UseLevel(int skillId) const {
    switch (m_kind) {
    case 0:
        return g_session.GetSkillUseLevel(skillId);
    case 2:
        return g_session.GetMerceSkillUseLevel(skillId);
    default:
        return g_session.GetHomunSkillUseLevel(skillId);
    }
}

void UISkillListWnd::SetUseLevel(int skillId, int level) {
    switch (m_kind) {
    case 0:
        g_session.SetSkillUseLevel(skillId, level);
        break;
    case 2:
        g_session.SetMerceSkillUseLevel(skillId, level);
        break;
    default:
        g_session.SetHomunSkillUseLevel(skillId, level);
        break;
    }
}

void UISkillListWnd::OnCreate(int w, int h) {
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottom);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, h - 38);
        AddChild(m_scrollBar);
    }
    m_useButton = MakeStateButton(this, "유저인터페이스\\btn_use", w - 107, h - 24, kUse);
    m_closeButton = MakeStateButton(this, "유저인터페이스\\btn_close", w - 61, h - 24, kClose);
    MakeBaseButton();
    MakeCloseButton("Alt+S", w);
    // The buttons for all rows are made once; scrolling and resizing only move them. Ids run on
    // from each base, so a click gives its row by subtraction.
    for (int k = 0; k < kRows; ++k) {
        m_raiseButtons[k] = MakeButton(this, "유저인터페이스\\basic_interface\\skill_up_a.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_b.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_c.bmp", 78,
                                       21 + 32 * k, kFirstRaise + k);
        const char* left = "유저인터페이스\\basic_interface\\arw_left.bmp";
        const char* right = "유저인터페이스\\basic_interface\\arw_right.bmp";
        m_downArrows[k] = MakeButton(this, left, left, left, 112, 34 + 32 * k, kFirstDown + k);
        m_upArrows[k] = MakeButton(this, right, right, right, 192, 34 + 32 * k, kFirstUp + k);
    }
    // 38 pixels go to the title and the bottom bar: a height of 120 leaves 82, which is 2 whole
    // rows.
    m_visibleRows = (h - 38) / 32;
    // Comes last because it needs the row count, the scroll bar and the buttons.
    Refresh();
}

// Ends the changed state once more than 1000 ms have passed. It has no timer of its own and is
// called when a message or a mouse hover arrives.
void UISkillListWnd::CheckListChanged() {
    if (!s_listChanged)
        return;
    const uint32_t now = platform::timeGetTime();
    // A clock below the noted time means that the 32-bit timer has wrapped, and this ends the
    // state at once.
    if (now < s_changeTime || now - s_changeTime > kChangedMs) {
        s_listChanged = 0;
        Invalidate();
    }
}

void UISkillListWnd::Refresh() {
    m_shown.clear();
    int count = 0;
    for (const SkillInfo& s : g_session.*Kind(m_kind).list) {
        if (!s.m_valid)
            continue;
        // A skill not learnt yet is listed too, as long as it can be raised.
        if (s.m_upgradable || s.m_level > 0) {
            m_shown.push_back(s);
            ++count;
        }
        // Brings a use level outside 1 to the skill's level back to that level: at level 5, both 0
        // and 7 become 5.
        if (s.m_level > 0 && IsLevelUseSkill(s.m_skillId)) {
            const int use = UseLevel(s.m_skillId);
            if (use < 1 || use > s.m_level)
                SetUseLevel(s.m_skillId, s.m_level);
        }
    }
    // The changed state makes the title bar use its other bitmaps and limits Raise to one skill.
    if (uint8_t(count) != s_lastCount) {
        if (s_hasChangeTime)
            s_listChanged = 1;
        s_lastCount = uint8_t(count);
        s_changeTime = platform::timeGetTime();
        s_hasChangeTime = true;
    }
    Invalidate();
    // The scroll position must be settled before PlaceButtons uses it to match rows with records.
    UpdateScroll();
    PlaceButtons();
}

void UISkillListWnd::UpdateScroll() {
    // Rounds up: with 2 columns, 7 skills need (7 + 2 - 1) / 2 = 4 rows. m_columns must not be 0.
    const int total = (int(m_shown.size()) + m_columns - 1) / m_columns;
    if (!m_scrollBar)
        return;
    // With 10 rows in all and 4 visible, the position may run from 0 to 6, so a position of 8 left
    // from a longer list is cut to 6. When all rows fit, it returns to 0.
    if (total > m_visibleRows) {
        m_scrollable = 1;
        m_scrollBar->SetRange(total - m_visibleRows, m_visibleRows, total);
        m_scrollPos = std::clamp(m_scrollPos, 0, total - m_visibleRows);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollable = 0;
        m_scrollPos = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
}

// A row outside the list, such as the -1 of RowAt, gives a default record, so callers test
// m_valid. The record is a copy and outlives a later Refresh.
SkillInfo UISkillListWnd::RowRecord(int row) const {
    return row >= 0 && size_t(row) < m_shown.size() ? m_shown[size_t(row)] : SkillInfo();
}

void UISkillListWnd::PlaceButtons() {
    for (int i = 0; i < kRows; ++i) {
        const int y = 34 + 32 * i;
        // i is the place in the window and r the index in m_shown: with m_scrollPos at 3, place 0
        // stands for record 3.
        const int r = i + m_scrollPos;
        const bool there = i < m_visibleRows && r < int(m_shown.size());
        const SkillInfo s = RowRecord(r);
        // The raise button depends on the free points as well as on the skill, so a change of
        // points needs another pass through here.
        if (there && Points() > 0 && s.m_valid && s.m_upgradable)
            MoveTo(m_raiseButtons[i], 78, y - 13);
        else
            MoveTo(m_raiseButtons[i], kHidden, y - 17);
        // The arrows appear only for learnt skills whose level can be chosen.
        const bool arrows = there && s.m_valid && s.m_level > 0 && IsLevelUseSkill(s.m_skillId);
        MoveTo(m_downArrows[i], arrows ? 112 : kHidden, y);
        MoveTo(m_upArrows[i], arrows ? 192 : kHidden, y);
    }
}

// Rows start at y 17. With m_scrollPos at 2, a y of 81 gives (81 - 17) / 32 + 2 = 4. The result
// can lie past the end of a short list, which RowRecord catches.
int UISkillListWnd::RowAt(int x, int y) const {
    if (x < 40 || y < 17 || y > 32 * m_visibleRows + 16)
        return -1;
    return (y - 17) / 32 + m_scrollPos;
}

void UISkillListWnd::Raise(int row) {
    if (Points() == 0)
        return;
    const SkillInfo s = RowRecord(row);
    // Right after the list changed length the rows may have moved under the mouse.
    if (s_listChanged) {
        // During the changed state only the skill raised last gets through, so repeated clicks on
        // it work while a click on a row that moved there does nothing.
        if (s.m_skillId != s_lastRaisedId)
            return;
    } else {
        s_lastRaisedId = s.m_skillId;
    }
    if (s.m_valid)
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_REQ_SKILL_UP, s.m_skillId, 0, 0, 0);
}

void UISkillListWnd::ChangeUseLevel(int arrowId) {
    const bool up = arrowId >= kFirstUp;
    // With m_scrollPos at 2, id 209 is down arrow 2 and means record 4, while id 214 is up arrow 0
    // and means record 2.
    const SkillInfo s = RowRecord(m_scrollPos + arrowId - (up ? kFirstUp : kFirstDown));
    if (!s.m_valid)
        return;
    const int current = UseLevel(s.m_skillId);
    // For a learnt skill the result stays within 1 and its level: at level 5, up from 5 gives 6
    // and is cut to 5, and down from 1 stays 1. A negative level counts as not set, so up starts
    // at 1.
    int level = up ? (current < 0 ? 1 : current + 1) : (current < 2 ? 1 : current - 1);
    level = std::min(level, s.m_level);
    SetUseLevel(s.m_skillId, level);
    Invalidate();
}

void UISkillListWnd::OnResizeMsg(int w, int h) {
    w = std::min(w, 320);
    // Widths snap to 248, 280 or 312. The division cuts towards zero, so 248 stays, 249 already
    // gives 280, and the largest input, 320, gives 280 + 32 = 312.
    w = w < 232 ? 248 : 280 + 32 * ((w - 280) / 32);
    h = std::min(h, 288);
    // Heights go from 120 in steps of 32. A request of 300 is cut to 288 and gives 120 + 32 * 5 =
    // 280.
    h = h < 120 ? 120 : 120 + 32 * ((h - 120) / 32);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        // The same count as in OnCreate: a height of 280 leaves 242 pixels, which is 7 rows.
        m_visibleRows = (h - 120 + 82) / 32;
        m_columns = 1;
        MoveTo(m_resizer, w - 15, h - 15);
        MoveTo(m_useButton, w - 107, h - 24);
        MoveTo(m_closeButton, w - 61, h - 24);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
        }
        // More visible rows can put the old scroll position out of range, so it is bounded again
        // before the buttons are placed.
        UpdateScroll();
        PlaceButtons();
    }
    g_windowMgr.UpdateSnapRect(this);
}

// Returns the rows really moved, after UpdateScroll has bounded the position: from 5 with a limit
// of 6, a request for 3 returns 1.
intptr_t UISkillListWnd::ScrollBy(int rows) {
    const int old = m_scrollPos;
    m_scrollPos += rows;
    UpdateScroll();
    if (m_scrollPos != old) {
        PlaceButtons();
        Invalidate();
    }
    return m_scrollPos - old;
}

// Writes into the record that kWndMsgSetUp handed over; before that message there is nowhere to
// store to.
void UISkillListWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

void UISkillListWnd::OpenMenu() {
    m_menuItems.clear();
    // A menu still open from an earlier click goes first, so its entries do not mix with the new
    // ones.
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    if (RowRecord(m_hoveredRow).m_valid)
        m_menuItems.push_back({GetMsgStr(kMenuDescribeText), kMenuDescribe});
    if (m_menuItems.empty())
        return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return;
    for (const MenuItem& item : m_menuItems)
        menu->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()), 0, 0,
                      0);
    menu->SendMsg(this, kWndMsgSetMenuOwner, WindowId(), 0, 0, 0);
    // The entries are fitted before the menu's width and height are read for the placing below.
    menu->SendMsg(this, kWndMsgFitEntries, 0, 0, 0, 0);
    // Keeps the menu on the screen. The inner max holds the upper bound at 0 for a menu wider than
    // the screen, because std::clamp needs a low bound no greater than the high one.
    const int x = std::clamp(g_mouse.m_x + 1, 0, std::max(g_windowMgr.m_width - menu->m_w, 0));
    const int y = std::clamp(g_mouse.m_y + 1, 0, std::max(g_windowMgr.m_height - menu->m_h, 0));
    menu->Move(x, y);
}

// entry is a position in m_menuItems, which is bounds-checked before the command is read from it.
// The skill is looked up again by the hovered row, so it is the one that stands there now.
void UISkillListWnd::MenuChosen(int entry) {
    const SkillInfo s = RowRecord(m_hoveredRow);
    if (!s.m_valid || entry < 0 || size_t(entry) >= m_menuItems.size())
        return;
    const int command = m_menuItems[size_t(entry)].command;
    if (command == kMenuDescribe) {
        if (UIWindow* describe = g_windowMgr.MakeWindow(kSkillDescribeWnd))
            describe->SendMsg(this, kWndMsgShowSkill, s.m_skillId, 0, 0, 0);
    } else if (command == kMenuRename) {
        if (UIWindow* rename = g_windowMgr.MakeWindow(kSkillNameChangeWnd))
            rename->SendMsg(this, kWndMsgSetSkillToName, s.m_skillId, 0, 0, 0);
    }
}

intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    CheckListChanged();
    switch (message) {
    case kWndMsgCommand:
        if (a == kUse) {
            const SkillInfo s = RowRecord(m_hoveredRow);
            if (s.m_valid && s.m_level > 0 && s.m_spCost != 0)
                SendMsg(this, kWndMsgUseSkill, reinterpret_cast<intptr_t>(&s), 0, 0, 0);
        } else if (a == kClose) {
            g_windowMgr.DeleteWindow(WindowId());
        } else if (a >= kFirstRaise && a < kFirstRaise + kRows) {
            Raise(m_scrollPos + int(a) - kFirstRaise);
        } else if (a >= kFirstDown && a < kFirstUp + kRows) {
            // One test covers both arrow ranges, and ChangeUseLevel tells them apart by the id.
            ChangeUseLevel(int(a));
        }
        return 0;
    case kWndMsgScrollRows:
        return ScrollBy(int(a));
    // A page is one row less than the window shows, so one row stays in view: 4 visible rows move
    // by 3.
    case kWndMsgPageUp:
        return ScrollBy(-(m_visibleRows - 1));
    case kWndMsgPageDown:
        return ScrollBy(m_visibleRows - 1);
    case kWndMsgResizeGrip:
        if (a == kResizeBottom)
            OnResizeMsg(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept, not the contents, so the record must stay alive for as long as
        // StoreInfo may write to it.
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (!m_info)
            return 0;
        ApplyWindowCheck("UISkillListWnd", *m_info, g_windowMgr.m_width, g_windowMgr.m_height);
        Move(m_info->x, m_info->y);
        // The stored size goes through the resize message, so it is snapped and limited just like
        // a size dragged by the player.
        SendMsg(this, kWndMsgResizeGrip, kResizeBottom, m_info->width, m_info->height, 0);
        return 0;
    case kWndMsgMenuChosen:
        MenuChosen(int(a));
        return 0;
    case kWndMsgSkillMenu:
        OpenMenu();
        return 0;
    case kWndMsgUseSkill: {
        // The sender keeps the record alive during the call, and its address goes on to the mode
        // unchanged. The level sent is the chosen use level, not the learnt one.
        const auto* s = reinterpret_cast<const SkillInfo*>(a);
        if (s && s->m_level > 0)
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_BEGIN_SKILL_USE, a, UseLevel(s->m_skillId), 0, 0);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UISkillListWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    CheckListChanged();
}

void UISkillListWnd::OnLBtnDown(int x, int y) {
    // The title strip is left to the base class.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int row = RowAt(x, y);
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        Invalidate();
    }
    const SkillInfo s = RowRecord(row);
    // A drag starts only on the icon cell, x 40 to 71, and only for a learnt skill that is not
    // passive, which is use type 0.
    if (x < 40 || x > 71 || !s.m_valid || s.m_level <= 0 || s.m_useType == 0)
        return;
    // The cast gives null when there is no current mode or when it does not offer these services,
    // and then no drag starts.
    if (auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode()))
        game->SetDragSkill(kDragFromSkillList, s.m_skillId, s.m_name.c_str(),
                           g_session.GetAnySkillUseLevel(s.m_skillId), -1);
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Takes the row that an earlier press selected, not the one under x and y.
    const SkillInfo s = RowRecord(m_hoveredRow);
    if (s.m_valid && s.m_level > 0 && s.m_spCost != 0)
        SendMsg(this, kWndMsgUseSkill, reinterpret_cast<intptr_t>(&s), 0, 0, 0);
}

void UISkillListWnd::OnRBtnDown(int x, int y) {
    const int row = RowAt(x, y);
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        Invalidate();
    }
}

// The press has already selected the row, so the menu opens for the row where the button went
// down.
void UISkillListWnd::OnRBtnUp(int, int) {
    SendMsg(this, kWndMsgSkillMenu, 0, 0, 0, 0);
}

void UISkillListWnd::OnWheel(int delta) {
    if (!m_scrollable)
        return;
    // Moves at most 3 rows and always less than a full window: 2 visible rows move by 1. A
    // negative delta goes down the list.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}

void UISkillListWnd::DrawFrameParts() {
    const bool flash = s_listChanged != 0;
    CBitmapRes* left = Ui(flash ? "유저인터페이스\\basic_interface\\titlebar_left2.bmp"
                                : "유저인터페이스\\basic_interface\\titlebar_left.bmp");
    CBitmapRes* mid = Ui(flash ? "유저인터페이스\\basic_interface\\titlebar_mid2.bmp"
                               : "유저인터페이스\\basic_interface\\titlebar_mid.bmp");
    CBitmapRes* right = Ui(flash ? "유저인터페이스\\basic_interface\\titlebar_right2.bmp"
                                 : "유저인터페이스\\basic_interface\\titlebar_right.bmp");
    DrawBitmap(0, 0, left, true);
    // The bitmap's width is read for the place, so a missing one must be skipped here.
    if (right)
        DrawBitmap(m_w - right->m_width, 0, right, true);
    // Rounds up so that the pieces leave no gap: a width of 280 has 256 pixels between the ends
    // and takes 22 pieces of 12. The side edges below do the same with pieces of 8.
    for (int i = 0; i < (m_w - 24 + 11) / 12; ++i)
        DrawBitmap(12 + 12 * i, 0, mid, true);
    if (m_h <= 17)
        return;
    CBitmapRes* edgeLeft = Ui("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    CBitmapRes* edgeRight = Ui("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    for (int i = 0; i < (m_h - 38 + 7) / 8; ++i) {
        DrawBitmap(0, 17 + 8 * i, edgeLeft, true);
        if (edgeRight)
            DrawBitmap(m_w - edgeRight->m_width, 17 + 8 * i, edgeRight, true);
    }
    const uint32_t body = Chip(2, 2);
    DrawBox(20, 17, (m_w - 60) % 32, m_h - 38, body);
    // Fills the strip under the last whole row: a height of 120 leaves 82 % 32 = 18 pixels,
    // starting at y 17 + 64 = 81.
    DrawBox(20, 17 + 32 * ((m_h - 38) / 32), m_w - 24, (m_h - 38) % 32, body);
    DrawButtonBar(0, 0, 2);
    for (int r = 0; r < m_visibleRows; ++r)
        DrawItemWinMid(40, 17 + 32 * r);
    // Starts right of the 32-pixel icon cells at x 40 and is painted over the row pieces, so it
    // must come after them.
    DrawBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * m_visibleRows, body);
}

void UISkillListWnd::DrawRow(const SkillInfo& s, int r) {
    // y0 is the top of the row and y its second text line: row 2 of the window gives 81 and 98.
    const int y0 = 17 + 32 * r, y = y0 + 17;
    const uint32_t base = s.m_level == 0 ? kUnlearned : kBlack;
    if (r + m_scrollPos == m_hoveredRow)
        DrawBox(104, y0 + 2, 164, 28,
                s.m_level == 0    ? Chip(10, 2)
                : s.m_spCost == 0 ? Chip(14, 2)
                                  : Chip(6, 2));
    char path[128];
    g_session.FormatItemBitmapPath(s.m_name.c_str(), path);
    DrawBitmap(44, y0 + 4, GetBitmapAsNamed(path), true);
    TextOutA(112, y0 + 5, GetSkillName(s.m_skillId).c_str(), 0, 0, 12, base);
    if (s.m_level <= 0)
        return;
    const bool brazil = g_serviceType == kServiceBrazil;
    const bool levelUsed = IsLevelUseSkill(s.m_skillId);
    const int use = UseLevel(s.m_skillId);
    char text[32];
    if (levelUsed) {
        TextOutA(124, y, brazil ? "Nv :" : "Lv :", 0, 0, 12, base);
        std::snprintf(text, sizeof text, "%2d", use);
        // A use level that differs from the learnt level stands out in its own colour.
        TextOutA(149, y, text, 0, 0, 12, use != s.m_level ? kUseLevelColour : base);
        std::snprintf(text, sizeof text, "/ %2d", s.m_level);
        TextOutA(168, y, text, 0, 0, 12, base);
    } else {
        std::snprintf(text, sizeof text, brazil ? "Nv : %d" : "Lv : %d", s.m_level);
        TextOutA(113, y, text, 0, 0, 12, base);
    }
    if (s.m_useType == 0) {
        TextOutA(212, y, GetMsgStr(kPassiveText), 0, 0, 12, base);
        return;
    }
    int amount = 0;
    // The cost of the chosen level comes first. When it is 0, or the skill has no choice of level,
    // the record's own cost is shown instead.
    if (levelUsed && use <= s.m_level)
        amount = s.GetLevelUseSpAmount(use);
    if (amount == 0)
        amount = s.m_spCost;
    std::snprintf(text, sizeof text, "Sp : %d", amount);
    TextOutA(212, y, text, 0, 0, 12, base);
}

void UISkillListWnd::OnDraw() {
    DrawFrameParts();
    const char* title = GetMsgStr(Kind(m_kind).titleText);
    // The white copy lies one pixel to the right and below, and is drawn first so that the black
    // text ends up on top.
    TextOutA(17, 4, title, 0, 0, 12, kWhite);
    TextOutA(16, 3, title, 0, 0, 12, kBlack);
    TextOutA(16, m_h - 20, FormatMsg(kPointsText, {Points()}).c_str(), 0, 0, 12, kBlack);
    for (int r = 0; r < m_visibleRows; ++r) {
        const int index = r + m_scrollPos;
        if (index >= int(m_shown.size()))
            break;
        DrawRow(m_shown[size_t(index)], r);
    }
}
