// Chat rooms seen from outside and from inside: room titles over their owners, entering a room,
// its changed settings and its closing.

#include <algorithm>
#include <string>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// The fixed part of a settings packet: owner at 4, room id at 8, member limit at 12, member count
// at 14, type at 16, and the title from 17 on.
constexpr size_t kRoomHeader = 17;
constexpr size_t kTitleBytes = 60;
// One member record: a 4-byte number, then the 24-byte name.
constexpr size_t kMemberBytes = 28;
constexpr size_t kNameBytes = 24;

constexpr int kRoomSetInfo = 34;
constexpr int kRoomClearMembers = 43;
constexpr int kRoomAddMember = 44;

intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

struct RoomSettings {
    uint32_t ownerId = 0;
    ChatRoomInfo info;
};

// The title runs to the packet end; only its first 60 bytes are kept.
RoomSettings ReadRoomSettings(const PacketIn& packet) {
    RoomSettings r;
    r.ownerId = packet.U32(4);
    r.info.roomId = int(int32_t(packet.U32(8)));
    r.info.memberLimit = int16_t(packet.U16(12));
    r.info.memberCount = int16_t(packet.U16(14));
    r.info.type = packet.U8(16);
    r.info.title = PacketTextFrom(packet, kRoomHeader, kTitleBytes);
    return r;
}

} // namespace

void OnChatRoomShow(CGameMode& mode, const PacketIn& packet) {
    const RoomSettings r = ReadRoomSettings(packet);
    // The owner is noted even if no actor is found, because the packets for entering and closing a
    // room name only the room.
    mode.m_chatRoomOwners[r.info.roomId] = int(r.ownerId);
    if (CGameActor* owner = ChatActorOf(mode, r.ownerId))
        owner->SendMsg(nullptr, AM_CHATROOM_TITLE, Ptr(&r.info), 0, 0, 0);
}

void OnChatRoomChanged(CGameMode& mode, const PacketIn& packet) {
    const RoomSettings r = ReadRoomSettings(packet);
    mode.m_chatRoomOwners[r.info.roomId] = int(r.ownerId);
    if (UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd))
        room->SendMsg(nullptr, kRoomSetInfo, Ptr(&r.info), 0, 0, 0);
}

void OnChatRoomClosed(CGameMode& mode, const PacketIn& packet) {
    const int roomId = int(int32_t(packet.U32(2)));
    // The packet holds just the room id; the owner comes from what OnChatRoomShow or
    // OnChatRoomChanged noted.
    const uint32_t ownerId = uint32_t(mode.m_chatRoomOwners[roomId]);
    if (CGameActor* owner = ChatActorOf(mode, ownerId))
        owner->SendMsg(nullptr, AM_CHATROOM_TITLE_OFF, 0, 0, 0, 0);
    // The room window shows the room the mode entered last.
    if (g_windowMgr.GetWindow(kChatRoomWnd) && mode.m_chatRoom.roomId == roomId) {
        g_windowMgr.DeleteWindow(kChatRoomWnd);
        g_windowMgr.DeleteWindow(kChatRoomChangeWnd);
    }
}

void OnChatRoomEntered(CGameMode& mode, const PacketIn& packet) {
    // Cleared before any early return, so an entry that fails below does not leave the request
    // pending.
    mode.m_isChatRoomRequestPending = 0;
    const int roomId = int(int32_t(packet.U32(4)));
    CGameActor* owner = ChatActorOf(mode, uint32_t(mode.m_chatRoomOwners[roomId]));
    if (!owner)
        return;
    ChatRoomInfo info;
    bool found = false;
    // The packet lists members but no settings, so these are taken from the title shown over the
    // owner. They must be copied before the title is switched off below. A null title fails the
    // cast and leaves found false.
    if (const auto* title = dynamic_cast<const UIChatRoomTitle*>(owner->m_chatRoomTitle)) {
        info = title->m_room;
        found = info.roomId == roomId;
    }
    owner->SendMsg(nullptr, AM_CHATROOM_TITLE_OFF, 0, 0, 0, 0);
    if (!found)
        return;
    // A length of 64 gives (64 - 8) / 28 = 2 members; 63 gives 1, as an incomplete last record is
    // dropped. The length test avoids an unsigned wrap. The count replaces the one copied from the
    // title.
    const size_t n = packet.Length() > 8 ? (packet.Length() - 8) / kMemberBytes : 0;
    info.memberCount = int(n);
    if (UIWindow* room = g_windowMgr.MakeWindow(kChatRoomWnd)) {
        // Members are added one by one, so the list is emptied first in case the window already
        // holds some.
        room->SendMsg(nullptr, kRoomClearMembers, 0, 0, 0, 0);
        room->SendMsg(nullptr, kRoomSetInfo, Ptr(&info), 0, 0, 0);
        for (size_t i = 0; i < n; ++i) {
            const size_t at = 8 + i * kMemberBytes;
            const std::string name = packet.Text(at + 4, kNameBytes);
            room->SendMsg(nullptr, kRoomAddMember, Ptr(name.c_str()),
                          intptr_t(int32_t(packet.U32(at))), 0, 0);
        }
    }
    // OnChatRoomClosed compares its room id with this one to decide whether the window has to go.
    mode.m_chatRoom = info;
}
