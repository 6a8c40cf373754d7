// The login mode's packet pump: the replies of the account, character and zone servers.

#include <cstring>
#include <vector>

#include "app/app_globals.h"
#include "app/login_requests.h"
#include "login/login_mode.h"
#include "login/login_packets.h"
#include "net/packet_buffer.h"
#include "net/packet_length_table.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/login_globals.h"

void CLoginMode::ProcessLoginPackets() {
    if (g_isReplayMode)
        return;
    std::memset(g_packetBuffer, 0, sizeof g_packetBuffer);
    CVelConnection* connection = ConnectionInstance();
    if (!connection->PumpConnection()) {
        SendMsg(kLoginReqConnectionLost, 0, 0, 0, 0);
        return;
    }
    if (g_waitRawAccountId == 1) {
        uint8_t raw[4];
        if (connection->ReadRaw(raw, 4, true) == 4)
            g_waitRawAccountId = 0;
        return;
    }
    int length = 0;
    while (connection->PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
        if (!DispatchLoginPacket(g_packetBuffer, length))
            return;
        if (CurrentLoginMode() != this || !connection->IsConnected())
            break;
    }
    // A length the stream cannot hold ended the connection inside PopPacket.
    if (connection->GetErrorFlag() && !connection->IsConnected() && m_loopCond)
        SendMsg(kLoginReqConnectionLost, 0, 0, 0, 0);
}

bool CLoginMode::DispatchLoginPacket(const uint8_t* bytes, int length) {
    if (length < 2)
        return true;
    // A handler's box reruns this pump in the shared buffer: handlers work on their own copy.
    const std::vector<uint8_t> copy(bytes, bytes + length);
    const uint8_t* packet = copy.data();
    const int id = packet[0] | packet[1] << 8;
    // The pump's framing gives fixed packets their whole length; anything shorter is not read.
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    if (entry.kind == 1 && length < entry.length)
        return true;
    CVelConnection* connection = ConnectionInstance();
    const LoginPacketRow* row = FindPacketHandler(LoginPacketTable(), id);
    if (!row) {
        // An id without a handler: only what was received goes. Emptying the outgoing queues
        // too would put the zone id scrambler out of step with the server.
        connection->DropReceived();
        return false;
    }
    LoginPacketContext context{
        *this, g_session, *connection, id, packet, length, PacketIn(packet, size_t(length))};
    row->handle(context);
    return !context.stopPump;
}
