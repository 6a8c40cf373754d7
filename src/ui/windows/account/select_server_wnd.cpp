/*
 * Shows a list of rows and turns the chosen one into a request to the current mode. The caller
 * adds the rows, sends the set-up message with the request code and the registry value name, then
 * the preselect message, which needs both the rows and the saved index in place. OK sends the row
 * number under that request code and stores it in the registry; Cancel sends the mode a request to
 * go back.
 */
#include "ui/windows/account/select_server_wnd.h"

#include <new>

#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/login_state.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/res_mgr.h"
#include "platform/registry/registry.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/list_box.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

void Request(int request, intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(request, a, 0, 0, 0);
}

bool ChoosingZone() {
    // The state number is compared only once the mode is known to be the login mode, as another
    // mode could use the same number for something else.
    CMode* mode = g_modeMgr.GetCurMode();
    return mode && mode->AsLoginMode() && mode->m_state == kLoginZoneSelect;
}

} // namespace

UISelectServerWnd::UISelectServerWnd() = default;
UISelectServerWnd::~UISelectServerWnd() = default;

void UISelectServerWnd::OnCreate(int w, int h) {
    m_list = new (std::nothrow) UIServerListBox();
    if (m_list) {
        m_list->m_backRgb[0] = m_list->m_backRgb[1] = m_list->m_backRgb[2] = 240;
        // The list starts at 22 and ends 33 above the bottom edge, which keeps it clear of the
        // buttons at h - 24: with h = 120 it covers 22 to 87 and the buttons start at 96.
        m_list->CreateAt(12, 22, w - 24, h - 55, 0);
        // The list shares its id with the OK button, so a command carrying that id lands in the
        // same kOk case whichever of the two sent it.
        m_list->m_id = kOk;
        AddChild(m_list);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, h - 24, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, h - 24, kCancel);
    m_exitButton =
        MakeStateButton(this, "유저인터페이스\\login_interface\\btn_exit", -100, -100, kExit);
    m_confirmCode = kOk;
}

void UISelectServerWnd::AddRow(const std::string& text, const std::string& balloon) {
    if (!m_list)
        return;
    m_list->AddItem(text.c_str());
    // Texts and balloons are parallel lists: adding both here keeps balloon i with row i, so an
    // empty balloon must be pushed too.
    m_list->m_tipTexts.push_back(balloon);
}

void UISelectServerWnd::OnDraw() {
    const char* picture = "유저인터페이스\\login_interface\\win_service.bmp";
    const char* zonePicture = "유저인터페이스\\login_interface\\win_selectmap.bmp";
    if (ChoosingZone() && GetResMgr().Exists(ResolveUIPath(UIPathText(zonePicture).c_str())))
        picture = zonePicture;
    DrawBitmap(0, 0, LoadUIBitmap(picture), false);
    DrawBody(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgServerSetUp: {
        m_requestCode = int(a);
        m_valueName = b ? reinterpret_cast<const char*>(b) : "";
        // The service type is the fallback row; it stays when the registry holds no value under
        // this name.
        m_savedIndex = g_serviceType;
        uint32_t stored = 0;
        if (platform::RegQueryDword(platform::RegHive::LocalMachine, g_regKeyPath, m_valueName,
                                    stored))
            m_savedIndex = int32_t(stored);
        return 0;
    }
    case kWndMsgPreselect:
        // The list keeps the row to what it holds: a stored row may be stale or hostile.
        if (m_list)
            m_list->SendMsg(this, kWndMsgPreselect, m_savedIndex, 0, 0, 0);
        return 0;
    case kWndMsgShowExit:
        if (m_exitButton)
            m_exitButton->Move(234, m_exitButton->m_y);
        return 0;
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        if (m_list)
            m_list->SendMsg(this, message, 0, 0, 0, 0);
        return 0;
    case kWndMsgCommand:
        switch (a) {
        case kOk: {
            // With no row chosen, or an index past the rows, the window stays open and nothing is
            // sent.
            if (!m_list || m_list->m_selected < 0 ||
                m_list->m_selected >= int(m_list->m_rows.size()))
                return 0;
            const int row = m_list->m_selected;
            g_windowMgr.RemoveWindow(this);
            Request(m_requestCode, row);
            PlayWave(ButtonSoundName(), 0, 0, 0, 250, 40, 1.0f);
            // The value is written only if the key can be opened or made. A failure is silent: the
            // request has gone out already and only the remembered choice is lost.
            if (platform::RegCreateKey(platform::RegHive::LocalMachine, g_regKeyPath))
                platform::RegSetDword(platform::RegHive::LocalMachine, g_regKeyPath, m_valueName,
                                      uint32_t(row));
            return 0;
        }
        case kCancel:
            g_windowMgr.RemoveWindow(this);
            Request(kLoginReqBack, 0);
            return 0;
        case kExit:
            // Kind 2 with default 1 gives a two-button box whose confirm answer is Yes. Any other
            // result, including the 139 returned while another box is running, leaves this window
            // open.
            if (g_windowMgr.ErrorMsg(GetMsgStr(17), 2, 1, 0, 0, MessageTitle()) == kYes) {
                Request(MM_QUIT, 0);
                g_windowMgr.RemoveWindow(this);
            }
            return 0;
        default:
            return 0;
        }
    case kWndMsgConfirm:
    case kWndMsgCancel:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
