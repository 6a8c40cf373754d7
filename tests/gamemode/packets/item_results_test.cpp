// The answers to item requests against the session's real inventory and equipment: the two
// wear forms' results, take-offs of the main set, uses, drops, bound items, merges and a ground
// item that vanishes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/session_events.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "zone_delivery.h"

namespace {

// Builds the server's answers to item requests from a list of 16-bit fields and an optional result
// byte, delivers them to a game mode, and checks the session's inventory and equipment, the
// pending flags and the printed lines. Lines reach the tests by two ways: the chat window's log,
// and the session's chatLine event, which the fixture redirects into a list of its own. The
// fixture saves the inventory and the event listeners and gives them back, because both are
// global. Two pairs of answers have an older and a newer form whose result values mean opposite
// things, so each is tested with its own values.
std::vector<uint8_t> Packet(size_t length, uint16_t id, std::vector<std::pair<size_t, int>> u16s,
                            size_t resultAt = 0, int result = 0) {
    std::vector<uint8_t> bytes(length);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    for (auto [at, v] : u16s)
        out.U16(at, uint32_t(v));
    // Offset 0 belongs to the packet id, so 0 can stand for "no result byte", as in the drop and
    // bound packets.
    if (resultAt)
        out.U8(resultAt, uint32_t(result));
    return bytes;
}

// Texts 170 and 171 begin with a blank because they follow directly after an item's name.
const std::map<int, const char*> kTexts = {
    {171, " taken off"},       {372, "cannot wear"},  {1953, "cannot now"},
    {1609, "%s x %d dropped"}, {1328, "%s is bound"}, {170, " worn"},
};

constexpr int kSwordIndex = 5, kPotionIndex = 6;

class ItemResults : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
        // The listeners are copied before one of them is replaced. The replacement captures this
        // fixture, so it must not stay installed after TearDown.
        m_savedEvents = GetSessionEvents();
        GetSessionEvents().chatLine = [this](const char* text, uint32_t, int) {
            m_sessionLines.push_back(text);
        };
        m_savedInventory = g_session.m_inventoryItems;
        // A single sword at index 5 and a stack of 10 potions at index 6: two records, which is
        // the count the tests for unknown indexes expect to find unchanged.
        g_session.m_inventoryItems = {MakeHeldItem(kSwordIndex, 1201, 4, 1),
                                      MakeHeldItem(kPotionIndex, 501, 0, 10)};
        g_session.ClearEquipment();
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems = m_savedInventory;
        g_session.ClearEquipment();
        GetSessionEvents() = m_savedEvents;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // An index alone does not prove that a slot is filled, so a slot with item id 0 does not count
    // as worn.
    bool Worn(int index) const {
        for (int slot = 0; slot < CGameSession::kEquipSlots; ++slot)
            if (g_session.GetEquipItem(slot).m_itemIndex == index &&
                g_session.GetEquipItem(slot).GetItemId() != 0)
                return true;
        return false;
    }

    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    SessionEvents m_savedEvents; // the program's own listeners, given back after
    // Lines the session reports through its event; they do not appear in Lines().
    std::vector<std::string> m_sessionLines;
    std::vector<ItemInfo> m_savedInventory;
};

TEST_F(ItemResults, TheTwoWearFormsReadTheirResults) {
    struct Case {
        uint16_t id;
        int result;
        bool worn;
        std::vector<std::string> lines;
    };
    // The forms are opposed: 0 refuses in the first and accepts in the second. The accepted case
    // has to be last, because it takes the sword out of the inventory and the checks after the
    // loop look at what it left.
    const Case cases[] = {
        {PACKET_ZC_WEAR_ACK, 2, false, {"cannot wear"}},
        {PACKET_ZC_WEAR_ACK, 0, false, {"cannot wear"}},
        {PACKET_ZC_WEAR_ACK, 3, false, {}},
        {PACKET_ZC_WEAR_ACK2, 1, false, {"cannot now"}},
        {PACKET_ZC_WEAR_ACK2, 4, false, {}},
        {PACKET_ZC_WEAR_ACK2, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.result);
        m_chat->m_lines.clear();
        // Set to 0 for each case, so the later check proves that this very answer wrote the time.
        m_mode.m_lastItemRequestTime = 0;
        Deliver(m_mode, Packet(9, c.id, {{2, kSwordIndex}, {4, 2}, {6, 13}}, 8, c.result));
        // Refused or accepted, the answer moves the last request back to 498000, so the next one
        // need not wait.
        EXPECT_EQ(m_mode.m_lastItemRequestTime, 500000u - 2000u);
        EXPECT_EQ(Worn(kSwordIndex), c.worn);
        if (!c.worn) {
            EXPECT_EQ(Lines(), c.lines);
        }
    }
    // Worn: out of the inventory, with the location and the look the answer gave.
    EXPECT_FALSE(g_session.HasInventoryItem(kSwordIndex));
    // Location 2 is bit 1, so the sword is found in slot 1; the look 13 is the packet's field at
    // offset 6.
    EXPECT_EQ(g_session.GetEquipItem(1).m_wornMask, 2);
    EXPECT_EQ(g_session.GetEquipItem(1).m_lookId, 13);
}

TEST_F(ItemResults, ATakeOffPutsThePieceBackAndLocationZeroChangesNothing) {
    ItemInfo sword = g_session.GetInventoryItem(kSwordIndex);
    // The worn mask is set on a copy before EquipItem, which puts the sword into a slot without a
    // wear packet.
    sword.m_wornMask = 2;
    g_session.EquipItem(sword);
    ASSERT_TRUE(Worn(kSwordIndex));
    m_chat->m_lines.clear();
    // Result 1 is success in the first form, so it is the location of 0 that keeps the sword on.
    // The request time is moved back all the same.
    Deliver(m_mode, Packet(7, PACKET_ZC_TAKEOFF_ACK, {{2, kSwordIndex}, {4, 0}}, 6, 1));
    EXPECT_TRUE(Worn(kSwordIndex));
    EXPECT_EQ(m_mode.m_lastUnequipRequestTime, 500000u - 2000u);
    Deliver(m_mode, Packet(7, PACKET_ZC_TAKEOFF_ACK, {{2, kSwordIndex}, {4, 2}}, 6, 0));
    EXPECT_TRUE(Worn(kSwordIndex)); // result 0 of the first form: silent
    // In the second form 1 is a refusal and prints a text, while the 0 further down takes the
    // piece off.
    Deliver(m_mode, Packet(7, PACKET_ZC_TAKEOFF_ACK2, {{2, kSwordIndex}, {4, 2}}, 6, 1));
    EXPECT_TRUE(Worn(kSwordIndex));
    EXPECT_EQ(Lines(), std::vector<std::string>{"cannot now"});
    Deliver(m_mode, Packet(7, PACKET_ZC_TAKEOFF_ACK2, {{2, kSwordIndex}, {4, 2}}, 6, 0));
    EXPECT_FALSE(Worn(kSwordIndex));
    ASSERT_TRUE(g_session.HasInventoryItem(kSwordIndex));
    EXPECT_EQ(g_session.GetInventoryItem(kSwordIndex).m_wornMask, 0);
    // The chat log still has just the refusal, because the text of the take-off goes through the
    // session's event.
    EXPECT_EQ(Lines(), std::vector<std::string>{"cannot now"});
    ASSERT_FALSE(m_sessionLines.empty());
    EXPECT_EQ(m_sessionLines.back(), sword.MakeFullName() + " taken off");
}

TEST_F(ItemResults, AUseLeavesTheRemainingAmountAndAFailureOnlyClearsThePending) {
    m_mode.m_isItemUsePending = 1;
    // A failed use ends the wait for an answer, but its remaining amount of 3 is not applied and
    // the stack stays at 10.
    Deliver(m_mode, Packet(7, PACKET_ZC_USE_ITEM_ACK, {{2, kPotionIndex}, {4, 3}}, 6, 0));
    EXPECT_EQ(m_mode.m_isItemUsePending, 0);
    EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_count, 10);
    // The field is what remains, so the stack becomes 3 and not 10 - 3 = 7.
    Deliver(m_mode, Packet(7, PACKET_ZC_USE_ITEM_ACK, {{2, kPotionIndex}, {4, 3}}, 6, 1));
    EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_count, 3);
    // Index 77 is not held; the answer must neither remove one of the two records nor add a third.
    Deliver(m_mode, Packet(7, PACKET_ZC_USE_ITEM_ACK, {{2, 77}, {4, 0}}, 6, 1));
    EXPECT_EQ(g_session.GetInventoryCount(), 2);
}

TEST_F(ItemResults, ADropPrintsAndSubtractsAnUnknownIndexChangesOnlyTheFlags) {
    m_mode.m_isItemDropPending = 1;
    m_mode.m_exchangeState = 1;
    // Both flags are cleared even though index 88 is not held; no line is printed and no record
    // changes.
    Deliver(m_mode, Packet(6, PACKET_ZC_ITEM_DROPPED, {{2, 88}, {4, 2}}));
    EXPECT_EQ(m_mode.m_isItemDropPending, 0);
    EXPECT_EQ(m_mode.m_exchangeState, 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(g_session.GetInventoryCount(), 2);
    const std::string name = g_session.GetInventoryItem(kPotionIndex).MakeFullName();
    // Unlike in a use answer, the amount here is what went away: 10 - 4 leaves 6.
    Deliver(m_mode, Packet(6, PACKET_ZC_ITEM_DROPPED, {{2, kPotionIndex}, {4, 4}}));
    EXPECT_EQ(Lines(), std::vector<std::string>{name + " x 4 dropped"});
    EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_count, 6);
}

TEST_F(ItemResults, ABoundItemIsNamed) {
    const std::string name = g_session.GetInventoryItem(kSwordIndex).MakeFullName();
    // An index that is not held prints nothing, so the single line expected below belongs to the
    // sword.
    Deliver(m_mode, Packet(4, PACKET_ZC_ITEM_BOUND, {{2, 99}}));
    Deliver(m_mode, Packet(4, PACKET_ZC_ITEM_BOUND, {{2, kSwordIndex}}));
    EXPECT_EQ(Lines(), std::vector<std::string>{name + " is bound"});
}

TEST_F(ItemResults, MergeResultsAndAnUnknownOnePrintsNothing) {
    struct Case {
        int result;
        size_t lines;
    };
    // Results 0 to 2 each print one line and 3, the first value past them, prints none. Just the
    // number of lines is compared, as kTexts sets no wording for merges.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_chat->m_lines.clear();
        Deliver(m_mode, Packet(7, PACKET_ZC_MERGE_ITEM_ACK, {{2, 5}, {4, 20}}, 6, c.result));
        EXPECT_EQ(m_chat->m_lines.size(), c.lines);
        EXPECT_EQ(g_windowMgr.GetWindow(kMergeItemWnd), nullptr);
    }
}

} // namespace
