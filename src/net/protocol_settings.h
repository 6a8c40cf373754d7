#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Values the client shares with the servers' configuration of the protocol. They are settings:
// the client-information or settings code fills them at start-up; the defaults below hold
// until then. None of them is ever logged or shown.

// The packet-id key stream for zone servers (state, multiplier, addend).
struct ZoneKeyStreamSettings {
    uint32_t initialState = 0x12345678u;
    uint32_t multiplier = 0x000343FDu; // 214013
    uint32_t addend = 0x00269EC3u;     // 2531011
};

// Key and chain block of the 24-byte fixed-key block cipher functions (account login).
struct FixedBlockCipherSettings {
    std::array<uint8_t, 24> key = {0x50, 0x6B, 0x3E, 0x91, 0x2A, 0xC7, 0x04, 0xDD,
                                   0x7F, 0x18, 0xB2, 0x65, 0xE9, 0x33, 0x8C, 0x5A,
                                   0x0F, 0xA4, 0x71, 0xC2, 0x96, 0x2D, 0xE8, 0x47};
    std::array<uint8_t, 24> chain = {};
};

// The program's own fixed values of the sequence generator and the fixed-key value cipher.
struct FixedValueCipherSettings {
    uint32_t seedMultiplier = 0x41C64E6Du;
    uint16_t seedConstant1 = 0x8F5Bu; // sign-extended when used
    uint16_t seedConstant2 = 0x3C1Du;
    std::array<uint8_t, 32> key = {0x1D, 0x93, 0x6A, 0xF0, 0x27, 0xB8, 0x4E, 0xC5, 0x82, 0x39, 0xDF,
                                   0x16, 0x6B, 0xA0, 0x55, 0xEC, 0x30, 0x97, 0x4C, 0xE1, 0x0A, 0x7D,
                                   0xB4, 0x2F, 0xC8, 0x61, 0x1E, 0xF3, 0x86, 0x5B, 0xAD, 0x42};
};

// The keypad order of the second password: the server draws the same order from the same seed.
struct SecondPasswordRandomSettings {
    uint32_t multiplier = 0x000343FDu; // 214013
    uint32_t increment = 0x00269EC3u;  // 2531011
};

// The zone server's handshake questions and the reply id each is answered with at once (a packet
// of the reply id alone). The pairs must equal the server's; there are none by default.
class FixedReplySettings {
public:
    // The reply id for a received id; 0 when none is configured.
    uint16_t Find(uint16_t received) const;
    // Replaces the pairs; a received id given twice keeps its first reply, a reply id of 0 is
    // no reply.
    void Set(std::vector<std::pair<uint16_t, uint16_t>> pairs);
    // The settings' binary form: 4 bytes a pair, received id then reply id, little-endian. False
    // (and nothing changed) when the size is not a whole number of pairs.
    bool SetFromBytes(const std::vector<uint8_t>& bytes);
    std::size_t Count() const { return m_pairs.size(); }

private:
    std::vector<std::pair<uint16_t, uint16_t>> m_pairs; // by received id
};

ZoneKeyStreamSettings& GetZoneKeyStreamSettings();
FixedReplySettings& GetFixedReplySettings();
FixedBlockCipherSettings& GetFixedBlockCipherSettings();
FixedValueCipherSettings& GetFixedValueCipherSettings();
SecondPasswordRandomSettings& GetSecondPasswordRandomSettings();

// Connecting to the account or character server: every key is 0, ids go out plain.
void SetPlainPacketKeys();
// Connecting to a zone server: the configured triple.
void SetZonePacketKeys();
