#pragma once

#include <cstdint>

// Sends one UDP datagram to a host name (first IPv4 address) and closes the socket again.
// False when the socket cannot be made, the name does not resolve or the send fails.
bool NetSendUdpDatagram(const char* host, uint16_t port, const uint8_t* bytes, int length);
