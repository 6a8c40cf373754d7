#pragma once
// One server packet handed straight to its handler in the zone dispatch table, as the pump
// would after framing it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"

inline void Deliver(CGameMode& mode, const std::vector<uint8_t>& bytes) {
    ASSERT_GE(bytes.size(), 2u);
    const ZoneDispatchRow* row = FindZoneDispatchRow(bytes[0] | bytes[1] << 8);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->handler, nullptr) << row->record;
    row->handler(mode, PacketIn(bytes.data(), bytes.size()));
}
