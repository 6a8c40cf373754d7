// NPC inputs and illustrations, monster information, the screen timer, status values and the
// small notices, with noting windows in place of the input, monster and party windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "support/mapless_game_mode.h"
#include "world/world.h"

namespace {

constexpr uint32_t kNpc = 110077;

// Notes the monster record as it was when the window was given it.
struct MonsterWnd : NotingWnd {
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        // The 29 bytes are copied at once, as the pointer need not be valid after the call. The
        // address is kept only to be compared, never read through later.
        if (message == 79 && a) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(a);
            record.assign(bytes, bytes + 29);
            given = bytes;
        }
        return NotingWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<uint8_t> record;
    const uint8_t* given = nullptr;
};

UIWindow* MakeMonsterWnd() {
    return new MonsterWnd();
}

std::vector<uint8_t> NpcId(uint16_t id, uint32_t npc) {
    std::vector<uint8_t> bytes = Packet(id, 6);
    Writer(bytes).U32(2, npc);
    return bytes;
}

// The name field has 16 bytes for one packet and 64 for the other, which puts the position byte at
// 18 or 66. Longer names are cut, and a name that fills the field gets no terminator.
std::vector<uint8_t> Illust(uint16_t id, const std::string& name, int position) {
    const size_t field = id == PACKET_ZC_NPC_ILLUST ? 16 : 64;
    std::vector<uint8_t> bytes = Packet(id, 3 + field);
    PacketOut out = Writer(bytes);
    for (size_t i = 0; i < name.size() && i < field; ++i)
        out.U8(2 + i, uint8_t(name[i]));
    out.U8(2 + field, uint32_t(position));
    return bytes;
}

class NpcNotices : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        m_world = MakeMaplessGameMode();
        Stand<kNpcEditDialogWnd>();
        Stand<kNpcTextEditDialogWnd>();
        Stand<kPartySettingWnd>();
        SetCatalogueFactory(kMonsterInfoWnd, &MakeMonsterWnd);
        // Stand would have installed the plain noting window, so this factory is set by hand. Its
        // id must still be listed, or the base teardown would leave the factory in the catalogue.
        m_stood.push_back(kMonsterInfoWnd);
        m_savedTimer[0] = g_isTimerShown;
        m_savedTimer[1] = g_timerKind;
        m_savedTimer[2] = g_timerValue;
    }
    void TearDown() override {
        if (m_actor) {
            // The actor leaves the world's list before it is deleted; otherwise the list would
            // hold a dangling pointer when the world goes.
            m_world->m_world->m_actors.Remove(m_actor);
            delete m_actor;
        }
        g_isTimerShown = m_savedTimer[0];
        g_timerKind = m_savedTimer[1];
        g_timerValue = m_savedTimer[2];
        NpcTradeScene::TearDown();
    }
    // Only one pointer is kept for the teardown, so a test may call this once.
    void AddNpc() {
        m_actor = new CGameActor;
        m_actor->m_gid = kNpc;
        m_actor->m_job = 100;
        m_world->m_world->m_actors.push_back(m_actor);
    }
    std::unique_ptr<CGameMode> m_world;
    CGameActor* m_actor = nullptr;
    int m_savedTimer[3] = {};
};

TEST_F(NpcNotices, InputsOpenOnlyForAnNpcInSightAndTextAlsoForNone) {
    // No actor carries this id yet, so neither input opens.
    Deliver(*m_world, NpcId(PACKET_ZC_NPC_NUMBER_INPUT, kNpc));
    Deliver(*m_world, NpcId(PACKET_ZC_NPC_TEXT_INPUT, kNpc));
    EXPECT_EQ(Window(kNpcEditDialogWnd), nullptr);
    EXPECT_EQ(Window(kNpcTextEditDialogWnd), nullptr);
    // An NPC number of zero opens the text input without a search result, while the world still
    // has no NPC.
    Deliver(*m_world, NpcId(PACKET_ZC_NPC_TEXT_INPUT, 0));
    ASSERT_NE(Window(kNpcTextEditDialogWnd), nullptr);
    EXPECT_EQ(Window(kNpcTextEditDialogWnd)->noted.back().message, 28);
    AddNpc();
    Deliver(*m_world, NpcId(PACKET_ZC_NPC_NUMBER_INPUT, kNpc));
    ASSERT_NE(Window(kNpcEditDialogWnd), nullptr);
    EXPECT_EQ(Window(kNpcEditDialogWnd)->noted.back().a, intptr_t(kNpc));
}

TEST_F(NpcNotices, IllustrationsArePlainNamesAndPosition255RemovesThem) {
    Deliver(m_mode, Illust(PACKET_ZC_NPC_ILLUST, "kafra_01", 2));
    EXPECT_EQ(m_mode.m_illustBmpName, "kafra_01.bmp");
    EXPECT_EQ(m_mode.m_illustPos, 2);
    Deliver(m_mode, Illust(PACKET_ZC_NPC_ILLUST, "", 255));
    // Position 255 is stored as -1 and the name is emptied with it.
    EXPECT_EQ(m_mode.m_illustPos, -1);
    EXPECT_EQ(m_mode.m_illustBmpName, "");
    // Names with a slash, a backslash or a colon set neither name nor position; both keep the
    // empty state left by the removal above.
    for (const char* hostile : {"../x", "a\\b", "C:x", "..\\..\\boot"}) {
        SCOPED_TRACE(hostile);
        Deliver(m_mode, Illust(PACKET_ZC_NPC_ILLUST2, hostile, 1));
        EXPECT_EQ(m_mode.m_illustBmpName, "");
        EXPECT_EQ(m_mode.m_illustPos, -1);
    }
    // A name filling its whole field without a terminator is cut there and still shown.
    const std::string full(64, 'b');
    // Illust drops the zz, so the position byte 1 directly follows the 64 letters. A read past the
    // field would add it to the name.
    Deliver(m_mode, Illust(PACKET_ZC_NPC_ILLUST2, full + "zz", 1));
    EXPECT_EQ(m_mode.m_illustBmpName, full + ".bmp");
    EXPECT_EQ(m_mode.m_illustPos, 1);
}

TEST_F(NpcNotices, MonsterInformationIsACopyAndSomeMonstersShowNone) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_MONSTER_INFO, 29);
    PacketOut out = Writer(bytes);
    // This monster number opens no window, although the rest of the packet is the same kind of
    // record.
    out.U16(2, 1286);
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_windowMgr.GetWindow(kMonsterInfoWnd), nullptr);
    out.U16(2, 1002);
    // A mark in the last byte, so that a record copied short would differ from the packet.
    out.U8(28, 0x5A);
    Deliver(m_mode, bytes);
    auto* window = dynamic_cast<MonsterWnd*>(g_windowMgr.GetWindow(kMonsterInfoWnd));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->record, bytes);
    // Equal bytes at another address show that the window was handed a copy and not the receive
    // buffer.
    EXPECT_NE(window->given, bytes.data());
}

TEST_F(NpcNotices, TheScreenTimerByKind) {
    m_clock.Set(900000);
    struct Case {
        int kind, value, timerKind;
    };
    // The packet's value is 5 each time. Kind 0 gives 5 * 1000 = 5000; kinds 1 and 2 add that to
    // the clock's 900000 or take it away, giving 905000 and 895000; kinds 3 and 5 give 5 * 30 + 29
    // = 179.
    for (const Case c : {Case{0, 5000, 0}, Case{1, 905000, 2}, Case{2, 895000, 1},
                         Case{3, 5 * 30 + 29, 3}, Case{5, 5 * 30 + 29, 3}}) {
        SCOPED_TRACE(c.kind);
        // Cleared for each case, so that the shown flag must come from this packet.
        g_isTimerShown = 0;
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_SCREEN_TIMER, 7);
        PacketOut out = Writer(bytes);
        out.U8(2, uint32_t(c.kind));
        out.U32(3, 5);
        Deliver(m_mode, bytes);
        EXPECT_EQ(g_timerValue, c.value);
        EXPECT_EQ(g_timerKind, c.timerKind);
        EXPECT_EQ(g_isTimerShown, 1);
    }
}

TEST_F(NpcNotices, StatValuesOfTheSixStatsOnly) {
    const int savedStat = g_session.m_stats[5], savedBonus = g_session.m_statBonuses[5];
    // Id 18 fills the last slot, index 5, with 58 and a bonus of 18. Ids 19 and 12 lie just
    // outside the range and come afterwards, so clamping either one to the last slot would
    // overwrite the 58.
    for (int id : {18, 19, 12}) {
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_STAT_VALUE, 14);
        PacketOut out = Writer(bytes);
        out.U32(2, uint32_t(id));
        out.U32(6, uint32_t(40 + id));
        out.U32(10, uint32_t(id));
        Deliver(m_mode, bytes);
    }
    EXPECT_EQ(g_session.m_stats[5], 58);
    EXPECT_EQ(g_session.m_statBonuses[5], 18);
    g_session.m_stats[5] = savedStat;
    g_session.m_statBonuses[5] = savedBonus;
}

TEST_F(NpcNotices, ThePartyOptionIsKeptAndToldForItsKnownValues) {
    m_texts.Set({{291, "party"}, {292, "exp"}, {287, "each"}, {288, "even"}, {373, "no change"}});
    NotingWnd* party = Open(kPartySettingWnd);
    // Drops whatever opening the window noted, leaving only the messages caused by the packets.
    party->noted.clear();
    for (int option : {1, 2, 3}) {
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_PARTY_EXP_OPTION, 6);
        Writer(bytes).U32(2, uint32_t(option));
        Deliver(m_mode, bytes);
        EXPECT_EQ(g_session.m_partyExpShare, option);
    }
    // Three options give two lines, yet each is stored and passed to the window as message 60.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"party - exp : even", "no change"}));
    EXPECT_EQ(party->Messages(), (std::vector<int>{60, 60, 60}));
    g_session.m_partyExpShare = 0;
}

TEST_F(NpcNotices, MannerQuitAndRestrictionNotices) {
    m_texts.Set({{854, "sent"}, {387, "%s likes you"}, {502, "cannot quit"}, {1335, "no item"}});
    std::vector<uint8_t> given = Packet(PACKET_ZC_MANNER_POINT_GIVEN, 27);
    PacketOut out = Writer(given);
    out.Text(3, "Alice", 24);
    Deliver(m_mode, given);
    // The writer still points into the same vector, so the second packet differs from the first
    // only in byte 2. Alice's line appears once for the two.
    out.U8(2, 1);
    Deliver(m_mode, given);
    std::vector<uint8_t> result = Packet(PACKET_ZC_MANNER_POINT_RESULT, 6);
    Deliver(m_mode, result);
    std::vector<uint8_t> quit = Packet(PACKET_ZC_QUIT_RESULT, 4);
    Writer(quit).U16(2, 1);
    Deliver(m_mode, quit);
    // Set beforehand so that the restriction notice can be seen to end the pending item use.
    m_mode.m_isItemUsePending = 1;
    std::vector<uint8_t> restriction = Packet(PACKET_ZC_MAP_RESTRICTION, 4);
    restriction[2] = 3;
    Deliver(m_mode, restriction);
    EXPECT_EQ(m_mode.m_isItemUsePending, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Alice likes you", "sent", "cannot quit",
                                                 "no item", "no item"}));
}

} // namespace
