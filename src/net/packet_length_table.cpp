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
}

void CPacketLengthTable::Insert(uint16_t id, int32_t length, int32_t fixedPart,
                                int32_t replayFlag) {
    m_entries.emplace(id, PacketLengthEntry{length, fixedPart, replayFlag});
}

PacketLengthLookup CPacketLengthTable::Lookup(int id) const {
    if (id < 0 || id > 0xFFFF) {
        return PacketLengthLookup{};
    }
    auto found = m_entries.find(static_cast<uint16_t>(id));
    if (found == m_entries.end()) {
        return PacketLengthLookup{};
    }
    if (found->second.length == -1) {
        return PacketLengthLookup{0, found->second.fixedPart};
    }
    return PacketLengthLookup{1, found->second.length};
}

int CPacketLengthTable::GetReplayFlag(int id) const {
    if (id < 0 || id > 0xFFFF) {
        return 0;
    }
    auto found = m_entries.find(static_cast<uint16_t>(id));
    return found == m_entries.end() ? 0 : found->second.replayFlag;
}

bool IsFixedLengthPacket(int id) {
    return g_packetLengthTable.Lookup(id).kind == 1;
}

uint16_t GetPacketId(const uint8_t* buffer) {
    return static_cast<uint16_t>(buffer[0] | (buffer[1] << 8));
}
