#pragma once
// A request record of fixed size for the zone connection: zeroed, its id in the first two bytes,
// its fields written at their offsets, then sent.

#include <cstddef>
#include <cstdint>

#include "gamemode/game_mode.h"
#include "net/packet_fields.h"

namespace zone_record_detail {
// The storage is a base of its own so that it exists before the writer that points into it.
template <size_t N> struct Storage { uint8_t m_storage[N]; };
} // namespace zone_record_detail

template <size_t N> class ZoneRecord : private zone_record_detail::Storage<N>, public PacketOut {
public:
    explicit ZoneRecord(uint16_t id) : PacketOut(this->m_storage, N) { U16(0, id); }
    ZoneRecord(const ZoneRecord&) = delete;
    ZoneRecord& operator=(const ZoneRecord&) = delete;

    // The whole record, or only its first `length` bytes where the short form goes out.
    bool Send(size_t length = N) { return CGameMode::SendZonePacket(this->m_storage, length); }
};
