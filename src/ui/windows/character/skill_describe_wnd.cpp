/*
 * Shows a skill's script text in a window that sizes itself to it, and asks for a new skill name
 * in a one-line prompt. Both windows are created without a skill and get one later by message:
 * kWndMsgShowSkill leads to ShowSkill, and kWndMsgSetSkillToName fills the prompt. Both close by
 * having the window manager delete them by their window id.
 */
#include "ui/windows/character/skill_describe_wnd.h"

#include <new>
#include <string>

#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kLineHeight = 18;
constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kOuterFrame = 0xC3C3C3;
constexpr uint32_t kInnerFrame = 0xFFFFFF;
constexpr int kNameLimit = 29;

} // namespace

UISkillDescribeWnd::UISkillDescribeWnd() = default;

UISkillDescribeWnd::~UISkillDescribeWnd() = default;

void UISkillDescribeWnd::OnCreate(int w, int h) {
    // Leaves a margin of 3 pixels on each side, which the heights set in ShowSkill keep.
    m_viewer = MakeTextViewer(this, 3, 3, w - 6, h - 6);
    m_closeButton = MakeCloseButton("ESC", 0);
    // With -1 the first request for a real skill is not taken for a repeat.
    m_skillId = -1;
}

void UISkillDescribeWnd::OnDraw() {
    ClearDC(kColourKey);
    DrawRoundFrame(0, 0, m_w, m_h, kOuterFrame);
    DrawRoundFrame(2, 2, m_w - 4, m_h - 4, kInnerFrame);
}

bool UISkillDescribeWnd::GetTransBoxInfo2(void*) {
    return true;
}

// The window says it has translucent boxes, yet has none to draw.
void UISkillDescribeWnd::DrawTransBox() {}

// Returns -1 when the skill is already shown and 0 otherwise, also when there is no viewer to
// fill.
intptr_t UISkillDescribeWnd::ShowSkill(int id, intptr_t b, intptr_t c, intptr_t d) {
    // The skill list's hover window has no close button.
    if (m_closeButton) {
        // The button is parked outside the window and not deleted, so a later call with d at 0
        // brings it back. This comes before the repeat check so that d counts even when the skill
        // stays the same.
        if (d == 0)
            m_closeButton->Move(m_w - 14, 3);
        else
            m_closeButton->Move(-100, -100);
    }
    // A repeat skips the script call, the resizing and the move to the top.
    if (id == m_skillId)
        return -1;
    m_skillName = GetSkillName(id);
    m_title = m_skillName;
    m_skillId = id;
    const SkillInfo skill = g_session.GetSkillInfo(id);
    // The cost joins the title only for a valid, learnt skill that has one, as in "name (Sp :
    // 12)".
    if (skill.m_valid && skill.m_spCost != 0 && skill.m_level != 0)
        m_title += " (Sp : " + std::to_string(skill.m_spCost) + ")";
    m_iconPath = UIPathText("유저인터페이스\\item\\") + GetSkillIdName(id) + ".bmp";
    if (!m_viewer)
        return 0;
    // Emptied before the script is asked, so a script that answers with an empty text does not
    // leave the last skill's lines standing.
    m_viewer->ClearItems();
    // A skill of the list that is neither learned nor raisable gets the script's other text.
    const int unlearned = b == 0 && c == 0 && d == 1 ? 1 : 0;
    const char* text = nullptr;
    // The format stands for the three integers passed in and the one string handed back through
    // text.
    if (LuaCall(g_session.m_luaHost, DataScript::GetSkillDescript, "ddd>s", g_session.m_job, id,
                unlearned, &text)) {
        if (text && *text) {
            CLanguage* language = LangCurrent();
            // The charset prefix has to lead the text. The joined string lives to the end of this
            // block, so the viewer can read the pointer only during the call.
            std::string shown = language ? language->GetCharsetPrefix(true) : "";
            shown += text;
            m_viewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>(shown.c_str()), 0, 0,
                              1);
        }
    } else {
        m_viewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>("Unknown Skill"), 0, 0,
                          1);
    }
    // The rows exist only after the text is set, so the sizes are worked out last. Three rows give
    // a viewer of 18 * 3 + 4 = 58 pixels and a window of 64; the 6 extra are the margins above and
    // below.
    const int lines = int(m_viewer->m_rows.size());
    m_viewer->Resize(m_viewer->m_w, kLineHeight * lines + 4);
    Resize(m_w, kLineHeight * lines + 10);
    Invalidate();
    g_windowMgr.BringToTop(this);
    return 0;
}

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kSkillDescribeWnd);
        return 0;
    case kWndMsgShowSkill:
        return ShowSkill(int(a), b, c, d);
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

UISkillNameChangeWnd::UISkillNameChangeWnd() = default;

UISkillNameChangeWnd::~UISkillNameChangeWnd() = default;

void UISkillNameChangeWnd::OnCreate(int w, int h) {
    // A failed allocation leaves m_edit null, and the message handler below tests for that before
    // it uses the field.
    m_edit = new (std::nothrow) UIEditCtrl();
    if (m_edit) {
        m_edit->Create(w - 77, 16);
        m_edit->Move(15, 22);
        m_edit->SetLimit(kNameLimit);
        m_edit->SetBackColor(232, 232, 232);
        AddChild(m_edit);
        g_windowMgr.SetFocusEdit(m_edit);
        m_edit->SelectAll();
    }
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    m_skillId = -1;
    m_confirmCode = kOk;
}

void UISkillNameChangeWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOutA(15, 6, m_skillName.c_str(), 0, 0, 12, 0x000000);
}

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgSetSkillToName:
        m_skillId = int(a);
        m_skillName = GetSkillName(m_skillId);
        if (m_edit) {
            // The field starts with the present name, all selected, so that typing replaces it.
            m_edit->SetText(m_skillName.c_str());
            g_windowMgr.SetFocusEdit(m_edit);
            m_edit->SelectAll();
        }
        Invalidate();
        return 0;
    case kWndMsgCommand:
        if (a != kOk)
            return 0;
        // Nothing is sent without a skill or with an empty field, yet OK closes the prompt in
        // either case. The text belongs to the edit field, so the message must go out before the
        // window is deleted.
        if (m_skillId != -1 && m_edit && m_edit->GetTextLength() > 0)
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_IGNORED_98, m_skillId,
                              reinterpret_cast<intptr_t>(m_edit->GetText()), 0, 0);
        g_windowMgr.DeleteWindow(kSkillNameChangeWnd);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
