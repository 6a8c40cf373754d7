#pragma once

#include <cstddef>
#include <cstdint>

// One id of the packet length table (generated data, see packet_length_data.cpp).
struct PacketLengthRecord {
    uint16_t id;
    int16_t length; // total length, or the fixed part when variable
    uint8_t variable;
    uint8_t replay;
};

inline constexpr size_t kPacketLengthRecordCount = 1074;
extern const PacketLengthRecord kPacketLengthRecords[kPacketLengthRecordCount];
