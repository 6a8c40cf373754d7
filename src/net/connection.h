#pragma once

#include "net/byte_queue.h"
#include "net/packet_length_table.h"
#include "platform/net/tcp_socket.h"

#include <cstdint>
#include <cstring>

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
    // Takes the first `length` received bytes into buffer (capacity bytes), for a reader that has
    // framed the packet itself: length is at least 2 and at most both the capacity and what is
    // queued.
    void TakeFramed(uint8_t* buffer, int capacity, int length);
    int ReadRaw(uint8_t* buffer, int length, bool exact);
    void ResetQueues();
    // Drops every received byte not yet taken; what waits to be sent stays.
    void DropReceived();

    bool IsConnected() const { return m_socket != kNoSocket; }
    // Whether a connect that OpenConnection started has finished, without waiting: 1 connected,
    // 0 still under way, -1 failed or no socket.
    int PollConnectOutcome() const { return NetWaitConnected(m_socket, 0); }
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
    // A length that cannot be taken: the connection ends, as PopPacket says.
    void FailFraming();

    int m_socket = kNoSocket;
    NetAddressV4 m_addr;
    bool m_isHolding = false;
    uint32_t m_sendNotBefore = 0;
    int m_errorFlag = 0;
    CByteQueue m_sendQueue{kQueueSize};
    CByteQueue m_recvQueue{kQueueSize};
    CByteQueue m_holdQueue{kQueueSize};
};

namespace connection_detail {

constexpr size_t kCopyBlock = 64;

// Packets are copied in whole blocks of fixed size, inline: a library copy per packet pays its
// call and its branches on the size, and a stream of mixed lengths mispredicts them at random.
// The first four blocks are copied whatever the length, so that only long packets branch. A block
// may reach past the packet into bytes of the caller's buffer that the length already marks
// unused, and into queue storage past the unread bytes.
inline void CopyPacket(uint8_t* buffer, size_t capacity, const uint8_t* packet, size_t readable,
                       size_t length) {
    constexpr size_t kHead = 2 * kCopyBlock;
    const size_t span = (length + kCopyBlock - 1) / kCopyBlock * kCopyBlock;
    const size_t reach = span > kHead ? span : kHead;
    if (reach > capacity || reach > readable) {
        std::memcpy(buffer, packet, length);
        return;
    }
    std::memcpy(buffer, packet, kHead);
    for (size_t at = kHead; at < span; at += kCopyBlock) {
        std::memcpy(buffer + at, packet + at, kCopyBlock);
    }
}

} // namespace connection_detail

inline void CConnection::TakeFramed(uint8_t* buffer, int capacity, int length) {
    const uint8_t* head = m_recvQueue.Data();
    const size_t readable = m_recvQueue.GetStorageFromData();
    m_recvQueue.Skip(static_cast<size_t>(length));
    connection_detail::CopyPacket(buffer, static_cast<size_t>(capacity), head, readable,
                                  static_cast<size_t>(length));
}

// Defined here so that a pump's loop frames packet after packet without a call each: the work
// per packet is a few loads and compares, and the call cost as much.
inline bool CConnection::PopPacket(uint8_t* buffer, int capacity, int* length) {
    size_t queued = m_recvQueue.GetSize();
    if (buffer == nullptr || queued < 2) {
        return false;
    }
    const uint8_t* head = m_recvQueue.Data();
    PacketLengthLookup entry = g_packetLengthTable.Lookup(head[0] | (head[1] << 8));
    // Both candidate lengths are worked out and one is picked by a mask: the stream mixes fixed
    // and variable packets at random, and a branch on the kind would be mispredicted at every
    // turn.
    static const uint8_t kNoLengthField[2] = {};
    const uint8_t* field = queued >= 4 ? head + 2 : kNoLengthField;
    const int variable = -static_cast<int>(entry.kind != 1); // all ones for a variable packet
    // As PacketLengthOf: fixed lengths of 2 or less count as 2.
    const int fixedLength = entry.length <= 2 ? 2 : entry.length;
    const int packetLength = ((field[0] | (field[1] << 8)) & variable) | (fixedLength & ~variable);
    if (queued < 4 && variable) {
        return false;
    }
    if (packetLength < (4 & variable) || packetLength > capacity) {
        FailFraming();
        return false;
    }
    if (static_cast<size_t>(packetLength) > queued) {
        return false;
    }
    // Taken from the queue first: the bytes stay where they are until the next append, and the
    // next packet's framing need not wait for the copy.
    const size_t readable = m_recvQueue.GetStorageFromData();
    m_recvQueue.Skip(static_cast<size_t>(packetLength));
    connection_detail::CopyPacket(buffer, static_cast<size_t>(capacity), head, readable,
                                  static_cast<size_t>(packetLength));
    if (length != nullptr) {
        *length = packetLength;
    }
    return true;
}
