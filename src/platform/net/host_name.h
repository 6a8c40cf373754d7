#pragma once

#include <cstdint>
#include <string>

// Host names through the system's name service (IPv4 only, first address).

// The first IPv4 address of a host name or dotted text, network order; false when it does not
// resolve.
bool NetResolveHostV4(const char* name, uint32_t* address);
// Dotted text of a network-order address.
std::string NetDottedTextOf(uint32_t address);
// The local host's name (at most maxLength characters); empty when it cannot be read.
std::string NetLocalHostName(int maxLength);
