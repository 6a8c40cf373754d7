// The guild's position page: rights toggled, names and rates committed when the edit loses the
// focus (scrolling too), edits of no row, the limit of one packet and the read-only page.

#include "ui/windows/social/guild/guild_position_manage_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "support/box_answer_mode.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

// Ranking, position id and pay rate all equal the index of the entry, and the title repeats it, so
// a wrong value in a test shows at once which row it came from. Edits gather in the page's
// m_pending, keyed by position, and leave it only when OK (command 138) hands them to g_guildInfo.
class GuildPositions : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        g_guildInfo.m_isMaster = 1;
        for (int i = 0; i < 12; ++i) {
            GuildPosition p;
            p.m_ranking = i;
            p.m_positionId = i;
            p.m_title = "rank" + std::to_string(i);
            p.m_payRate = i;
            g_guildInfo.m_positions.push_back(p);
        }
    }
    void TearDown() override {
        g_windowMgr.SetFocusEdit(nullptr);
        GuildPageTest::TearDown();
    }
    // The page is drawn once before a test reaches for its row controls or pixels. A null page is
    // passed back for the caller's ASSERT_NE.
    UIGuildPositionManageWnd* Open() {
        auto* page = Page<UIGuildPositionManageWnd>(kGuildPositionManageWnd);
        if (page)
            page->OnDraw();
        return page;
    }
};

TEST_F(GuildPositions, ARightToggledTwiceStaysPending) {
    UIGuildPositionManageWnd* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_invite[2], nullptr);
    EXPECT_EQ(page->m_ok->m_y, -200);
    // Setting a right and taking it back ends at the starting value, yet entry 2 still counts as
    // changed: pending means touched, not different.
    page->m_invite[2]->SetCheck(1);
    page->m_invite[2]->SetCheck(0);
    page->m_expel[3]->SetCheck(1);
    ASSERT_EQ(page->m_pending.size(), 2u);
    EXPECT_EQ(page->m_pending[2].m_canInvite, 0);
    EXPECT_EQ(page->m_pending[3].m_canExpel, 1);
    EXPECT_EQ(page->m_pending[3].m_canInvite, 0);
    EXPECT_EQ(page->m_ok->m_y, page->m_h - 23);
    // A reload shows the server's list but keeps the edits for OK.
    page->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    EXPECT_EQ(page->m_pending.size(), 2u);
    m_mode.m_calls.clear();
    // OK moves the edits into g_guildInfo.m_pendingPositionEdits, where the request finds them,
    // and sends one message without arguments. The empty m_pending then hides the button again.
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_CHANGE_POSITION_INFO, 0, 0}}));
    EXPECT_EQ(g_guildInfo.m_pendingPositionEdits.size(), 2u);
    EXPECT_TRUE(page->m_pending.empty());
    EXPECT_EQ(page->m_ok->m_y, -200);
}

TEST_F(GuildPositions, ATypedNameIsCommittedByScrollingToItsOwnRow) {
    UIGuildPositionManageWnd* page = Open();
    ASSERT_NE(page, nullptr);
    UIEditCtrlVarId* name = page->m_nameEdits[4];
    ASSERT_NE(name, nullptr);
    g_windowMgr.SetFocusEdit(name);
    name->SetText("Scout of the north gate"); // 23 bytes
    // The scroll has to take the focus away before it moves the list. The fifth edit still stands
    // for entry 4 at that moment; were the list moved first, the name would be stored for entry 5.
    page->OnWheel(-120);
    EXPECT_EQ(page->m_list.first, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    ASSERT_EQ(page->m_pending.count(4), 1u);
    EXPECT_EQ(page->m_pending[4].m_title, "Scout of the north gate");
    EXPECT_EQ(page->m_positions[4].m_title, "Scout of the north gate");

    // Names stop at the packet's 23 bytes; a rate that is no number is 0.
    UIEditCtrlVarId* tax = page->m_taxEdits[0];
    // The list is still scrolled by one, so the first row's controls now edit entry 1, which is
    // why m_pending[1] is checked below.
    g_windowMgr.SetFocusEdit(page->m_nameEdits[0]);
    page->m_nameEdits[0]->SetText("abcdefghijklmnopqrstuvwxyz");
    // Moving the focus to the rate edit commits the name, just as dropping the focus altogether
    // does for the rate further down.
    g_windowMgr.SetFocusEdit(tax);
    // Of the 26 letters typed, 23 remain, "a" to "w".
    EXPECT_EQ(page->m_pending[1].m_title, "abcdefghijklmnopqrstuvw");
    tax->SetText("x7");
    g_windowMgr.SetFocusEdit(nullptr);
    EXPECT_EQ(page->m_pending[1].m_payRate, 0);
}

TEST_F(GuildPositions, AnEditOfNoRowChangesNothing) {
    UIGuildPositionManageWnd* page = Open();
    ASSERT_NE(page, nullptr);
    // This edit has the id of a name edit but belongs to none of the page's rows. The page must
    // not take it for row 0, whose title is checked at the end.
    UIEditCtrlVarId stray;
    stray.m_id = 229;
    for (int control : {229, 230, 167})
        page->SendMsg(&stray, kWndMsgCommand, control, 1, 0, 0);
    EXPECT_TRUE(page->m_pending.empty());
    EXPECT_EQ(page->m_positions[0].m_title, "rank0");
}

TEST_F(GuildPositions, MoreChangesThanOnePacketCarriesStayPending) {
    UIGuildPositionManageWnd* page = Open();
    ASSERT_NE(page, nullptr);
    // One packet holds 51 entries. At 40 bytes each (four 32-bit values and a 24 byte name) plus a
    // 4 byte header, 51 entries make 2044 bytes and 52 would make 2084.
    for (int i = 0; i < 52; ++i)
        page->m_pending[i] = GuildPosition{};
    m_mode.m_calls.clear();
    BoxAnswerMode answer(&m_mode, 138);
    // The answering mode takes the place of the recording one only while the refused OK is
    // handled. Its single text is the message box shown to the player, and the empty
    // m_mode.m_calls shows that no request slipped through after it.
    g_modeMgr.m_curMode = &answer;
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    g_modeMgr.m_curMode = &m_mode;
    EXPECT_EQ(answer.m_texts.size(), 1u);
    EXPECT_EQ(page->m_pending.size(), 52u);
    EXPECT_TRUE(m_mode.m_calls.empty());
    // Removing key 51 leaves the keys 0 to 50, exactly the 51 that fit, and the same command now
    // goes through.
    page->m_pending.erase(51);
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(g_guildInfo.m_pendingPositionEdits.size(), 51u);
}

TEST_F(GuildPositions, OthersSeeTheRightsAsPicturesAndNoOk) {
    // The role and the right are set before the page opens, because the page creates texts instead
    // of edits and check boxes for a plain member.
    g_guildInfo.m_isMaster = 0;
    g_guildInfo.m_positions.front().m_canInvite = 1;
    UIGuildPositionManageWnd* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nameEdits[0], nullptr);
    EXPECT_EQ(page->m_invite[0], nullptr);
    ASSERT_NE(page->m_nameTexts[0], nullptr);
    EXPECT_EQ(page->m_nameTexts[0]->m_x, 59);
    // The fixture paints the checked picture white and the unchecked one black, so one pixel in
    // the first row tells the state: the invite right at x 204 is set, the other right at x 265 is
    // not.
    EXPECT_EQ(At(*page, 204, 65 + 5), 0xFFFFFFu); // checked picture
    EXPECT_EQ(At(*page, 265, 65 + 5), 0x000000u); // unchecked picture
    // Even a command that names a right directly must leave no pending edit on the read-only page.
    page->SendMsg(nullptr, kWndMsgCommand, 167, 1, 0, 0);
    EXPECT_TRUE(page->m_pending.empty());
    EXPECT_EQ(page->m_ok->m_y, -200);
}

} // namespace
