// The login mode's requests that lead into a replay: the replay list, the recorded server list
// and the start of the replay's game.

#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/mode_messages.h"
#include "login/job_name_overrides.h"
#include "login/login_mode.h"
#include "login/login_request_handlers.h"
#include "net/vel_connection.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/login_globals.h"

namespace {

// A server of this type plays a replay of any server kind.
constexpr int kAnyKindServer = 2;

} // namespace

// LeaveReplays calls this with the file manager's sex and StartReplay with the replay header's.
// The result is true whatever the overrides did.
bool CLoginMode::SetSexAndJobNames(int sex) {
    g_session.SetSex(sex);
    ApplyJobNameOverrides();
    return true;
}

// Account id and sex go from the file manager into the session, and outgoing packets are let
// through again before server select is requested.
intptr_t login::LeaveReplays(CLoginMode& mode, const LoginRequestArgs&) {
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    g_session.m_accountId = files->m_accountId;
    mode.SetSexAndJobNames(files->m_sex);
    ConnectionInstance()->SetDropOutgoing(false);
    mode.RequestState(kLoginServerSelect);
    return 0;
}

// Dropping stays on after this returns; among these handlers only LeaveReplays turns it off.
intptr_t login::ShowReplayList(CLoginMode& mode, const LoginRequestArgs&) {
    ConnectionInstance()->SetDropOutgoing(true);
    mode.RequestState(kLoginReplaySelect);
    return 0;
}

intptr_t login::StartReplay(CLoginMode& mode, const LoginRequestArgs&) {
    mode.SetSexAndJobNames(CReplayMgr::GetInstance()->GetHeader().sex);
    mode.RequestState(kLoginReplayStart);
    return 0;
}

intptr_t login::OpenReplayFile(CLoginMode& mode, const LoginRequestArgs&) {
    ConnectionInstance()->SetDropOutgoing(true);
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    files->SetReplayMgr(CReplayMgr::GetInstance());
    // Only a result of 1 counts as opened. The manager was given the replay manager just before,
    // and the header is read from that one below.
    if (files->OpenReplayFile(kReplayOpenNamed) != 1) {
        LoginBox("No Replay File.", 0);
        // The qualified call runs CMode's SendMsg, whatever CLoginMode defines itself.
        mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
        return 0;
    }
    // With g_serverType 1 only a header of type 1 passes; with 2 every header does.
    if (CReplayMgr::GetInstance()->GetHeader().serverType == g_serverType ||
        g_serverType == kAnyKindServer) {
        mode.SendMsg(kLoginReqStartReplay, 0, 0, 0, 0);
    } else {
        CReplayMgr::GetInstance()->CloseFile();
        LoginBox("Server No Matching", 0);
        mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
    }
    return 0;
}
