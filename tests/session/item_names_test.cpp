/*
 * Builds items with chosen slots, flags and refine levels and compares their full names, colours,
 * resource names and description lines with expected values. The fixture loads small item tables
 * and swaps a dozen message strings for marks such as <446>, so a wrong word shows up by its id.
 * Word order in a name depends on the global service type, which a test sets before it asks for
 * names. Tables, message strings and service type are process-wide, so the teardown puts the
 * service type and the strings back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "common/client_locale.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/item_table_files.h"
#include "text/msg_string.h"

namespace {

std::string M(int id) {
    return GetMsgStr(id);
}

ItemInfo Item(int id, int kind, int identified, int refine, int s0, int s1, int s2, int s3) {
    ItemInfo item;
    item.SetItemId(id);
    item.m_kind = kind;
    item.m_identified = uint8_t(identified);
    item.m_refine = refine;
    item.m_slots[0] = s0;
    item.m_slots[1] = s1;
    item.m_slots[2] = s2;
    item.m_slots[3] = s3;
    return item;
}

class ItemNames : public ::testing::Test {
protected:
    // Words of their own, so that each case shows which word it took.
    void SetUp() override {
        for (int id : {446, 447, 448, 450, 451, 452, 453, 454, 459, 460, 461, 756}) {
            m_words.push_back("<" + std::to_string(id) + ">");
            g_msgStringTable[id] = m_words.back().c_str();
        }
    }
    void TearDown() override {
        // The message table still points into m_words here, so it has to be loaded again before
        // the fixture and its strings are destroyed.
        g_serviceType = 0;
        LoadMsgStringTable();
    }
    // A list, because its elements stay where they are as it grows. Short strings usually keep
    // their characters inside the object, so a growing vector would leave earlier c_str() pointers
    // in the message table dangling.
    std::list<std::string> m_words;
    // Fields end with '#', and an underscore in a name is shown as a space. 4002 has a prefix word
    // and is also listed as a postfix, so its Q goes after the item name while P and R go before
    // it.
    ItemTableFiles tables{{
        {"IdNum2ItemDisplayNameTable.txt", "1101#Sword#501#Red_Potion#"},
        {"Num2ItemDisplayNameTable.txt", "1101#Blade#"},
        {"itemSlotCountTable.txt", "1101#4#1102#2#"},
        {"CardPrefixNameTable.txt", "4001#P#4002#Q#4003#R#"},
        {"CardPostfixNameTable.txt", "4002#"},
    }};
};

struct NameCase {
    const char* what;
    ItemInfo item;
    std::string name;
};

void Check(const NameCase* begin, const NameCase* end) {
    for (const NameCase* c = begin; c != end; ++c)
        EXPECT_EQ(c->item.MakeFullName(), c->name) << c->what;
}

// The creator's name is empty without a game mode that knows it.
TEST_F(ItemNames, FullNamesOfTheDefaultServices) {
    // Slot 0 with 255 marks a crafted item and slot 1 then packs two values: 0x0A03 has 10 in the
    // high byte, giving message 460, and 3 in the low byte, giving 451. Otherwise equal cards are
    // counted: two take 446, three 447 and four 448. The count word stands before a prefix but
    // after a postfix. An unidentified item shows its plain name, without refine, cards or slot
    // count.
    const NameCase cases[] = {
        {"cards with a count word", Item(1101, 5, 1, 7, 4001, 4001, 4002, 0),
         "+7 " + M(446) + " P Sword Q [4]"},
        {"unidentified", Item(1101, 5, 0, 7, 4001, 4001, 4002, 0), "Blade"},
        {"crafted", Item(1101, 5, 1, 0, 255, 0x0A03, 4464, 1), M(460) + M(451) + "Sword"},
        {"named", Item(1101, 5, 1, 3, 254, 0, 0, 0), "+3 " + M(450) + "Sword"},
        {"not equipment: no refine", Item(501, 2, 1, 5, 0, 0, 0, 0), "Red Potion"},
        {"special prefix", Item(501, 2, 1, 0, 0, 0, 0, 1), M(756) + "Red Potion"},
        {"plain equipment", Item(1101, 4, 1, 0, 0, 0, 0, 0), "Sword [4]"},
        {"no table entry", Item(9999, 5, 1, 0, 0, 0, 0, 0), "Unknown Item"},
        {"three of a card", Item(1101, 5, 1, 0, 4003, 4003, 4003, 0), M(447) + " R Sword [4]"},
        {"four of a postfix", Item(1101, 5, 1, 0, 4002, 4002, 4002, 4002),
         "Sword Q " + M(448) + " [4]"},
        {"kind 20 is equipment", Item(1101, 20, 1, 1, 0, 0, 0, 0), "+1 Sword [4]"},
    };
    for (int service : {0, 1, 2}) {
        g_serviceType = service;
        Check(std::begin(cases), std::end(cases));
    }
}

TEST_F(ItemNames, FullNamesOfServiceTwelve) {
    // The crafted words move behind the item name and swap places, so the low byte's word comes
    // first. Refine and card words stay where the default services have them.
    g_serviceType = kServiceBrazil;
    const NameCase cases[] = {
        {"crafted", Item(1101, 5, 1, 0, 255, 0x0A03, 4464, 1), "Sword" + M(451) + M(460)},
        {"named", Item(1101, 5, 1, 0, 254, 0, 0, 0), "Sword" + M(450)},
        {"cards", Item(1101, 5, 1, 7, 4001, 4001, 4002, 0), "+7 " + M(446) + " P Sword Q [4]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ItemNames, FullNamesOfServiceFourteen) {
    // The two crafted words are split around the item name: 0x0504 puts the word for 5 in front
    // and the word for 4 behind.
    g_serviceType = kServiceRussia;
    const NameCase cases[] = {
        {"crafted", Item(1101, 5, 1, 0, 255, 0x0A03, 4464, 1), M(460) + "Sword" + M(451)},
        {"named", Item(1101, 5, 1, 2, 254, 0, 0, 0), "+2 Sword" + M(450)},
        {"strength 5, attribute 4", Item(1101, 5, 1, 0, 255, 0x0504, 0, 0),
         M(459) + "Sword" + M(453)},
        {"no words for 6 and 7", Item(1101, 5, 1, 0, 255, 0x0607, 0, 0), "Sword"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ItemNames, CardsSlotCountsAndColours) {
    struct Case {
        // The colour depends on how many cards lie at or beyond the item's slot count. 1102 has 2
        // slots, so cards in slots 2 and 3 make two extra and give 0x00BFFF, while a card in slot
        // 3 alone gives 0xADFF2F. 9999 has no table entry and so no slots, which makes all of its
        // three or four cards extra.
        ItemInfo item;
        bool cards;
        uint32_t colour;
    } cases[] = {
        {Item(1102, 5, 1, 0, 4001, 0, 4002, 4003), true, 0x00BFFF}, // slots 2, 3 past the count
        {Item(1101, 5, 1, 0, 4001, 4002, 4003, 4001), true, 0},     // all within 4 slots
        {Item(1102, 5, 1, 0, 0, 0, 0, 4001), true, 0xADFF2F},
        {Item(1102, 5, 1, 0, 255, 0, 4001, 4002), false, 0},  // crafted: no cards
        {Item(501, 2, 1, 0, 0, 4001, 0, 0), false, 0},        // others look at slot 0
        {Item(9500, 2, 1, 0, 4001, 0, 0, 0), true, 0xADFF2F}, // 9000-10999: slot 0
        {Item(9999, 5, 1, 0, 4001, 4002, 4003, 4001), true, 0x9400D3},
        {Item(9999, 5, 1, 0, 4001, 4002, 4003, 0), true, 0xFFA500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.HasCards(), c.cards) << c.item.GetItemId();
        EXPECT_EQ(c.item.GetNameColor(), c.colour) << c.item.GetItemId();
    }
    EXPECT_EQ(Item(1101, 5, 1, 0, 0, 0, 0, 0).GetSlotCount(), 4);
    EXPECT_EQ(Item(501, 5, 1, 0, 0, 0, 0, 0).GetSlotCount(), 0);
}

TEST_F(ItemNames, ListColours) {
    // The same cards as in the next check, which shows that the unidentified grey wins over the
    // card colour.
    ItemInfo unidentified = Item(1102, 5, 0, 0, 4001, 0, 4002, 4003);
    EXPECT_EQ(g_session.GetItemListColor(unidentified), 0xFFAAAAAAu);
    EXPECT_EQ(g_session.GetItemListColor(Item(1102, 5, 1, 0, 4001, 0, 4002, 4003)), 0x00BFFFu);
    ItemInfo bound = Item(501, 2, 1, 0, 0, 0, 0, 0);
    bound.m_bindState = 2;
    EXPECT_EQ(g_session.GetItemListColor(bound), 0xFFFFFF00u);
    bound.m_bindState = 1;
    EXPECT_EQ(g_session.GetItemListColor(bound), 0xFFFFFFFFu);
}

TEST_F(ItemNames, ResourceNamesAndDescriptionsFollowTheIdentifiedFlag) {
    ItemTableFiles more({
        {"IdNum2ItemResNameTable.txt", "501#red#"},
        {"Num2ItemResNameTable.txt", "501#potion#"},
        {"IdNum2itemDescTable.txt", "501#\r\nKnown.#"},
        {"Num2itemDescTable.txt", "501#\r\nUnknown.#"},
    });
    ItemInfo item = Item(501, 2, 1, 0, 0, 0, 0, 0);
    EXPECT_STREQ(item.GetResName(), "red");
    ASSERT_EQ(item.GetDescLines().size(), 1u);
    // Lines from the description tables come out with their letters mirrored, so the expected text
    // goes through the same function. It works in place and needs a writable buffer.
    std::string known = "Known.";
    MirrorLetters(known.data());
    EXPECT_EQ(item.GetDescLines()[0], known);
    item.m_identified = 0;
    EXPECT_STREQ(item.GetResName(), "potion");
}

} // namespace
