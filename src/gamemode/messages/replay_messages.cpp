// Replay messages: a recording started with the state of the world written first and stopped with
// the file's place told in the chat, and the playback's play, pause, speeds and ends.

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "platform/code_page_convert.h"
#include "replay/character_state_blocks.h"
#include "replay/list_state_blocks.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/world.h"

namespace {

constexpr uint32_t kReplayLineColour = 0x62B0FF;
constexpr int kSameFileMsg = 1989, kRecordStartMsg = 1990, kRecordSavedMsg = 1991;
constexpr int kAppendBlock = 14;
constexpr int kFirstRecordMode = 41;
constexpr int kSkillListIds[] = {0x10f, 0x235, 0x29d};
constexpr size_t kHeaderNameBytes = 63;
constexpr const char* kLoginWorld = "login.rsw";
constexpr int kLoginReplaysAgain = 25, kLoginReplayList = 26;

using Block = std::vector<uint8_t>;

Block NaviBlock(CGameMode&) {
    Block out;
    if (g_naviMgr)
        g_naviMgr->SaveState(out);
    return out;
}
Block NoBlock(CGameMode&) {
    return {};
}
Block WindowBlock(CGameMode&) {
    Block out;
    g_windowMgr.WriteReplayWindowBlock(out);
    return out;
}
Block WindowValueBlock(CGameMode&) {
    Block out;
    g_windowMgr.WriteReplayValueBlock(out);
    return out;
}
Block WindowReservedBlock(CGameMode&) {
    Block out;
    g_windowMgr.WriteReplayEmptyBlock(out);
    return out;
}

// The state blocks of a new recording, in the order they are written: the navigation's and the
// session's, the mode's own (CGameMode::StateBlockWriters), then the window manager's.
struct StateBlockRow {
    int kind;
    Block (*write)(CGameMode&);
};
const StateBlockRow kBlocksBeforeTheMode[] = {
    {23, NaviBlock},
    {3, [](CGameMode&) { return SerializeSessionState(g_session); }},
    {4, [](CGameMode&) { return SerializeStatusState(g_session); }},
    {6, [](CGameMode&) { return SerializeQuestState(g_session); }},
    {7, [](CGameMode&) { return SerializePartyState(g_session); }},
    {8, [](CGameMode&) { return SerializeItemState(g_session); }},
    {9, [](CGameMode&) { return SerializeCompanionState(g_session); }},
    {10, [](CGameMode&) { return SerializeMemorialDungeonState(g_session); }},
    {11, NoBlock},
    {12, NoBlock},
    {13, [](CGameMode&) { return SerializeShortcutState(g_session); }},
};
const StateBlockRow kBlocksAfterTheMode[] = {
    {19, WindowBlock},
    {18, WindowValueBlock},
    {20, WindowReservedBlock},
};

void PrintReplayLine(const char* text) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), kReplayLineColour, 0, 0);
}

void ShowBox(const char* text) {
    g_windowMgr.ErrorMsg(text, 0, 1, 0, 0, CodePageLiteral("메시지", 949));
}

// The header of a new recording: the local date and time, where and who the player is.
void FillHeader(CGameMode& mode, CReplayMgr& replay) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint32_t date = uint32_t(local.tm_year + 1900) | uint32_t(local.tm_mon + 1) << 16 |
                          uint32_t(local.tm_mday) << 24;
    const uint32_t time =
        uint32_t(local.tm_hour) << 8 | uint32_t(local.tm_min) << 16 | uint32_t(local.tm_sec) << 24;
    int32_t cellX = 0, cellY = 0;
    int direction = 0;
    if (CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr) {
        mode.WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
        direction = player->GetDirection(player->m_roty);
    }
    const std::string name = std::string(g_session.GetCharName()).substr(0, kHeaderNameBytes);
    const std::string map(g_session.m_curMap,
                          strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    replay.SetHeaderInfo(date, time, name.c_str(), map.c_str(), g_session.m_mapInfoIndex, cellX,
                         cellY, direction, g_serviceType, g_serverType, g_session.GetSex());
}

// The state of the world, the header and the records a playback rebuilds the session from.
void WriteRecordingStart(CGameMode& mode, CReplayMgr& replay) {
    for (const StateBlockRow& row : kBlocksBeforeTheMode)
        replay.WriteStateBlock(row.kind, row.write(mode), kAppendBlock);
    for (const CGameMode::StateBlockWriter& row : CGameMode::StateBlockWriters())
        replay.WriteStateBlock(row.kind, (mode.*row.write)(), kAppendBlock);
    for (const StateBlockRow& row : kBlocksAfterTheMode)
        replay.WriteStateBlock(row.kind, row.write(mode), kAppendBlock);
    replay.WriteHeader(11);
    replay.MarkRecordStart();
    replay.WriteRecord(MakeMapPropertyPacket(g_session), kFirstRecordMode, 0);
    for (int id : kSkillListIds)
        replay.WriteRecord(MakeSkillListPacket(g_session, id), kFirstRecordMode, 0);
    replay.ResetClock();
}

void ReturnToLoginReplay(int loginState, int replayState) {
    g_loginStartState = loginState;
    CReplayMgr::GetInstance()->SetState(replayState);
    g_modeMgr.Switch(0, kLoginWorld);
}

} // namespace

intptr_t StartReplayRecording(CGameMode& mode, const ModeMsgArgs&) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    // A second start would clear the header of the file being written; a playback records
    // nothing.
    if (replay->IsRecording() || g_isReplayPlayback)
        return 0;
    replay->ResetHeader();
    FillHeader(mode, *replay);
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    files->SetReplayMgr(replay);
    const int opened = files->OpenReplayFile(kReplayOpenNew);
    // A file that cannot be made ends the start quietly; only a taken name is told.
    if (opened == 0 || opened == -2) {
        replay->SetState(kReplayIdle);
        if (opened == -2)
            ShowBox(GetMsgStr(kSameFileMsg));
        return 0;
    }
    PrintReplayLine(GetMsgStr(kRecordStartMsg));
    replay->SetState(kReplayRecordingState);
    WriteRecordingStart(mode, *replay);
    return 0;
}

// The play time packed as hours, minutes and seconds. Without a recording running (one that a
// failed write ended has said so already) no file is announced.
intptr_t StopReplayRecordingMessage(CGameMode& mode, const ModeMsgArgs&) {
    if (!CReplayMgr::GetInstance()->IsRecording())
        return 0;
    const int playTime = mode.StopReplayRecording();
    std::error_code error;
    const std::string path = CReplayFileMgr::GetInstance()->GetFilePath();
    const std::filesystem::path where = std::filesystem::absolute(path, error);
    const std::string text = (error ? path : where.string()) + GetMsgStr(kRecordSavedMsg);
    PrintReplayLine(text.c_str());
    return intptr_t(uint32_t(playTime));
}

intptr_t ResumeReplay(CGameMode& mode, const ModeMsgArgs&) {
    mode.NoteReplayPause(1);
    CReplayMgr::GetInstance()->SetState(kReplayPlayingState);
    return 0;
}

intptr_t PauseReplay(CGameMode& mode, const ModeMsgArgs&) {
    mode.NoteReplayPause(0);
    CReplayMgr::GetInstance()->SetState(kReplayPlaybackPaused);
    return 0;
}

intptr_t EndReplay(CGameMode&, const ModeMsgArgs&) {
    ReturnToLoginReplay(kLoginReplaysAgain, kReplayPlaybackPaused);
    return 0;
}

intptr_t ReplaySpeedUp(CGameMode& mode, const ModeMsgArgs&) {
    CReplayMgr::GetInstance()->SpeedUp();
    mode.ApplyReplaySpeed();
    return 0;
}

intptr_t ReplaySlowDown(CGameMode& mode, const ModeMsgArgs&) {
    CReplayMgr::GetInstance()->SlowDown();
    mode.ApplyReplaySpeed();
    return 0;
}

intptr_t StopReplay(CGameMode&, const ModeMsgArgs&) {
    ReturnToLoginReplay(kLoginReplayList, kReplayIdle);
    return 0;
}
