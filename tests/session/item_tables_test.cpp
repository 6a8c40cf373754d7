/*
 * Feeds small item tables to the loader, from a packed archive or from in-memory files, and checks
 * the entries, lookups and searches that result. Where record files such as item.txt exist they
 * supply names and descriptions; otherwise the event and normal flat tables are merged in turn.
 * Card, book, quest, metal process and tip-of-the-day data are covered as well. An ItemTableFiles
 * object loads the global tables as it is constructed, so the service type and the message box
 * handler must be in place before it is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "support/archive_writer.h"
#include "support/item_table_files.h"
#include "support/temp_data_folder.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Literals here are UTF-8 while the tables hold CP949 bytes, so expected Korean texts are
// converted before they are compared byte by byte.
std::string Cp949(const char* utf8) {
    std::string out;
    code_page_convert::FromUtf8(949, utf8, out);
    return out;
}

std::string Mirrored(std::string text) {
    MirrorLetters(text.data());
    return text;
}

// Copies the lines into strings so that they are compared by content and not by address. A null
// pointer becomes "(absent)", which keeps it apart from an empty line and avoids building a string
// from null.
std::vector<std::string> Texts(const std::vector<const char*>& lines) {
    std::vector<std::string> out;
    for (const char* line : lines)
        out.push_back(line ? line : "(absent)");
    return out;
}

std::string Text(const char* text) {
    return text ? text : "(absent)";
}

class ItemTables : public ::testing::Test {
protected:
    // Message boxes are recorded and answered with IDOK, so a load that complains does not wait
    // for a user. The handler captures this fixture and must be removed before the fixture goes
    // away.
    void SetUp() override {
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        g_serviceType = 0;
    }
    std::vector<std::string> boxes;
};

// The record files from an archive through the file layer, with CP949 names.
TEST_F(ItemTables, RecordFilesFromAnArchive) {
    TempDataFolder folder;
    const std::string potion = Cp949("빨간_포션");
    CArchiveWriter pak;
    // A record has five '#'-ended fields: id, identified name, identified description,
    // unidentified name, unidentified description. For 501 the marker text stands in place of the
    // last two. 1201 spells out all five and so keeps Knife and Blade apart.
    pak.Add("data\\item.txt",
            "501#\r\n" + potion +
                "#\r\nHeals a little.\r\nTastes red.#\r\n"
                "idenitfied equal unidentified#\r\n"
                "1201#\r\nKnife#\r\nA knife.#\r\nBlade#\r\nSomething sharp.#\r\n");
    pak.Add("data\\eventItem.txt", "12000#\r\nGift_Box#\r\n#\r\nBox#\r\n#\r\n");
    pak.Add("data\\IdNum2ItemResNameTable.txt", "501#" + Cp949("빨간포션") + "#\r\n");
    // Not used for names, because the record files are present: 501 keeps the name copied by the
    // marker. The resource name table above is still read.
    pak.Add("data\\Num2ItemDisplayNameTable.txt", "501#Ignored#\r\n");
    ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    g_session.LoadItemTables();

    const ItemTableEntry& red = GetItemTableEntry(501);
    EXPECT_EQ(Text(red.m_idName), Cp949("빨간 포션"));
    EXPECT_EQ(Text(red.m_unidName), Text(red.m_idName)); // the marker copies the names
    EXPECT_EQ(Texts(red.m_idDesc), (std::vector<std::string>{"Heals a little.", "Tastes red."}));
    EXPECT_EQ(Texts(red.m_unidDesc), Texts(red.m_idDesc));
    EXPECT_EQ(Text(red.m_idResName), Cp949("빨간포션"));
    // The marker copies names and descriptions but not resource names, and no table gives an
    // unidentified one.
    EXPECT_EQ(Text(red.m_unidResName), "(absent)");

    const ItemTableEntry& knife = GetItemTableEntry(1201);
    EXPECT_EQ(Text(knife.m_idName), "Knife");
    EXPECT_EQ(Text(knife.m_unidName), "Blade");
    EXPECT_EQ(Texts(knife.m_unidDesc), (std::vector<std::string>{"Something sharp."}));
    const ItemTableEntry& box = GetItemTableEntry(12000);
    EXPECT_EQ(Text(box.m_idName), "Gift Box");
    EXPECT_EQ(Texts(box.m_idDesc), (std::vector<std::string>{""})); // the text before '#'
    EXPECT_TRUE(boxes.empty());
    // The item tables are global, so they are loaded once more without the archive. The archive
    // has to be dropped first, or the load would read the same records again.
    g_fileMgr.Clear();
    g_session.LoadItemTables();
}

TEST_F(ItemTables, RecordRunningPastTheTokensStopsWithTheMessage) {
    // Record 502 ends after its third field, with no '#' behind "Green.", so the load reports the
    // file once and stops. 501 was complete by then and stays.
    ItemTableFiles tables(
        TableFiles{{"item.txt", "501#\r\nApple#\r\nRed.#\r\nidenitfied equal unidentified#\r\n"
                                "502#\r\nPear#\r\nGreen.\r\n"}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Cp949("item.txt 스크립트를 확인해주세요."));
    EXPECT_STREQ(GetItemTableEntry(501).m_idName, "Apple");
    EXPECT_STREQ(GetItemTableEntry(502).m_idName, "Unknown Item"); // the cut record is not kept
}

TEST_F(ItemTables, EventAndNormalTablesWithoutRecordFiles) {
    // No item.txt here, so the flat tables are used, the event version before the normal one.
    // Names and resource names are replaced by a later table, while description lines and
    // parameter groups are appended.
    ItemTableFiles tables({
        {"EventNum2ItemDisplayNameTable.txt", "501#Event_Apple#"},
        {"Num2ItemDisplayNameTable.txt", "501#Apple#\r\n502#Pear#\r\n503#"},
        {"EventIdNum2itemDescTable.txt", "501#\r\nFrom the event.#\r\n"},
        {"IdNum2itemDescTable.txt", "// a comment\r\n501#\r\nA red fruit.\r\n12 apples\r\n\r\n"
                                    "502#\r\nA pear.#\r\n"},
        {"IdNum2ItemDisplayNameTable.txt", "501#Red_Apple#"},
        {"Num2ItemResNameTable.txt", "501#apple#"},
        {"EventIdNum2ItemResNameTable.txt", "501#event_apple#"},
        {"itemSlotTable.txt", "501#2#"},
        {"itemParamTable.txt", "501#10#20#501#30#40#502#1#"},
        {"itemSlotCountTable.txt", "501#3#"},
    });
    const ItemTableEntry& apple = GetItemTableEntry(501);
    EXPECT_STREQ(apple.m_unidName, "Apple"); // the later table overwrites
    EXPECT_STREQ(apple.m_idName, "Red Apple");
    // The event line comes first, then the two normal ones. "12 apples" starts with digits but has
    // no '#' after them, so it is text and not a new id. The comment line and the blank line leave
    // nothing behind, and the 502# line ends the description although no '#' closes it.
    EXPECT_EQ(Texts(apple.m_idDesc),
              (std::vector<std::string>{Mirrored("From the event."), Mirrored("A red fruit."),
                                        Mirrored("12 apples")}));
    EXPECT_STREQ(apple.m_unidResName, "apple");
    EXPECT_STREQ(apple.m_idResName, "event_apple");
    EXPECT_EQ(apple.m_locationMask, 2);
    // A group is an id and two values. 501 occurs twice, which gives 10, 20 and then 30, 40; the
    // group for 502 has one value and is dropped whole.
    EXPECT_EQ(apple.m_params, (std::vector<int32_t>{10, 20, 30, 40})); // the cut group is ignored
    EXPECT_EQ(apple.m_slotCount, 3);
    EXPECT_EQ(Texts(GetItemTableEntry(502).m_idDesc),
              (std::vector<std::string>{Mirrored("A pear.")}));
    EXPECT_TRUE(GetItemTableEntry(502).m_params.empty());
    EXPECT_FALSE(g_itemTable.Has(503)); // an incomplete last group
}

TEST_F(ItemTables, DefaultsOfUnknownIdsAndCards) {
    ItemTableFiles tables;
    // Zero, a negative id and an id that no table lists get the same default texts, so callers
    // receive usable strings for them.
    for (int id : {0, -1, 7777}) {
        const ItemTableEntry& e = GetItemTableEntry(id);
        EXPECT_STREQ(e.m_idName, "Unknown Item");
        EXPECT_STREQ(e.m_unidName, "Unknown Item");
        EXPECT_EQ(Text(e.m_idResName), Cp949("사과"));
        EXPECT_EQ(Text(e.m_unidResName), Cp949("사과"));
        EXPECT_EQ(Texts(e.m_idDesc), (std::vector<std::string>{"Unknown Item"}));
        EXPECT_EQ(Texts(e.m_unidDesc), (std::vector<std::string>{"Unknown Item"}));
        EXPECT_STREQ(GetCardIllustName(id), "sorry");
    }
    tables.Reload(); // a second load does not add a second line
    EXPECT_EQ(GetItemTableEntry(7777).m_idDesc.size(), 1u);
}

TEST_F(ItemTables, CardsBooksQuestsAndMetalProcess) {
    // The postfix table holds bare ids. 4002 has a prefix word, Moon, which the postfix row moves
    // to m_postfix; 4003 has no word to move but still counts as a card.
    ItemTableFiles tables({
        {"IdNum2ItemDisplayNameTable.txt",
         "4001#Poring_Card#4002#Lunatic_Card#4003#Other#1101#Sword#"},
        {"CardItemNameTable.txt", "4001#"},
        {"Num2CardIllustNameTable.txt", "4001#poring#"},
        {"CardPrefixNameTable.txt", "4001#Lucky#4002#Moon#"},
        {"CardPostfixNameTable.txt", "4002#4003#"},
        {"BookItemNameTable.txt", "7001#"},
        {"questID2display.txt", "9#Title#Info#Icon#Image#Summary#"},
        {"MetalProcessItemList.txt", "985#\r\n984\r\n1010\r\nelunium ore\r\n"},
    });
    EXPECT_TRUE(IsCardItem(4001));
    EXPECT_TRUE(IsCardItem(4002)); // a prefix row makes a card too
    EXPECT_TRUE(IsCardItem(4003)); // so does a postfix row alone
    EXPECT_FALSE(IsCardItem(1101));
    EXPECT_STREQ(GetCardIllustName(4001), "poring");
    EXPECT_STREQ(GetCardIllustName(1101), "sorry");
    EXPECT_STREQ(GetCardTableEntry(4002).m_postfix, "Moon");
    EXPECT_STREQ(GetCardTableEntry(4002).m_prefix, "");
    const CardTableEntry& postfixOnly = GetCardTableEntry(4003);
    // Null and an empty string both count as no word, so either is accepted.
    EXPECT_TRUE(!postfixOnly.m_prefix || !*postfixOnly.m_prefix);
    EXPECT_TRUE(!postfixOnly.m_postfix || !*postfixOnly.m_postfix);
    EXPECT_TRUE(IsBookItem(7001));
    EXPECT_FALSE(IsBookItem(7002));
    // The five texts after the id land in entries 0 to 4. An unknown quest gives null pointers, so
    // a caller has to test an entry before using it.
    const QuestDisplayInfo quest = GetQuestDisplayInfo(9);
    EXPECT_STREQ(quest[0], "Title");
    EXPECT_STREQ(quest[4], "Summary");
    EXPECT_EQ(GetQuestDisplayInfo(10)[0], nullptr);
    // The digits-only lines name ids; the list of 1010 is the ore.
    EXPECT_EQ(Texts(GetMetalProcessList(1010)), (std::vector<std::string>{"elunium ore"}));
    // The next id line follows 985 before any text does, so its list stays empty.
    EXPECT_TRUE(GetMetalProcessList(985).empty());

    // Cards-only, exact and substring searches over names, prefixes and postfixes.
    struct Case {
        // An exact search compares whole names, prefixes and postfixes; a substring search finds
        // "oo" in Moon and so returns 4002. Cards-only drops 1101, although its name is exactly
        // Sword. Ids are expected in ascending order.
        const char* text;
        bool cardsOnly, substring;
        std::vector<int> ids;
    } cases[] = {
        {"Sword", false, false, {1101}},     {"Sword", true, false, {}},
        {"Card", false, true, {4001, 4002}}, {"Lucky", false, false, {4001}},
        {"Moon", true, false, {4002}},       {"oo", false, true, {4002}},
        {"sword", false, true, {}}, // case is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindItemIdsByName(c.text, c.cardsOnly, c.substring), c.ids) << c.text;
}

TEST_F(ItemTables, QuestTextsOnlyForTheKoreanService) {
    // Set before the tables are made, so that the load in their constructor already runs under
    // service 1.
    g_serviceType = 1;
    ItemTableFiles tables(TableFiles{{"questID2display.txt", "9#Title#Info#Icon#Image#Summary#"}});
    EXPECT_EQ(GetQuestDisplayInfo(9)[0], nullptr);
}

TEST_F(ItemTables, TipsOfTheDay) {
    FakeTextFiles files;
    // A '#' ends a tip and a newline splits its lines. The newline right before the first '#'
    // gives that tip a third, empty line, and the text after the last '#' is never closed and
    // makes no tip.
    files.AddLocal("tipOfTheday.txt", "First line\nsecond\n#Other tip#dropped");
    CTipOfTheDayList tips;
    EXPECT_FALSE(tips.IsLoaded());
    // Asking for a tip loads the file on demand, which is why IsLoaded changes from false to true
    // around this call.
    ASSERT_EQ(tips.GetTip(0), (CTipOfTheDayList::Tip{"First line", "second", ""}));
    EXPECT_TRUE(tips.IsLoaded());
    EXPECT_EQ(tips.GetCount(), 2);
    EXPECT_EQ(tips.GetTip(1), (CTipOfTheDayList::Tip{"Other tip"}));
    // An index below zero or past the end falls back to the first tip.
    EXPECT_EQ(tips.GetTip(-1), tips.GetTip(0));
    EXPECT_EQ(tips.GetTip(2), tips.GetTip(0));

    // Service 19 picks between two local files by the right-to-left flag, while service 1 reads
    // tipofday.txt. The last recorded read is compared, and the record is cleared for each case.
    struct Case {
        int service;
        uint8_t rightToLeft;
        const char* read;
    } cases[] = {
        {19, 1, "local:tipoftheday.txt"},
        {19, 0, "local:tipOfTheday_Eng.txt"},
        {1, 0, "tipofday.txt"},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        g_windowMgr.m_isRightToLeft = c.rightToLeft;
        files.reads.clear();
        files.Add("tipofday.txt", "x#");
        CTipOfTheDayList list;
        list.Load();
        ASSERT_FALSE(files.reads.empty());
        EXPECT_EQ(files.reads.back(), c.read);
    }
    // The fixture's teardown resets the service type but not this flag, so it is put back here.
    g_windowMgr.m_isRightToLeft = 0;

    // No file: loaded, no tips, and an empty tip instead of a missing first one.
    g_serviceType = 1;
    files.files.clear();
    CTipOfTheDayList none;
    EXPECT_FALSE(none.Load());
    EXPECT_TRUE(none.IsLoaded());
    EXPECT_TRUE(none.GetTip(0).empty());
}

} // namespace
