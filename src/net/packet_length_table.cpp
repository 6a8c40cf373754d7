/*
 * Turns the generated length records into an ordered collection and then into flat tables indexed
 * by packet id, all while the global table is constructed. Lookups afterwards go by id alone.
 */
#include "net/packet_length_table.h"

#include "net/packet_length_data.h"

const CPacketLengthTable g_packetLengthTable;

CPacketLengthTable::CPacketLengthTable() {
    Fill();
}

void CPacketLengthTable::Fill() {
    for (const PacketLengthRecord& record : kPacketLengthRecords) {
        bool variable = record.variable != 0;
        Insert(record.id, variable ? -1 : record.length, record.length, record.replay);
    }
    if (m_entries.empty()) {
        return;
    }
    // The last key is the largest id, so every listed id is a valid index; ids in the gaps keep a
    // default FlatEntry.
    m_byId.assign(static_cast<size_t>(m_entries.rbegin()->first) + 1, FlatEntry{});
    for (const auto& [id, entry] : m_entries) {
        FlatEntry& flat = m_byId[id];
        // A length of -1 marks a variable packet, whose flat entry carries the fixed part instead.
        bool variable = entry.length == -1;
        flat.kind = variable ? 0 : 1;
        flat.length = static_cast<int16_t>(variable ? entry.fixedPart : entry.length);
        flat.replay = static_cast<int8_t>(entry.replayFlag);
        if (!variable) {
            // Fixed lengths of 2 or less count as 2, as PacketLengthOf gives them.
            m_framing[id] = {static_cast<uint16_t>(entry.length <= 2 ? 2 : entry.length), 0};
        }
    }
}

void CPacketLengthTable::Insert(uint16_t id, int32_t length, int32_t fixedPart,
                                int32_t replayFlag) {
    // emplace keeps the first record when an id occurs twice.
    m_entries.emplace(id, PacketLengthEntry{length, fixedPart, replayFlag});
}

bool IsFixedLengthPacket(int id) {
    return g_packetLengthTable.Lookup(id).kind == 1;
}

// Reads two bytes, low byte first: 0x34 0x12 gives 0x1234.
uint16_t GetPacketId(const uint8_t* buffer) {
    return static_cast<uint16_t>(buffer[0] | (buffer[1] << 8));
}
