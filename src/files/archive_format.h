#pragma once

#include <array>
#include <cstdint>

// The archive format's own fixed values. The reader and the test archive writer both take them
// from here, so archives written by one are read by the other.
namespace archive_format {

inline constexpr uint32_t kHeaderSize = 46;
inline constexpr char kMagic[16] = "Rivere zu Roraz"; // 15 characters and the zero
inline constexpr uint32_t kTableOffsetAt = 30;
inline constexpr uint32_t kCountBaseAt = 34;
inline constexpr uint32_t kCountFieldAt = 38;
inline constexpr uint32_t kVersionAt = 42;

// entries = count field - count base - kCountOffset
inline constexpr uint32_t kCountOffset = 7;

// Legacy table: compressed size = field A - real size - kLegacyCompressedOffset,
// aligned size = field B - kLegacyAlignedOffset.
inline constexpr uint32_t kLegacyCompressedOffset = 0x000002CB;
inline constexpr uint32_t kLegacyAlignedOffset = 0x000007CD;

// Versions of the legacy table: the first stores its names nibble-swapped, the last is the
// newest this reader knows.
inline constexpr uint32_t kVersionSwappedNames = 0x0100;
inline constexpr uint32_t kLegacyHighestVersion = 0x0103;

// Legacy name field of versions 0x0101 to 0x0103: 2 bytes, the scrambled name, 4 bytes.
inline constexpr uint32_t kLegacyNameLead = 2;
inline constexpr uint32_t kLegacyNameTail = 4;

// Shuffled block of the mixed scramble: descrambled byte i is stored byte kShuffleOrder[i].
inline constexpr std::array<uint8_t, 7> kShuffleOrder = {3, 5, 0, 6, 1, 4, 2};

// The last byte of a shuffled block passes through this substitution, which exchanges the two
// values of each pair (so it is its own inverse).
inline constexpr std::array<std::array<uint8_t, 2>, 7> kSubstitutionPairs = {{
    {0x00, 0x2B},
    {0x6C, 0x80},
    {0x01, 0x68},
    {0x48, 0x77},
    {0x60, 0xFF},
    {0xB9, 0xC0},
    {0xEB, 0xFE},
}};

constexpr std::array<uint8_t, 256> BuildSubstitution() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i);
    for (const auto& pair : kSubstitutionPairs) {
        table[pair[0]] = pair[1];
        table[pair[1]] = pair[0];
    }
    return table;
}
inline constexpr std::array<uint8_t, 256> kSubstitution = BuildSubstitution();

// Blocks at the start of an entry that the scrambles always pass through the DES round.
inline constexpr uint32_t kScrambledLeadBlocks = 20;

} // namespace archive_format
