// The book reader: pages of 19 lines, the colour header, bookmarks per character and title in
// the settings, opening the open book again, a book that does not open, and reading aloud line
// by line into the chat until it closes.

#include "ui/windows/quest/npc/book_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "support/chat_line_spy.h"
#include "support/item_table_files.h"
#include "support/settings_folder.h"
#include "ui/controls/text_viewer.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Drives a UIBookWnd through window messages and then checks its members, the chat lines and the
// stored bookmarks. Each test opens a book with Open, which sends message 94 with an item id, and
// then turns pages or lets frames pass with OnProcess. The id picks both the file under data\book
// and, through the display name table, the title that bookmarks are kept under. The clock stands
// still unless a test advances it, so the timing of reading aloud is exact to the millisecond.
constexpr int kRead = UIBookWnd::kOpenForReading;
constexpr int kAloud = 0;

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Lines(int n, const char* word = "line") {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += std::string(word) + " " + std::to_string(i) + "\r\n";
    return text;
}

class BookReader : public NpcWindowTest {
protected:
    void SetUp() override {
        // The books go in before the base SetUp, because that is where Mount() is called. The
        // sizes sit on page edges: 19 lines fill one page, 20 need a second, 95 make five. 607 is
        // one byte over the size limit and 608 has a colour header cut short.
        File("data\\book\\601.txt", Bytes(Lines(19)));
        File("data\\book\\602.txt", Bytes(Lines(20)));
        File("data\\book\\603.txt", Bytes(Lines(5 * 19)));
        File("data\\book\\604.txt", {});
        File("data\\book\\605.txt", Bytes("%FF8000\r\nfirst shown\r\nsecond\r\n"));
        File("data\\book\\606.txt", Bytes("Once.\r\n\r\nTwice.\r\n"));
        File("data\\book\\607.txt", std::vector<uint8_t>(UIBookWnd::kMaxFileBytes + 1, 'a'));
        File("data\\book\\608.txt", Bytes("%FF"));
        NpcWindowTest::SetUp();
        // Bookmarks are stored under the character's name, so it must be set before a book is
        // opened or closed.
        g_session.SetCharName("Reader");
    }
    void TearDown() override {
        // Uninstalled here and not at the end of a test, so the spy also goes when a failed ASSERT
        // leaves the test early.
        ChatLineSpy::Uninstall();
        NpcWindowTest::TearDown();
    }
    // Page 0 names no page and lets the bookmark decide, as the bookmark test shows when it
    // reopens 603 on page 4.
    UIBookWnd* Open(const char* id, int mode = kRead, int page = 0) {
        auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.MakeWindow(kBookWnd));
        if (book)
            book->SendMsg(nullptr, 94, Text(id), mode, page, 0);
        // Looks the window up again instead of returning the pointer it sent to, so the caller
        // gets null if no book window is left.
        return dynamic_cast<UIBookWnd*>(g_windowMgr.GetWindow(kBookWnd));
    }
    // Pairs of id and name, each ended by '#'. 609 is left out of the names and of the files, for
    // the test of a book that does not open.
    ItemTableFiles m_names{TableFiles{{"IdNum2ItemDisplayNameTable.txt",
                                       "601#One#602#Two#603#Five#604#Empty#605#Red#606#Aloud#"
                                       "607#Huge#608#Short#"}}};
    SettingsFolder m_settings;
};

TEST_F(BookReader, PagesHold19Lines) {
    UIBookWnd* book = Open("601");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_title, "One");
    EXPECT_EQ(book->m_lineCount, 19);
    EXPECT_EQ(book->m_pageCount, 1);
    // Message 21 turns to the next page and message 20 to the previous one.
    book->SendMsg(nullptr, 21, 0, 0, 0, 0);
    EXPECT_EQ(book->m_page, 1); // next on the last page shows it again
    book = Open("602");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_pageCount, 2);
    EXPECT_EQ(book->m_viewer->m_rows.size(), 19u);
    book->SendMsg(nullptr, 21, 0, 0, 0, 0);
    EXPECT_EQ(book->m_page, 2);
    // Page 2 starts after 19 lines, so of the 20 lines only the last is left for it.
    EXPECT_EQ(book->m_viewer->m_rows, std::vector<std::string>{"line 20"});
    book->SendMsg(nullptr, 20, 0, 0, 0, 0);
    book->SendMsg(nullptr, 20, 0, 0, 0, 0);
    EXPECT_EQ(book->m_page, 1); // previous on page 1 shows page 1
}

TEST_F(BookReader, TheColourHeaderTintsThePageAndHidesItsLine) {
    UIBookWnd* book = Open("605");
    ASSERT_NE(book, nullptr);
    // The six digits are read in pairs as red, green and blue: FF, 80, 00.
    EXPECT_EQ(book->m_backRgb[0], 0xFF);
    EXPECT_EQ(book->m_backRgb[1], 0x80);
    EXPECT_EQ(book->m_backRgb[2], 0x00);
    EXPECT_EQ(book->m_viewer->m_rows, (std::vector<std::string>{"first shown", "second"}));
    // A '%' without its six digits is a line like any other.
    book = Open("608");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_viewer->m_rows, std::vector<std::string>{"%FF"});
}

TEST_F(BookReader, BookmarksArePerCharacterAndTitleAndOutOfRangeGivesPage1) {
    UIBookWnd* book = Open("603");
    ASSERT_NE(book, nullptr);
    // Message 92 goes straight to a page, counted from 1.
    book->SendMsg(nullptr, 92, 4, 0, 0, 0);
    book->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0); // close saves the bookmark
    EXPECT_EQ(g_windowMgr.GetWindow(kBookWnd), nullptr);
    uint32_t stored = 0;
    EXPECT_TRUE(platform::RegQueryDword(platform::RegHive::CurrentUser, UIBookWnd::BookmarkKey(),
                                        "46697665", stored)); // "Five"
    EXPECT_EQ(stored, 4u);
    EXPECT_NE(UIBookWnd::BookmarkKey().find("\\BookMark\\526561646572"), std::string::npos);
    book = Open("603");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_page, 4);
    // Page 7 lies past the five pages of this book, so going to page 0 afterwards lands on page 1
    // and not on the stored number.
    UIBookWnd::SaveBookmark("Five", 7);
    book->SendMsg(nullptr, 92, 0, 0, 0, 0);
    EXPECT_EQ(book->m_page, 1);
    // A string under the bookmark's name does not count as a bookmark: the "3" is passed over and
    // the answer is page 1.
    ASSERT_TRUE(platform::RegSetString(platform::RegHive::CurrentUser, UIBookWnd::BookmarkKey(),
                                       "46697665", "3"));
    EXPECT_EQ(UIBookWnd::LoadBookmark("Five"), 1);
    g_session.SetCharName("Other");
    EXPECT_EQ(UIBookWnd::LoadBookmark("Five"), 1);
}

TEST_F(BookReader, AnEmptyBookOpensPage1WithNoLines) {
    UIBookWnd* book = Open("604");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_page, 1);
    // An empty book is the case where the current page is greater than the page count, so code
    // that compares the two must allow for 1 of 0.
    EXPECT_EQ(book->m_pageCount, 0);
    EXPECT_TRUE(book->m_viewer->m_rows.empty());
}

TEST_F(BookReader, TheOpenBookOpenedAgainKeepsItsPage) {
    UIBookWnd* book = Open("602");
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, 92, 2, 0, 0, 0);
    // The page asked for, 1, is ignored because this book is already open at page 2.
    book = Open("602", kRead, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_page, 2);
    book = Open("602", kAloud, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_readingAloud, 1);
    EXPECT_EQ(book->m_page, 2);
    EXPECT_EQ(book->m_readingLine, 19);
    EXPECT_EQ(book->m_show, 0);
}

TEST_F(BookReader, ABookThatDoesNotOpenLeavesTheOpenOneAsItWas) {
    UIBookWnd* book = Open("603");
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, 92, 3, 0, 0, 0);
    // 609 has no file and 607 is too large. Both must fail before the title, page or page count of
    // the open book is touched.
    for (const char* id : {"609", "607"}) {
        book = Open(id);
        ASSERT_NE(book, nullptr) << id;
        EXPECT_EQ(book->m_title, "Five") << id;
        EXPECT_EQ(book->m_page, 3) << id;
        EXPECT_EQ(book->m_pageCount, 5) << id;
    }
    book->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    // Closing still saves under the title of the book that stayed open. "Huge" never got a
    // bookmark and so gives the default, 1.
    EXPECT_EQ(UIBookWnd::LoadBookmark("Five"), 3);
    EXPECT_EQ(UIBookWnd::LoadBookmark("Huge"), 1);
}

TEST_F(BookReader, ReadingAloudSkipsOneEmptyLineAndClosesFourSecondsAfterTheLast) {
    ChatLineSpy* chat = ChatLineSpy::Install();
    UIBookWnd* book = Open("606", kAloud);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->m_lineCount, 3);
    book->OnProcess();
    EXPECT_EQ(book->m_balloon, nullptr); // the first line comes at the next frame
    // With the clock starting at 10000, "Once." comes at 10001, nothing at 14001, "Twice." at
    // 14002, and the window closes at 18003.
    m_clock.Advance(1);
    book->OnProcess();
    ASSERT_NE(book->m_balloon, nullptr);
    m_clock.Advance(4000);
    book->OnProcess(); // not yet: 4000 ms is not more than 4000
    m_clock.Advance(1);
    book->OnProcess();
    std::vector<std::string> read;
    for (const ToldLine& line : chat->lines)
        read.push_back(line.text);
    EXPECT_EQ(read, (std::vector<std::string>{"Once.", "Twice."}));
    EXPECT_EQ(chat->lines.back().colour, 0xE1E4FFu);
    EXPECT_EQ(book->m_balloon->m_y, 81);
    m_clock.Advance(4000);
    book->OnProcess();
    // Must stop the test on failure, since the next step calls into book, which would be gone if
    // it had closed early.
    ASSERT_EQ(g_windowMgr.GetWindow(kBookWnd), book);
    m_clock.Advance(1);
    book->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kBookWnd), nullptr);
}

} // namespace
