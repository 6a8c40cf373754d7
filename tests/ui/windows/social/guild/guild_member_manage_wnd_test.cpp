// The guild's member page: the jobs named by sex, the position drop-down, changes kept until
// sent (and through a reload), the limit of one packet, the member menu by role and its
// commands, and the selection that starts on the eleventh member.

#include "ui/windows/social/guild/guild_member_manage_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "files/action.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "render/device/sprite_resource_seams.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"
#include "ui/controls/bitmap_button.h"
#include "ui/windows/social/guild/guild_dialogs.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

// Makes a member whose title matches the fixture's title for that position, so a test can tell a
// changed title from an old one.
GuildMember Member(int account, int charId, const char* name, int position, int online = 0) {
    GuildMember m;
    m.m_accountId = account;
    m.m_charId = charId;
    m.m_memberName = name;
    m.m_positionId = position;
    m.m_positionTitle = "p" + std::to_string(position);
    m.m_online = online;
    return m;
}

// Fixture with a guild of three: Ayla, the player and master in position 0, Brin, online in
// position 2, and Cato, offline in position 3. Tests change the session or g_guildInfo and look at
// what the page shows, keeps pending or asks for.
class GuildMembers : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        m_texts.Set({{129, "info"},
                     {508, "leave"},
                     {509, "expel"},
                     {1330, "invite %s"},
                     {862, "Swordsman"},
                     {875, "Swordswoman"},
                     {868, "Knight"},
                     {881, "Dame"}});
        g_session.m_charId = 11;
        g_session.m_accountId = 1;
        // Four titles are filled in, and the position drop-down lists that many names.
        for (int i = 0; i < 4; ++i)
            g_guildInfo.m_positionTitles[i] = "p" + std::to_string(i);
        g_guildInfo.m_members = {Member(1, 11, "Ayla", 0, 1), Member(2, 22, "Brin", 2, 1),
                                 Member(3, 33, "Cato", 3)};
        g_guildInfo.m_isMaster = 1;
    }
    void TearDown() override {
        m_texts.Restore();
        // The session is a global shared by the tests, so the job names, the party and the
        // player's ids set here are cleared again.
        g_session.m_jobNames.clear();
        g_session.m_partyList.clear();
        g_session.m_charId = 0;
        g_session.m_accountId = 0;
        GuildPageTest::TearDown();
    }
    // Reduces a row's menu to its command numbers, so a test can compare which items are offered,
    // and in what order, without their texts.
    std::vector<int> Commands(const UIGuildMemberManageWnd& page, int index) const {
        std::vector<int> out;
        for (const GuildMenuItem& item : page.MenuFor(index))
            out.push_back(item.command);
        return out;
    }
    MsgTextOverrides m_texts;
};

TEST_F(GuildMembers, JobsNamedBySexOnTheirServices) {
    g_session.m_jobNames.assign(4050, "");
    g_session.m_jobNames[1] = "sword";
    g_session.m_jobNames[7] = "knight";
    g_session.m_jobNames[13] = "knight"; // the mounted knight shares the name
    g_session.m_jobNames[30] = "other";
    // Services 5, 6 and 12 take the name by sex from the message texts, with sex 1 for the male
    // form. Job 30 has no such pair and keeps its table name even there, and service 0 uses the
    // table for every job.
    struct Case {
        int service, job, sex;
        std::string shown;
    } cases[] = {
        {5, 1, 1, "Swordsman"}, {5, 1, 0, "Swordswoman"}, {6, 13, 1, "Knight"},
        {12, 13, 0, "Dame"},    {12, 30, 1, "other"},     {0, 1, 1, "sword"},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        EXPECT_EQ(GuildMemberJobName(c.job, c.sex), c.shown) << c.service << " " << c.job;
    }
}

TEST_F(GuildMembers, TheDropDownHoldsThePositionsAndTheChangeWaitsForOk) {
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_positionButtons[1], nullptr);
    // The sender tells the page which row was meant: the button of row 1 selects Brin before the
    // list opens.
    page->SendMsg(page->m_positionButtons[1], kWndMsgCommand, 227, 0, 0, 0);
    EXPECT_EQ(page->m_list.selected, 1);
    UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_h, 64); // four names
    EXPECT_EQ(list->m_w, 150);
    // Rows are 35 pixels apart, so the list for row 1 opens one row lower than the one for row 0
    // would.
    EXPECT_EQ(list->m_y, page->m_y + 100 + 35 + 1);
    // The titles are added while the page is open, so the list must be filled anew at each
    // opening. Six names at 16 pixels would need 96, but the height stops at 80, which is five
    // rows.
    g_guildInfo.m_positionTitles[4] = "p4";
    g_guildInfo.m_positionTitles[5] = "p5";
    page->SendMsg(page->m_positionButtons[1], kWndMsgCommand, 227, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kComboBoxWnd)->m_h, 80); // six names

    // The OK button is out of its place until there is something to send. The first pending change
    // brings it to 23 pixels above the bottom edge.
    const int hiddenY = page->m_ok->m_y;
    page->SendMsg(nullptr, kWndMsgListSelected, 3, 0, 0, 0);
    page->SendMsg(nullptr, kWndMsgListSelected, 1, 0, 0, 0); // the second choice wins
    // Pending changes are keyed by character id, here 22, so a second choice for Brin replaces the
    // first instead of adding to it.
    ASSERT_EQ(page->m_pending.size(), 1u);
    EXPECT_EQ(page->m_pending[22].m_positionId, 1);
    EXPECT_EQ(page->m_ok->m_y, page->m_h - 23);
    EXPECT_NE(hiddenY, page->m_ok->m_y);
    // Into or out of the master's position, or the same position, changes nothing.
    for (int p : {0, -1, 1})
        page->SendMsg(nullptr, kWndMsgListSelected, p, 0, 0, 0);
    // Row 0 is the master, who cannot be moved to another position from here, so the count stays
    // at one.
    page->m_list.selected = 0;
    page->SendMsg(nullptr, kWndMsgListSelected, 2, 0, 0, 0);
    EXPECT_EQ(page->m_pending.size(), 1u);

    // A reload keeps the change and shows its title.
    page->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    // g_guildInfo still has Brin in position 2. The reload copies the members anew and must then
    // lay the pending change over them, or the player's choice would vanish from view before it is
    // sent.
    EXPECT_EQ(page->m_members[1].m_positionId, 1);
    EXPECT_EQ(page->m_members[1].m_positionTitle, "p1");
    EXPECT_EQ(page->m_pending.size(), 1u);

    m_mode.m_calls.clear();
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // The request itself carries no data. The changes travel in
    // g_guildInfo.m_pendingMemberPositions, and the page's own list is empty afterwards so they
    // are not sent twice.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_CHANGE_MEMBER_POSITIONS, 0, 0}}));
    EXPECT_TRUE(page->m_pending.empty());
    ASSERT_EQ(g_guildInfo.m_pendingMemberPositions.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_pendingMemberPositions[22].m_accountId, 2);
}

TEST_F(GuildMembers, MoreChangesThanOnePacketCarriesStayPending) {
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    // One more than the limit, then exactly the limit. With 171 nothing is cut off to make it fit:
    // a box appears, all changes stay pending and no request is made.
    for (int n : {171, 170}) {
        page->m_pending.clear();
        for (int i = 0; i < n; ++i)
            page->m_pending[i] = GuildMemberPosition{i, i, 1};
        m_mode.m_calls.clear();
        BoxAnswerMode answer(&m_mode, 138);
        if (n == 171)
            g_modeMgr.m_curMode = &answer;
        page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        if (n == 171) {
            EXPECT_EQ(answer.m_texts.size(), 1u);
            EXPECT_EQ(page->m_pending.size(), 171u);
            EXPECT_TRUE(m_mode.m_calls.empty());
        } else {
            EXPECT_TRUE(answer.m_texts.empty());
            EXPECT_TRUE(page->m_pending.empty());
            EXPECT_EQ(g_guildInfo.m_pendingMemberPositions.size(), 170u);
            EXPECT_EQ(m_mode.m_calls.size(), 1u);
        }
    }
}

TEST_F(GuildMembers, TheMenuByRole) {
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    // The master: the own row offers information only; others can be expelled.
    EXPECT_EQ(Commands(*page, 0), (std::vector<int>{18}));
    EXPECT_EQ(Commands(*page, 1), (std::vector<int>{18, 16}));
    // In a party without Brin, the online Brin can be invited; Cato is offline.
    g_session.m_partyList.resize(1);
    g_session.m_partyList.front().m_name = "Dara";
    auto items = page->MenuFor(1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].command, 5);
    EXPECT_EQ(items[2].text, "invite Brin");
    EXPECT_EQ(Commands(*page, 2), (std::vector<int>{18, 16}));
    // A member with the expel right expels others but the master, and may leave.
    g_session.SetCharName("Brin");
    g_session.m_charId = 22;
    g_guildInfo.m_canExpel = 1;
    // Ayla is online and not in the party, so she can be invited, but as holder of the master's
    // position she gets no expel item.
    EXPECT_EQ(Commands(*page, 0), (std::vector<int>{18, 5}));
    EXPECT_EQ(Commands(*page, 1), (std::vector<int>{18, 17}));
    // Cato can be expelled, but he is offline, so there is no invitation.
    EXPECT_EQ(Commands(*page, 2), (std::vector<int>{18, 16}));
    // There are three members, so -1 and 3 are the first rows outside on either side. They give an
    // empty menu.
    EXPECT_TRUE(page->MenuFor(-1).empty());
    EXPECT_TRUE(page->MenuFor(3).empty());
}

TEST_F(GuildMembers, TheMenuCommands) {
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    // Row and menu items are set by hand, because a chosen item is just an index into m_menuItems.
    // Its command then acts on the selected member, here Cato.
    page->m_list.selected = 2;
    page->m_menuItems = {{"info", 18}, {"expel", 16}};
    m_mode.m_calls.clear();
    page->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    // The information request names the member by account id, which is 3 for Cato.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_GUILD_0157, 3, 0}}));
    page->SendMsg(nullptr, kWndMsgMenuChosen, 1, 0, 0, 0);
    // Expelling does not send a request yet. It opens the reason box and hands it 77, the account
    // id and the character id; the request follows from that box's OK.
    auto* expel =
        dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.GetWindow(kGuildBanReasonDescWnd));
    ASSERT_NE(expel, nullptr);
    EXPECT_EQ(expel->m_member[0], 77);
    EXPECT_EQ(expel->m_member[1], 3);
    EXPECT_EQ(expel->m_member[2], 33);
    page->m_list.selected = 7; // past the end: nothing
    m_mode.m_calls.clear();
    page->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

TEST_F(GuildMembers, TheEleventhMemberStartsSelected) {
    g_guildInfo.m_members.clear();
    for (int i = 0; i < 12; ++i)
        g_guildInfo.m_members.push_back(Member(i + 1, 100 + i, "m", 1));
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    // With twelve members the page selects index 10 on opening, although the list still stands at
    // the top and that row is out of view.
    EXPECT_EQ(page->m_list.selected, 10);
    EXPECT_EQ(page->m_list.scrollable, 1);
    page->OnWheel(-120);
    page->OnWheel(-120);
    page->OnWheel(-120);
    // Five rows are visible, so first can be at most 12 - 5 = 7. Three turns of three rows would
    // reach 9 and are held there.
    EXPECT_EQ(page->m_list.first, 7);
    page->OnDraw();
    EXPECT_EQ(At(*page, 100, 81 + 35 * 3 + 30), ChipPixel(6, 2)); // row 3 is member 10
    // A click has to add the scroll position: the top row on screen is now member 7, not 0.
    page->OnLBtnDown(100, 81 + 5);
    EXPECT_EQ(page->m_list.selected, 7);
    // The three edges of the row area: one pixel above the first row, just below the fifth, and to
    // the left of the rows.
    EXPECT_EQ(page->HitTestRow(100, 80), -1);
    EXPECT_EQ(page->HitTestRow(100, 81 + 35 * 5), -1);
    EXPECT_EQ(page->HitTestRow(3, 100), -1);
}

// Online members show their head: the second layer of the head's first frame, from the
// renderer's sprite atlas, at (8, row + 3); offline members show none.
class GuildMemberHeads : public GuildMembers {
protected:
    // Builds all that a head needs before the page is drawn: the resource types, a device, the
    // session's name tables, and one sprite and action file under the names the session gives
    // them.
    void AddFiles() override {
        RegisterSpriteResources();
        RegisterActionResources();
        ASSERT_TRUE(StartTestDevice(TestDeviceSetup{640, 480}));
        InstallSpriteResourceSeams();
        // The result tells whether this call made the manager. TearDown destroys it just in that
        // case, so an instance owned by someone else is left alone.
        m_madeBuilder = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
        SpriteFixture s;
        SpriteFrameFixture f;
        f.width = f.height = 20;
        // 20 x 20 pixels, all of palette index 1, so any point inside the head has the one colour
        // the test looks for. Palette entries are four bytes long, which puts index 1 at bytes 4
        // to 6.
        f.indexes.assign(400, 1);
        s.paletteFrames.push_back(f);
        s.palette[4] = 0x20; // index 1: red 0x20, green 0xC0, blue 0x40
        s.palette[5] = 0xC0;
        s.palette[6] = 0x40;
        ActionFixture a;
        ActionFrameFixture frame;
        ActionLayerFixture none, head;
        // The first layer has no sprite. If the page drew that one instead of the second, no head
        // would appear and the test would fail.
        none.spriteIndex = -1;
        head.width = head.height = 20;
        frame.layers = {none, head};
        a.actions.push_back({frame});
        const std::vector<uint8_t> spr = WriteSprite(s), act = WriteAction(a);
        // Every member of the fixture has job 0, sex 0 and head style 0.
        int style = 0;
        std::string sprName, actName;
        // The file names are asked from the session rather than written out here, so the files lie
        // where a lookup for job 0, sex 0 and style 0 will search.
        g_session.GetHeadSprName(sprName, 0, 0, &style);
        g_session.GetHeadActName(actName, 0, 0, &style);
        ASSERT_FALSE(sprName.empty());
        File("data\\sprite\\" + sprName, spr);
        File("data\\sprite\\" + actName, act);
    }
    void TearDown() override {
        // The base goes first and the resource manager last, so the manager is still there while
        // the rest of the fixture is taken down.
        GuildMembers::TearDown();
        if (m_madeBuilder)
            CUIResourceMgr::DestroyInstance();
    }
    bool m_madeBuilder = false;
};

TEST_F(GuildMemberHeads, OnlineMembersShowTheirHeads) {
    auto* page = Page<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    page->OnDraw();
    // The point is the middle of the 20 x 20 head: 10 pixels in from its corner at x 8, y 81 + 3.
    // The next two rows are 35 and 70 pixels lower.
    EXPECT_EQ(At(*page, 8 + 10, 81 + 3 + 10), 0x20C040u);      // Ayla, online
    EXPECT_EQ(At(*page, 8 + 10, 81 + 35 + 3 + 10), 0x20C040u); // Brin, online
    EXPECT_NE(At(*page, 8 + 10, 81 + 70 + 3 + 10), 0x20C040u); // Cato, offline
    // The head ends at x 28, so x 33 already shows the row's background. This proves that the
    // colour above comes from the head and not from the whole row.
    EXPECT_EQ(At(*page, 8 + 25, 81 + 3 + 10), 0xE2FFE4u);      // beside it the online row's colour
}

} // namespace
