/*
 * Plays the far end of a loopback TCP connection for tests, either as a server or as a client,
 * with -1 standing for a socket that is not held. The server listens with a zero backlog, so a
 * filler connection can keep the next connect pending until AcceptClient removes it and accepts
 * the real client, whose socket then carries the traffic. Exact-length receives on both sides
 * share one deadline loop, and PumpUntil repeats a step on the calling thread while a test waits
 * for a result.
 */
#include "support/scripted_peer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Also true when the other end has hung up or the socket has failed, since poll reports those
// unasked; the recv or accept that follows tells the cases apart.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

// Exactly length bytes from the socket, waiting at most timeoutMs in all.
bool ReceiveExactly(int socket, size_t length, std::vector<uint8_t>* out, int timeoutMs) {
    out->clear();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out->size() < length) {
        // The time left is worked out anew each round, so data that trickles in cannot stretch the
        // wait: with 5000 ms and a first chunk after 3000, the next wait gets at most 2000.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (socket < 0 || left <= 0 || !WaitReadable(socket, static_cast<int>(left))) {
            return false;
        }
        uint8_t chunk[4096];
        // Asking for no more than is missing leaves later bytes in the socket for the next call.
        size_t want = std::min(length - out->size(), sizeof chunk);
        ssize_t got = ::recv(socket, chunk, want, 0);
        // Zero means the other end closed in order. Bytes that came before a failure stay in out.
        if (got <= 0) {
            return false;
        }
        out->insert(out->end(), chunk, chunk + got);
    }
    return true;
}

} // namespace

ScriptedPeer::ScriptedPeer(uint16_t port) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        return;
    }
    // A fixed port is taken again right after an earlier run closed it; a live listener on it
    // still refuses the bind.
    const int reuse = 1;
    if (port != 0)
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t size = sizeof addr;
    // The address is read back after the bind because port 0 lets the system choose, and Port must
    // report the real number.
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
}

ScriptedPeer::~ScriptedPeer() {
    CloseClient();
    if (m_filler >= 0) {
        ::close(m_filler);
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

bool ScriptedPeer::HoldNextConnect() {
    // The system completes this connection without an accept, so the blocking connect returns even
    // though the same thread would have to accept it. It must come before the client's connect,
    // because AcceptClient takes the first queued connection for the filler.
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(m_port);
    return m_filler >= 0 &&
           ::connect(m_filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool ScriptedPeer::AcceptClient(int timeoutMs) {
    if (m_filler >= 0) {
        // The first queued connection is the filler; take it out of the way.
        if (!WaitReadable(m_listener, timeoutMs)) {
            return false;
        }
        int taken = ::accept(m_listener, nullptr, nullptr);
        if (taken >= 0) {
            ::close(taken);
        }
        ::close(m_filler);
        // Forgetting the filler makes a later AcceptClient go straight to the real client.
        m_filler = -1;
    }
    if (!WaitReadable(m_listener, timeoutMs)) {
        return false;
    }
    m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_client >= 0;
}

bool ScriptedPeer::Send(const std::vector<uint8_t>& bytes) {
    return Send(bytes.data(), bytes.size());
}

bool ScriptedPeer::Send(const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test program. One send may take only part of the bytes, hence
        // the loop.
        ssize_t sent = ::send(m_client, bytes + done, length - done, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

bool ScriptedPeer::Receive(size_t length, std::vector<uint8_t>* out, int timeoutMs) {
    return ReceiveExactly(m_client, length, out, timeoutMs);
}

long ScriptedPeer::ReceiveSome(uint8_t* buffer, size_t capacity, int timeoutMs) {
    if (m_client < 0)
        return -1;
    if (!WaitReadable(m_client, timeoutMs))
        return 0;
    ssize_t got = ::recv(m_client, buffer, capacity, 0);
    // The socket was readable, so a zero here means closed, not late. Capacity must be above zero,
    // or an empty read would look the same.
    return got > 0 ? long(got) : -1;
}

// A connection that is gone and one that is merely quiet both give 0.
size_t ScriptedPeer::Available() {
    int count = 0;
    if (m_client < 0 || ::ioctl(m_client, FIONREAD, &count) != 0) {
        return 0;
    }
    return static_cast<size_t>(count);
}

void ScriptedPeer::CloseClient() {
    if (m_client >= 0) {
        ::close(m_client);
        // Clearing the descriptor makes a second close harmless; the number may by then belong to
        // another file.
        m_client = -1;
    }
}

void ScriptedPeer::ResetClient() {
    if (m_client >= 0) {
        // A zero linger time makes close send a reset and drop whatever was not sent.
        linger now{1, 0};
        ::setsockopt(m_client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(m_client);
        m_client = -1;
    }
}

ScriptedClient::~ScriptedClient() {
    Close();
}

// Any earlier connection is dropped first, so one object can connect repeatedly, and a failed
// attempt leaves no socket held.
bool ScriptedClient::Connect(uint16_t port) {
    Close();
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (m_socket < 0 || ::connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        Close();
        return false;
    }
    return true;
}

bool ScriptedClient::Send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t sent = ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += size_t(sent);
    }
    return true;
}

bool ScriptedClient::Receive(size_t length, std::vector<uint8_t>* out, int timeoutMs) {
    return ReceiveExactly(m_socket, length, out, timeoutMs);
}

// A reset counts as closed just like an orderly end, and so does having no socket at all.
bool ScriptedClient::ClosedByPeer(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_socket >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0 || !WaitReadable(m_socket, int(left)))
            return false;
        uint8_t chunk[256];
        if (::recv(m_socket, chunk, sizeof chunk, 0) <= 0)
            return true;
    }
    return true;
}

void ScriptedClient::Close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        step();
        // The result is checked before the clock, so even a timeout of 0 gives step one run and a
        // chance to succeed.
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
