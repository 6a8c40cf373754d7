/*
 * Lists the guild skills that are learned or can be raised, copied from the session into m_skills
 * by Rebuild. Rows, clicks and level-up buttons all find their skill by adding the row to
 * m_list.first. The buttons are child controls with fixed places, so UpdateSkillButtons must run
 * again whenever the list or the first row changes. Using a skill and opening the menu are
 * messages the page sends to itself, and the mode does the actual requests.
 */
#include "ui/windows/social/guild/guild_skill_wnd.h"

#include <new>
#include <string>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

// Use takes the code of OK, so a kOk command uses the selected skill. The level-up buttons take
// the seven codes 193 to 199, one for each row from the top.
constexpr int kUse = kOk, kFirstLevelUp = 193;
constexpr int kDescribe = 3;
constexpr int kMsgDescribe = 322, kMsgPassive = 286;
constexpr int kRowTop = 41, kRowPitch = 34;
constexpr int kFont = 12;

void Text(UIWindow& w, int x, int y, const std::string& text, uint32_t colour = 0) {
    w.TextOutA(x, y, text.c_str(), 0, 0, kFont, colour);
}

} // namespace

void UIGuildSkillWnd::OnCreate(int w, int h) {
    MakeTabBar();
    RequestGuildBasics();
    GuildModeMsg(MM_REQ_GUILD_MENU, 3);
    m_list.bar = new (std::nothrow) UIScrollBar();
    if (m_list.bar) {
        m_list.bar->Setup(w - 15, 41, 1, h - 70);
        AddChild(m_list.bar);
    }
    m_list.perRow = 1;
    // A page 317 high gives 255 / 32 = 7 rows, one for each level-up button. The rows themselves
    // are drawn 34 apart.
    m_list.visible = (h - 62) / 32;
    m_list.selected = -1;
    for (int i = 0; i < kButtons; ++i)
        m_levelUp[i] = MakeGuildButton(this, "유저인터페이스\\basic_interface\\skill_up_a.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_b.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_c.bmp", 78,
                                       45 + kRowPitch * i, kFirstLevelUp + i);
    MakeStateButton(this, "유저인터페이스\\btn_use", 46, h - 24, kUse);
    MakeStateButton(this, "유저인터페이스\\btn_close", 92, h - 24, kClose);
    // The first fill waits until the bar and the buttons exist, since it sets the bar's range and
    // moves the buttons that should not show out of view.
    SendMsg(this, kWndMsgRebuild, 0, 0, 0, 0);
}

void UIGuildSkillWnd::Rebuild() {
    m_skills.clear();
    // A skill at level 0 that cannot be raised yet is left out.
    for (const SkillInfo& s : g_session.m_guildSkillList)
        if (s.m_valid && (s.m_upgradable || s.m_level != 0))
            m_skills.push_back(s);
    Invalidate();
    // This may pull m_list.first back when the list got shorter, so it has to run before the
    // buttons are matched to rows.
    m_list.UpdateScroll(int(m_skills.size()));
    UpdateSkillButtons();
}

SkillInfo UIGuildSkillWnd::GetSkillAt(int index) const {
    if (index < 0 || size_t(index) >= m_skills.size())
        return SkillInfo();
    return m_skills[size_t(index)];
}

// Shows a button only if the player is the master, points are left, and the row has a valid skill
// that can be raised. The others are moved off the left side.
void UIGuildSkillWnd::UpdateSkillButtons() {
    const bool master = PlayerIsGuildMaster();
    for (int r = 0; r < kButtons; ++r) {
        if (!m_levelUp[r])
            continue;
        const SkillInfo s = GetSkillAt(m_list.first + r);
        // The test against visible matters if the page has fewer rows than buttons; the next one
        // covers rows past the end of the list.
        if (master && r < m_list.visible && m_list.first + r < int(m_skills.size()) &&
            g_session.m_guildSkillPoints != 0 && s.m_valid && s.m_upgradable)
            m_levelUp[r]->Move(78, 45 + kRowPitch * r);
        else
            m_levelUp[r]->Move(-200, 17 + kRowPitch * r);
    }
}

// Left of x 40 nothing can be hit; the icons start at 44. The result is a list index or -1.
int UIGuildSkillWnd::HitTestRow(int x, int y) const {
    if (x < 40)
        return -1;
    return m_list.Hit(y, kRowTop, kRowPitch, m_list.visible, int(m_skills.size()));
}

void UIGuildSkillWnd::Select(int x, int y) {
    const int hit = HitTestRow(x, y);
    if (hit != m_list.selected) {
        m_list.selected = hit;
        Invalidate();
    }
}

void UIGuildSkillWnd::OnLBtnDown(int x, int y) {
    // A press on the title bar or tabs lies above the first row, so it clears the selection.
    Select(x, y);
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int x, int y) {
    Select(x, y);
}

// The press has already selected the row under the pointer, so the menu is about that skill.
void UIGuildSkillWnd::OnRBtnUp(int, int) {
    SendMsg(this, kWndMsgSkillMenu, 0, 0, 0, 0);
}

void UIGuildSkillWnd::OnWheel(int delta) {
    ListWheel(m_list, delta);
}

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (int r = 0; r < m_list.visible; ++r) {
        const int index = m_list.first + r;
        if (index >= int(m_skills.size()))
            break;
        const SkillInfo& s = m_skills[size_t(index)];
        const int y = kRowTop + kRowPitch * r;
        if (index == m_list.selected) {
            // The highlight has one colour for a skill not learned, another for a learned one
            // without SP cost, and a third for the rest.
            const int col = s.m_level == 0 ? 10 : s.m_spCost == 0 ? 14 : 6;
            DrawBox(104, y + 2, 164, 28, ColorChipColorRef(col, 2));
        }
        char path[128];
        g_session.FormatItemBitmapPath(s.m_name.c_str(), path);
        DrawBitmap(44, y + 4, GetBitmapAsNamed(path), true);
        // A skill at level 0 has no level or SP line, and its name is drawn in grey.
        if (s.m_level != 0) {
            Text(*this, 113, y + 17,
                 (g_serviceType == 12 ? "Nv : " : "Lv : ") + std::to_string(s.m_level));
            Text(*this, 212, y + 17,
                 s.m_useType == 0 ? std::string(GetMsgStr(kMsgPassive))
                                  : "Sp : " + std::to_string(s.m_spCost));
        }
        Text(*this, 112, y + 5, s.GetName(), s.m_level != 0 ? 0 : 0x787878);
    }
    Text(*this, m_w - 100, m_h - 20,
         "SkillPoint : " + std::to_string(g_session.m_guildSkillPoints));
}

intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kUse) {
            if (m_list.selected != -1) {
                // A copy is taken because its address travels in the message. The address is good
                // only until SendMsg returns, so a receiver must not keep it.
                const SkillInfo s = GetSkillAt(m_list.selected);
                if (s.m_level != 0)
                    SendMsg(this, kWndMsgUseSkill, reinterpret_cast<intptr_t>(&s), 0, 0, 0);
            }
            return 0;
        }
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        }
        if (a >= kFirstLevelUp && a < kFirstLevelUp + kButtons) {
            if (g_session.m_guildSkillPoints != 0) {
                // The code is turned back into a list index: 195 is row 2, and with first at 4
                // that is skill 6.
                const SkillInfo s = GetSkillAt(m_list.first + int(a - kFirstLevelUp));
                if (s.m_valid)
                    GuildModeMsg(MM_REQ_SKILL_UP, s.m_skillId);
            }
            return 0;
        }
        break;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        const intptr_t changed = ListScroll(m_list, message, a, int(m_skills.size()));
        // Without this the buttons would stay where they were and stand beside other skills than
        // before.
        UpdateSkillButtons();
        return changed;
    }
    case kWndMsgRebuild:
        Rebuild();
        return 0;
    case kWndMsgMenuChosen:
        // Here a is the place of the chosen entry in m_menuItems, so it is checked against that
        // list before its command is read.
        if (a >= 0 && size_t(a) < m_menuItems.size() && m_menuItems[size_t(a)].command == kDescribe)
            if (UIWindow* describe = g_windowMgr.MakeWindow(kSkillDescribeWnd))
                describe->SendMsg(this, kWndMsgShowSkill, GetSkillAt(m_list.selected).m_skillId, 0,
                                  0, 0);
        return 0;
    case kWndMsgSkillMenu: {
        std::vector<GuildMenuItem> items;
        if (m_list.selected != -1 && GetSkillAt(m_list.selected).m_valid)
            items.push_back({GetMsgStr(kMsgDescribe), kDescribe});
        // An empty list is passed on too, because OpenMenu then closes a menu left open from
        // before.
        OpenMenu(items);
        return 0;
    }
    case kWndMsgUseSkill:
        if (const auto* s = reinterpret_cast<const SkillInfo*>(a); s && s->m_level != 0)
            GuildModeMsg(MM_BEGIN_SKILL_USE, a, g_session.GetSkillUseLevel(s->m_skillId));
        return 0;
    default:
        break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}
