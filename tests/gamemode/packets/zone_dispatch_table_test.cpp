// The zone pump's table against the packet length table and the counts the protocol has.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_length_table.h"

namespace {

// Lookup gives kind 1 for a fixed length, 0 for a variable one and -1 for an id without an entry,
// and the row's framing must agree with it.
TEST(ZoneDispatchTable, EveryRowHasTheLengthOfThePacketLengthTable) {
    for (size_t i = 0; i < kZoneDispatchCount; ++i) {
        const ZoneDispatchRow& row = ZoneDispatchRows()[i];
        SCOPED_TRACE(row.record);
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(row.id);
        switch (row.framing) {
        case ZoneLength::kFixed:
            EXPECT_EQ(entry.kind, 1);
            EXPECT_EQ(entry.length, row.length);
            break;
        case ZoneLength::kVariable:
            EXPECT_EQ(entry.kind, 0);
            EXPECT_EQ(entry.length, row.length);
            break;
        // One id alone may lack a length entry; another row framed this way fails on the id check.
        case ZoneLength::kNotInLengthTable:
            EXPECT_EQ(entry.kind, -1);
            EXPECT_EQ(row.id, PACKET_ZC_INTERFACE_RECORD);
            break;
        }
    }
}

// The kinds add up to the whole table, 435 + 6 + 8 + 21 + 84 = 554, so no row can carry another
// kind. The 25 shared handlers are already inside the 435.
TEST(ZoneDispatchTable, TheProtocolHasItsCountOfEachKind) {
    std::map<ZoneKind, int> counts;
    for (size_t i = 0; i < kZoneDispatchCount; ++i)
        counts[ZoneDispatchRows()[i].kind]++;
    EXPECT_EQ(kZoneDispatchCount, 554u);
    EXPECT_EQ(counts[ZoneKind::kHandler] + counts[ZoneKind::kSharedHandler], 435);
    EXPECT_EQ(counts[ZoneKind::kSharedHandler], 25);
    EXPECT_EQ(counts[ZoneKind::kInPump], 6);
    EXPECT_EQ(counts[ZoneKind::kEntryQueue], 8);
    EXPECT_EQ(counts[ZoneKind::kIgnored], 21);
    EXPECT_EQ(counts[ZoneKind::kFixedReply], 84);
}

TEST(ZoneDispatchTable, RowsAreInIdOrderAndEachIdFindsItsOwnRow) {
    std::set<uint16_t> ids;
    for (size_t i = 0; i < kZoneDispatchCount; ++i) {
        const ZoneDispatchRow& row = ZoneDispatchRows()[i];
        if (i > 0) {
            EXPECT_LT(ZoneDispatchRows()[i - 1].id, row.id);
        }
        EXPECT_EQ(FindZoneDispatchRow(row.id), &row);
        ids.insert(row.id);
    }
    // Counts ids that are absent from the table and also look up as null. The total matches only
    // if every gap below the limit gives null and all row ids lie below it.
    int unknown = 0;
    for (int id = 0; id < kZoneIdLimit; ++id)
        unknown += !ids.count(uint16_t(id)) && FindZoneDispatchRow(id) == nullptr;
    EXPECT_EQ(unknown, kZoneIdLimit - int(kZoneDispatchCount));
    // Ids outside the range on both sides: 0x8000 as a signed 16-bit value is -32768.
    for (int id : {-1, int(int16_t(0x8000)), kZoneIdLimit, 0xFFFF})
        EXPECT_EQ(FindZoneDispatchRow(id), nullptr) << id;
}

TEST(ZoneDispatchTable, EveryHandledRowHasItsFunctionAndReplyRowsNone) {
    for (size_t i = 0; i < kZoneDispatchCount; ++i) {
        const ZoneDispatchRow& row = ZoneDispatchRows()[i];
        SCOPED_TRACE(row.record);
        // A handled row without a function would have the pump drop its packet unseen.
        const bool own = row.kind == ZoneKind::kInPump || row.kind == ZoneKind::kEntryQueue ||
                         row.kind == ZoneKind::kHandler || row.kind == ZoneKind::kSharedHandler ||
                         row.family == ZoneFamily::kSkillCooldowns;
        // A skill cooldown row needs a function whatever its kind, so one marked ignored or
        // fixed-reply would fail one of the two checks below.
        const bool none = row.kind == ZoneKind::kIgnored || row.kind == ZoneKind::kFixedReply;
        if (own) {
            EXPECT_NE(row.handler, nullptr);
        }
        if (none) {
            EXPECT_EQ(row.handler, nullptr);
        }
    }
}

} // namespace
