#include "net/connection.h"

#include "net/net_seams.h"
#include "net/packet_length_table.h"

#include <cstring>

NetSendFn g_sendFn = NetSend;
NetRecvFn g_recvFn = NetRecv;

bool StartNetwork() {
    if (!NetStartup()) {
        NetErrorMsg("Failed to load Winsock library!");
        NetCleanup();
        return false;
    }
    g_sendFn = NetSend;
    g_recvFn = NetRecv;
    return true;
}

void StopNetwork() {
    NetCleanup();
}

CConnection::CConnection() = default;

CConnection::~CConnection() {
    if (m_socket != kNoSocket) {
        NetCloseSocket(m_socket);
    }
}

bool CConnection::OpenConnection(const ServerAddress& address) {
    SetSendHold(false);
    m_recvQueue.Reset(kQueueSize);
    m_sendQueue.Reset(kQueueSize);
    m_holdQueue.Reset(kQueueSize);

    int socket = NetCreateTcpSocket();
    if (socket == kNoSocket) {
        return false;
    }
    if (!NetSetNonBlocking(socket)) {
        NetCloseSocket(socket);
        NetErrorMsg("Failed to setup select mode");
        return false;
    }
    // The caller closes an earlier connection first; a socket still open here would leak.
    if (m_socket != kNoSocket) {
        NetCloseSocket(m_socket);
    }
    m_socket = socket;

    char ip[sizeof address.ip + 1] = {};
    std::memcpy(ip, address.ip, sizeof address.ip);
    m_addr = NetAddressV4{};
    uint32_t parsed = 0;
    if (!NetParseDottedV4(ip, &parsed)) {
        CloseConnection();
        return false;
    }
    m_addr.address = parsed;
    m_addr.port = NetHostToNetworkPort(address.port);

    NetStatus status = NetConnect(m_socket, m_addr);
    if (status == NetStatus::kOk || status == NetStatus::kWouldBlock) {
        m_errorFlag = 0;
        return true;
    }
    CloseConnection();
    return false;
}

void CConnection::CloseConnection() {
    if (m_socket != kNoSocket) {
        NetCloseSocket(m_socket);
        m_socket = kNoSocket;
        m_sendQueue.Reset(kQueueSize);
        m_holdQueue.Reset(kQueueSize);
    }
    // Holds and send delays belong to the connection they were set for: the next one, maybe
    // to another server, starts sending freely.
    m_isHolding = false;
    m_sendNotBefore = 0;
    m_errorFlag = 0;
}

bool CConnection::PumpConnection() {
    if (m_socket == kNoSocket) {
        return true;
    }
    return Receive() && Flush();
}

void CConnection::UpdateErrorFlag() {
    if (m_socket == kNoSocket) {
        return;
    }
    bool ok = Receive() && Flush();
    m_errorFlag = ok ? 0 : 1;
}

void CConnection::SetSendHold(bool hold) {
    m_isHolding = hold;
    if (!hold && m_holdQueue.GetSize() > 0) {
        m_sendQueue.Append(m_holdQueue.GetSize(), m_holdQueue.Data());
        m_holdQueue.Skip(m_holdQueue.GetSize());
        if (m_socket != kNoSocket) {
            Flush();
        }
    }
}

void CConnection::SendRaw(int length, const uint8_t* bytes) {
    if (m_socket == kNoSocket || bytes == nullptr || length <= 0) {
        return;
    }
    if (m_isHolding) {
        m_holdQueue.Append(static_cast<size_t>(length), bytes);
    } else {
        m_sendQueue.Append(static_cast<size_t>(length), bytes);
        Flush();
    }
}

bool CConnection::Flush() {
    int pollFailures = 0;
    while (m_socket != kNoSocket && m_sendQueue.GetSize() > 0 &&
           NetTimeGetTime() >= m_sendNotBefore) {
        int writable = NetPollWritable(m_socket);
        if (writable < 0) {
            // A query that keeps failing means the socket is gone; never spin on it.
            if (++pollFailures >= kMaxPollFailures) {
                CloseConnection();
                return false;
            }
            continue;
        }
        pollFailures = 0;
        if (writable == 0) {
            return true;
        }
        NetStatus status = NetStatus::kOk;
        int length = static_cast<int>(m_sendQueue.GetSize());
        int sent = g_sendFn(m_socket, m_sendQueue.Data(), length, &status);
        if (sent >= 0) {
            m_sendQueue.Skip(static_cast<size_t>(sent > length ? length : sent));
            if (sent == 0) {
                // Writable yet nothing taken: leave the rest for a later frame.
                return true;
            }
            continue;
        }
        if (status == NetStatus::kWouldBlock || status == NetStatus::kNotConnected) {
            // The socket said writable but took nothing; the next frame tries again.
            return true;
        }
        CloseConnection();
        return false;
    }
    return true;
}

bool CConnection::Receive() {
    if (m_socket == kNoSocket) {
        return true;
    }
    if (NetPollReadable(m_socket) <= 0) {
        return true;
    }
    // Straight into the queue's tail: the bytes are copied once more, into the handler's buffer.
    uint8_t* tail = m_recvQueue.Tail(kReceiveChunk);
    NetStatus status = NetStatus::kOk;
    int got = g_recvFn(m_socket, tail, kReceiveChunk, &status);
    if (got > 0) {
        m_recvQueue.Commit(static_cast<size_t>(got > kReceiveChunk ? kReceiveChunk : got));
        return true;
    }
    if (got < 0 && (status == NetStatus::kWouldBlock || status == NetStatus::kNotConnected)) {
        return true;
    }
    // Peer closed or the socket died; what was received stays for PopPacket.
    CloseConnection();
    return false;
}

void CConnection::FailFraming() {
    // Taking it would loop forever or overrun the buffer: the stream cannot be trusted past
    // this point.
    CloseConnection();
    ResetQueues();
    m_errorFlag = 1;
}

int CConnection::ReadRaw(uint8_t* buffer, int length, bool exact) {
    if (buffer == nullptr || length <= 0) {
        return 0;
    }
    size_t want = static_cast<size_t>(length);
    if (exact) {
        return m_recvQueue.Read(want, buffer) ? length : 0;
    }
    size_t have = m_recvQueue.GetSize();
    size_t take = want < have ? want : have;
    m_recvQueue.Read(take, buffer);
    return static_cast<int>(take);
}

void CConnection::DropReceived() {
    m_recvQueue.Reset(kQueueSize);
}

void CConnection::ResetQueues() {
    m_sendQueue.Reset(kQueueSize);
    m_recvQueue.Reset(kQueueSize);
    m_holdQueue.Reset(kQueueSize);
}
