// Chat-room requests: making and changing a room (the settings are kept and recorded into a
// replay being made), joining one with the one-second guard, giving the owner's rights,
// expelling and leaving; and the recorded settings played back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kRoomHeader = 15, kPasswordBytes = 8, kNameBytes = 24;
// A title longer than any room window takes is cut; the record stays well inside 16 bits.
constexpr size_t kLongestTitle = 255;
constexpr uint32_t kJoinGuardMs = 1000;

const char* TextOf(intptr_t value) {
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

bool InRoom() {
    return g_windowMgr.GetWindow(kChatRoomWnd) != nullptr;
}

// Limit (2), kind (1), password (8, zero-padded), then the title without its terminator.
void SendRoomRecord(uint16_t id, const ChatRoomInfo& room) {
    const size_t title = std::min(room.title.size(), kLongestTitle);
    std::vector<uint8_t> record(kRoomHeader + title, 0);
    PacketOut p(record.data(), record.size());
    p.U16(0, id);
    p.U16(2, uint32_t(record.size()));
    p.U16(4, uint32_t(room.memberLimit));
    p.U8(6, uint32_t(room.type));
    p.Text(7, room.password.c_str(), kPasswordBytes);
    p.Bytes(kRoomHeader, reinterpret_cast<const uint8_t*>(room.title.data()), title);
    CGameMode::SendZonePacket(record.data(), record.size());
}

void KeepRoom(CGameMode& mode, const ChatRoomInfo& room) {
    mode.m_chatRoom = room;
}

// The replay's record of the kept settings: 2222, 904, its length, the two text lengths, the
// four values, the title. The password stays out of replays: its length is 0.
constexpr uint16_t kInterfaceRecord = 2222, kChatRoomRecord = 904;
constexpr size_t kRecordFixed = 30;
constexpr size_t kPlayedText = 199;

} // namespace

void CGameMode::RecordChatRoomSettings() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (!replay->IsRecording())
        return;
    const CGameMode& mode = *this;
    const size_t title = std::min(mode.m_chatRoom.title.size(), kLongestTitle);
    std::vector<uint8_t> record(kRecordFixed + title, 0);
    PacketOut p(record.data(), record.size());
    p.U16(0, kInterfaceRecord);
    p.U16(2, kChatRoomRecord);
    p.U16(4, uint32_t(record.size()));
    p.U32(6, uint32_t(title));
    p.U32(10, 0);
    p.U32(14, uint32_t(mode.m_chatRoom.type));
    p.U32(18, uint32_t(mode.m_chatRoom.memberCount));
    p.U32(22, uint32_t(mode.m_chatRoom.memberLimit));
    p.U32(26, uint32_t(mode.m_chatRoom.roomId));
    p.Bytes(kRecordFixed, reinterpret_cast<const uint8_t*>(mode.m_chatRoom.title.data()), title);
    replay->WriteRecord(record.size(), record.data(), 42, 0);
}

// The two texts must lie inside the record; each is kept up to 199 bytes.
void CGameMode::PlayChatRoomRecord(const PacketIn& record) {
    if (record.Length() < kRecordFixed)
        return;
    const size_t title = record.U32(6), password = record.U32(10);
    if (title > record.Length() - kRecordFixed || password > record.Length() - kRecordFixed - title)
        return;
    auto text = [&record](size_t at, size_t n) {
        return std::string(reinterpret_cast<const char*>(record.At(at)), std::min(n, kPlayedText));
    };
    m_chatRoom.title = text(kRecordFixed, title);
    m_chatRoom.password = text(kRecordFixed + title, password);
    m_chatRoom.type = int(int32_t(record.U32(14)));
    m_chatRoom.memberCount = int(int32_t(record.U32(18)));
    m_chatRoom.memberLimit = int(int32_t(record.U32(22)));
    m_chatRoom.roomId = int(int32_t(record.U32(26)));
}

intptr_t RequestCreateChatRoom(CGameMode& mode, const ModeMsgArgs& msg) {
    const auto* room = reinterpret_cast<const ChatRoomInfo*>(msg.a1);
    if (!room)
        return 0;
    KeepRoom(mode, *room);
    mode.RecordChatRoomSettings();
    SendRoomRecord(PACKET_CZ_CREATE_CHATROOM, *room);
    return 0;
}

intptr_t RequestChangeChatRoom(CGameMode& mode, const ModeMsgArgs& msg) {
    const auto* room = reinterpret_cast<const ChatRoomInfo*>(msg.a1);
    if (!room || !InRoom())
        return 0;
    KeepRoom(mode, *room);
    mode.RecordChatRoomSettings();
    SendRoomRecord(PACKET_CZ_CHANGE_CHATROOM, *room);
    return 0;
}

intptr_t RequestEnterChatRoom(CGameMode& mode, const ModeMsgArgs& msg) {
    const uint32_t now = platform::timeGetTime();
    if (now - mode.m_lastChatRoomRequestTime > kJoinGuardMs)
        mode.m_isChatRoomRequestPending = 0;
    if (InRoom() || mode.m_isChatRoomRequestPending)
        return 0;
    mode.m_isChatRoomRequestPending = 1;
    mode.m_lastChatRoomRequestTime = now;
    ZoneRecord<14> p(PACKET_CZ_ENTER_CHATROOM);
    p.U32(2, uint32_t(msg.a1));
    p.Text(6, TextOf(msg.a2), kPasswordBytes);
    p.Send();
    return 0;
}

intptr_t RequestChatRoomGiveOwner(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<30> p(PACKET_CZ_CHATROOM_GIVE_OWNER);
    p.U32(2, uint32_t(msg.a2));
    p.Text(6, TextOf(msg.a1), kNameBytes);
    p.Send();
    return 0;
}

intptr_t RequestChatRoomExpel(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<26> p(PACKET_CZ_CHATROOM_EXPEL);
    p.Text(2, TextOf(msg.a1), kNameBytes);
    p.Send();
    return 0;
}

intptr_t RequestExitChatRoom(CGameMode&, const ModeMsgArgs&) {
    if (!InRoom())
        return 0;
    ZoneRecord<2> p(PACKET_CZ_EXIT_CHATROOM);
    p.Send();
    return 0;
}
