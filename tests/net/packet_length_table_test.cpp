/*
 * Checks the packet length table by its counts, by picked ids and against the text file it is made
 * from, then the key stream and the manager that owns it. A lookup sorts an id into fixed length
 * (kind 1), variable length (kind 0) or not listed (kind -1). The table is a global that these
 * tests just read. The global key stream exists between the manager's CreateInstance and
 * DestroyInstance, so the calls that set packet keys are made between the two.
 */
#include "net/packet_key_stream.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

TEST(PacketLengthTable, HoldsTheCountsOfTheProtocol) {
    int fixed = 0, variable = 0, replay = 0;
    // A stored length of -1 marks a variable packet. The replay flag is 0 or 1, so adding it up
    // counts the flagged ids.
    for (const auto& [id, entry] : g_packetLengthTable.Entries()) {
        (entry.length == -1 ? variable : fixed)++;
        replay += entry.replayFlag;
        EXPECT_GE(id, 0x0064);
        EXPECT_LE(id, 0x0977);
    }
    EXPECT_EQ(g_packetLengthTable.GetCount(), 1074u);
    EXPECT_EQ(fixed, 909);
    EXPECT_EQ(variable, 165);
    EXPECT_EQ(replay, 476);
    EXPECT_EQ(g_packetLengthTable.Entries().begin()->first, 0x0064);
    EXPECT_EQ(g_packetLengthTable.Entries().rbegin()->first, 0x0977);
}

TEST(PacketLengthTable, LookupKinds) {
    struct Case {
        int id, kind, length, replay;
    };
    // For a variable id the length is its fixed part, such as 47 for 0x0069. An unlisted id gives
    // 4, the size of id and length field; 0x0459 shows that ids inside the table's range can be
    // unlisted too.
    const Case cases[] = {
        {0x0064, 1, 55, 0}, {0x0069, 0, 47, 0}, {0x0073, 1, 11, 1}, {0x0825, 0, 92, 0},
        {0x0187, 1, 6, 0},  {0x0977, 1, 14, 1}, {0x02BF, -1, 4, 0}, {0x0000, -1, 4, 0},
        {0x0459, -1, 4, 0}, {0x0802, 1, 2, 0},  {0x0800, 0, 12, 1}, {0x0290, 1, 4, 0},
    };
    for (const Case& c : cases) {
        PacketLengthLookup found = g_packetLengthTable.Lookup(c.id);
        EXPECT_EQ(found.kind, c.kind) << std::hex << c.id;
        EXPECT_EQ(found.length, c.length) << std::hex << c.id;
        EXPECT_EQ(g_packetLengthTable.GetReplayFlag(c.id), c.replay) << std::hex << c.id;
    }
}

TEST(PacketLengthTable, PacketLengthOf) {
    // 0x02BF gives 12 here although the table does not list it, while its unlisted neighbour
    // 0x02C0 gives the usual 4.
    const std::pair<int, int> cases[] = {
        {0x02BF, 12}, {0x02C0, 4}, {0x0001, 4}, {0x0825, 92},
        {0x0064, 55}, {0x0187, 6}, {0x0802, 2},
    };
    for (auto [id, length] : cases) {
        EXPECT_EQ(CVelConnection::PacketLengthOf(id), length) << std::hex << id;
    }
    EXPECT_TRUE(IsFixedLengthPacket(0x0064));
    EXPECT_FALSE(IsFixedLengthPacket(0x0069));
    EXPECT_FALSE(IsFixedLengthPacket(0x02BF));
    // The id is little-endian: 25 08 reads as 0x0825.
    const uint8_t bytes[] = {0x25, 0x08};
    EXPECT_EQ(GetPacketId(bytes), 0x0825);
}

TEST(PacketKeyStream, ZeroNumbersGiveZeroKeys) {
    CPacketKeyStream stream;
    for (int i = 0; i < 5; ++i) {
        // With state, multiplier and increment at zero, each step computes 0 * 0 + 0.
        EXPECT_EQ(stream.Next(), 0);
    }
    EXPECT_EQ(stream.m_state, 0u);
}

TEST(PacketKeyStream, StepsTheGenerator) {
    CPacketKeyStream stream;
    stream.SetUp(1, 214013, 2531011);
    uint32_t state = 1;
    for (int i = 0; i < 100; ++i) {
        state = state * 214013u + 2531011u;
        // The key is bits 16 to 30 of the new state. The first step gives 214013 + 2531011 =
        // 2745024, whose upper part is 41.
        EXPECT_EQ(stream.Next(), static_cast<int>((state >> 16) & 0x7FFF));
    }
}

TEST(ReassemblyPacketMgr, CreatesOnceAndOwnsTheKeyStream) {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    // A second creation is refused while an instance exists.
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    ASSERT_NE(g_packetKeyStream, nullptr);
    EXPECT_TRUE(g_packetKeyStream->m_valid);
    SetZonePacketKeys();
    EXPECT_EQ(g_packetKeyStream->m_multiplier, GetZoneKeyStreamSettings().multiplier);
    SetPlainPacketKeys();
    EXPECT_EQ(g_packetKeyStream->Next(), 0);
    // Destroying the manager also removes the key stream, so both global pointers must be null
    // afterwards.
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(g_packetKeyStream, nullptr);
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
}

// The committed table is the one the generator makes from the runs file.
TEST(PacketLengthTable, MatchesTheRunsFile) {
    const char* root = std::getenv("GC_TEST_SOURCE_DIR");
    // Without the variable, find the tree from this file's own path.
    std::filesystem::path tree = root != nullptr
                                     ? std::filesystem::path(root)
                                     : std::filesystem::path(__FILE__).parent_path() / ".." / "..";
    std::ifstream runs(tree / "tools" / "gen_packet_lengths.txt");
    ASSERT_TRUE(runs.good());
    std::string line;
    size_t ids = 0;
    while (std::getline(runs, line)) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        // A line starts with a hexadecimal id, and its values belong to that id and the ones
        // following it.
        int id = std::stoi(head, nullptr, 16);
        std::string value;
        for (; words >> value; ++id, ++ids) {
            // The r comes last and is removed first, so that a + before it can be seen. A value
            // 47+r means variable, fixed part 47, replay 1; stoi stops at the +.
            bool replay = value.back() == 'r';
            if (replay) {
                value.pop_back();
            }
            bool variable = value.back() == '+';
            int length = std::stoi(value);
            const auto& entries = g_packetLengthTable.Entries();
            auto found = entries.find(static_cast<uint16_t>(id));
            ASSERT_NE(found, entries.end()) << std::hex << id;
            EXPECT_EQ(found->second.length, variable ? -1 : length) << std::hex << id;
            EXPECT_EQ(found->second.fixedPart, length) << std::hex << id;
            EXPECT_EQ(found->second.replayFlag, replay ? 1 : 0) << std::hex << id;
        }
    }
    // Each value in the file was found in the table, so equal totals mean the table holds nothing
    // more, provided the file names no id twice.
    EXPECT_EQ(ids, g_packetLengthTable.GetCount());
}
