#pragma once
// The 144-byte character record of the character lists, read field by field from packets.

#include <cstddef>
#include <cstdint>

// The most characters one account's list holds.
constexpr int kMaxCharacters = 42;

struct CHARACTER_INFO {
    static constexpr size_t kSize = 144;
    uint8_t bytes[kSize] = {};

    uint32_t U32(size_t at) const {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
    uint16_t U16(size_t at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
    void SetU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
    }

    uint32_t CharId() const { return U32(0); }
    uint8_t Slot() const { return bytes[108]; }
    int16_t Job() const { return int16_t(U16(56)); }
    // The 24-byte name, terminated.
    void Name(char (&out)[25]) const;
    // The last-position map: a ".gat" name whose last three letters become "rsw".
    void MapToRsw();
    void SetDeleteTime(uint32_t time) { SetU32(128, time); }
};

// Reads a record from 144 bytes of a packet.
CHARACTER_INFO ReadCharacterInfo(const uint8_t* bytes);
