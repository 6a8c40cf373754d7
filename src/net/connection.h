#pragma once

#include "net/byte_queue.h"
#include "platform/net/tcp_socket.h"

#include <cstdint>

// Where OpenConnection goes: dotted IPv4 text (zero-terminated) and a port in host order.
struct ServerAddress {
    char ip[16] = {};
    uint16_t port = 0;
};

// The send and receive functions of the flush and receive steps; StartNetwork sets them and
// tests may put their own in.
using NetSendFn = int (*)(int socket, const uint8_t* bytes, int length, NetStatus* status);
using NetRecvFn = int (*)(int socket, uint8_t* bytes, int length, NetStatus* status);
extern NetSendFn g_sendFn;
extern NetRecvFn g_recvFn;

bool StartNetwork();
void StopNetwork();

// One non-blocking TCP connection with its send, receive and held queues. Nothing here blocks:
// the modes poll it once per frame.
class CConnection {
public:
    static constexpr size_t kQueueSize = 40960;
    static constexpr int kReceiveChunk = 2048;
    // Failing writability queries in a row that a flush tolerates before the socket counts as
    // dead.
    static constexpr int kMaxPollFailures = 3;

    CConnection();
    virtual ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    bool OpenConnection(const ServerAddress& address);
    // Closes the socket (when open), empties the outgoing queues and clears the error flag.
    void CloseConnection();
    bool PumpConnection();
    void UpdateErrorFlag();
    int GetErrorFlag() const { return m_errorFlag; }
    void SetSendHold(bool hold);
    void SendRaw(int length, const uint8_t* bytes);
    // Takes one whole packet into buffer (capacity bytes). A variable-length packet whose length
    // field is below 4 or above the capacity ends the connection (error flag 1, queues empty).
    bool PopPacket(uint8_t* buffer, int capacity, int* length);
    int ReadRaw(uint8_t* buffer, int length, bool exact);
    void ResetQueues();

    bool IsConnected() const { return m_socket != kNoSocket; }
    void SetSendNotBefore(uint32_t time) { m_sendNotBefore = time; }
    uint32_t GetSendNotBefore() const { return m_sendNotBefore; }
    bool IsHolding() const { return m_isHolding; }
    const CByteQueue& SendQueue() const { return m_sendQueue; }
    const CByteQueue& RecvQueue() const { return m_recvQueue; }
    const CByteQueue& HoldQueue() const { return m_holdQueue; }

protected:
    bool Flush();
    bool Receive();
    void QueueOutgoing(int length, const uint8_t* bytes);

    int m_socket = kNoSocket;
    NetAddressV4 m_addr;
    bool m_isHolding = false;
    uint32_t m_sendNotBefore = 0;
    int m_errorFlag = 0;
    CByteQueue m_sendQueue{kQueueSize};
    CByteQueue m_recvQueue{kQueueSize};
    CByteQueue m_holdQueue{kQueueSize};
};
