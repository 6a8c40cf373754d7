// Chat history boxes: trimming, following the newest line, wrapping again from the source store,
// double clicks, the mail box's prefixed lines, and saved chat and reports byte for byte.

#include "ui/controls/chat_his_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "render/device/dc_bitmap.h"
#include "support/openssl_tool.h"
#include "support/temp_folder.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace fs = std::filesystem;

namespace {

// Checks chat boxes through the rows they show, the colour and name kept beside those rows, and
// the source store from which rows are wrapped again. The owner stands in for the window around
// the box: message 6 with 301 brings the name of a double-clicked line, and message 49 asks for
// the member menu. The file tests run inside a temporary folder that is both the current and the
// base directory, and compare what was written byte for byte. Row counts that depend on the font
// are taken from the box, not written as fixed numbers.
class Owner : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        // For 301 the second argument is a pointer to text; it is copied at once, so the record
        // does not depend on how long the sender keeps it.
        if (message == 6 && a == 301)
            m_names.emplace_back(reinterpret_cast<const char*>(b));
        if (message == 49)
            ++m_memberMenus;
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::string> m_names;
    int m_memberMenus = 0;
};

// The owner is created first and the box is then handed to it as a child. The owner stays 400 by
// 300 even for a box 1200 wide, since only the box's own width decides the wrapping.
template <class Box> Box* MakeChat(Owner& owner, int w = 300, int h = 70) {
    owner.Create(400, 300);
    auto* box = new Box();
    box->CreateAt(0, 0, w, h, 0);
    owner.AddChild(box);
    return box;
}

std::string Line(int i) {
    return "line" + std::to_string(i);
}

TEST(ChatHisBox, LimitsScrollingAndRewrapping) {
    // Worked through for 241 lines: line0 to line239 fill the box, the next one drops the oldest
    // 120, leaving line120 to line239, and is then added, making 121 rows. Five are visible, so
    // the first visible row is 121 - 5 = 116. With 240 lines nothing is dropped and the first row
    // is 235.
    struct Case {
        const char* name;
        int lines;       // lines added before the check
        bool scrollUp;   // the player scrolls to the top after the first 10
        int rows;        // rows kept
        int firstRow;    // first visible row afterwards
        const char* top; // text of row 0
    } cases[] = {
        {"the 241st line halves the box", 241, false, 121, 121 - 5, "line120"},
        {"240 lines fit", 240, false, 240, 235, "line0"},
        {"a box scrolled up stays", 30, true, 30, 0, "line0"},
        {"lines that all fit do not scroll", 4, false, 4, 0, "line0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        UIChatHisBox* box = MakeChat<UIChatHisBox>(owner); // 5 rows of 14 visible
        EXPECT_EQ(box->m_transparent, 1);
        for (int i = 0; i < c.lines; ++i) {
            box->AddLine(Line(i).c_str(), 0x00FF00, "Ann");
            // After ten lines the box has followed to row 5. Message 7 with -100 asks for far more
            // than that and stops at row 0, and the 20 lines that come later must not pull the
            // view down again.
            if (i == 9 && c.scrollUp)
                box->SendMsg(box->m_vBar, 7, -100, 0, 0, 0);
        }
        ASSERT_EQ(int(box->m_rows.size()), c.rows);
        // Colours and names are found by row index, so trimming has to shorten all three lists
        // together or lines would take on another line's colour or name.
        EXPECT_EQ(box->m_lineColours.size(), box->m_rows.size());
        EXPECT_EQ(box->m_lineNames.size(), box->m_rows.size());
        EXPECT_EQ(box->m_firstRow, c.firstRow);
        EXPECT_EQ(box->m_rows.front(), c.top);
        EXPECT_EQ(box->m_rows.back(), Line(c.lines - 1));
    }
}

TEST(ChatHisBox, SourceStoreSurvivesWidthChangesAndHalvesAt241) {
    Owner owner;
    UIChatHisBox* box = MakeChat<UIChatHisBox>(owner, 120);
    const std::string wide(40, 'W');
    // Storing and showing are separate calls: the first keeps the whole text for later wrapping,
    // the second makes the rows.
    box->StoreSourceLine(wide.c_str(), 0x0000FF, "Bob");
    box->AddTextWrapped(wide.c_str(), 0x0000FF, "Bob");
    const size_t narrowRows = box->m_rows.size();
    // The exact number of rows depends on the font; the rest of the test only needs the text to
    // have been broken at least once.
    ASSERT_GE(narrowRows, 2u);
    for (size_t r = 0; r < narrowRows; ++r) {
        EXPECT_EQ(box->m_lineColours[r], 0x0000FFu);
        // Selecting by hand replaces the mouse press. Every piece of the wrapped line has to carry
        // the name, not just the first.
        box->m_selected = int(r);
        box->OnLBtnDblClk(0, 0);
    }
    EXPECT_EQ(owner.m_names, std::vector<std::string>(narrowRows, "Bob"));

    box->Resize(120, 70, true); // same width: keeps the wrapping
    EXPECT_EQ(box->m_rows.size(), narrowRows);
    // With false the new width is taken but the old rows stay, even though the text would now
    // break elsewhere.
    box->Resize(600, 70, false);
    EXPECT_EQ(box->m_rows.size(), narrowRows);
    // With true and a changed width the rows are rebuilt from the source store, and 40 letters fit
    // on one row.
    box->Resize(1200, 70, true);
    EXPECT_EQ(box->m_rows.size(), 1u);
    EXPECT_EQ(box->m_rows[0], wide);

    box->ClearItems();
    EXPECT_TRUE(box->m_rows.empty());
    // Clearing empties what is shown, not the source store, so a later wrap can bring the line
    // back.
    EXPECT_EQ(box->m_sourceTexts.size(), 1u);

    Owner other;
    UIChatHisBox* fresh = MakeChat<UIChatHisBox>(other, 1200);
    for (int i = 0; i < 240; ++i)
        fresh->StoreSourceLine(Line(i).c_str(), 0, nullptr);
    EXPECT_TRUE(fresh->m_rows.empty()); // storing never shows anything by itself
    // This is the 241st source line: line0 to line119 go, the 120 left are wrapped into rows, and
    // only then is the new text stored. That gives 121 sources but 120 rows until the caller shows
    // the newest one.
    fresh->StoreSourceLine("newest", 0, nullptr);
    ASSERT_EQ(fresh->m_sourceTexts.size(), 121u);
    EXPECT_EQ(fresh->m_sourceTexts.front(), "line120");
    EXPECT_EQ(fresh->m_sourceTexts.back(), "newest");
    EXPECT_EQ(fresh->m_rows.size(), 120u); // wrapped again before the newest was stored

    // Copying replaces the old store and wraps at once; had the box kept its own line there would
    // be 122 rows.
    box->CopySourceLines(*fresh);
    EXPECT_EQ(box->m_rows.size(), 121u);
}

TEST(ChatHisBox, NamelessLinesSendNothingOnDoubleClick) {
    Owner owner;
    UIChatHisBox* box = MakeChat<UIChatHisBox>(owner);
    box->AddLine("system", 0, nullptr);
    // Rows are 14 high, so y = 5 is row 0, while y = 60 falls on row 4, which does not exist and
    // clears the selection to -1.
    box->OnLBtnDown(5, 5);
    EXPECT_EQ(box->m_selected, 0);
    box->OnLBtnDblClk(5, 5);
    box->OnLBtnDown(5, 60); // below the rows
    EXPECT_EQ(box->m_selected, -1);
    box->OnLBtnDblClk(5, 60);
    EXPECT_TRUE(owner.m_names.empty());
    // There is only one row; an index past the end gives an empty name.
    EXPECT_EQ(box->GetLineName(5), "");
}

TEST(ChatHisBox, MailLinesDropTheirCrLfAndOnlyAutoScroll) {
    Owner owner;
    UIChatHisBox3* box = MakeChat<UIChatHisBox3>(owner, 258, 216);
    box->AddPrefixedText("a", 0, "");
    // The text breaks at the line feed and the carriage return goes too, so neither character ends
    // up in a row.
    box->AddPrefixedText("first\r\nsecond", 0, "");
    ASSERT_EQ(box->m_rows.size(), 3u);
    EXPECT_EQ(box->m_rows[0], "a");
    EXPECT_EQ(box->m_rows[1], "first");
    EXPECT_EQ(box->m_rows[2], "second");
    // This box keeps no names, so the rule of one name per row does not hold here.
    EXPECT_TRUE(box->m_lineNames.empty());
    EXPECT_EQ(box->m_vBar->m_x, 258 - 10);

    box->m_autoScroll = 0;
    for (int i = 0; i < 30; ++i)
        box->AddPlainLine(Line(i).c_str(), 0);
    // With m_autoScroll at 0 the view stays at the top, although the box was never scrolled by
    // hand.
    EXPECT_EQ(box->m_firstRow, 0);
}

TEST(ChatHisBox, MemberListSelectsAndAsksForTheMenu) {
    Owner owner;
    UIMemberListBox* box = MakeChat<UIMemberListBox>(owner);
    EXPECT_FALSE(box->IsMouseThrough());
    EXPECT_EQ(box->m_transparent, 0);
    box->AddLine("Ann", 0, nullptr);
    box->AddLine("Bob", 0, nullptr);
    // y = 16 is in the second row. The press selects it and the release asks the owner for the
    // menu, so the selection is already set when the menu is requested.
    box->OnRBtnDown(5, 16);
    EXPECT_EQ(box->m_selected, 1);
    box->OnRBtnUp(5, 16);
    EXPECT_EQ(owner.m_memberMenus, 1);
    box->OnDraw();
    // Row 15 lies in the selected second line and x = 200 is well to the right of "Bob", so the
    // pixel shows the selection bar and not text. The mask drops the top byte.
    EXPECT_EQ(box->m_dc->Pixels()[15 * box->m_w + 200] & 0xFFFFFF,
              0x32C8C8u); // read back as 0xRRGGBB
}

// The leftmost and rightmost columns of a colour in rows [y0, y1).
std::pair<int, int> ColumnsOf(UIWindow& w, uint32_t rgb, int y0, int y1) {
    // When the colour is not found these starting values remain, and hi = -1 tells the caller so.
    int lo = w.m_w, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w.m_w; ++x)
            if ((w.m_dc->Pixels()[y * w.m_w + x] & 0xFFFFFF) == rgb) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST(ChatHisBox, RightToLeftLinesAlignToTheRightOnService19Only) {
    struct Case {
        int service;
        uint8_t rightToLeft;
        bool right;
    } cases[] = {{19, 1, true}, {19, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        // Gives the three cases different traces: 191, 190 and 1.
        SCOPED_TRACE(c.service * 10 + c.rightToLeft);
        g_serviceType = c.service;
        g_windowMgr.m_isRightToLeft = c.rightToLeft;
        Owner owner;
        UIChatHisBox2* box = MakeChat<UIChatHisBox2>(owner);
        box->AddLine("WWW", 0x0000FF, nullptr);
        box->OnDraw();
        const int t = UIWindow::GetTextWidth("WWW", 3, 0, 12, false);
        // The line was added as 0x0000FF but is looked for as 0xFF0000: line colours have red in
        // the low byte, while the pixels read here have it in the high one.
        const auto [lo, hi] = ColumnsOf(*box, 0xFF0000, 0, 14);
        ASSERT_GE(hi, 0);
        if (c.right) {
            // For a box 300 wide the text must lie between 281 - t and 283, t being its measured
            // width; otherwise it starts within t pixels of the left margin of 2.
            EXPECT_GE(lo, box->m_w - t - 19);
            EXPECT_LT(hi, box->m_w - 19 + 2);
        } else {
            EXPECT_GE(lo, 2);
            EXPECT_LT(lo, 2 + t);
        }
    }
    g_serviceType = 0;
    g_windowMgr.m_isRightToLeft = 0;
}

// An ordinary mode with nothing added, there to hold the tooltip.
class TipMode : public CMode {};

TEST(ChatHisBox, MemberNamesWiderThanTheBoxShowWhole) {
    TipMode mode;
    CMode* saved = g_modeMgr.m_curMode;
    g_modeMgr.m_curMode = &mode;
    Owner owner;
    UIMemberListBox* box = MakeChat<UIMemberListBox>(owner, 60);
    box->AddLine("Ann", 0, nullptr);
    box->AddLine("A member with a very long name", 0, nullptr);
    // "Ann" fits into 60 pixels, so hovering over it shows nothing; the long name one row down
    // does not fit.
    box->OnMouseHover(5, 5);
    EXPECT_EQ(mode.m_tooltip, nullptr);
    box->OnMouseHover(5, 16);
    ASSERT_NE(mode.m_tooltip, nullptr);
    EXPECT_EQ(mode.m_tooltip->m_lines[0], "A member with a very long name");
    box->OnMouseHover(5, 60); // below the rows
    // The mode is a local object, so its tooltip is removed and the global pointer restored before
    // it goes out of scope.
    mode.RemoveTooltip();
    g_modeMgr.m_curMode = saved;
}

class ChatFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        // Stops the setup before any directory is made if there is no temporary folder.
        ASSERT_FALSE(folder.empty());
        fs::create_directories(folder / "Chat");
        fs::create_directories(folder / "Report");
        fs::current_path(folder);
        std::memcpy(savedBase, g_baseDir, sizeof g_baseDir);
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", folder.string().c_str());
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the process has left the temporary folder by
        // the time temp goes away.
        std::memcpy(g_baseDir, savedBase, sizeof g_baseDir);
        fs::current_path(previous);
    }
    char savedBase[sizeof g_baseDir] = {};
    static std::string Read(const std::string& path) {
        // Binary mode keeps the carriage returns, which the comparisons depend on.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path previous;
    // Must stay above folder: members are initialised in the order of declaration, and folder
    // takes its path from this one.
    TempFolder temp;
    const fs::path folder{temp.Path()};
};

TEST_F(ChatFiles, SavedChatIsOneCrLfLinePerDisplayLine) {
    Owner owner;
    UIChatHisBox* box = MakeChat<UIChatHisBox>(owner, 120);
    box->AddTextWrapped(std::string(40, 'W').c_str(), 0, "Ann");
    box->AddLine("end", 0, nullptr);
    // Wrapped pieces are saved as separate lines, so the expected text is built from the rows and
    // not from the two texts added.
    std::string expected;
    for (const std::string& row : box->m_rows)
        expected += row + "\r\n";
    // The path is given with a backslash and read back with a slash, so saving has to turn one
    // into the other.
    EXPECT_EQ(box->SaveToFile("Chat\\saved.txt"), 1);
    EXPECT_EQ(Read("Chat/saved.txt"), expected);
    EXPECT_GE(box->m_rows.size(), 3u);
    // Only the owner of the file may read or write it; group and others get no rights.
    EXPECT_EQ(fs::status("Chat/saved.txt").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);

    box->AddLine("later", 0, nullptr);
    EXPECT_EQ(box->SaveToFile("Chat\\saved.txt"), 0); // an older log is never replaced
    EXPECT_EQ(Read("Chat/saved.txt"), expected);
    // The folder was never created, and saving reports failure without making it.
    EXPECT_EQ(box->SaveToFile("Missing\\saved.txt"), 0);
}

TEST_F(ChatFiles, PathsLeavingTheProgramFolderAreRefused) {
    Owner owner;
    UIChatHisBox* box = MakeChat<UIChatHisBox>(owner);
    box->AddLine("abc", 0, nullptr);
    // Covers an empty path, paths from the root or a drive, climbing out with either separator,
    // and a folder without a file name. "Chat\\..\\..\\x.txt" goes down one level and up two,
    // ending above the program folder.
    for (const char* path : {"", "/tmp/x.txt", "\\x.txt", "..\\x.txt", "Chat\\..\\..\\x.txt",
                             "C:\\x.txt", "Chat/../../x.txt", "Chat\\"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(box->SaveToFile(path), 0);
        EXPECT_EQ(box->SaveReport(path), 0);
    }
    // This is where the climbing paths would have put the file.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "x.txt"));
    EXPECT_EQ(box->SaveToFile(nullptr), 0);
}

TEST_F(ChatFiles, ReportsEndWithTheKeyOfTheirDigest) {
    struct Case {
        std::vector<std::string> lines;
        // Null where no fixed key is given; such a case is checked only against the digest
        // computed below.
        const char* key;
    } cases[] = {
        {{"abc"}, "L73ALY1RT2YXT0O0MFP315VJFL80"},
        {{}, "4GP0DO17QEWA10XQMN661GVW61Z0"},
        {{"Ann : hello", "Bob : hi there", ""}, nullptr},
    };
    for (const Case& c : cases) {
        Owner owner;
        UIChatHisBox* box = MakeChat<UIChatHisBox>(owner, 1200);
        std::string body;
        for (const std::string& line : c.lines) {
            box->AddLine(line.c_str(), 0, nullptr);
            body += line + "\r\n";
        }
        // Each case starts with no report on disk, so the bytes read are its own.
        fs::remove("Report/report.txt");
        ASSERT_EQ(box->SaveReport("Report\\report.txt"), 1);
        const std::string bytes = Read("Report/report.txt");
        // The body is followed by the 10 characters of the label and a 28-character key with no
        // line end: 5 + 10 + 28 = 43 bytes for "abc". Asserted first because the slices below rely
        // on it.
        ASSERT_EQ(bytes.size(), body.size() + 10 + 28);
        EXPECT_EQ(bytes.substr(0, body.size()), body);
        EXPECT_EQ(bytes.substr(body.size(), 10), "Key value:");
        const std::string key = bytes.substr(body.size() + 10);
        if (c.key) {
            EXPECT_EQ(key, c.key);
        }
        std::vector<uint8_t> digest;
        // The openssl tool works out the MD5 separately and over the body alone, so the label and
        // the key are not part of what is digested.
        ASSERT_TRUE(RunOpenssl("dgst -md5 -binary -out OUT IN",
                               std::vector<uint8_t>(body.begin(), body.end()), &digest));
        ASSERT_EQ(digest.size(), 16u);
        uint8_t hash[16];
        std::copy(digest.begin(), digest.end(), hash);
        EXPECT_EQ(ReportKey(hash), key);
    }
}

} // namespace
