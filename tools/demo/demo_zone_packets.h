#pragma once
// The zone packets the demo zone server sends, written field by field at the offsets the client
// reads them from, and the framing of what the client sends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Appends packets to one buffer: Begin gives the packet its id and, for a variable-length id,
// its length field; the fields are then set at their offsets in that packet.
class ZoneOut {
public:
    explicit ZoneOut(Bytes& out) : m_out(out) {}
    // `variable` is the whole length of a variable-length packet; fixed ones take the table's.
    ZoneOut& Begin(uint16_t id, size_t variable = 0);
    ZoneOut& U8(size_t offset, uint32_t v);
    ZoneOut& U16(size_t offset, uint32_t v);
    ZoneOut& U32(size_t offset, uint32_t v);
    // At most `limit` bytes of the text; the rest of the field stays zero.
    ZoneOut& Text(size_t offset, const std::string& text, size_t limit);
    // A cell and a direction in three bytes, most significant bit first.
    ZoneOut& Cell(size_t offset, int x, int y, int dir);
    // A walk from one cell to another in six bytes, as the movement packets carry it.
    ZoneOut& Walk(size_t offset, int x0, int y0, int x1, int y1);

private:
    Bytes& m_out;
    size_t m_at = 0;
    size_t m_length = 0;
};

// Fields of a client packet of `length` bytes; the caller checks the offsets against the length.
inline uint16_t ReadU16(const uint8_t* p, size_t at) {
    return uint16_t(p[at] | p[at + 1] << 8);
}
inline uint32_t ReadU32(const uint8_t* p, size_t at) {
    return uint32_t(ReadU16(p, at)) | uint32_t(ReadU16(p, at + 2)) << 16;
}
// A zero-padded text field: its bytes up to the first zero or the field's or packet's end.
std::string ReadText(const uint8_t* p, size_t length, size_t at, size_t size);

// A cell of the client's move request: x and y in 10 bits each.
void UnpackCell(const uint8_t in[3], int& x, int& y);

// How long the client packet with this id is when its first `available` bytes (at least 2) are
// in: 0 while the length field is not in yet, -1 for an id the protocol does not have or a
// length field shorter than its header or longer than `limit`.
long ClientPacketLength(uint16_t id, const uint8_t* data, size_t available, size_t limit);
