// The guild window's frame (rights by tab, the tab strip, the saved place and page, the list
// rules) and its information page (the tendency dot, the relation lists and their menu, the
// emblem list and the emblem upload with its refusals).

#include "ui/windows/social/guild/guild_info_manage_wnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "support/bitmap_writer.h"
#include "support/box_answer_mode.h"
#include "support/python_tool.h"
#include "support/temp_folder.h"
#include "ui/controls/scroll_bar.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

TEST(GuildFrame, RightsByTabAndTheTabStrip) {
    // Each row pairs a tab with the bit its right has in the menu mask. A bit of 0 means the tab
    // is open to everyone, and -1 means there is no such tab.
    struct Case {
        int tab, bit;
    } cases[] = {{0, 0}, {1, 0x01}, {2, 0x02}, {3, 0}, {4, 0x10}, {5, 0x80}, {6, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GuildTabRight(c.tab), c.bit) << c.tab;
        // A mask with just the tab's own bit is enough, and for tabs 0 and 3 an empty mask will
        // do. Tab 6 stays refused even with every bit set.
        EXPECT_TRUE(c.bit < 0 ? !GuildTabAllowed(c.tab, 0xFFFFFFFFu)
                              : GuildTabAllowed(c.tab, uint32_t(c.bit)))
            << c.tab;
        if (c.bit > 0) {
            // The reverse check: every bit but the tab's own must not open it. For tab 4 the mask
            // is 0xFFFFFFEF.
            EXPECT_FALSE(GuildTabAllowed(c.tab, ~uint32_t(c.bit))) << c.tab;
        }
    }
    // Tabs are 66 pixels wide: 65 / 66 is 0, 66 / 66 is 1 and 395 / 66 is 5. The window is 400
    // wide, so x 396 to 399 falls past the sixth tab and gives 6, which GuildTabAllowed refuses.
    for (auto [x, tab] :
         {std::pair{0, 0}, {65, 0}, {66, 1}, {395, 5}, {396, 6}, {397, 6}, {398, 6}, {399, 6}})
        EXPECT_EQ(GuildTabAt(x), tab) << x;
}

TEST(GuildFrame, TwelveEntriesWithElevenVisibleScrollByOneRow) {
    GuildRowList list;
    list.visible = 11;
    list.UpdateScroll(12);
    EXPECT_EQ(list.scrollable, 1);
    // Turning the wheel down gives a negative delta but a positive step of three rows. The step is
    // not yet clamped; Scroll does that.
    EXPECT_EQ(list.WheelStep(-120), 3);
    EXPECT_EQ(list.WheelStep(120), -3);
    // Scroll returns the rows really moved, not those asked for. With 12 entries and 11 visible,
    // first can be 0 or 1, so a step of 3 moves 1 and the way back gives -1.
    EXPECT_EQ(list.Scroll(kWndMsgScrollRows, 3, 12), 1); // clamped at the last row
    EXPECT_EQ(list.first, 1);
    EXPECT_EQ(list.Scroll(kWndMsgScrollRows, -3, 12), -1);
    EXPECT_EQ(list.first, 0);
    // Rows start at y 65 and are 19 high, so y 255 is row 10, the last visible one. One row lower
    // is outside the list, although a twelfth entry exists.
    EXPECT_EQ(list.Hit(65 + 19 * 10, 65, 19, 11, 12), 10);
    EXPECT_EQ(list.Hit(65 + 19 * 11, 65, 19, 11, 12), -1);
    list.UpdateScroll(11); // exactly full: no scrolling, no wheel
    EXPECT_EQ(list.scrollable, 0);
    EXPECT_EQ(list.WheelStep(-120), 0);
    // The same spot with ten entries is a visible but empty row, and that is no hit either.
    EXPECT_EQ(list.Hit(65 + 19 * 10, 65, 19, 11, 10), -1);
}

using GuildInfoPage = GuildPageTest;

TEST_F(GuildInfoPage, FirstOpeningAndTheSavedPlaceAndPage) {
    auto* page = dynamic_cast<UIGuildInfoManageWnd*>(g_windowMgr.MakeWindow(kGuildWnd));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_x, 0);
    EXPECT_EQ(page->m_y, 34);
    EXPECT_EQ(page->m_w, 400);
    EXPECT_EQ(page->m_h, 317);
    page->Move(30, 50);
    // Closing the window writes its place to g_guildWndInfo and its page to the session. The next
    // opening starts from there and not from the first place of 0, 34.
    EXPECT_TRUE(g_windowMgr.DeleteWindow(kGuildWnd));
    EXPECT_EQ(g_guildWndInfo.x, 30);
    EXPECT_EQ(g_guildWndInfo.y, 50);
    EXPECT_EQ(g_session.m_guildTab, 0);
    g_windowMgr.ProcessMouse();
    page = dynamic_cast<UIGuildInfoManageWnd*>(g_windowMgr.MakeWindow(kGuildWnd));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_x, 30);
    EXPECT_EQ(page->m_y, 50);
}

TEST_F(GuildInfoPage, RightsAreAskedOnlyWhileUnknownAndBasicsWhileTheMasterIsUnknown) {
    // A mask with all bits set stands for rights not yet known, so opening the page asks for them.
    g_guildInfo.m_guildMenuMask = 0xFFFFFFFFu;
    g_guildInfo.m_masterName.clear();
    ASSERT_NE(Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd), nullptr);
    // The order of the requests is checked too. One of the two MM_REQ_GUILD_MENU calls with 0 is
    // there because the master's name is empty; the second opening below has a name and makes two
    // such calls instead of three.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_GUILD_MENU_INTERFACE, 0, 0},
                                                     {MM_REQ_GUILD_MENU, 0, 0},
                                                     {MM_REQ_GUILD_MENU, 0, 0},
                                                     {MM_REQ_GUILD_MENU, 1, 0},
                                                     {MM_REQ_GUILD_EMBLEM, 77, 0}}));
    EXPECT_EQ(g_guildInfo.m_relationsLoaded, 1);
    EXPECT_EQ(g_guildInfo.m_membersLoaded, 1);
    // The page asks while it opens, so it has to be closed before the second half can see a new
    // opening.
    g_windowMgr.RemoveAllWindows();
    // A mask of 0 is an answer, namely no rights at all, so it must not be asked for again. That
    // is what sets it apart from the full mask above.
    g_guildInfo.m_guildMenuMask = 0;
    g_guildInfo.m_masterName = "Ayla";
    ASSERT_NE(Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd), nullptr);
    EXPECT_TRUE(Calls(MM_REQ_GUILD_MENU_INTERFACE).empty());
    EXPECT_EQ(Calls(MM_REQ_GUILD_MENU).size(), 2u);
}

TEST_F(GuildInfoPage, ARefusedTabOrTheOwnTabDoesNothing) {
    g_guildInfo.m_guildMenuMask = 0;
    auto* page = Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
    ASSERT_NE(page, nullptr);
    m_mode.m_calls.clear();
    // At 66 pixels a tab these presses fall on tabs 1, 2, 4, 5, 6 and 0. Tab 3 is left out because
    // it needs no right and would open even with an empty mask.
    for (int x : {70, 140, 270, 340, 397, 10}) // members, positions, banished, notice, 6, own
        page->OnLBtnDown(x, 30);
    // The very same page must still be there, so a refused press neither closes nor rebuilds it.
    EXPECT_EQ(g_windowMgr.GetWindow(kGuildInfoManageWnd), page);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

TEST_F(GuildInfoPage, TheTendencyDotInSinglePrecision) {
    struct Case {
        // The middle is at 67, 232 and a value of 100 is 42 pixels away from it. A positive
        // vertical value goes up, so y gets smaller: 50, 50 gives 67 + 21 = 88 and 232 - 21 = 211.
        int h, v, x, y;
    } cases[] = {{100, -100, 109, 274}, {-100, 100, 25, 190}, {50, 50, 88, 211}, {0, 0, 67, 232}};
    for (const Case& c : cases) {
        int x = 0, y = 0;
        TendencyDot(c.h, c.v, x, y);
        EXPECT_EQ(x, c.x) << c.h;
        EXPECT_EQ(y, c.y) << c.v;
    }
    g_guildInfo.m_tendencyX = 50;
    g_guildInfo.m_tendencyY = 50;
    auto* page = Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
    ASSERT_NE(page, nullptr);
    page->OnDraw();
    // The dot begins at the point TendencyDot gives and is two pixels wide, so x 88 and 89 have
    // its colour and x 90 no longer does.
    EXPECT_EQ(At(*page, 88, 211), ChipPixel(2, 2));
    EXPECT_EQ(At(*page, 89, 212), ChipPixel(2, 2));
    EXPECT_EQ(At(*page, 90, 211), ChipPixel(6, 2));
    EXPECT_EQ(At(*page, 67, 200), ChipPixel(22, 2)); // the vertical axis
}

TEST_F(GuildInfoPage, FourAlliesShowThreeAndTheMenuBreaksTheChosenOne) {
    g_guildInfo.m_isMaster = 1;
    for (int i = 0; i < 4; ++i)
        g_guildInfo.m_relations.push_back({100 + i, 0, "ally" + std::to_string(i)});
    // Both kinds of relation sit in one list, told apart by the second number: 0 for an ally, 1
    // for a hostile guild.
    g_guildInfo.m_relations.push_back({200, 1, "foe"});
    auto* page = Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
    ASSERT_NE(page, nullptr);
    // Name rows are 16 pixels high from y 157, so this click at y 193 is row 2.
    page->OnRBtnUp(210, 157 + 16 * 2 + 4); // third ally
    EXPECT_EQ(page->m_allySelected, 2);
    EXPECT_EQ(page->m_hostileSelected, -1);
    ASSERT_NE(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    page->OnDraw();
    EXPECT_EQ(At(*page, 206, 157 + 32 + 14), ChipPixel(6, 2)); // its box
    // The menu's answer tells which item was chosen, not which guild. The page finds the guild
    // from its own selection: ally row 2 is id 102, sent with relation 0.
    page->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(Calls(MM_REQ_DELETE_RELATED_GUILD),
              (std::vector<ModeCall>{{MM_REQ_DELETE_RELATED_GUILD, 102, 0}}));
    m_mode.m_calls.clear();
    page->OnRBtnUp(210, 232); // the hostile guild
    // Choosing in one list clears the other. With both set, the same menu answer could not tell
    // which guild is meant.
    EXPECT_EQ(page->m_allySelected, -1);
    page->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(Calls(MM_REQ_DELETE_RELATED_GUILD),
              (std::vector<ModeCall>{{MM_REQ_DELETE_RELATED_GUILD, 200, 1}}));
}

TEST_F(GuildInfoPage, AnEmptyRowOrANonMasterOpensNoMenu) {
    g_guildInfo.m_relations.push_back({100, 0, "a"});
    g_guildInfo.m_relations.push_back({101, 0, "b"});
    auto* page = Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
    ASSERT_NE(page, nullptr);
    // The master flag is changed while the page is open, so it has to be read at the click and not
    // kept from the opening.
    g_guildInfo.m_isMaster = 1;
    page->OnRBtnUp(210, 157 + 32 + 4); // third row of two allies
    // An empty row still becomes the selected one. It is the missing guild behind it that keeps
    // the menu closed.
    EXPECT_EQ(page->m_allySelected, 2);
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    g_guildInfo.m_isMaster = 0;
    page->OnRBtnUp(210, 160); // selected, but nothing to offer
    EXPECT_EQ(page->m_allySelected, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    // A click beside the column leaves the selection as it was; it does not clear it.
    page->OnRBtnUp(300, 160); // outside the name column
    EXPECT_EQ(page->m_allySelected, 0);
}

// Fixture for the emblem tests. It points g_baseDir at a temporary folder with an emblem folder in
// it and makes the player the master. Tests write files with Put, open the list with OpenList and
// then choose an entry by its index.
class GuildEmblem : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        // g_baseDir is a global array, so its text is copied here and put back in TearDown.
        // Without that, later tests would look for files in this test's folder.
        std::snprintf(m_savedBase, sizeof m_savedBase, "%s", g_baseDir);
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_base.Path().c_str());
        std::filesystem::create_directories(Base() / "emblem");
        g_guildInfo.m_isMaster = 1;
    }
    void TearDown() override {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_savedBase);
        GuildPageTest::TearDown();
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before a page can read it. Binary mode keeps bytes equal to a newline from
        // being changed on Windows.
        std::ofstream(Base() / "emblem" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A 24-bit picture of noise, with noise after it up to `size` bytes.
    static std::vector<uint8_t> Noise(int w, int h, size_t size) {
        std::vector<uint8_t> bmp = MakeBmp(w, h, 24);
        // A fixed seed gives the same bytes on every run, so the compressed size does not vary.
        uint32_t seed = 12345;
        // The first 54 bytes are the bitmap's two headers and stay valid; noise replaces just the
        // pixels. For 24 x 24 the picture takes 54 + 24 * 24 * 3 = 1782 bytes, and the loop below
        // adds the rest up to the size asked for.
        for (size_t i = 54; i < bmp.size(); ++i)
            bmp[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        while (bmp.size() < size)
            bmp.push_back(uint8_t((seed = seed * 1103515245u + 12345u) >> 16));
        return bmp;
    }
    // Opens the page and then its emblem list by command 232. It can return null, so callers check
    // the page first.
    UIGuildInfoManageWnd* OpenList() {
        auto* page = Page<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
        if (page)
            page->SendMsg(nullptr, kWndMsgCommand, 232, 0, 0, 0);
        return page;
    }
    std::filesystem::path Base() const { return m_base.Path(); }
    TempFolder m_base;
    char m_savedBase[128] = {};
};

TEST_F(GuildEmblem, TheDropDownHeightFollowsTheNames) {
    for (int i = 0; i < 10; ++i) {
        // At this point nine pictures, e0 to e8, are in the folder. At 16 pixels a name that makes
        // 144. The tenth is written after this check and gives 160 at the end.
        if (i == 9) {
            UIGuildInfoManageWnd* page = OpenList();
            ASSERT_NE(page, nullptr);
            UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->m_h, 144);
            EXPECT_EQ(list->m_w, 160);
            EXPECT_EQ(list->m_x, page->m_x + page->m_w - 163 + 1);
            EXPECT_EQ(list->m_y, page->m_y + 86 + 1);
            // The page is closed so that the second OpenList makes a new one, which has to find
            // the files added since.
            g_windowMgr.RemoveAllWindows();
        }
        Put("e" + std::to_string(i) + ".bmp", MakeSolidBmp(24, 24, 0x123456));
    }
    // A file of another type must not get a row: the height below is still that of ten names.
    Put("notes.txt", {1, 2, 3});
    ASSERT_NE(OpenList(), nullptr);
    UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_h, 160);
}

TEST_F(GuildEmblem, APictureIsSentCompressedAndInflatesToTheFile) {
    const std::vector<uint8_t> file = MakeBmp(24, 24, 24);
    Put("lion.bmp", file);
    UIGuildInfoManageWnd* page = OpenList();
    ASSERT_NE(page, nullptr);
    m_mode.m_calls.clear();
    page->SendMsg(nullptr, kWndMsgListSelected, 0, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 2u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_REGISTER_EMBLEM);
    // The request carries the address and size of the page's own buffer, not a copy. The bytes
    // must therefore stay in place in m_emblemBytes until the request has been handled.
    EXPECT_EQ(m_mode.m_calls[0].a, intptr_t(page->m_emblemBytes.data()));
    EXPECT_EQ(m_mode.m_calls[0].b, intptr_t(page->m_emblemBytes.size()));
    // After sending the new emblem the page asks for the guild's emblem again, in this order.
    EXPECT_EQ(m_mode.m_calls[1], (ModeCall{MM_REQ_GUILD_EMBLEM, 77, 0}));
    const std::filesystem::path packed = Base() / "packed.bin";
    std::ofstream(packed, std::ios::binary)
        .write(reinterpret_cast<const char*>(page->m_emblemBytes.data()),
               std::streamsize(page->m_emblemBytes.size()));
    // Python's zlib unpacks the data, so the check does not depend on the program's own code to
    // undo what it packed.
    const std::string script = "import sys, zlib\n"
                               "a = zlib.decompress(open(sys.argv[1], 'rb').read())\n"
                               "b = open(sys.argv[2], 'rb').read()\n"
                               "print('same' if a == b else 'differ')\n";
    std::string printed;
    ASSERT_TRUE(
        RunPython(script, {packed.string(), (Base() / "emblem" / "lion.bmp").string()}, &printed));
    // Just four letters are compared because print adds a line end. The other answer would give
    // "diff".
    EXPECT_EQ(printed.substr(0, 4), "same");
}

TEST_F(GuildEmblem, RefusedFilesSendNothing) {
    // One pixel too wide: the file is small enough, so it is the picture's size that refuses it.
    Put("wide.bmp", MakeBmp(25, 24, 24));
    std::vector<uint8_t> padded = MakeBmp(24, 24, 24);
    // The picture itself is a valid 24 x 24 one. The zeros after it bring the file to 17408 bytes,
    // so the file size alone is the reason for kTooBig.
    padded.resize(17 * 1024, 0);
    Put("big.bmp", padded);
    UIGuildInfoManageWnd* page = OpenList();
    ASSERT_NE(page, nullptr);
    // The list is in order of name, so index 0 is big.bmp and index 1 is wide.bmp in the choices
    // below.
    ASSERT_EQ(page->m_emblemFiles, (std::vector<std::string>{"big.bmp", "wide.bmp"}));
    std::vector<uint8_t> out;
    const std::string folder = UIGuildInfoManageWnd::EmblemFolder();
    EXPECT_EQ(PrepareEmblemUpload(folder, "big.bmp", page->m_emblemFiles, out),
              EmblemRefusal::kTooBig);
    EXPECT_EQ(PrepareEmblemUpload(folder, "wide.bmp", page->m_emblemFiles, out),
              EmblemRefusal::kNotEmblem);
    // A name has to be one of the listed entries. The first of these leads to a file that does
    // exist, yet it is refused as a name before its picture is looked at.
    for (const char* name : {"../emblem/wide.bmp", "..", "missing.bmp"})
        EXPECT_EQ(PrepareEmblemUpload(folder, name, page->m_emblemFiles, out),
                  EmblemRefusal::kBadName)
            << name;
    EXPECT_TRUE(out.empty());
    m_mode.m_calls.clear();
    // The first two are the refused files; 2 is just past the end of the list and -1 is no entry
    // at all.
    for (int index : {0, 1, 2, -1})
        page->SendMsg(nullptr, kWndMsgListSelected, index, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

TEST_F(GuildEmblem, APictureThatDoesNotCompressEnoughIsRefusedWithABox) {
    // Size and format are acceptable here, so the file gets as far as being compressed. Noise
    // hardly shrinks, and that is what refuses it.
    Put("noise.bmp", Noise(24, 24, 2400));
    UIGuildInfoManageWnd* page = OpenList();
    ASSERT_NE(page, nullptr);
    m_mode.m_calls.clear();
    // This mode stands in for the current one while the message box is up and answers it with 138.
    // The manager holds its address, so m_mode is put back before answer goes out of scope.
    BoxAnswerMode answer(&m_mode, 138);
    g_modeMgr.m_curMode = &answer;
    page->SendMsg(nullptr, kWndMsgListSelected, 0, 0, 0, 0);
    g_modeMgr.m_curMode = &m_mode;
    EXPECT_EQ(answer.m_texts.size(), 1u);
    EXPECT_TRUE(m_mode.m_calls.empty());
    // The refused bytes are not kept in the page either.
    EXPECT_TRUE(page->m_emblemBytes.empty());
}

} // namespace
