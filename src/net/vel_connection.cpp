/*
 * Gives senders the length for a packet id and scrambles that id with the next stream key before
 * the packet is queued. All callers of ConnectionInstance share one static connection.
 */
#include "net/vel_connection.h"

#include "net/packet_ids.h"
#include "net/packet_key_stream.h"
#include "net/packet_length_table.h"

CVelConnection::~CVelConnection() = default;

int CVelConnection::PacketLengthOf(int id) {
    // Two ids the table leaves out but that are sent with these lengths.
    if (id == PACKET_CZ_UNLISTED_LONG) {
        return 12;
    }
    if (id == PACKET_CZ_UNLISTED_SHORT) {
        return 4;
    }
    // An id the table does not list comes back as 4; a length below 2 is raised to 2, the size of
    // the id itself.
    PacketLengthLookup found = g_packetLengthTable.Lookup(id);
    return found.length <= 2 ? 2 : found.length;
}

bool CVelConnection::PostPacket(int length, uint8_t* packet) {
    if (m_dropOutgoing || packet == nullptr || length < 2) {
        return false;
    }
    int key = g_packetKeyStream != nullptr ? g_packetKeyStream->Next() : 0;
    // The caller's buffer is altered even if the missing socket then makes the call fail, so
    // posting it again would scramble the id twice.
    packet[0] = static_cast<uint8_t>(packet[0] ^ (key & 0xFF));
    packet[1] = static_cast<uint8_t>(packet[1] ^ ((key >> 8) & 0xFF));
    if (m_socket == kNoSocket) {
        return false;
    }
    SendRaw(length, packet);
    return true;
}

CVelConnection* ConnectionInstance() {
    static CVelConnection connection;
    return &connection;
}
