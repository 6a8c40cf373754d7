#pragma once

#include <cstdint>

// The hardware address of the first network adapter that has one (loopback skipped).
// False when no adapter list can be read or none has a non-zero address.
bool NetGetAdapterAddress(uint8_t address[6]);
