// The character's own values a recording stores: kind 3 (character values) and kind 4 (status
// values), and the reset before a playback restores them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "replay/character_state_blocks.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "support/temp_folder.h"

namespace {

// Checks that a session's character values and status values survive being turned into bytes and
// read back, and that damaged bytes are refused. A block is a run of fields, each a two-byte tag,
// a four-byte length and its data, low byte first, between a start and an end field that carry no
// data. The tests serialize one session, restore into another and compare the values and the
// returned byte count. ThroughAFile puts a real file between the two steps, and kKeptValues drives
// that check value by value. The fixture counts the player-info events a restore raises.
class CharacterStateBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSessionEvents();
        // The handler captures this fixture, so it must not outlive it; TearDown resets the events
        // for that reason.
        GetSessionEvents().playerInfoChanged = [this] { ++m_invalidated; };
    }
    void TearDown() override { ResetSessionEvents(); }
    int m_invalidated = 0;
};

TEST_F(CharacterStateBlocks, CharacterValuesRoundTripAndTheShopTitleIsTakenWhole) {
    CGameSession session;
    session.m_accountId = 0x80000001u;
    session.m_charId = 150001;
    session.m_job = 4008;
    session.m_baseLevel = 99;
    session.m_stats[5] = 77;
    session.m_statRaiseCosts[0] = 12;
    // Element 0 belongs to number 41, so number 53 lands at 53 - 41 = 12, the element read back
    // below.
    session.m_derivedValues[53 - 41] = 530;
    session.m_derivedValues[0] = 410;
    session.m_money = 123456789;
    session.m_manner = -30;
    session.m_ownRobe = 5;
    session.m_ownStateFlags = 0xF0000000u;
    session.m_partyItemOption2 = 1;
    session.m_shopTitle = std::string(120, 't');
    const std::vector<uint8_t> block = SerializeSessionState(session);
    CGameSession other;
    // The second pass restores over values that are already there, so a restore that added to them
    // instead of setting them would fail here.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(RestoreSessionState(other, block), int(block.size()));
    EXPECT_EQ(other.m_accountId, 0x80000001u);
    EXPECT_EQ(other.m_charId, 150001);
    EXPECT_EQ(other.m_job, 4008);
    EXPECT_EQ(other.m_baseLevel, 99);
    EXPECT_EQ(other.m_stats[5], 77);
    EXPECT_EQ(other.m_statRaiseCosts[0], 12);
    EXPECT_EQ(other.m_derivedValues[12], 530);
    EXPECT_EQ(other.m_derivedValues[0], 410);
    EXPECT_EQ(other.m_money, 123456789);
    EXPECT_EQ(other.m_manner, -30);
    EXPECT_EQ(other.m_ownRobe, 5);
    EXPECT_EQ(other.m_ownStateFlags, 0xF0000000u);
    EXPECT_EQ(other.m_partyItemOption2, 1);
    EXPECT_EQ(other.m_shopTitle, session.m_shopTitle);
    EXPECT_EQ(SerializeSessionState(other), block) << "a second restore changes nothing";
    // An empty title restores empty.
    session.m_shopTitle.clear();
    // The target still holds the 120-character title, so an empty result can only come from the
    // block and not from a fresh session's default.
    EXPECT_EQ(RestoreSessionState(other, SerializeSessionState(session)),
              int(SerializeSessionState(session).size()));
    EXPECT_TRUE(other.m_shopTitle.empty());
}

// The tags of a block in their order, each with the length of its data.
std::vector<std::pair<int, uint32_t>> FieldsOfBlock(const std::vector<uint8_t>& block) {
    std::vector<std::pair<int, uint32_t>> fields;
    // The step is the six header bytes plus the data. The two bounds alone, twelve bytes, give
    // (1000, 0) at 0 and (1001, 0) at 6, and the loop ends at 12. Fewer than six bytes left over
    // are ignored.
    for (size_t at = 0; at + 6 <= block.size();) {
        uint32_t length = 0;
        std::memcpy(&length, &block[at + 2], 4);
        fields.emplace_back(block[at] | block[at + 1] << 8, length);
        at += 6 + length;
    }
    return fields;
}

// The two blocks as a recording writes them into its file and a playback reads them back.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> ThroughAFile(const CGameSession& session) {
    // Declared first, so it is destroyed last, after both managers that work on a file inside it.
    TempFolder folder;
    const std::string path = folder.File("state.vrf");
    CReplayMgr writer;
    writer.SetHeaderInfo(11, 22, "A", "m", 0, 0, 0, 0, 0, 0, 0);
    if (!writer.OpenFile(path, kReplayWriteMode))
        return {};
    // Both state blocks go in before the header is written and the record start is marked, and the
    // writer is closed before a second manager opens the same path. If either open fails the
    // function returns two empty blocks, which the caller must check for.
    writer.WriteStateBlock(kSessionStateBlock, SerializeSessionState(session), 14);
    writer.WriteStateBlock(kStatusStateBlock, SerializeStatusState(session), 14);
    writer.WriteHeader(11);
    writer.MarkRecordStart();
    writer.CloseFile();
    CReplayMgr reader;
    if (!reader.OpenFile(path, kReplayReadMode))
        return {};
    return {reader.ReadStateBlock(kSessionStateBlock), reader.ReadStateBlock(kStatusStateBlock)};
}

// Expands to two initialisers, the setter and then the getter of a KeptValue. The lambdas capture
// nothing, which is what lets them convert to plain function pointers. The setter casts the int to
// the member's own type, so one table serves members of different widths.
#define GC_VALUE(member)                                                                           \
    [](CGameSession& s, int v) { s.member = decltype(s.member)(v); },                              \
        [](const CGameSession& s) { return int(s.member); }

// Values the session keeps for the character that a playback must start from, with the tag and
// the width their block gives them.
struct KeptValue {
    int kind;
    int tag;
    // The data length expected in the field's header, in bytes. It is compared with the written
    // block, so changing it means changing the recording format.
    uint32_t width;
    int value;
    void (*set)(CGameSession&, int);
    int (*get)(const CGameSession&);
};
// None of the values is zero, so a field that was skipped does not pass by matching a zeroed
// member. Array elements take consecutive tags: lookValues[0] is 1074 and lookValues[3] is 1077.
// Tag 1081 is absent because it holds a name, which the test checks apart from the integers.
const KeptValue kKeptValues[] = {
    {3, 1021, 4, 12, GC_VALUE(m_guildSkillPoints)},
    {3, 1022, 4, 13, GC_VALUE(m_homunSkillPoint)},
    {3, 1023, 4, 14, GC_VALUE(m_merceSkillPoint)},
    {3, 1072, 4, 4008, GC_VALUE(m_viewedLook.job)},
    {3, 1073, 4, 21, GC_VALUE(m_viewedLook.head)},
    {3, 1074, 4, 2101, GC_VALUE(m_viewedLook.lookValues[0])},
    {3, 1077, 4, 2104, GC_VALUE(m_viewedLook.lookValues[3])},
    {3, 1078, 4, 6, GC_VALUE(m_viewedLook.headPalette)},
    {3, 1079, 4, 3, GC_VALUE(m_viewedLook.bodyPalette)},
    {3, 1080, 4, 1, GC_VALUE(m_viewedLook.sex)},
    {3, 1082, 1, 2, GC_VALUE(m_ownTeam)},
    {3, 1083, 4, 150, GC_VALUE(m_teamScoreA)},
    {3, 1084, 4, 75, GC_VALUE(m_teamScoreB)},
    {3, 1085, 1, 7, GC_VALUE(m_chatFont)},
    {3, 1086, 4, 31, GC_VALUE(m_cartValues[0])},
    {3, 1087, 4, 100, GC_VALUE(m_cartValues[1])},
    {3, 1088, 4, 4500, GC_VALUE(m_cartValues[2])},
    {3, 1089, 4, 8000, GC_VALUE(m_cartValues[3])},
    {3, 1090, 4, 11, GC_VALUE(m_shopSlotCount)},
    {3, 1091, 4, 4, GC_VALUE(m_buyingStoreSlotCount)},
    {3, 1099, 4, 1, GC_VALUE(m_skill336Flag)},
    {4, 2016, 4, 9, GC_VALUE(m_playerAttackRange)},
};
#undef GC_VALUE

TEST_F(CharacterStateBlocks, EveryKeptValueIsRecordedUnderItsTagAndPlayedBack) {
    CGameSession session;
    for (const KeptValue& v : kKeptValues)
        v.set(session, v.value);
    // 29 characters, five more than the 24-byte field holds.
    session.m_viewedLook.name = "Onlooker-With-A-Long-Name-Cut";
    const auto [character, status] = ThroughAFile(session);
    // Also catches a file that could not be opened, since ThroughAFile then returns empty blocks.
    ASSERT_FALSE(character.empty());
    ASSERT_FALSE(status.empty());
    const auto characterFields = FieldsOfBlock(character);
    const auto statusFields = FieldsOfBlock(status);
    // The value fields between the start and the end, in their tag order.
    for (const auto* fields : {&characterFields, &statusFields})
        for (size_t i = 2; i + 1 < fields->size(); ++i)
            EXPECT_LT((*fields)[i - 1].first, (*fields)[i].first) << "fields in their tag order";
    for (const KeptValue& v : kKeptValues) {
        // Tags are looked up only in the block of their kind, so a value written into the other
        // block counts as missing.
        const auto& fields = v.kind == 3 ? characterFields : statusFields;
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&v](const auto& f) { return f.first == v.tag; });
        ASSERT_NE(found, fields.end()) << v.tag;
        EXPECT_EQ(found->second, v.width) << v.tag;
    }
    const auto name = std::find_if(characterFields.begin(), characterFields.end(),
                                   [](const auto& f) { return f.first == 1081; });
    ASSERT_NE(name, characterFields.end());
    EXPECT_EQ(name->second, 24u);

    // A fresh session, so every value compared below has come through the file.
    CGameSession played;
    EXPECT_EQ(RestoreSessionState(played, character), int(character.size()));
    EXPECT_EQ(RestoreStatusState(played, status), int(status.size()));
    for (const KeptValue& v : kKeptValues)
        EXPECT_EQ(v.get(played), v.value) << v.tag;
    // All 24 bytes of the field are characters, with no closing zero among them, so the read has
    // to stop at the field's width by itself.
    EXPECT_EQ(played.m_viewedLook.name, "Onlooker-With-A-Long-Nam");
}

TEST_F(CharacterStateBlocks, OnlyTheBoundsGiveTwelveAndDamagedBlocksAreRefused) {
    // 0xE8 0x03 is 1000, the start tag, and 0xE9 0x03 is 1001, the end tag. Each has length 0, so
    // the block is 6 + 6 = 12 bytes and names no value.
    const std::vector<uint8_t> bounds = {0xE8, 0x03, 0, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0};
    CGameSession session;
    session.m_charId = 9;
    EXPECT_EQ(RestoreSessionState(session, bounds), 12);
    EXPECT_EQ(session.m_charId, 9);
    // Wrong start, empty, cut inside the start field: nothing changes.
    std::vector<uint8_t> wrong = SerializeSessionState(CGameSession());
    wrong[0] = 0xD0; // 2000: the status block's start
    EXPECT_EQ(RestoreSessionState(session, wrong), -1);
    EXPECT_EQ(RestoreSessionState(session, {}), -1);
    EXPECT_EQ(RestoreSessionState(session, {0xE8, 0x03, 0, 0}), -1);
    EXPECT_EQ(session.m_charId, 9);
    // An 8-byte value into a 4-byte field: cut to its width. A length past the block: the read
    // ends inside the block.
    const std::vector<uint8_t> wide = {0xE8, 0x03, 0, 0, 0, 0, 0xF3, 0x03, 8, 0, 0, 0, 7, 0, 0,
                                       0,    1,    1, 1, 1, 0xE9, 0x03, 0, 0, 0, 0};
    // 0xF3 0x03 is tag 1011, here with length 8. Its first four bytes give 7 and the four ones
    // after them are stepped over. The end field is still found only if the read advances by the
    // stated length: 6 + 6 + 8 + 6 = 26 bytes.
    EXPECT_EQ(RestoreSessionState(session, wide), int(wide.size()));
    EXPECT_EQ(session.m_charId, 7);
    // The header claims 0xFFFFFFFF bytes but a single 5 follows. The character id must stay 7, and
    // the exact return value is left open as long as it does not exceed the 13 bytes present.
    const std::vector<uint8_t> past = {0xE8, 0x03, 0, 0, 0, 0, 0xF3, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 5};
    const int read = RestoreSessionState(session, past);
    EXPECT_LE(read, int(past.size()));
    EXPECT_EQ(session.m_charId, 7);
}

TEST_F(CharacterStateBlocks, StatusValuesRoundTripAndOnlyTheEndInvalidatesTheWindows) {
    CGameSession session;
    session.m_statBonuses[5] = 8;
    session.m_weight = 1234;
    session.m_maxWeight = 2400;
    session.m_hp = 500;
    session.m_maxSp = 90;
    const std::vector<uint8_t> block = SerializeStatusState(session);
    CGameSession other;
    EXPECT_EQ(RestoreStatusState(other, block), int(block.size()));
    // One event for the whole block, not one for each value restored.
    EXPECT_EQ(m_invalidated, 1);
    EXPECT_EQ(other.m_statBonuses[5], 8);
    EXPECT_EQ(other.m_weight, 1234);
    EXPECT_EQ(other.m_maxWeight, 2400);
    EXPECT_EQ(other.m_hp, 500);
    EXPECT_EQ(other.m_maxSp, 90);
    // Cut before its end: the values read so far, the windows as they were.
    const std::vector<uint8_t> cut(block.begin(), block.end() - 6);
    CGameSession third;
    // A missing end is not an error: the count of bytes read comes back, not -1. The event count
    // staying at 1 is the sign that the end was not reached.
    EXPECT_EQ(RestoreStatusState(third, cut), int(cut.size()));
    EXPECT_EQ(third.m_maxSp, 90);
    EXPECT_EQ(m_invalidated, 1);
    // A block of the other kind fails at its start tag, so it raises no event either.
    EXPECT_EQ(RestoreStatusState(third, SerializeSessionState(session)), -1);
    EXPECT_EQ(m_invalidated, 1);
}

TEST_F(CharacterStateBlocks, ThePlaybackResetSetsTheSlotValuesAndForgetsThePet) {
    CGameSession session;
    // Each member starts from a value other than the one expected after the reset, so one the
    // reset skips shows up. The slot numbers start both above and below 1: 9, 0 and 4 must all
    // become 1.
    session.m_charSlotCount = 9;
    session.m_premiumSlotFirst = 0;
    session.m_lastUsableSlot = 4;
    session.m_petId = 77;
    session.m_status260 = 1;
    session.m_status673Value = 5;
    session.PrepareReplayRestore();
    EXPECT_EQ(session.m_charSlotCount, 1);
    EXPECT_EQ(session.m_premiumSlotFirst, 1);
    EXPECT_EQ(session.m_lastUsableSlot, 1);
    // No pet is -1 here, while the two status values go back to 0.
    EXPECT_EQ(session.m_petId, -1);
    EXPECT_EQ(session.m_status260, 0);
    EXPECT_EQ(session.m_status673Value, 0);
}

} // namespace
