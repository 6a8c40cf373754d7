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
    // The queues as they stand, for the tests that read what waits to be sent or is held.
    const CByteQueue& SendQueue() const { return m_sendQueue; }
    const CByteQueue& RecvQueue() const { return m_recvQueue; }
    const CByteQueue& HoldQueue() const { return m_holdQueue; }

protected:
    bool Flush();
    bool Receive();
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

// Every packet's first bytes are copied as one block of this size, whatever its length.
constexpr size_t kCopyHead = 128;
// What the head's copy reads past a short packet lies in the queue's slack.
static_assert(kCopyHead <= CByteQueue::kBlockSlack);
// The rest of a longer packet, in blocks of this size; the last one starts inside the head.
constexpr size_t kCopyBlock = 64;
static_assert(kCopyBlock <= kCopyHead);

// The head of every packet is copied as one fixed block, inline: a library copy per packet pays
// its call and its branches on the size, and a stream of mixed lengths mispredicts them at
// random. Only a packet longer than the head branches, and its rest is copied inline too, in
// blocks of kCopyBlock bytes, the last one ending where the packet ends and so going over bytes
// already copied: one loop exit to mispredict, where the library copy called out and branched on
// the size again. The head may reach past the packet into bytes of the caller's buffer that the
// length already marks unused, and into the receive queue's storage past the unread bytes, which
// its slack keeps there; the rest stays within the packet. A buffer shorter than the head gets
// the plain copy.
inline void CopyPacket(uint8_t* buffer, size_t capacity, const uint8_t* packet, size_t length) {
    if (capacity < kCopyHead) {
        std::memcpy(buffer, packet, length);
        return;
    }
    std::memcpy(buffer, packet, kCopyHead);
    if (length > kCopyHead) [[unlikely]] {
        for (size_t at = kCopyHead; at + kCopyBlock < length; at += kCopyBlock)
            std::memcpy(buffer + at, packet + at, kCopyBlock);
        std::memcpy(buffer + length - kCopyBlock, packet + length - kCopyBlock, kCopyBlock);
    }
}

} // namespace connection_detail

inline void CConnection::TakeFramed(uint8_t* buffer, int capacity, int length) {
    const uint8_t* head = m_recvQueue.Data();
    m_recvQueue.Skip(static_cast<size_t>(length));
    connection_detail::CopyPacket(buffer, static_cast<size_t>(capacity), head,
                                  static_cast<size_t>(length));
}

// Defined here so that a pump's loop frames packet after packet without a call each: the work
// per packet is a few loads and compares, and the call cost as much.
inline bool CConnection::PopPacket(uint8_t* buffer, int capacity, int* length) {
    const size_t queued = m_recvQueue.GetSize();
    if (buffer == nullptr || queued < 2) {
        return false;
    }
    // Each packet's place hangs on the length of the one before, so the path from the head's
    // bytes to the length is kept short: the id's load, one table load, and the length picked
    // by a mask without a branch on the kind, which a stream of mixed fixed and variable packets
    // would mispredict at every turn.
    const uint8_t* head = m_recvQueue.Data();
    const uint16_t id = uint16_t(head[0] | head[1] << 8);
    // Read even when fewer than 4 bytes are queued (the queue's slack lies there): a fixed
    // packet's mask drops it, and a packet that carries its length waits for it below.
    const uint32_t field = uint32_t(head[2] | head[3] << 8);
    const PacketFraming framing = g_packetLengthTable.Framing(id);
    const uint32_t framed = (field & framing.fieldMask) | framing.fixedLength;
    const int packetLength = int(framed);
    // A packet that carries its length waits for its 4 bytes; a fixed one's least is 0. One
    // compare, not a branch on the kind.
    const uint32_t least = framing.fieldMask & 4;
    if (least > queued) [[unlikely]] {
        return false;
    }
    // One branch for both faults, and it is never taken in a sound stream.
    const bool tooShort = packetLength < int(least);
    if (tooShort | (packetLength > capacity)) [[unlikely]] {
        FailFraming();
        return false;
    }
    if (framed > queued) [[unlikely]] {
        return false;
    }
    // Taken from the queue first: the bytes stay where they are until the next append, and the
    // next packet's framing need not wait for the copy.
    m_recvQueue.Skip(framed);
    connection_detail::CopyPacket(buffer, static_cast<size_t>(capacity), head, framed);
    if (length != nullptr) {
        *length = packetLength;
    }
    return true;
}
