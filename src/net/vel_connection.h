#pragma once

#include "net/connection.h"

// The program's one connection: CConnection plus scrambled posting of packets and the switch
// that discards every outgoing packet while a replay plays back.
class CVelConnection : public CConnection {
public:
    CVelConnection() = default;
    ~CVelConnection() override;

    // The length a sender passes to PostPacket: the fixed length, or the fixed part of a
    // variable-length packet.
    static int PacketLengthOf(int id);

    // Scrambles the id in place and queues the packet. False when nothing was queued (dropping,
    // no socket, bad arguments). Without a socket the key is still taken; while dropping it is
    // not.
    bool PostPacket(int length, uint8_t* packet);

    void SetDropOutgoing(bool drop) { m_dropOutgoing = drop; }

private:
    bool m_dropOutgoing = false;
};

CVelConnection* ConnectionInstance();
