/*
 * Puts thin calls over POSIX sockets so that a caller can connect, send and receive without
 * blocking. It runs NetStartup once, makes a socket, sets it non-blocking, starts NetConnect and
 * asks NetWaitConnected until the outcome is known; after that the poll, send and receive calls
 * apply. Failed connects, sends and receives pass through StatusOfErrno, which separates what can
 * be tried again from a dead socket.
 */
#include "platform/net/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

NetStatus StatusOfErrno(int error) {
    // An interrupted call counts as would-block, so the caller tries again later instead of
    // dropping the connection.
    if (error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == EINTR) {
        return NetStatus::kWouldBlock;
    }
    if (error == ENOTCONN) {
        return NetStatus::kNotConnected;
    }
    return NetStatus::kError;
}

int PollOne(int socket, short events) {
    if (socket < 0) {
        return -1;
    }
    pollfd entry{};
    entry.fd = socket;
    entry.events = events;
    int result = ::poll(&entry, 1, 0);
    if (result < 0) {
        return errno == EINTR ? 0 : -1;
    }
    if (result == 0) {
        return 0;
    }
    // POLLNVAL means that the handle is not open, so no later send or receive could tell more.
    if (entry.revents & POLLNVAL) {
        return -1;
    }
    // An error or hang-up counts as ready: the next send or receive reports what happened.
    return 1;
}

} // namespace

bool NetStartup() {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void NetCleanup() {}

bool NetParseDottedV4(const char* text, uint32_t* address) {
    if (text == nullptr || address == nullptr) {
        return false;
    }
    in_addr parsed{};
    if (::inet_pton(AF_INET, text, &parsed) != 1) {
        return false;
    }
    *address = parsed.s_addr;
    return true;
}

uint16_t NetHostToNetworkPort(uint16_t port) {
    return htons(port);
}

int NetCreateTcpSocket() {
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return socket < 0 ? kNoSocket : socket;
}

bool NetSetNonBlocking(int socket) {
    // The flags are read first because F_SETFL replaces the whole set.
    int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    return ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

NetStatus NetConnect(int socket, const NetAddressV4& peer) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = peer.port;
    addr.sin_addr.s_addr = peer.address;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        return NetStatus::kOk;
    }
    NetStatus status = StatusOfErrno(errno);
    // A connect has only three outcomes for the caller, so kNotConnected folds into kError.
    return status == NetStatus::kWouldBlock ? NetStatus::kWouldBlock : NetStatus::kError;
}

void NetCloseSocket(int socket) {
    if (socket >= 0) {
        ::close(socket);
    }
}

int NetWaitConnected(int socket, int timeoutMs) {
    if (socket < 0) {
        return -1;
    }
    pollfd entry{};
    entry.fd = socket;
    entry.events = POLLOUT;
    // A negative time-out would make poll wait without end; here it only looks.
    int result = ::poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (result < 0) {
        return errno == EINTR ? 0 : -1;
    }
    if (result == 0) {
        return 0;
    }
    // Readiness alone does not mean connected: a refused connect also ends the wait, and SO_ERROR
    // holds its result.
    int error = 0;
    socklen_t size = sizeof error;
    if ((entry.revents & POLLNVAL) != 0 ||
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        return -1;
    }
    return 1;
}

int NetPollWritable(int socket) {
    return PollOne(socket, POLLOUT);
}

int NetPollReadable(int socket) {
    return PollOne(socket, POLLIN);
}

int NetSend(int socket, const uint8_t* bytes, int length, NetStatus* status) {
    // A negative length becomes 0, as the cast to size_t would turn -1 into a huge count.
    ssize_t sent =
        ::send(socket, bytes, static_cast<size_t>(length < 0 ? 0 : length), MSG_NOSIGNAL);
    if (sent >= 0) {
        *status = NetStatus::kOk;
        return static_cast<int>(sent);
    }
    *status = StatusOfErrno(errno);
    return -1;
}

int NetRecv(int socket, uint8_t* bytes, int length, NetStatus* status) {
    ssize_t got = ::recv(socket, bytes, static_cast<size_t>(length < 0 ? 0 : length), 0);
    if (got >= 0) {
        *status = NetStatus::kOk;
        return static_cast<int>(got);
    }
    *status = StatusOfErrno(errno);
    return -1;
}
