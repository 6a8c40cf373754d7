// The notice window: lines and pages of the notice file, the change test against the copy of
// the last showing, the read mark, paging and scrolling.

#include "ui/windows/account/notice_wnd.h"

#include <fstream>
#include <sstream>

#include "account_fixture.h"
#include "platform/code_page_convert.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"

namespace {

std::string Lines(int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i)
        text += "line" + std::to_string(i) + "\n";
    return text;
}

TEST(NoticeLayout, LinesAndPagesOfTheNotice) {
    struct Case {
        std::string notice;
        std::vector<std::string> lines;
        std::vector<int> starts, ends, firstScreen;
        int lineCount = -1; // -1: as many as the lines
    };
    const Case cases[] = {
        {"a\nb\nc\n", {"a", "b", "c"}, {0}, {3}, {0, 1, 2, 3}},
        // A last line without LF is kept for the first screen but lies beyond the page.
        {"a\nb", {"a", "b"}, {0}, {1}, {0, 1}, 1},
        // CR ends the shown text of its line.
        {"a\r\nb\rhidden\n", {"a", "b"}, {0}, {2}, {0, 1, 2}},
        // The line before a mark belongs to neither page; the mark line to none either.
        {"a\nb\n^\nc\nd\n", {"a", "b", "^", "c", "d"}, {0, 3}, {1, 5}, {0, 1, 3, 4, 5}},
        {"", {}, {0}, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        const NoticeLayout layout = LayoutNotice(c.notice);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.lineCount, c.lineCount < 0 ? int(c.lines.size()) : c.lineCount);
        EXPECT_EQ(layout.pageStart, c.starts);
        EXPECT_EQ(layout.pageEnd, c.ends);
        EXPECT_EQ(layout.firstScreen, c.firstScreen);
    }
}

TEST(NoticeLayout, PagesAndLinesStopAtTheirLimits) {
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "x\n^\n";
    const NoticeLayout pages = LayoutNotice(many);
    EXPECT_EQ(pages.pageStart.size(), 10u);
    EXPECT_EQ(pages.pageEnd.size(), 10u);
    EXPECT_EQ(pages.lineCount, 60);
    EXPECT_LE(pages.firstScreen.size(), 20u);

    const NoticeLayout lines = LayoutNotice(std::string(20000, '\n'));
    EXPECT_EQ(lines.lineCount, 9998);
    EXPECT_EQ(lines.pageEnd.back(), 9998);
}

class NoticeWindow : public AccountWindowTest {
protected:
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::stringstream s;
        s << file.rdbuf();
        return s.str();
    }
    UINoticeWnd* Open() { return Make<UINoticeWnd>(93); }
    static std::vector<std::string> Rows(UINoticeWnd* w) {
        std::vector<std::string> rows;
        for (UIStaticText* row : w->m_rows)
            rows.push_back(row->GetText());
        return rows;
    }
    static std::vector<std::string> Expected(int from, int to) {
        std::vector<std::string> rows;
        for (int i = from; i < from + UINoticeWnd::kRows; ++i)
            rows.push_back(i < to ? "line" + std::to_string(i) : "");
        return rows;
    }
};

TEST_F(NoticeWindow, AMissingNoticeIsWrittenAndTheWindowCloses) {
    UINoticeWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Queued(w));
    const std::string standIn = CodePageLiteral("공지사항파일없음", 949);
    EXPECT_EQ(Read("notice_patch.txt"), standIn);
    EXPECT_EQ(Read("notice_check.txt"), standIn) << "laid out and remembered like any notice";
    EXPECT_EQ(Read("notice_read.txt"), std::string(1, '\0'));
    EXPECT_EQ(w->m_rows[0]->GetText(), standIn);
}

TEST_F(NoticeWindow, AFirstShowingStartsAtTheTopAndRemembersTheCopy) {
    const std::string notice = Lines(0, 30);
    Write("notice_patch.txt", notice);
    UINoticeWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Queued(w));
    EXPECT_EQ(Read("notice_check.txt"), notice);
    EXPECT_EQ(Read("notice_read.txt"), std::string(1, '\0'));
    EXPECT_EQ(w->m_topLine, 0);
    EXPECT_EQ(Rows(w), Expected(0, 30));
    EXPECT_EQ(w->m_rows[3]->m_y, 22 + 18 * 3);
    ASSERT_NE(w->m_scrollBar, nullptr);
    EXPECT_EQ(w->m_scrollBar->m_maxPos, 11);
    EXPECT_EQ(ButtonCodes(w), (std::vector<int>{138, 200, 172}));
}

TEST_F(NoticeWindow, TheReadMarkMovesOneScreenOnAndEndsAtTheLastScreen) {
    struct Case {
        int lines;
        std::vector<int> marks; // written at each OK, the window opened again each time
    };
    const Case cases[] = {
        {60, {19, 38, 41, 255}},
        {30, {11, 255}},
        {10, {0, 0}}, // shorter than a screen: never on its last screen, so shown again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Write("notice_patch.txt", Lines(0, c.lines));
        std::filesystem::remove("notice_check.txt");
        std::filesystem::remove("notice_read.txt");
        for (int mark : c.marks) {
            UINoticeWnd* w = Open();
            ASSERT_NE(w, nullptr);
            ASSERT_FALSE(Queued(w));
            w->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter is OK
            EXPECT_TRUE(Queued(w));
            EXPECT_EQ(Read("notice_read.txt"), std::string(1, char(mark)));
            g_windowMgr.RemoveAllWindows();
        }
        // Read to its end: the unchanged notice is not shown again.
        UINoticeWnd* w = Open();
        EXPECT_EQ(Queued(w), c.marks.back() == 255);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(NoticeWindow, ReopeningAtTheMarkShowsThoseLines) {
    Write("notice_patch.txt", Lines(0, 60));
    Write("notice_check.txt", Lines(0, 60));
    Write("notice_read.txt", std::string(1, char(19)));
    UINoticeWnd* w = Open();
    EXPECT_EQ(w->m_topLine, 19);
    EXPECT_EQ(Rows(w), Expected(19, 60));
    EXPECT_EQ(w->m_scrollBar->GetPos(), 19);
    g_windowMgr.RemoveAllWindows();

    // A mark beyond the last screen is kept to it.
    Write("notice_read.txt", std::string(1, char(200)));
    w = Open();
    EXPECT_EQ(w->m_topLine, 41);
}

TEST_F(NoticeWindow, OnlyADifferenceInTheFirstThousandBytesBothHoldIsAChange) {
    const std::string notice = Lines(0, 200); // well beyond 1000 bytes
    ASSERT_GT(notice.size(), 1000u);
    std::string early = notice, late = notice, marks = notice;
    early[2] = 'X';
    size_t at = 1000; // the first byte not compared
    while (notice[at] == '\n')
        ++at;
    late[at] = 'X';
    for (char& byte : marks)
        if (byte == '\n')
            byte = '^'; // line and page marks are not compared
    struct Case {
        const char* name;
        std::string check;
        bool changed;
    };
    const Case cases[] = {
        {"empty copy", "", true},
        {"early byte", early, true},
        {"late byte", late, false},
        {"grew", notice.substr(0, 100), false},
        {"shrank", notice + "more\n", false},
        {"marks", marks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("notice_patch.txt", notice);
        Write("notice_check.txt", c.check);
        Write("notice_read.txt", std::string(1, char(255)));
        UINoticeWnd* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Queued(w), !c.changed);
        EXPECT_EQ(Read("notice_read.txt"), std::string(1, c.changed ? '\0' : char(255)));
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(NoticeWindow, PagesAreWalkedAndScrolledWithinThemselves) {
    // Page 0: lines 0 to 28 (29 hidden), mark at 30, page 1: lines 31 to 40.
    std::string notice = Lines(0, 30) + "^\n" + Lines(31, 41);
    Write("notice_patch.txt", notice);
    UINoticeWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_pageCount, 1);
    EXPECT_EQ(w->m_pageEnd[0], 29);
    EXPECT_EQ(w->m_pageStart[1], 31);

    w->SendMsg(nullptr, 6, 200, 0, 0, 0); // Back on the first page changes nothing
    EXPECT_EQ(w->m_page, 0);
    EXPECT_EQ(Rows(w), Expected(0, 30));

    EXPECT_EQ(w->SendMsg(nullptr, 10, 0, 0, 0, 0), 1);
    EXPECT_EQ(w->SendMsg(nullptr, 7, 100, 0, 0, 0), 9); // up to the page's last screen
    EXPECT_EQ(w->m_topLine, 10);
    EXPECT_EQ(Rows(w), Expected(10, 29));
    EXPECT_EQ(w->SendMsg(nullptr, 9, 0, 0, 0, 0), -1);
    w->OnWheel(-120); // six lines down, kept to the last screen
    EXPECT_EQ(w->m_topLine, 10);

    w->SendMsg(nullptr, 6, 172, 0, 0, 0);
    EXPECT_EQ(w->m_page, 1);
    EXPECT_EQ(w->m_topLine, 31);
    EXPECT_EQ(Rows(w), Expected(31, 41));
    // A page shorter than a screen does not scroll.
    for (int message : {9, 10})
        EXPECT_EQ(w->SendMsg(nullptr, message, 0, 0, 0, 0), 0);
    EXPECT_EQ(w->SendMsg(nullptr, 7, -5, 0, 0, 0), 0);
    EXPECT_EQ(w->m_topLine, 31);
    w->SendMsg(nullptr, 6, 172, 0, 0, 0); // Next on the last page changes nothing
    EXPECT_EQ(w->m_page, 1);
    EXPECT_EQ(Rows(w), Expected(31, 41));

    // Leaving from a later page counts as read.
    w->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(Read("notice_read.txt"), std::string(1, char(255)));
}

} // namespace
