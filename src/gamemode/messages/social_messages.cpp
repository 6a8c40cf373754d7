// Pop-up menu, chat-room, party, guild, friend and family messages: the guild emblem queue and
// its request are given; the rest answer 0 until the social family comes.

#include <algorithm>

#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "login/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"

intptr_t RequestGuildEmblem(CGameMode& mode, const ModeMsgArgs& msg) {
    const int guildId = int(msg.a1);
    if (guildId != 0) {
        auto& queue = mode.m_pendingEmblemGuildIds;
        queue.erase(std::remove(queue.begin(), queue.end(), guildId), queue.end());
    }
    if (!g_session.m_isGuildEmblemOn)
        return 0;
    uint8_t packet[6];
    PacketOut out(packet, sizeof packet);
    out.U16(0, PACKET_CZ_REQ_GUILD_EMBLEM);
    out.U32(2, uint32_t(guildId));
    CGameMode::SendZonePacket(packet, sizeof packet);
    return 0;
}

intptr_t QueueEmblemRequest(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_pendingEmblemGuildIds.push_back(int(msg.a1));
    return 0;
}

intptr_t SocialMessageToCome(CGameMode&, const ModeMsgArgs&) {
    return 0;
}
