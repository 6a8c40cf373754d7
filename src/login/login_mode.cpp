/*
 * Runs the login screens as a mode: each update pumps window messages, handles packets, sends the
 * keep-alive and then draws one frame. Packet handlers and time-outs ask for a new state with
 * RequestState, and m_nextState holds -1 while no change is pending. Message boxes run the same
 * frames while they are open, so code after a box can find the state or the connection changed.
 * The passwords and the launch token are wiped when the mode ends.
 */
#include "login/login_mode.h"

#include <cstring>
#include <string.h>

#include "app/app_globals.h"
#include "app/display_options.h"
#include "app/frame_drawing.h"
#include "app/frame_pacing.h"
#include "app/frame_timer.h"
#include "app/login_requests.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/res_mgr.h"
#include "login/login_settings.h"
#include "login/login_utilities.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/secure_wipe.h"
#include "platform/sound/sound_system.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/login_globals.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/entry_queue_mgr.h"

namespace {

constexpr uint32_t kKeepAliveMs = 12000;
constexpr uint32_t kStateTimeoutMs = 15000;
constexpr uint32_t kThaiLoginTimeoutMs = 120000;

} // namespace

// Null when there is no mode and also when the current mode is of another kind.
CLoginMode* CurrentLoginMode() {
    return g_modeMgr.GetCurMode() ? dynamic_cast<CLoginMode*>(g_modeMgr.GetCurMode()) : nullptr;
}

// Returns the player's answer, which callers compare with values such as 138 or 141.
int LoginBox(const char* text, int kind) {
    return g_windowMgr.ErrorMsg(text, kind, 1, 0, 0, CodePageLiteral("메시지", 949));
}

int LoginMsgBox(int msg, int kind) {
    return LoginBox(GetMsgStr(msg), kind);
}

CLoginMode::CLoginMode() {
    m_fadeInPending = 1;
    m_nextKeepAlive = platform::timeGetTime() + kKeepAliveMs;
    // The mark is 0 for the life of this mode, and the destructor puts the saved value back.
    m_savedLangTextMark = g_langTextMark;
    g_langTextMark = 0;
}

CLoginMode::~CLoginMode() {
    g_langTextMark = m_savedLangTextMark;
    WipeSecrets();
}

// Called by OnExit and again by the destructor, so the secrets also go when OnExit was not
// reached. The launch token is global and can't be used again afterwards.
void CLoginMode::WipeSecrets() {
    platform::SecureWipe(m_password, sizeof m_password);
    platform::SecureWipe(m_deleteKey, sizeof m_deleteKey);
    platform::SecureWipe(g_launchToken, sizeof g_launchToken);
}

int CLoginMode::Run() {
    return RunLoop(false);
}

void CLoginMode::OnInit(const char*) {
    StopStream();
    g_mouse.ClearButtons();
    for (int i = 0; i < 6; ++i)
        m_makeCharValues[i] = 5;
    m_makeCharValues[6] = 0;
    m_makeCharValues[7] = 1;
    m_text64[0] = 0;
    m_background.clear();
    m_loopCond = 1;
    std::memset(m_deleteKey, 0, sizeof m_deleteKey);
    // The start state counts for one visit: it is read here and set back to the login window
    // below, so the next visit starts there unless another state is set first.
    m_state = g_loginStartState;
    m_stateFrames = 0;
    m_nextState = -1;
    OnChangeState(m_state);
    g_loginStartState = kLoginWindow;
    g_firstMapEntry = 1;
    g_session.ResetAtLogin();
    g_guildInfo.Clear();
    // Queued on the last visit or not, the player waits for nothing now.
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance())
        queue->Clear();
    g_session.PreloadCommonSprites();
    if (g_session.isBgmOn)
        PlayStream("bgm\\01.mp3", 0);
    std::memset(m_billing, 0, sizeof m_billing);
}

void CLoginMode::OnExit() {
    StopAllSamples();
    GetResMgr().UnloadUnreferenced();
    ResetRendererForModeExit();
    WipeSecrets();
}

// The picture backdrop of most services, with the wallpaper over it on the first screen; the
// other services show only the wallpaper.
void CLoginMode::DrawBackdrop() {
    switch (g_serviceType) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
        g_windowMgr.RenderLoginBackground();
        if (m_state == kLoginNotice)
            g_windowMgr.RenderWallPaper();
        break;
    default:
        g_windowMgr.RenderWallPaper();
        break;
    }
}

void CLoginMode::Frame(bool drawSerial) {
    g_mouse.Poll();
    g_windowMgr.ProcessMouse();
    // Skipped once the loop is ending, so a time-out can't open a box or ask for a state on the
    // way out.
    if (m_loopCond) {
        CheckStateTimeouts();
        UpdateTooltip();
    }
    if (g_needRestore) {
        g_needRestore = 0;
        g_device.RestoreSurfaces();
        g_windowMgr.InvalidateAll();
        SetWallpaper();
    }
    g_windowMgr.OnProcess();
    g_frameTimer.Elapsed(); // the login screen has no world to step
    // In a window the client draws even when inactive; in full screen it stops drawing until it is
    // active again.
    const bool drawing = IsAppActive() || g_isFullScreen == 0;
    if (drawing) {
        if (g_renderer)
            g_renderer->BeginFrame();
        DrawBackdrop();
        g_windowMgr.Render();
        DrawMouseCursor();
        DrawFadeIn();
        // When the scene could not be drawn, neither the serial nor the flip follows.
        if (g_renderer && g_renderer->DrawScene(drawSerial ? g_windowMgr.SerialKey() : 0)) {
            if (drawSerial)
                g_windowMgr.RenderSerial();
            g_renderer->Flip(true);
        }
        SaveScreenShot();
    }
    // Outside the drawing branch, so frames that draw nothing are paced as well.
    WaitForNextFrame();
}

void CLoginMode::OnUpdate() {
    PumpMessages();
    // Before Frame, so an answer that has arrived is seen by CheckStateTimeouts and its state is
    // not timed out.
    ProcessLoginPackets();
    SendKeepAlive();
    Frame(true);
}

void CLoginMode::OnUpdateInactive(int poll) {
    // With poll set, the error flag is refreshed and the frame runs regardless; without it, a loop
    // that has ended or a client that is quitting does nothing.
    if (poll) {
        if (CVelConnection* connection = ConnectionInstance())
            connection->UpdateErrorFlag();
    } else if (m_loopCond == 0 || g_isQuitting) {
        return;
    }
    PumpMessages();
    ProcessLoginPackets();
    SendKeepAlive();
    Frame(false);
}

void CLoginMode::SendKeepAlive() {
    // Only the states spent on the character server send it.
    if (m_state != kLoginCharSelect && m_state != kLoginCharMake &&
        m_state != kLoginCharDeleteRequest && m_state != kLoginUnitedCharSelect)
        return;
    const uint32_t now = platform::timeGetTime();
    if (now <= m_nextKeepAlive)
        return;
    // Counted from now and not from the missed deadline, so a long stall is followed by one packet
    // and not by a burst.
    m_nextKeepAlive = now + kKeepAliveMs;
    uint8_t packet[6];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_KEEP_ALIVE);
    p.U32(2, g_session.m_accountId);
    ConnectionInstance()->PostPacket(int(sizeof packet), packet);
}

void CLoginMode::CheckStateTimeouts() {
    // A state already left in this frame (the player chose, the server answered) waits for
    // nothing: its time-out, checked later in the same frame, would undo the choice or the
    // answer. Under load one slow frame can hold both.
    if (m_nextState != -1)
        return;
    // The entry time may lie ahead (a billing notice adds 90 s): compare against the deadline.
    const uint32_t now = platform::timeGetTime();
    // With now at 100000 and the entry at 190000, the 15 s deadline is 205000 and has not passed.
    // The difference now - m_stateEnteredAt would wrap to a huge unsigned number and fire at once.
    auto past = [&](uint32_t ms) { return now > m_stateEnteredAt + ms; };
    switch (m_state) {
    case kLoginAccountServer:
        // The Thai service waits longer: after 15 s the wait window offers a cancel, and the login
        // fails only after 120 s. Elsewhere it fails after 15 s.
        if (g_serviceType == kServiceThai) {
            if (past(kThaiLoginTimeoutMs)) {
                SendMsg(kLoginReqWaitFailed, 0, 0, 0, 0);
            } else if (past(kStateTimeoutMs) && m_waitWnd && g_windowMgr.HasWindow(m_waitWnd)) {
                m_waitWnd->SendMsg(nullptr, kWndMsgShowCancel, 0, 0, 0, 0);
                m_waitWnd->Invalidate();
            }
        } else if (past(kStateTimeoutMs)) {
            SendMsg(kLoginReqWaitFailed, 0, 0, 0, 0);
        }
        break;
    case kLoginCharServer:
    case kLoginZoneServer:
        if (past(kStateTimeoutMs))
            ConnectionFailure(1, 1);
        break;
    case kLoginServerSelect:
        if (past(kStateTimeoutMs)) {
            ConnectionInstance()->CloseConnection();
            // Restarted before the box, whose frames check this same time-out again.
            m_stateEnteredAt = platform::timeGetTime();
            LoginMsgBox(1, 0);
            g_modeMgr.Quit();
        }
        break;
    default:
        break;
    }
}

void CLoginMode::ConnectionFailure(int text, int kind) {
    ConnectionInstance()->CloseConnection();
    // The box runs this mode's frames: no second time-out while it is up.
    m_stateEnteredAt = platform::timeGetTime();
    // The state is requested after the box is answered, so the old screen stays behind it until
    // then.
    LoginMsgBox(text, kind);
    g_waitRawAccountId = 0;
    RequestState(kLoginWindow);
}

bool CLoginMode::LoadConnectionEntries() {
    // The leading :: is needed because the member hides the free function of the same name.
    return ::LoadConnectionEntries(m_connections);
}

bool CLoginMode::LoadSubConnectionEntries(int index) {
    return ::LoadSubConnectionEntries(m_subConnections, index);
}

void CLoginMode::BuildPcRoomLogin() {
    uint8_t packet[84];
    ::BuildPcRoomLogin(packet, m_accountName, m_password);
    platform::SecureWipe(packet, sizeof packet);
}
