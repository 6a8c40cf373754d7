#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

struct PacketLengthEntry {
    int32_t length = 0;     // total length, -1 for a variable-length packet
    int32_t fixedPart = 0;  // bytes before the variable data (the length itself when fixed)
    int32_t replayFlag = 0; // 1: the replay recorder keeps this packet
};

// kind 1 fixed (length), 0 variable (fixed-part length), -1 not listed (length 4).
struct PacketLengthLookup {
    int kind = -1;
    int length = 4;
};

// The id -> length table of the game protocol, filled once before the program's entry code.
class CPacketLengthTable {
public:
    CPacketLengthTable();

    PacketLengthLookup Lookup(int id) const;
    int GetReplayFlag(int id) const;
    size_t GetCount() const { return m_entries.size(); }
    const std::map<uint16_t, PacketLengthEntry>& Entries() const { return m_entries; }

private:
    void Fill();
    // Keeps the first entry when an id comes twice.
    void Insert(uint16_t id, int32_t length, int32_t fixedPart, int32_t replayFlag);

    std::map<uint16_t, PacketLengthEntry> m_entries;
};

extern const CPacketLengthTable g_packetLengthTable;

bool IsFixedLengthPacket(int id);
// The id of a packet in a buffer of at least 2 bytes.
uint16_t GetPacketId(const uint8_t* buffer);
