/*
 * Shows the guild's positions as rows over a working copy, m_positions, which the master's
 * controls change through Edit. Edit also puts each changed position into m_pending, and
 * SendChanges hands that map to g_guildInfo before asking the mode to send it. The row controls
 * are made once, parked out of view, and OnDraw moves into place those that have a position to
 * show. Text typed into a field is written back when the field loses the focus, so redraws and
 * scrolls take the focus away first.
 */
#include "ui/windows/social/guild/guild_position_manage_wnd.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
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

constexpr int kNameEdit = 229, kTaxEdit = 230;
// The first row lies one pitch below the heading band at 46: 46 + 19 = 65.
constexpr int kRowTop = 65, kRowPitch = 19;
constexpr int kFont = 12;
// OnDraw lays the cells out from x 5 with a gap of one, so they start at 5, 56, 199, 260 and 321.
// The headings and the row controls stand 3 further right, which gives the numbers in kHeaderX; a
// new width means moving those too.
constexpr int kCellWidths[] = {50, 142, 60, 60, 60};
constexpr int kHeaderX[] = {8, 59, 202, 263, 324};
constexpr int kFirstHeaderMsg = 510;

void Text(UIWindow& w, int x, int y, const std::string& text) {
    w.TextOutA(x, y, text.c_str(), 0, 0, kFont, 0);
}

UIStaticText* RowText(UIWindow& parent, int w) {
    auto* text = new (std::nothrow) UIStaticText();
    if (!text)
        return nullptr;
    text->Create(w, 15);
    text->Move(-200, -200);
    parent.AddChild(text);
    return text;
}

// The box starts parked at -200, -200 like the other row controls, and shows up once OnDraw finds
// a position for its row. All boxes share one id, so Edit has to tell them apart by pointer.
UICheckBox* RowCheck(UIWindow& parent) {
    auto* check = new (std::nothrow) UICheckBox();
    if (!check)
        return nullptr;
    check->Create(10, 10);
    check->SetBitmaps(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                      UIPathText("유저인터페이스\\checkbox_0.bmp").c_str());
    check->m_id = kCheckBox;
    check->Move(-200, -200);
    check->SetCheckNoNotify(0);
    parent.AddChild(check);
    return check;
}

} // namespace

void UIGuildPositionManageWnd::OnCreate(int w, int h) {
    MakeTabBar();
    // The page edits its own copy, so g_guildInfo keeps the old values while changes wait for OK.
    m_positions.assign(g_guildInfo.m_positions.begin(), g_guildInfo.m_positions.end());
    RequestGuildBasics();
    g_guildInfo.m_positionsLoaded = 1;
    GuildModeMsg(MM_REQ_GUILD_MENU, 2);
    m_list.first = 0;
    m_list.selected = 0;
    m_list.perRow = 1;
    m_list.visible = kRows;
    m_list.bar = new (std::nothrow) UIScrollBar();
    if (m_list.bar) {
        m_list.bar->Setup(w - 15, 41, 1, h - 70);
        AddChild(m_list.bar);
    }
    for (int r = 0; r < kRows; ++r) {
        // Which set of controls exists is settled once, here. Later code asks HasMasterControls,
        // which looks at the first name edit, and so follows the controls really made. The arrays
        // of the other set stay null.
        if (g_guildInfo.m_isMaster) {
            m_invite[r] = RowCheck(*this);
            m_expel[r] = RowCheck(*this);
            m_nameEdits[r] =
                MakeGuildEdit(this, -200, -200, 138, 16, kPositionNameBytes, 242, kNameEdit);
            // The limit of 2 keeps the tax rate to two characters.
            m_taxEdits[r] = MakeGuildEdit(this, -200, -200, 26, 16, 2, 242, kTaxEdit);
        } else {
            m_nameTexts[r] = RowText(*this, 138);
            m_taxTexts[r] = RowText(*this, 26);
        }
    }
    m_ok = MakeStateButton(this, "유저인터페이스\\btn_ok", -200, -200, kOk);
    m_confirmCode = kOk;
    PlaceOk();
    // This comes last because it needs the bar and the visible row count set above.
    m_list.UpdateScroll(int(m_positions.size()));
}

// Takes the focus from an edit of this page, which makes the edit report its text to Edit. An edit
// that belongs to another window keeps the focus.
void UIGuildPositionManageWnd::ReleaseFocus() {
    if (m_releasingFocus)
        return;
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus && focus->IsDescendantOf(this)) {
        // Losing the focus can lead back here, through Edit and the redraw it asks for. The flag
        // makes that nested call return at once.
        m_releasingFocus = true;
        g_windowMgr.SetFocusEdit(nullptr);
        m_releasingFocus = false;
    }
}

void UIGuildPositionManageWnd::Invalidate() {
    // Any redraw ends an edit in progress here, which commits it.
    ReleaseFocus();
    UIGuildWnd::Invalidate();
}

// OK is in view only while the master has something to send. The button does not follow m_pending
// by itself, so this must be called after each change to the map.
void UIGuildPositionManageWnd::PlaceOk() {
    if (!m_ok)
        return;
    if (g_guildInfo.m_isMaster && !m_pending.empty())
        m_ok->Move(m_w - 61, m_h - 23);
    else
        m_ok->Move(-200, -200);
}

// The pointer goes into m_positions and is good only until the vector is filled again, as
// kWndMsgRefreshState does. Null means the index is outside the list.
GuildPosition* UIGuildPositionManageWnd::GetPositionAt(int index) {
    if (index < 0 || size_t(index) >= m_positions.size())
        return nullptr;
    return &m_positions[size_t(index)];
}

// Gives a list index, not a row number. With first at 2, y 103 gives (103 - 65) / 19 = 2 and so
// index 4. The result is -1 beside the rows, below them, or on a row with no position.
int UIGuildPositionManageWnd::HitTestRow(int x, int y) const {
    if (x <= 3 || x > m_w - 14)
        return -1;
    return m_list.Hit(y, kRowTop, kRowPitch, kRows, int(m_positions.size()));
}

// A press on an empty row gives -1 and clears the selection. Pressing the selected row again
// changes nothing and asks for no redraw.
void UIGuildPositionManageWnd::Select(int x, int y) {
    const int hit = HitTestRow(x, y);
    if (hit != m_list.selected) {
        m_list.selected = hit;
        Invalidate();
    }
}

void UIGuildPositionManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // Down to y 41 the press belongs to the title bar and the tabs, where the base class may
    // already have asked for this page to be deleted.
    if (y > 41)
        Select(x, y);
}

void UIGuildPositionManageWnd::OnRBtnDown(int x, int y) {
    Select(x, y);
}

void UIGuildPositionManageWnd::OnWheel(int delta) {
    ListWheel(m_list, delta);
}

void UIGuildPositionManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Everything is parked first, so rows past the end of a list that got shorter do not keep
    // their old controls in view.
    for (int r = 0; r < kRows; ++r)
        for (UIWindow* c :
             {static_cast<UIWindow*>(m_invite[r]), static_cast<UIWindow*>(m_expel[r]),
              static_cast<UIWindow*>(m_nameEdits[r]), static_cast<UIWindow*>(m_taxEdits[r]),
              static_cast<UIWindow*>(m_nameTexts[r]), static_cast<UIWindow*>(m_taxTexts[r])})
            if (c)
                c->Move(-200, -200);
    DrawBox(4, 45, m_w - 22, m_h - 88, ColorChipColorRef(14, 6));
    // One band more than kRows, because band 0 holds the headings.
    for (int j = 0; j <= kRows; ++j) {
        int x = 5;
        for (int width : kCellWidths) {
            DrawBox(x, 46 + kRowPitch * j, width, 18, ColorChipColorRef(2, 2));
            x += width + 1;
        }
    }
    for (int i = 0; i < 5; ++i)
        Text(*this, kHeaderX[i], 49, GetMsgStr(kFirstHeaderMsg + i));
    for (int r = 0; r < kRows; ++r) {
        const int index = m_list.first + r;
        if (index >= int(m_positions.size()))
            break;
        const GuildPosition& p = m_positions[size_t(index)];
        const int y = kRowTop + kRowPitch * r;
        if (index == m_list.selected)
            DrawBox(5, y, m_w - 24, 18, ColorChipColorRef(6, 2));
        Text(*this, 8, y + 3, std::to_string(p.m_ranking));
        if (HasMasterControls()) {
            // An edit being typed in keeps its text.
            auto show = [](UIEditCtrlVarId* edit, const std::string& text) {
                // Text that already matches is not set again, so a redraw leaves such an edit
                // alone.
                if (edit && !edit->HasFocus() && edit->m_text != text)
                    edit->SetText(text.c_str());
            };
            if (m_nameEdits[r]) {
                m_nameEdits[r]->Move(59, y + 1);
                show(m_nameEdits[r], p.m_title);
            }
            if (m_invite[r]) {
                // The state is set without a notification, since a command from the box would
                // reach Edit and record a change nobody made.
                m_invite[r]->SetCheckNoNotify(p.m_canInvite);
                m_invite[r]->Move(202, y + 3);
            }
            if (m_expel[r]) {
                m_expel[r]->SetCheckNoNotify(p.m_canExpel);
                m_expel[r]->Move(263, y + 3);
            }
            if (m_taxEdits[r]) {
                m_taxEdits[r]->Move(324, y + 1);
                show(m_taxEdits[r], std::to_string(p.m_payRate));
            }
            Text(*this, 354, y + 3, "%");
        } else {
            if (m_nameTexts[r]) {
                m_nameTexts[r]->Move(59, y + 1);
                m_nameTexts[r]->SetText(p.m_title.c_str(), 0);
            }
            // Other members get plain pictures of the boxes, with nothing to click.
            const std::string invite =
                "유저인터페이스\\checkbox_" + std::to_string(p.m_canInvite ? 1 : 0) + ".bmp";
            const std::string expel =
                "유저인터페이스\\checkbox_" + std::to_string(p.m_canExpel ? 1 : 0) + ".bmp";
            DrawBitmap(202, y + 3, LoadUIBitmap(invite.c_str()), true);
            DrawBitmap(263, y + 3, LoadUIBitmap(expel.c_str()), true);
            if (m_taxTexts[r]) {
                m_taxTexts[r]->Move(324, y + 1);
                m_taxTexts[r]->SetText((std::to_string(p.m_payRate) + " %").c_str(), 0);
            }
        }
    }
}

// Finds the row by comparing the sender with each row's control, writes the new value into the
// working copy and marks the position as pending. The state counts for check boxes only; the edits
// are read directly.
void UIGuildPositionManageWnd::Edit(UIWindow* sender, int control, int state) {
    if (!HasMasterControls() || !sender)
        return;
    int row = -1;
    bool expelColumn = false;
    for (int r = 0; r < kRows && row < 0; ++r) {
        if (control == kCheckBox) {
            if (sender == m_invite[r]) {
                row = r;
            } else if (sender == m_expel[r]) {
                row = r;
                expelColumn = true;
            }
        } else if (sender == (control == kNameEdit ? m_nameEdits[r] : m_taxEdits[r])) {
            row = r;
        }
    }
    // A control of no row edits nothing.
    if (row < 0)
        return;
    // Rows count from the first one in view: with first at 3, row 2 is position 5. First must
    // therefore not change between typing and this call.
    GuildPosition* p = GetPositionAt(m_list.first + row);
    if (!p)
        return;
    if (control == kCheckBox) {
        (expelColumn ? p->m_canExpel : p->m_canInvite) = state ? 1 : 0;
    } else if (control == kNameEdit) {
        p->m_title = m_nameEdits[row]->GetText();
    } else {
        // An empty field, or one that does not start with a number, becomes 0.
        p->m_payRate = std::atoi(m_taxEdits[row]->GetText());
    }
    // The whole position is kept under its id, so several edits of one position fill a single
    // entry and count once towards the packet limit.
    m_pending[p->m_positionId] = *p;
    PlaceOk();
    InvalidateTree();
}

void UIGuildPositionManageWnd::SendChanges() {
    if (m_pending.empty())
        return;
    // A list one packet cannot carry stays here for the master to shorten.
    if (m_pending.size() > kMaxPositionChanges) {
        // The limit is (2048 - 4) / 40 = 51, rounded down, so 52 changed positions end up here
        // with m_pending untouched.
        g_windowMgr.ErrorMsg("Too many changes to send at once.", 0, 1, 0, 0, MessageTitle());
        return;
    }
    // The message carries no list, so the map has to be in g_guildInfo before the mode is told.
    // Only then may m_pending be cleared.
    g_guildInfo.m_pendingPositionEdits = m_pending;
    GuildModeMsg(MM_REQ_CHANGE_POSITION_INFO);
    m_pending.clear();
    PlaceOk();
    Invalidate();
}

intptr_t UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                           intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kOk:
            SendChanges();
            return 0;
        case kClose:
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        case kCheckBox:
        case kNameEdit:
        case kTaxEdit:
            // For these commands, a is the control's id and b the new state of a check box.
            Edit(sender, int(a), int(b));
            return 0;
        default:
            break;
        }
        break;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        // The edit is committed to the row it was typed in, before the rows move.
        ReleaseFocus();
        return ListScroll(m_list, message, a, int(m_positions.size()));
    case kWndMsgRefreshState:
        m_positions.assign(g_guildInfo.m_positions.begin(), g_guildInfo.m_positions.end());
        InvalidateTree();
        PlaceOk();
        // The new list may be shorter, and this pulls the first row back into range.
        m_list.UpdateScroll(int(m_positions.size()));
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
