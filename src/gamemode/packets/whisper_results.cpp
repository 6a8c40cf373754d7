// The answers to the player's whispers, whisper-refusal settings and chat-room requests, the
// list of refused names, and members leaving a chat room or changing roles in it.

#include <iterator>
#include <string>

#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Answers from the zone server arrive here through the dispatch table: each handler reads its
// fields at fixed packet offsets and turns a result code into a numbered message or a message to
// the chat-room window. Whisper answers carry no name or text, so both come from what the game
// mode kept of the last whisper sent. Room handlers work on a copy of the kept room record and
// send it to the window ahead of any member change. Create and enter answers also release the
// pending-request flag.
constexpr size_t kNameBytes = 24;
constexpr uint32_t kOwnLineColour = 0x007800;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kWhisperChannel = 2;

// The chat-room window's messages.
constexpr int kRoomSetInfo = 34;
constexpr int kRoomClearMembers = 43;
constexpr int kRoomAddMember = 44;
constexpr int kRoomRemoveMember = 45;
constexpr int kRoomSetRole = 46;

// Window messages carry pointers as integers. The callers here pass the addresses of locals, so a
// pointer is valid just for the duration of that SendMsg.
intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

// The automatic greetings to friends are answered too; their answers are not shown.
bool TakeGreetingAnswer() {
    // Below 1 no greeting is outstanding and the counter stays put, so it cannot go negative here.
    if (g_chatSeqChar < 1)
        return false;
    --g_chatSeqChar;
    return true;
}

// A note about the whisper goes to the whisper window of the name, else to the chat.
void ShowWhisperNote(const std::string& name, const std::string& note) {
    if (!g_windowMgr.ReceiveWhisper(name.c_str(), note.c_str(), kOwnLineColour))
        PrintChatLine(note, kYellow, kWhisperChannel);
}

void OnWhisperDelivered(CGameMode& mode) {
    const std::string& target = mode.m_lastWhisperName;
    const std::string& text = mode.m_lastWhisperText;
    const std::string own = std::string(g_session.GetCharName()) + " : " + text;
    // When the name's whisper window takes the line, the chat gets nothing and the line is not
    // logged.
    if (g_windowMgr.ReceiveWhisper(target.c_str(), own.c_str(), kOwnLineColour))
        return;
    // Friends and guild members get square brackets, other names round ones.
    const bool known = g_windowMgr.IsFriendName(target) || g_session.IsGuildMemberName(target);
    const std::string line =
        (known ? "[ To " + target + " ] : " : "( To " + target + " ) : ") + text;
    if (!TakeGreetingAnswer()) {
        ShowChatWindow();
        PrintChatLine(line, kYellow, kWhisperChannel, Ptr(target.c_str()));
    }
    // Runs for a greeting too: its line stays off the chat but still reaches the log.
    LogChatLine(mode, line);
}

} // namespace

ChatRoomInfo KeptChatRoomInfo(const CGameMode& mode) {
    return mode.m_chatRoom;
}

void OnWhisperResult(CGameMode& mode, const PacketIn& packet) {
    const int result = packet.U8(2);
    if (result == 0) {
        OnWhisperDelivered(mode);
        return;
    }
    const std::string& target = mode.m_lastWhisperName;
    // Result 2 picks message 149, 3 picks 150, and 1 or 4 and up fall back to 148.
    const int msg = result == 2 ? 149 : result == 3 ? 150 : 148;
    const std::string note = "(" + target + ")" + GetMsgStr(msg);
    if (result == 2 || result == 3) {
        ShowWhisperNote(target, note);
        return;
    }
    if (!TakeGreetingAnswer())
        ShowWhisperNote(target, note);
    // Result 1 is shown but not logged.
    if (result != 1)
        LogChatLine(mode, note);
}

namespace {

// The message of a refusal answer: `first` for (type 0, result 0), in rows of `perType`.
int SettingMsg(const PacketIn& packet, int first, int perType) {
    const int type = packet.U8(2), result = packet.U8(3);
    // Type 1 with result 2 in rows of 3 from 193 gives 193 + 3 + 2 = 198. Anything outside the two
    // rows gives -1 and prints nothing.
    if (type > 1 || result >= perType)
        return -1;
    return first + type * perType + result;
}

} // namespace

void OnWhisperBlockResult(CGameMode& mode, const PacketIn& packet) {
    ShowChatWindow();
    const int msg = SettingMsg(packet, 193, 3);
    if (msg >= 0)
        PrintChatLine(mode.m_ignoreTargetName + GetMsgStr(msg), kYellow);
}

void OnWhisperBlockAllResult(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    const int msg = SettingMsg(packet, 58, 2);
    if (msg >= 0)
        PrintChatLine(GetMsgStr(msg), kYellow);
}

void OnWhisperBlockList(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    // A 52-byte packet holds (52 - 4) / 24 = 2 names; a partial name at the end is not counted,
    // and the test avoids an unsigned wrap below 4.
    const size_t n = packet.Length() > 4 ? (packet.Length() - 4) / kNameBytes : 0;
    PrintChatLine(GetMsgStr(n > 0 ? 63 : 62), kCyan);
    for (size_t i = 0; i < n; ++i)
        PrintChatLine(packet.Text(4 + i * kNameBytes, kNameBytes), kCyan);
}

void OnChatRoomCreateResult(CGameMode& mode, const PacketIn& packet) {
    // Cleared before the result is looked at, so an unknown code also ends the wait.
    mode.m_isChatRoomRequestPending = 0;
    const int result = packet.U8(2);
    if (result == 1 || result == 2) {
        ShowChatWindow();
        PrintChatLine(GetMsgStr(result == 1 ? 65 : 66), kRed);
        return;
    }
    if (result != 0)
        return;
    ShowChatWindow();
    PrintChatLine(GetMsgStr(64), kCyan);
    UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd);
    // Set ahead of the copy below, so the window is told one member, the player.
    mode.m_chatRoom.memberCount = 1;
    if (!room)
        return;
    const ChatRoomInfo info = KeptChatRoomInfo(mode);
    const std::string own = g_session.GetCharName();
    room->SendMsg(nullptr, kRoomSetInfo, Ptr(&info), 0, 0, 0);
    // The list is emptied before the player is added; the other order would wipe the player's own
    // row.
    room->SendMsg(nullptr, kRoomClearMembers, 0, 0, 0, 0);
    room->SendMsg(nullptr, kRoomAddMember, Ptr(own.c_str()), 0, 0, 0);
}

void OnChatRoomEnterFailed(CGameMode& mode, const PacketIn& packet) {
    mode.m_isChatRoomRequestPending = 0;
    // Indexed by result: 4 gives message 55, while 3 holds -1 and stays silent, as do results of 8
    // and up.
    static constexpr int kMsgOfResult[] = {67, 7, 68, -1, 55, 432, 433, 434};
    const int result = packet.U8(2);
    if (result >= int(std::size(kMsgOfResult)) || kMsgOfResult[result] < 0)
        return;
    ShowChatWindow();
    PrintChatLine(GetMsgStr(kMsgOfResult[result]), kRed);
}

void OnChatRoomMemberJoined(CGameMode& mode, const PacketIn& packet) {
    const int count = int16_t(packet.U16(2));
    const std::string name = packet.Text(4, kNameBytes);
    if (UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd)) {
        ChatRoomInfo info = KeptChatRoomInfo(mode);
        // The new count goes into the local copy; the kept record is not written here.
        info.memberCount = count;
        room->SendMsg(nullptr, kRoomSetInfo, Ptr(&info), 0, 0, 0);
        room->SendMsg(nullptr, kRoomAddMember, Ptr(name.c_str()), 1, 0, 0);
    }
    PrintChatRoomLine(FormatMsg(179, {name}), 0x808000);
}

void OnChatRoomMemberLeft(CGameMode& mode, const PacketIn& packet) {
    const int count = int16_t(packet.U16(2));
    const std::string name = packet.Text(4, kNameBytes);
    const int kind = packet.U8(28);
    // The player's own departure closes both room windows and prints no line.
    if (name == g_session.GetCharName()) {
        g_windowMgr.DeleteWindow(kChatRoomWnd);
        g_windowMgr.DeleteWindow(kChatRoomChangeWnd);
        return;
    }
    if (UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd)) {
        ChatRoomInfo info = KeptChatRoomInfo(mode);
        info.memberCount = count;
        room->SendMsg(nullptr, kRoomSetInfo, Ptr(&info), 0, 0, 0);
        room->SendMsg(nullptr, kRoomRemoveMember, Ptr(name.c_str()), 0, 0, 0);
    }
    // Other kinds still remove the member, without a line.
    if (kind == 0 || kind == 1)
        PrintChatRoomLine(FormatMsg(kind == 0 ? 180 : 181, {name}), 0x000080);
}

void OnChatRoomRoleChange(CGameMode&, const PacketIn& packet) {
    // The role fills offsets 2 to 5, so the name starts at 6 and ends with the 30-byte packet.
    const std::string name = packet.Text(6, kNameBytes);
    if (UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd))
        room->SendMsg(nullptr, kRoomSetRole, Ptr(name.c_str()), intptr_t(int32_t(packet.U32(2))), 0,
                      0);
}
