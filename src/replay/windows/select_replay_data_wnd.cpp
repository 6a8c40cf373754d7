/*
 * Runs the login screen's replay list: choosing a row shows that file's header in five text lines,
 * and the play command opens the file again and asks the current mode to start it. SendMsg turns
 * keys, buttons and list notices into RefreshInfo, PlaySelection, Leave or AskQuit. The file and
 * its header are held by the CReplayFileMgr and CReplayMgr singletons, so a file has to be
 * selected and then opened before its header is read.
 */
#include "replay/windows/select_replay_data_wnd.h"

#include <cstdio>
#include <iterator>
#include <new>

#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_controls.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kPlay = kOk, kBack = kCancel, kSelectServer = 353;
// Any server type may play a replay of any kind.
constexpr int kAnyKindServer = 2;

void Request(int message) {
    // Without a current mode the request is dropped.
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

} // namespace

// Kinds 0 to 5 index the table, so 4 gives "PVP"; -1 or 6 gives "Data Error". The words are
// static, so the pointer stays valid.
const char* ReplayServerKindWord(int kind) {
    static const char* const kWords[] = {"Primary", "Morvet", "Local", "InstantEvent", "PVP", "PK"};
    return kind >= 0 && kind < int(std::size(kWords)) ? kWords[kind] : "Data Error";
}

void UISelectReplayDataWnd::OnCreate(int w, int h) {
    m_list = new (std::nothrow) UIReplayListBox();
    if (m_list) {
        // With h = 400 the list is 230 high and ends at 357, 18 pixels above the buttons at 375.
        m_list->CreateAt(6, 127, w - 12, h - 170, 0);
        m_list->m_backRgb[0] = m_list->m_backRgb[1] = m_list->m_backRgb[2] = 240;
        // The list shares the OK button's id, so a command carrying that id reaches PlaySelection
        // from either.
        m_list->m_id = kPlay;
        AddChild(m_list);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, h - 25, kPlay);
    if (UIBitmapButton* b = MakeStateButton(this, "유저인터페이스\\btn_cancel", 0, 0, kBack))
        b->Move(kReplayAwayX, kReplayAwayY);
    m_exitButton =
        MakeStateButton(this, "유저인터페이스\\login_interface\\btn_exit", 234, h - 25, kExit);
    if (UIBitmapButton* b = MakeStateButton(
            this, "유저인터페이스\\replay_interface\\btn_selectserver", 0, 0, kSelectServer))
        b->Move(kReplayAwayX, kReplayAwayY);
    m_confirmCode = kPlay;
    for (int i = 0; i < 5; ++i) {
        auto* text = new (std::nothrow) UIStaticText();
        if (!text)
            continue;
        text->Create(w - 12, 15);
        text->SetTextColor(100, 100, 200);
        // The five lines start at y 35, 50, 65, 80 and 95 and end at 110, above the list's top at
        // 127.
        text->Move(12, 35 + 15 * i);
        AddChild(text);
        m_infoTexts[i] = text;
    }
}

void UISelectReplayDataWnd::OnDraw() {
    DrawBitmap(0, 0,
               GetUIBitmap(UIPathText("유저인터페이스\\replay_interface\\win_replaycelect1.bmp")),
               false);
}

void UISelectReplayDataWnd::AddRow(const std::string& text) {
    if (m_list)
        m_list->AddItem(text.c_str());
}

void UISelectReplayDataWnd::RefreshInfo() {
    // The lines are see-through: drawn over the window's old picture, the lines of the file chosen
    // before would stay under the new ones.
    Invalidate();
    auto show = [this](int i, const char* text) {
        if (m_infoTexts[i])
            m_infoTexts[i]->SetText(text, 0);
    };
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    // Selecting comes before opening, because OpenReplayFile(kReplayOpenSelected) works on the
    // file selected here. A refused row blanks all five lines.
    if (!m_list || !files->SelectFile(m_list->m_selected)) {
        for (int i = 0; i < 5; ++i)
            show(i, "");
        return;
    }
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (files->OpenReplayFile(kReplayOpenSelected) != 1) {
        show(0, "");
        show(1, GetMsgStr(1969));
        for (int i = 2; i < 5; ++i)
            show(i, "");
        return;
    }
    // The file was opened for its header alone, which is read from the manager after closing.
    replay->CloseFile();
    const ReplayHeaderInfo& header = replay->GetHeader();
    char line[160];
    std::snprintf(line, sizeof line, GetMsgStr(1964), ReplayServerKindWord(header.serverType));
    show(0, line);
    std::snprintf(line, sizeof line, GetMsgStr(1965), header.charName);
    show(1, line);
    std::snprintf(line, sizeof line, GetMsgStr(1966), header.mapName);
    show(2, line);
    // The date packs 16, 8 and 8 bits from the low end: 0x0F0507D9 gives 2009, 5, 15. The time's
    // lowest byte is left out: 0x1E0F0A00 gives 10, 15, 30.
    std::snprintf(line, sizeof line, GetMsgStr(1967), int(header.date & 0xFFFF),
                  int(header.date >> 16 & 0xFF), int(header.date >> 24 & 0xFF),
                  int(header.time >> 8 & 0xFF), int(header.time >> 16 & 0xFF),
                  int(header.time >> 24 & 0xFF));
    show(3, line);
    const uint32_t played = replay->GetPlayTime();
    std::snprintf(line, sizeof line, GetMsgStr(1968), int(played & 0xFFFF),
                  int(played >> 16 & 0xFF), int(played >> 24 & 0xFF));
    show(4, line);
}

void UISelectReplayDataWnd::PlaySelection() {
    if (!m_list || m_list->m_selected < 0)
        return;
    // Selects the list's current row again as well as redrawing the lines, so the open below takes
    // the row that is marked now.
    RefreshInfo();
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (CReplayFileMgr::GetInstance()->OpenReplayFile(kReplayOpenSelected) != 1) {
        g_windowMgr.ErrorMsg(GetMsgStr(1969), 0, 1, 0, 0, MessageTitle());
        return;
    }
    // The file stays open on this path for the playback that is requested. A client on server type
    // 0 refuses a replay of type 4, while one on type 2 takes it.
    if (g_serverType == replay->GetHeader().serverType || g_serverType == kAnyKindServer) {
        Request(kLoginReqStartReplay);
        g_windowMgr.RemoveWindow(this);
        PlayWave(CodePageLiteral("버튼소리.wav", 949));
        return;
    }
    replay->CloseFile();
    g_windowMgr.ErrorMsg(GetMsgStr(1970), 0, 1, 0, 0, MessageTitle());
}

void UISelectReplayDataWnd::Leave() {
    CReplayMgr::GetInstance()->SetState(kReplayIdle);
    // What follows the removal is a free function, so no member is touched after it.
    g_windowMgr.RemoveWindow(this);
    Request(kLoginReqLeaveReplays);
}

void UISelectReplayDataWnd::AskQuit() {
    if (g_windowMgr.ErrorMsg(GetMsgStr(17), 2, 1, 0, 0, MessageTitle()) != kYes)
        return;
    Request(MM_QUIT);
    g_windowMgr.RemoveWindow(this);
}

intptr_t UISelectReplayDataWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
    case kWndMsgCancel:
        // Both messages come back as a command, so they take the same paths as the buttons.
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    case kWndMsgCommand:
        switch (a) {
        case kPlay:
            PlaySelection();
            return 0;
        case kBack:
        case kSelectServer:
            Leave();
            return 0;
        case kExit:
            AskQuit();
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a, b, c, d);
        }
    // The list handles the message first, since it may move the selection that RefreshInfo then
    // reads.
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
    case kWndMsgSelectRow:
        if (m_list)
            m_list->SendMsg(this, message, a, b, c, d);
        RefreshInfo();
        return 0;
    case kWndMsgSelectionChanged:
        RefreshInfo();
        return 0;
    case kWndMsgShowExit:
        if (m_exitButton)
            m_exitButton->Move(234, m_exitButton->m_y);
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
