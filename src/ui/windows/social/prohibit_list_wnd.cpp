/*
 * Lists the prohibition records that the session's log holds for one account on the current
 * server, and offers three actions on them. The account arrives with the set-up message, and
 * ShownLines filters the log by it at each draw, so the window keeps no lines of its own. Two
 * buttons share one command that opens a combo box; its choice returns as kWndMsgListSelected, and
 * Act turns it into a count question or a direct message to the current mode.
 */
#include "ui/windows/social/prohibit_list_wnd.h"

#include <cstring>
#include <new>

#include "actors/pc.h"
#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/format.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/cnt_wnd.h"

namespace {

constexpr int kActions = 222;
constexpr int kLiftAll = 30000;

intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

} // namespace

void UIProhibitListWnd::OnCreate(int, int) {
    MakeCloseButton("", m_w);
    auto* hidden = new (std::nothrow) UINoneVisibleButton();
    if (hidden) {
        hidden->Create(120, 18);
        hidden->Move(350, 59);
        // The same id as the picture button below, so a click on either one opens the list of
        // actions.
        hidden->m_id = kActions;
        AddChild(hidden);
    }
    auto* button = new (std::nothrow) UIBitmapButton();
    if (button) {
        const char* states[] = {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"};
        for (int i = 0; i < 3; ++i)
            button->SetBitmapName(
                (UIPathText("유저인터페이스\\basic_interface\\") + states[i] + ".bmp").c_str(), i);
        button->Create(button->m_widest, button->m_tallest);
        // Placed by its right edge, which stays at x 270 whatever the picture's width.
        button->Move(270 - button->m_w, 44);
        button->SetToolTip("Command");
        button->m_id = kActions;
        AddChild(button);
    }
}

void UIProhibitListWnd::OnDraw() {
    DrawTitleBar(false, GetMsgStr(714), m_w);
    DrawBody(17, m_w, nullptr);
    CBitmapRes* ld = LoadUIBitmap("유저인터페이스\\sysboxs_ld.bmp");
    CBitmapRes* rd = LoadUIBitmap("유저인터페이스\\sysboxs_rd.bmp");
    // A picture that failed to load counts as size 0, so its fields are not read through a null
    // pointer.
    DrawBitmap(0, m_h - (ld ? int(ld->m_height) : 0), ld, false);
    DrawBitmap(m_w - (rd ? int(rd->m_width) : 0), m_h - (rd ? int(rd->m_height) : 0), rd, false);
    const std::vector<std::string> lines = ShownLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = i == 0 ? 25 : i == 1 ? 41 : 65 + 18 * int(i - 2);
        TextOutA(10, y, lines[i].c_str(), 0, 0, 12, 0x000000);
    }
}

std::vector<std::string> UIProhibitListWnd::ShownLines() const {
    std::vector<std::string> lines;
    const std::string logLine =
        CodePageLiteral("ProhibitTime : %d분   LogTime : %d년 %d월 %d일   %d시 %d분 %d초", 949);
    for (const auto& rec : g_session.m_prohibitionLog) {
        // Both account and server must match, since the log may hold records of others.
        if (rec.actorId != m_accountId || g_session.m_serverName != rec.serverName)
            continue;
        // The head lines are made from the first matching record, so an account without records
        // gives an empty list and not a lone heading.
        if (lines.empty()) {
            // strnlen bounds the copy at 32 bytes, so a name that fills its field without a
            // closing zero is not read past that.
            lines.push_back(FormatString("AID : %d        CharacterName : %s", rec.actorId,
                                         std::string(rec.name, strnlen(rec.name, 32)).c_str()));
            lines.push_back(
                FormatString("ServerName : %s",
                             std::string(rec.serverName, strnlen(rec.serverName, 32)).c_str()));
        }
        // Date and time are packed with the largest unit in the high 16 bits and one byte for each
        // of the others: date 0x07E8050C is 2024, 5, 12, and time 0x000E1E05 is 14:30:05.
        lines.push_back(FormatString(logLine.c_str(), rec.minutes, rec.date >> 16,
                                     (rec.date >> 8) & 0xFF, rec.date & 0xFF, rec.time >> 16,
                                     (rec.time >> 8) & 0xFF, rec.time & 0xFF));
    }
    return lines;
}

void UIProhibitListWnd::OnProcess() {
    const int n = int(g_session.m_prohibitionLog.size());
    // Compares the number of records only, which is cheap enough for each pass; the lines are
    // built again when the window is drawn.
    if (n != m_recordCount) {
        m_recordCount = n;
        Invalidate();
    }
}

void UIProhibitListWnd::OpenActions() {
    UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
    if (!list)
        list = g_windowMgr.MakeWindow(kComboBoxWnd);
    if (!list)
        return;
    // The order matters: Act receives the row as 0, 1 or 2, so a new entry in between would shift
    // the meaning of those after it.
    for (int msg : {719, 720, 721})
        list->SendMsg(this, kWndMsgAddEntry, Ptr(GetMsgStr(msg)), 0, 0, 0);
    list->SendMsg(this, kWndMsgSelectRow, 0, 0, 0, 0);
    list->Resize(130, 48);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    // The point is given relative to this window and GetGlobalCoor changes it in place, as the
    // list is moved in screen coordinates.
    int x = 160, y = 44;
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

// The lists only decide what is offered here; the server judges every request.
void UIProhibitListWnd::Act(int choice) {
    // Choice 0 needs an admin account, 1 and 2 an operator one. A choice without the right does
    // nothing and shows no message.
    const int own = int(g_session.m_accountId);
    if (choice == 0 && IsAdminAccount(own)) {
        OpenCountBox(MM_MUTE_MENU_TARGET, GetMsgStr(390));
    } else if (choice == 1 && IsOperatorAid(uint32_t(own))) {
        // Choice 1 sends kLiftAll at once, whereas 0 and 2 first ask for a number. Without a
        // current mode nothing is sent.
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_UNMUTE_MENU_TARGET, kLiftAll, 0, 0, 0);
    } else if (choice == 2 && IsOperatorAid(uint32_t(own))) {
        OpenCountBox(MM_UNMUTE_MENU_TARGET, GetMsgStr(389));
    }
}

intptr_t UIProhibitListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == 155) {
            g_windowMgr.DeleteWindow(kProhibitListWnd);
            return 0;
        }
        if (a == kActions) {
            OpenActions();
            return 0;
        }
        break;
    case kWndMsgSetUp:
        // ShownLines filters by this id, so whoever opens the window has to send it, and the
        // redraw replaces lines shown for an earlier account.
        m_accountId = int(a);
        Invalidate();
        return 0;
    case kWndMsgListSelected:
        Act(int(a));
        return 0;
    default:
        break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
