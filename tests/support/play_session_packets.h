#pragma once
// Zone packets of a small play session, laid out at the offsets the client reads them from:
// actors standing and walking, chat lines, an item that falls and is picked up. Lengths come from
// the client's own length table, so a fixed packet is always its table length.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_ids.h"
#include "net/packet_length_table.h"

namespace play_session {

using Bytes = std::vector<uint8_t>;

constexpr int kCharacterType = 0, kMonsterType = 5;
constexpr int kWalkSpeed = 150; // ms a cell

class Out {
public:
    // `variable` is the whole length of a variable-length id; fixed ids take the table's.
    Out(uint16_t id, size_t variable = 0) {
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
        m_bytes.assign(entry.kind == 0 ? variable : size_t(entry.length), 0);
        U16(0, id);
        if (entry.kind == 0)
            U16(2, uint32_t(m_bytes.size()));
    }
    Out& U8(size_t at, uint32_t v) {
        if (at < m_bytes.size())
            m_bytes[at] = uint8_t(v);
        return *this;
    }
    Out& U16(size_t at, uint32_t v) { return U8(at, v).U8(at + 1, v >> 8); }
    Out& U32(size_t at, uint32_t v) { return U16(at, v).U16(at + 2, v >> 16); }
    Out& Text(size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, uint8_t(text[i]));
        return *this;
    }
    // A cell and a direction in three bytes, most significant bit first.
    Out& Cell(size_t at, int x, int y, int dir) {
        const uint32_t v =
            uint32_t(x & 0x3FF) << 14 | uint32_t(y & 0x3FF) << 4 | uint32_t(dir & 15);
        return U8(at, v >> 16).U8(at + 1, v >> 8).U8(at + 2, v);
    }
    // A walk from one cell to another in six bytes.
    Out& Walk(size_t at, int x0, int y0, int x1, int y1) {
        const uint64_t v = uint64_t(x0 & 0x3FF) << 38 | uint64_t(y0 & 0x3FF) << 28 |
                           uint64_t(x1 & 0x3FF) << 18 | uint64_t(y1 & 0x3FF) << 8 | 8 << 4 | 8;
        for (size_t i = 0; i < 6; ++i)
            U8(at + i, uint32_t(v >> (40 - 8 * i)));
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }
    operator const Bytes&() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Someone standing in sight with a name.
inline Bytes Standing(uint32_t id, int type, int job, int x, int y, const std::string& name) {
    const std::string shown = name.substr(0, 23);
    constexpr size_t kFixed = 65;
    return Out(PACKET_ZC_ACTOR_STANDING5_B, kFixed + shown.size())
        .U8(4, uint32_t(type))
        .U32(5, id)
        .U16(9, kWalkSpeed)
        .U16(19, uint32_t(job))
        .U16(21, type == kCharacterType ? 5 : 0)
        .Cell(55, x, y, 0)
        .U8(58, 5)
        .U8(59, 5)
        .U16(kFixed - 4, 1)
        .Text(kFixed, shown);
}

inline Bytes ActorWalk(uint32_t id, int x0, int y0, int x1, int y1, uint32_t serverTime) {
    return Out(PACKET_ZC_ACTOR_MOVE).U32(2, id).Walk(6, x0, y0, x1, y1).U32(12, serverTime);
}

inline Bytes PlayerWalk(int x0, int y0, int x1, int y1, uint32_t serverTime) {
    return Out(PACKET_ZC_PLAYER_MOVE).U32(2, serverTime).Walk(6, x0, y0, x1, y1);
}

// A line said by someone in sight.
inline Bytes ChatLine(uint32_t speaker, const std::string& line) {
    return Out(PACKET_ZC_NOTIFY_CHAT, 8 + line.size() + 1).U32(4, speaker).Text(8, line);
}

inline Bytes ItemFell(uint32_t objectId, int item, int x, int y) {
    return Out(PACKET_ZC_ITEM_FELL)
        .U32(2, objectId)
        .U16(6, uint32_t(item))
        .U8(8, 1)
        .U16(9, uint32_t(x))
        .U16(11, uint32_t(y))
        .U8(13, 6)
        .U8(14, 6)
        .U16(15, 1);
}

// The item taken into the inventory at the index, and gone from the ground.
inline Bytes ItemPickedUp(int index, int item) {
    return Out(PACKET_ZC_ITEM_PICKUP_ACK)
        .U16(2, uint32_t(index))
        .U16(4, 1)
        .U16(6, uint32_t(item))
        .U8(8, 1)
        .U8(21, 3)
        .U8(22, 0);
}

inline Bytes ItemGone(uint32_t objectId) {
    return Out(PACKET_ZC_ITEM_DISAPPEAR).U32(2, objectId);
}

inline Bytes ActorGone(uint32_t id) {
    return Out(PACKET_ZC_ACTOR_VANISH).U32(2, id).U8(6, 0);
}

// The client's packets in what it sent, cut by the client's own length table; a packet cut off
// at the end is left out.
inline std::vector<Bytes> SplitPackets(const Bytes& bytes) {
    std::vector<Bytes> packets;
    size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const uint16_t id = uint16_t(bytes[at] | bytes[at + 1] << 8);
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
        size_t length = size_t(entry.length);
        if (entry.kind != 1) {
            if (at + 4 > bytes.size())
                break;
            length = size_t(bytes[at + 2] | bytes[at + 3] << 8);
        }
        if (length < 2 || at + length > bytes.size())
            break;
        packets.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + length));
        at += length;
    }
    return packets;
}

} // namespace play_session
