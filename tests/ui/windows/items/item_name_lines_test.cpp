// Item names as segments in each service's order, the creator's segment and its colour, and the
// two-line drawing of a long name.

#include "ui/framework/item_name_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "render/device/dc_bitmap.h"
#include "session/item_info.h"
#include "session/session_events.h"
#include "support/item_table_files.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/items/item_base_wnd.h"

namespace {

// The creator's id as the item's slots hold it: slot 2 has the low 16 bits and slot 3 the high
// ones. 4464 and 1 give 4464 + 1 * 65536 = 70000.
constexpr int kCreatorId = 4464 + 65536;

// The four slots hold either card ids or, with 254 or 255 in slot 0, a creator: slots 2 and 3 are
// then the halves of kCreatorId.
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

// Keeps the texts only. Colour and the special flag are checked separately.
std::vector<std::string> Texts(const std::vector<ItemNamePart>& parts) {
    std::vector<std::string> texts;
    for (const ItemNamePart& part : parts)
        texts.push_back(part.text);
    return texts;
}

// Replaces the message table, the name lookup and the item tables, so the expected segments depend
// on no real client data.
class ItemNameLines : public ::testing::Test {
protected:
    void SetUp() override {
        // Each message used in a name becomes its own number in angle brackets, so a segment such
        // as "<460>" shows which message was chosen and where it was put.
        for (int id : {446, 450, 451, 459, 460, 581, 756}) {
            m_words.push_back("<" + std::to_string(id) + ">");
            g_msgStringTable[id] = m_words.back().c_str();
        }
        // The lookup reads m_creator at the time of the call, so a test can clear or set the name
        // between two calls. The previous function is kept for TearDown, because this one captures
        // the fixture and must not outlive it.
        m_savedNames = GetSessionEvents().charNameOf;
        GetSessionEvents().charNameOf = [this](int id) {
            return id == kCreatorId ? m_creator : std::string();
        };
        g_windowMgr.m_deferredInvalidate.clear();
    }
    // The message table still points into m_words, so it is loaded again before the fixture's
    // strings are destroyed.
    void TearDown() override {
        GetSessionEvents().charNameOf = m_savedNames;
        g_windowMgr.m_deferredInvalidate.clear();
        g_serviceType = 0;
        LoadMsgStringTable();
    }
    // A list, not a vector: the message table keeps c_str() pointers to these strings, and a
    // growing vector would move them.
    std::list<std::string> m_words;
    std::string m_creator = "Smith";
    decltype(GetSessionEvents().charNameOf) m_savedNames;
    // The first table names an identified item and the second an unidentified one, so 1101 is
    // "Sword" or "Blade". Card 4002 is also in the postfix table, which puts its word after the
    // name, while 4001 stays in front.
    ItemTableFiles tables{{
        {"IdNum2ItemDisplayNameTable.txt", "1101#Sword#501#Red_Potion#"},
        {"Num2ItemDisplayNameTable.txt", "1101#Blade#"},
        {"itemSlotCountTable.txt", "1101#4#"},
        {"CardPrefixNameTable.txt", "4001#P#4002#Q#"},
        {"CardPostfixNameTable.txt", "4002#"},
    }};
    UIWindow m_window;
};

TEST_F(ItemNameLines, SegmentsFollowEachServicesOrder) {
    // Both items carry the creator id in slots 2 and 3. The value in slot 0, 255 or 254, selects
    // the wording, and the second item also has a refine level of 3.
    const ItemInfo crafted = Item(1101, 5, 1, 0, 255, 0x0A03, 4464, 1);
    const ItemInfo named = Item(1101, 5, 1, 3, 254, 0, 4464, 1);
    // An empty slotCount argument of 0 drops the " [4]" segment. In the "cards" row two cards 4001
    // join into "<446> P ", and the single 4002 gives " Q" after the name. The unidentified row
    // has a refine level and a card too, yet shows neither.
    struct Case {
        const char* what;
        int service;
        ItemInfo item;
        int slotCount;
        std::vector<std::string> segments;
    } cases[] = {
        {"unidentified", 0, Item(1101, 5, 0, 7, 4001, 0, 0, 0), 1, {"Blade"}},
        {"cards",
         0,
         Item(1101, 5, 1, 7, 4001, 4001, 4002, 0),
         1,
         {"+7 ", "<446> P ", "Sword", " Q", " [4]"}},
        {"cards without the slot count",
         0,
         Item(1101, 5, 1, 0, 4001, 4001, 4002, 0),
         0,
         {"<446> P ", "Sword", " Q"}},
        {"creator", 0, crafted, 0, {"<460>", "Smith", "<451>", "Sword"}},
        {"creator, brazil", kServiceBrazil, crafted, 0, {"Sword", "<451>", "<460>", "Smith"}},
        {"creator, russia", kServiceRussia, crafted, 0, {"<460>", "Sword", "<451>", "Smith"}},
        {"named", 0, named, 1, {"+3 ", "Smith", "<450>", "Sword"}},
        {"named, brazil", kServiceBrazil, named, 1, {"+3 ", "Sword", "<450>", "Smith"}},
        {"named, russia", kServiceRussia, named, 1, {"+3 ", "Sword", "<450>", "Smith"}},
        {"special prefix", 0, Item(1101, 4, 1, 0, 0, 0, 0, 1), 1, {"<756>", "Sword", " [4]"}},
        {"special slots on a potion", 0, Item(501, 2, 1, 0, 0, 0, 0, 1), 0, {"Red Potion"}},
        {"plain equipment", 0, Item(1101, 4, 1, 2, 0, 0, 0, 0), 1, {"+2 ", "Sword", " [4]"}},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        const std::vector<ItemNamePart> parts = MakeItemNameLines(&m_window, c.item, c.slotCount);
        EXPECT_EQ(Texts(parts), c.segments) << c.what;
        // Only the creator's segment may be marked special, wherever the service's order puts it.
        for (const ItemNamePart& part : parts)
            EXPECT_EQ(part.special, part.text == "Smith") << c.what << ": " << part.text;
    }
    // The creator was known in all rows, so no window had to wait for a redraw.
    EXPECT_TRUE(g_windowMgr.m_deferredInvalidate.empty());
}

TEST_F(ItemNameLines, AnUnknownCreatorWaitsForItsNameAndTheWindowRedrawsOnce) {
    const ItemInfo crafted = Item(1101, 5, 1, 0, 255, 0x0A03, 4464, 1);
    m_creator.clear();
    // Asks twice on purpose: the second request must not queue the same window again.
    for (int i = 0; i < 2; ++i) {
        const std::vector<ItemNamePart> parts = MakeItemNameLines(&m_window, crafted, 0);
        ASSERT_EQ(parts.size(), 4u);
        // Message 581 stands in for the missing name. The segment is already special but has a
        // different colour from a known name.
        EXPECT_EQ(parts[1].text, "<581>");
        EXPECT_TRUE(parts[1].special);
        EXPECT_EQ(parts[1].colour, 0x4040E0u);
    }
    EXPECT_EQ(g_windowMgr.m_deferredInvalidate, std::list<UIWindow*>{&m_window});
    m_creator = "Smith";
    // The same item is asked again with no other step between, so the placeholder cannot have been
    // kept.
    const std::vector<ItemNamePart> known = MakeItemNameLines(&m_window, crafted, 0);
    EXPECT_EQ(known[1].text, "Smith");
    EXPECT_EQ(known[1].colour, 0xE04040u);
}

// Ink (dark pixels) of the window's rows y0..y1.
int Ink(UIWindow& w, int y0, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, w.m_h); ++y)
        for (int x = 0; x < w.m_w; ++x)
            n += (w.m_dc->Pixels()[y * w.m_w + x] & 0xFFFFFF) < 0x808080;
    return n;
}

// A copy of the pixels, so that it stays as it was when the window is drawn again.
std::vector<uint32_t> Picture(UIWindow& w) {
    return std::vector<uint32_t>(w.m_dc->Pixels(), w.m_dc->Pixels() + w.m_w * w.m_h);
}

TEST_F(ItemNameLines, ALongNameWrapsToTwoLinesAndIsCutWithDots) {
    // A double-byte code page, needed for the lead byte case at the end. It is global, so it is
    // set back to 0 afterwards.
    g_codePage = 949;
    UIItemBaseWnd window;
    window.Create(200, 60);
    const int y = 30;
    // Each call gives item 501 a new name through a table that lives until the drawing is done.
    // The window is cleared to white first, so two pictures differ only by their names.
    auto draw = [&](const std::string& name) {
        ItemTableFiles names(TableFiles{{"IdNum2ItemDisplayNameTable.txt", "501#" + name + "#"}});
        window.ClearDC(0xFFFFFF);
        window.DrawItemName(4, y, 100, Item(501, 0, 1, 0, 0, 0, 0, 0), 12);
        return Picture(window);
    };
    draw("Apple");
    // A name that fits stays on one line starting at y, with nothing above it.
    EXPECT_GT(Ink(window, y, y + 14), 10);
    EXPECT_EQ(Ink(window, 0, y), 0);

    // With y at 30 the first line is looked for in rows 24 to 35 and the second in rows 37 to 48.
    // Rows from 50 down must stay empty.
    const std::vector<uint32_t> longer = draw(std::string(40, 'W'));
    EXPECT_GT(Ink(window, y - 6, y + 6), 10);      // first line, half a line higher
    EXPECT_GT(Ink(window, y + 7, y + 7 + 12), 10); // second line
    EXPECT_EQ(Ink(window, y + 20, 60), 0);         // no third
    // Everything past the second line's end is cut: a longer name draws the same.
    EXPECT_EQ(draw(std::string(80, 'W')), longer);
    // Double-byte characters wrap whole; a lead byte at the very end stays inside the text.
    draw(std::string(40, 'W') + "\xB0");
    g_codePage = 0;
}

// The text has 3 characters while the run lengths are 5, 500 and 1, so the very first run already
// passes the end. The two calls differ only in the third argument, 150 and then 10.
TEST_F(ItemNameLines, RunsPastTheTextAreKeptInsideIt) {
    UIWindow window;
    window.Create(200, 40);
    window.ClearDC(0xFFFFFF);
    const std::string text = "abc";
    window.DrawTextRuns(2, 10, 150, {5, 500, 1}, text, 0, 0x0000FF, 0, 12);
    window.DrawTextRuns(2, 10, 10, {5, 500, 1}, text, 0, 0x0000FF, 0, 12);
    EXPECT_GT(Ink(window, 0, 40), 0);
}

} // namespace
