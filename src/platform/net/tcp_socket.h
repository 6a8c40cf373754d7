#pragma once

#include <cstdint>

// Non-blocking IPv4 TCP over POSIX sockets. Handles are plain ints, -1 for none, so that the
// layers above hold no system type.

constexpr int kNoSocket = -1;

// What a socket call that did not move bytes means to its caller.
enum class NetStatus {
    kOk,
    kWouldBlock,   // nothing can move now; try on a later frame
    kNotConnected, // the non-blocking connect is still under way
    kError,        // the socket is dead
};

// Peer address: family IPv4, both numbers in network byte order.
struct NetAddressV4 {
    uint32_t address = 0;
    uint16_t port = 0;
};

// Process start-up and clean-up of the socket layer. POSIX needs no library start-up; start-up
// only keeps a peer's close from killing the process through SIGPIPE.
bool NetStartup();
void NetCleanup();

// Dotted IPv4 text to a network-order address; false for anything else.
bool NetParseDottedV4(const char* text, uint32_t* address);
uint16_t NetHostToNetworkPort(uint16_t port);

int NetCreateTcpSocket();
bool NetSetNonBlocking(int socket);
// kOk when connected at once, kWouldBlock while the connect is under way, else kError.
NetStatus NetConnect(int socket, const NetAddressV4& peer);
void NetCloseSocket(int socket);
// Waits at most timeoutMs (0: just looks) for a started connect to finish: 1 connected,
// 0 still under way, -1 failed (refused, unreachable, or not a socket).
int NetWaitConnected(int socket, int timeoutMs);

// Zero time-out readiness queries: 1 ready, 0 not ready, -1 the query itself failed.
int NetPollWritable(int socket);
int NetPollReadable(int socket);

// Byte counts (0 or more) on success; -1 with *status telling why otherwise. A receive of 0
// bytes means the peer closed.
int NetSend(int socket, const uint8_t* bytes, int length, NetStatus* status);
int NetRecv(int socket, uint8_t* bytes, int length, NetStatus* status);
