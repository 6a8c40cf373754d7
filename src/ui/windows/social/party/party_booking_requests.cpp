/*
 * Builds the requests of the party advertisement windows as byte vectors and posts them. The
 * builders put their fields in low byte first from byte 2 on and leave bytes 0 and 1 empty; Post
 * fills in the packet id there and hands the bytes to the connection. Callers get no result, so a
 * request dropped in Post looks to them like one that was sent.
 */
#include "ui/windows/social/party/party_booking_requests.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "net/packet_ids.h"
#include "net/vel_connection.h"

namespace {

constexpr size_t kMemoBytes = 37;
constexpr int kWantedAds = 11;

// The tabled length wins over the builder's size: a longer one pads with zeros, a shorter one cuts
// the tail. An id without a positive length, or no connection, sends nothing.
void Post(uint16_t id, std::vector<uint8_t>& bytes) {
    const int length = CVelConnection::PacketLengthOf(id);
    if (length <= 0)
        return;
    bytes.resize(size_t(length), 0);
    bytes[0] = uint8_t(id);
    bytes[1] = uint8_t(id >> 8);
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(length, bytes.data());
}

void PutU16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    if (b.size() < at + 2)
        b.resize(at + 2, 0);
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    PutU16(b, at, v);
    PutU16(b, at + 2, v >> 16);
}

void SendWithId(uint16_t packet, int32_t id) {
    std::vector<uint8_t> b(6, 0);
    PutU32(b, 2, uint32_t(id));
    Post(packet, b);
}

// At most room bytes of the text, never half a double-byte character, so the field keeps its
// terminating zero.
size_t FittingBytes(const std::string& text, size_t room) {
    size_t n = 0;
    while (n < text.size()) {
        // A byte from 0x81 up starts a two-byte character unless it is the last byte. With room
        // 36, one Latin letter and 18 double-byte characters give 1 + 17 * 2 = 35, because the
        // next step would reach 37.
        const size_t step = uint8_t(text[n]) >= 0x81 && n + 1 < text.size() ? 2 : 1;
        if (n + step > room)
            break;
        n += step;
    }
    return n;
}

} // namespace

void SendPartyBookingEnrol(int level, const std::string& memo) {
    std::vector<uint8_t> b(4 + kMemoBytes, 0);
    PutU16(b, 2, uint32_t(level));
    std::memcpy(b.data() + 4, memo.data(), FittingBytes(memo, kMemoBytes - 1));
    Post(PACKET_CZ_PARTY_SEEK_ENROL, b);
}

void SendPartyBookingSearch(int level, int32_t startId) {
    std::vector<uint8_t> b(10, 0);
    PutU16(b, 2, uint32_t(level));
    PutU32(b, 4, uint32_t(startId));
    PutU16(b, 8, kWantedAds);
    Post(PACKET_CZ_PARTY_SEEK_SEARCH, b);
}

void SendPartyBookingEnd() {
    std::vector<uint8_t> b(2, 0);
    Post(PACKET_CZ_PARTY_SEEK_END, b);
}

void SendPartyBookingMemo(const std::string& memo) {
    std::vector<uint8_t> b(2 + kMemoBytes, 0);
    std::memcpy(b.data() + 2, memo.data(), FittingBytes(memo, kMemoBytes - 1));
    Post(PACKET_CZ_PARTY_SEEK_MEMO, b);
}

void SendPartyBookingBlock(int32_t adId) {
    SendWithId(PACKET_CZ_PARTY_SEEK_ENTRY_ACTION, adId);
}

void SendPartyBookingApply(int32_t adId) {
    SendWithId(PACKET_CZ_PARTY_SEEK_APPLY, adId);
}

void SendPartyBookingDecline(int32_t accountId) {
    SendWithId(PACKET_CZ_PARTY_SEEK_DECLINE, accountId);
}

void SendPartyBookingCancelApply(int32_t adId) {
    SendWithId(PACKET_CZ_PARTY_SEEK_CANCEL_APPLY, adId);
}

void SendEquipmentView(int32_t accountId) {
    SendWithId(PACKET_CZ_REQ_EQUIPMENT_VIEW, accountId);
}
