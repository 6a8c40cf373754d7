/*
 * Sends one datagram through a socket made and closed within the call; a null buffer or negative
 * length is refused before a socket exists, and from there both a failed look-up and a failed send
 * reach the single close.
 */
#include "platform/net/udp_datagram.h"

#include "platform/net/host_name.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool NetSendUdpDatagram(const char* host, uint16_t port, const uint8_t* bytes, int length) {
    if (bytes == nullptr || length < 0) {
        return false;
    }
    int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (socket < 0) {
        return false;
    }
    uint32_t address = 0;
    bool sent = false;
    if (NetResolveHostV4(host, &address)) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        peer.sin_addr.s_addr = address;
        // Only the full length reported back counts as sent.
        sent = ::sendto(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&peer),
                        sizeof peer) == static_cast<ssize_t>(length);
    }
    ::close(socket);
    return sent;
}
