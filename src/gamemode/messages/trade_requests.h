#pragma once
// What the trade requests share: a zeroed record of the request's own length, and the one rule
// for lists that go out in a single request.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/packet_fields.h"

// The most bytes a request of a list may take; a longer list is refused as a whole.
constexpr size_t kMostRequestBytes = 2048;

// A request record of `size` bytes, all zero, its id at 0 and, for the variable ones, its
// length at 2.
struct TradeRequest {
    TradeRequest(uint16_t id, size_t size, bool variable = true);
    TradeRequest(const TradeRequest&) = delete;
    TradeRequest& operator=(const TradeRequest&) = delete;
    bool Send();
    std::vector<uint8_t> bytes;
    PacketOut out;
};

// True when a request of `size` bytes may go; otherwise the player is told the list is too long
// for one request.
bool FitsOneRequest(size_t size);
