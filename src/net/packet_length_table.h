#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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

// How a packet is framed: its length is (its bytes 2 and 3 & fieldMask) | fixedLength. A fixed
// packet has its length as it is framed (at least 2) and a mask of 0; one that carries its length
// (variable, or not listed) has 0 and a mask of all ones.
struct PacketFraming {
    uint32_t fixedLength = 0;
    uint32_t fieldMask = 0xFFFF;
};

// The id -> length table of the game protocol, filled once before the program's entry code.
class CPacketLengthTable {
public:
    CPacketLengthTable();

    // Runs for every received packet: one indexed load, no search.
    PacketLengthLookup Lookup(int id) const {
        if (id < 0 || static_cast<size_t>(id) >= m_byId.size()) {
            return PacketLengthLookup{};
        }
        const FlatEntry& entry = m_byId[static_cast<size_t>(id)];
        return PacketLengthLookup{entry.kind, entry.length};
    }
    int GetReplayFlag(int id) const {
        if (id < 0 || static_cast<size_t>(id) >= m_byId.size()) {
            return 0;
        }
        return m_byId[static_cast<size_t>(id)].replay;
    }
    // What framing needs of an id in one load, for every 16-bit id.
    PacketFraming Framing(uint16_t id) const { return m_framing[id]; }
    size_t GetCount() const { return m_entries.size(); }
    // The whole table, for the tests that walk it; the program looks ids up one at a time.
    const std::map<uint16_t, PacketLengthEntry>& Entries() const { return m_entries; }

private:
    struct FlatEntry {
        int16_t length = 4;
        int8_t kind = -1;
        int8_t replay = 0;
    };

    void Fill();
    // Keeps the first entry when an id comes twice.
    void Insert(uint16_t id, int32_t length, int32_t fixedPart, int32_t replayFlag);

    std::map<uint16_t, PacketLengthEntry> m_entries;
    // The same entries indexed by id, up to the highest listed id.
    std::vector<FlatEntry> m_byId;
    // The whole id range, so that framing needs no bounds check.
    std::array<PacketFraming, 65536> m_framing{};
};

extern const CPacketLengthTable g_packetLengthTable;

bool IsFixedLengthPacket(int id);
// The id of a packet in a buffer of at least 2 bytes.
uint16_t GetPacketId(const uint8_t* buffer);
