/*
 * Builds outgoing packets at the end of a byte buffer, and measures and decodes incoming ones,
 * with one length table behind both. Begin must come first, since it sets the start and length the
 * setters work within. The setters all end in U8, so multi-byte numbers go out low byte first and
 * share its bounds check.
 */
#include "demo_zone_packets.h"

#include <algorithm>
#include <cstring>

#include "net/packet_length_table.h"

ZoneOut& ZoneOut::Begin(uint16_t id, size_t variable) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    const bool isVariable = entry.kind == 0;
    m_length = isVariable ? variable : size_t(entry.length);
    // An index, not a pointer, so it stays valid when the resize moves the buffer.
    m_at = m_out.size();
    m_out.resize(m_at + m_length, 0);
    U16(0, id);
    if (isVariable)
        U16(2, uint32_t(m_length));
    return *this;
}

ZoneOut& ZoneOut::U8(size_t offset, uint32_t v) {
    // Bytes past the packet's end are dropped; before Begin the length is 0, so nothing is
    // written.
    if (offset < m_length)
        m_out[m_at + offset] = uint8_t(v);
    return *this;
}

ZoneOut& ZoneOut::U16(size_t offset, uint32_t v) {
    return U8(offset, v).U8(offset + 1, v >> 8);
}

ZoneOut& ZoneOut::U32(size_t offset, uint32_t v) {
    return U16(offset, v).U16(offset + 2, v >> 16);
}

ZoneOut& ZoneOut::Text(size_t offset, const std::string& text, size_t limit) {
    const size_t n = std::min(text.size(), limit);
    for (size_t i = 0; i < n; ++i)
        U8(offset + i, uint8_t(text[i]));
    return *this;
}

ZoneOut& ZoneOut::Cell(size_t offset, int x, int y, int dir) {
    // Cell 12, 20 with direction 0 gives 0x030140, sent as 03 01 40; UnpackCell turns these back
    // into 12 and 20.
    const uint32_t v = uint32_t(x & 0x3FF) << 14 | uint32_t(y & 0x3FF) << 4 | uint32_t(dir & 15);
    return U8(offset, v >> 16).U8(offset + 1, v >> 8).U8(offset + 2, v);
}

ZoneOut& ZoneOut::Walk(size_t offset, int x0, int y0, int x1, int y1) {
    const uint64_t v = uint64_t(x0 & 0x3FF) << 38 | uint64_t(y0 & 0x3FF) << 28 |
                       uint64_t(x1 & 0x3FF) << 18 | uint64_t(y1 & 0x3FF) << 8 | 8 << 4 | 8;
    for (size_t i = 0; i < 6; ++i)
        U8(offset + i, uint32_t(v >> (40 - 8 * i)));
    return *this;
}

std::string ReadText(const uint8_t* p, size_t length, size_t at, size_t size) {
    if (at >= length)
        return {};
    // In a 10-byte packet, a 24-byte field at 4 ends at 10, not 28.
    const size_t end = std::min(length, at + size);
    const uint8_t* zero = std::find(p + at, p + end, uint8_t(0));
    return std::string(p + at, zero);
}

void UnpackCell(const uint8_t in[3], int& x, int& y) {
    x = in[0] << 2 | in[1] >> 6;
    y = (in[1] & 0x3F) << 4 | in[2] >> 4;
}

long ClientPacketLength(uint16_t id, const uint8_t* data, size_t available, size_t limit) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    if (entry.kind == 1)
        return entry.length >= 2 && size_t(entry.length) <= limit ? entry.length : -1;
    if (entry.kind != 0)
        return -1;
    if (available < 4)
        return 0;
    const size_t length = size_t(data[2] | data[3] << 8);
    // The length counts the 4 header bytes too, and the table's length is a minimum here.
    if (length < 4 || length < size_t(entry.length) || length > limit)
        return -1;
    return long(length);
}
