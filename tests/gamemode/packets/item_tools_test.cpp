// The item services' pick lists and results, with noting windows in place of the pick windows,
// against the session's real inventory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "session/item_info.h"
#include "support/box_answer_mode.h"
#include "support/session_items.h"

namespace {

// Notes the texts of the warp window's menu lines while they are alive.
struct WarpWnd : NotingWnd {
    // Message 27 carries a text pointer in a. It is copied into a std::string at once, so the test
    // can read it after the packet's buffer has changed. The message then goes on to NotingWnd and
    // is noted like the others.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == 27)
            lines.push_back(reinterpret_cast<const char*>(a));
        return NotingWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::string> lines;
};

UIWindow* MakeWarpWnd() {
    return new WarpWnd();
}

// head is the number of bytes before the first word, and the length at offset 2 covers the whole
// packet. List(id, {3, 4}) is 4 + 2 * 2 = 8 bytes long, with 3 at offset 4 and 4 at offset 6.
std::vector<uint8_t> List(uint16_t id, const std::vector<int>& words, size_t head = 4) {
    std::vector<uint8_t> bytes = Packet(id, head + 2 * words.size());
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(bytes.size()));
    for (size_t i = 0; i < words.size(); ++i)
        out.U16(head + 2 * i, uint32_t(words[i]));
    return bytes;
}

class ItemTools : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        Stand<kItemIdentifyWnd>();
        Stand<kItemCompositionWnd>();
        Stand<kMakeTargetListWnd>();
        Stand<kSpellListWnd>();
        // The warp window needs a factory of its own because the test reads its line texts. Its id
        // is therefore added to m_stood by hand here instead of through Stand.
        SetCatalogueFactory(kChooseWarpWnd, &MakeWarpWnd);
        m_stood.push_back(kChooseWarpWnd);
    }
};

TEST_F(ItemTools, PickListsSkipIndexesNotHeld) {
    g_session.m_inventoryItems = {MakeListItem(3, 1, 501), MakeListItem(5, 1, 4001)};
    m_mode.m_cardIndex = 5;
    Deliver(m_mode, List(PACKET_ZC_IDENTIFY_LIST, {3, 4}));
    NotingWnd* identify = Window(kItemIdentifyWnd);
    ASSERT_NE(identify, nullptr);
    // One message 31 between 75 and 60 means one entry: index 3, carried in b. Index 4 is not in
    // the bag and adds nothing.
    EXPECT_EQ(identify->Messages(), (std::vector<int>{75, 31, 60}));
    EXPECT_EQ(identify->noted[1].b, 3);
    Deliver(m_mode, List(PACKET_ZC_CARD_TARGET_LIST, {9, 3}));
    NotingWnd* cards = Window(kItemCompositionWnd);
    ASSERT_NE(cards, nullptr);
    // The card list has one message more, 77, which carries the m_cardIndex of 5 set above. Index
    // 9 is not held, so index 3 is again the one entry.
    EXPECT_EQ(cards->Messages(), (std::vector<int>{75, 77, 31, 60}));
    EXPECT_EQ(cards->noted[1].a, 5);
    EXPECT_EQ(cards->noted[2].b, 3);
}

std::vector<uint8_t> CardResult(int equip, int card, int result) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_CARD_INSERT_RESULT, 7);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(equip));
    out.U16(4, uint32_t(card));
    out.U8(6, uint32_t(result));
    return bytes;
}

TEST_F(ItemTools, ACardFillsTheFirstFreeSlotAndFullSlotsStillSpendIt) {
    ItemInfo sword = MakeListItem(3, 1, 1201, 4);
    // Slot 0 is taken, so card 4001 has to land in slot 1 and leave 4002 alone.
    sword.m_slots[0] = 4002;
    g_session.m_inventoryItems = {sword, MakeListItem(5, 3, 4001)};
    Deliver(m_mode, CardResult(3, 5, 0));
    EXPECT_EQ(g_session.GetInventoryItem(3).m_slots[1], 4001);
    EXPECT_EQ(g_session.GetInventoryItem(5).m_count, 2);
    // The loop changes the local copy, and UpdateInventoryItem then puts it into the session. With
    // all slots at 4003 the next success finds no room, yet the card count still drops from 2 to
    // 1.
    for (int& slot : sword.m_slots)
        slot = 4003;
    g_session.UpdateInventoryItem(sword);
    Deliver(m_mode, CardResult(3, 5, 0));
    EXPECT_EQ(g_session.GetInventoryItem(5).m_count, 1);
    for (int slot : g_session.GetInventoryItem(3).m_slots)
        EXPECT_EQ(slot, 4003);
    // A failure changes nothing.
    Deliver(m_mode, CardResult(3, 5, 1));
    EXPECT_EQ(g_session.GetInventoryItem(5).m_count, 1);
}

TEST_F(ItemTools, AnUnknownRefineResultStillSetsTheLevel) {
    g_session.m_inventoryItems = {MakeListItem(3, 1, 1201, 4)};
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_REFINE_RESULT, 8);
    PacketOut out = Writer(bytes);
    // The result is 5, the item index 3 and the new level 7. The level is taken over although this
    // result prints no line.
    out.U16(2, 5);
    out.U16(4, 3);
    out.U16(6, 7);
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_session.GetInventoryItem(3).m_refine, 7);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemTools, AnEmptyMakeListShowsTheBoxAndLeavesTheWindow) {
    m_texts.Set(424, "nothing to make");
    NotingWnd* before = Open(kMakeTargetListWnd);
    BoxAnswerMode box(&m_mode, 141);
    CMode* saved = g_modeMgr.m_curMode;
    // The box goes to the manager's current mode, while the packet is delivered to m_mode. The
    // saved mode must be put back before the test ends, because box lives on this stack frame.
    g_modeMgr.m_curMode = &box;
    Deliver(m_mode, List(PACKET_ZC_MAKABLE_LIST, {}));
    g_modeMgr.m_curMode = saved;
    EXPECT_EQ(box.m_texts, std::vector<std::string>{"nothing to make"});
    EXPECT_EQ(Window(kMakeTargetListWnd), before);
    // Each entry takes four words and its first word is the item id, so these eight words are two
    // entries, 501 and 502.
    Deliver(m_mode, List(PACKET_ZC_MAKABLE_LIST, {501, 0, 0, 0, 502, 0, 0, 0}));
    NotingWnd* made = Window(kMakeTargetListWnd);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->noted.at(made->noted.size() - 2).a, 501);
    EXPECT_EQ(made->noted.back().a, 502);
}

TEST_F(ItemTools, ASpellListOfItsHeadOnlyOpensNothing) {
    Deliver(m_mode, List(PACKET_ZC_SPELL_LIST2, {}, 8));
    EXPECT_EQ(Window(kSpellListWnd), nullptr);
    // 0xFFFF is read as a signed 16-bit number, so the window gets -1 and not 65535.
    Deliver(m_mode, List(PACKET_ZC_SPELL_LIST2, {14, 0xFFFF}, 8));
    NotingWnd* spells = Window(kSpellListWnd);
    ASSERT_NE(spells, nullptr);
    EXPECT_EQ(spells->noted.back().a, -1);
}

TEST_F(ItemTools, FourEmptyWarpNamesLeaveOnlyCancel) {
    // The 68 bytes are a head of 4 and four names of 16 bytes, at offsets 4, 20, 36 and 52.
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_WARP_LIST, 68);
    Writer(bytes).U16(2, 27);
    Deliver(m_mode, bytes);
    auto* warp = dynamic_cast<WarpWnd*>(g_windowMgr.GetWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->lines, std::vector<std::string>{"cancel"});
    PacketOut(bytes.data() + 4, 16).Text(0, "prontera.gat", 16);
    // This name has exactly 16 characters and leaves no room for a closing zero, so reading must
    // stop at the field's width. The two blank names before it are skipped and do not end the
    // list.
    PacketOut(bytes.data() + 52, 16).Text(0, "geffen_field_01.", 16);
    Deliver(m_mode, bytes);
    // WarpWnd does not clear its lines, so a list without the earlier "cancel" in front shows that
    // the second packet made a new window. The old pointer must not be used again.
    warp = dynamic_cast<WarpWnd*>(g_windowMgr.GetWindow(kChooseWarpWnd));
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->lines,
              (std::vector<std::string>{"prontera.gat", "geffen_field_01.", "cancel"}));
}

TEST_F(ItemTools, TheMakeResultIsPrinted) {
    m_texts.Set({{431, "%s made"}, {430, "%s not made"}});
    // The expected name comes from MakeFullName itself, so the check holds whatever name the item
    // tables give 501.
    const std::string name = [] {
        ItemInfo item;
        item.SetItemId(501);
        item.m_identified = 1;
        return item.MakeFullName();
    }();
    // Results 0 and 2 print text 431, and 1 and 3 print text 430.
    for (int result : {0, 1, 2, 3}) {
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_MAKE_RESULT, 6);
        PacketOut out = Writer(bytes);
        out.U16(2, uint32_t(result));
        out.U16(4, 501);
        Deliver(m_mode, bytes);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{name + " made", name + " not made", name + " made",
                                                 name + " not made"}));
}

} // namespace
