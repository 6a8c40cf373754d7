// The guild's notice page (the send button follows the focus, the body as sent, the field
// limits) and its banished-member page (rows, scrolling and selection).

#include "ui/windows/social/guild/guild_notice_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

// Each test starts as the guild's master with the notice "Meet" / "At the well" stored in
// g_guildInfo, so whatever a page shows was copied from there as it opened. Page<> clears the
// recorded calls before it creates the window, so a test that wants only later requests has to
// clear m_mode.m_calls again.
class GuildNotice : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        g_guildInfo.m_isMaster = 1;
        g_guildInfo.m_noticeSubject = "Meet";
        g_guildInfo.m_noticeBody = "At the well";
    }
    void TearDown() override {
        // The focus is given up before the base teardown removes the windows, while the edit that
        // holds it still exists.
        g_windowMgr.SetFocusEdit(nullptr);
        GuildPageTest::TearDown();
    }
};

TEST_F(GuildNotice, TheSendButtonFollowsTheFocusNotTheText) {
    auto* page = Page<UIGuildNoticeWnd>(kGuildNoticeWnd);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), page->m_subject);
    EXPECT_EQ(page->m_subject->m_text, "Meet");
    EXPECT_EQ(page->m_body[0]->m_text, "At the well");
    EXPECT_EQ(page->m_body[1]->m_text, "");
    // An x of -200 is how the page hides a button: the 42 pixel picture then ends at -158, left of
    // the page.
    EXPECT_EQ(page->m_send->m_x, -200);
    g_windowMgr.SetFocusEdit(page->m_body[0]); // the subject lost the focus
    // Losing the focus is enough to mark a field as edited, even with its text unchanged. The
    // button waits until the subject and the body are both marked, so one flag leaves it parked.
    EXPECT_EQ(page->m_subjectEdited, 1);
    EXPECT_EQ(page->m_send->m_x, -200);
    g_windowMgr.SetFocusEdit(page->m_body[1]); // and a body line
    EXPECT_EQ(page->m_send->m_x, page->m_w - 46);
    EXPECT_EQ(page->m_send->m_y, page->m_h - 24);
    m_mode.m_calls.clear();
    // Command 231 sends the notice. The request carries the guild id 77 from the fixture, and
    // sending clears both flags, which parks the button again.
    page->SendMsg(nullptr, kWndMsgCommand, 231, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_GUILD_NOTICE);
    EXPECT_EQ(m_mode.m_calls[0].a, 77);
    EXPECT_EQ(page->m_send->m_x, -200);
    EXPECT_EQ(page->m_subjectEdited + page->m_bodyEdited, 0);
}

TEST_F(GuildNotice, OthersNeverSeeTheButtonNorSend) {
    g_guildInfo.m_isMaster = 0;
    auto* page = Page<UIGuildNoticeWnd>(kGuildNoticeWnd);
    ASSERT_NE(page, nullptr);
    // The focus moves through both fields and the page is refreshed, so neither the edit flags nor
    // a reload may bring the button out for a plain member.
    g_windowMgr.SetFocusEdit(page->m_body[0]);
    g_windowMgr.SetFocusEdit(page->m_subject);
    page->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    EXPECT_EQ(page->m_send->m_x, -200);
    m_mode.m_calls.clear();
    // The command is sent straight to the page, because hiding the button must not be the only
    // thing that stops a member.
    page->SendMsg(nullptr, kWndMsgCommand, 231, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

TEST_F(GuildNotice, TheBodyJoinsFilledLinesAndTheFieldsStopAtThePacket) {
    const std::string lines[] = {"a", "", "b"};
    // Empty lines are skipped and every filled line is followed by a space, the last one too: "a",
    // "", "b" becomes "a b ".
    EXPECT_EQ(JoinNoticeLines(lines, 3), "a b ");
    EXPECT_EQ(JoinNoticeLines(lines + 1, 1), "");
    auto* page = Page<UIGuildNoticeWnd>(kGuildNoticeWnd);
    ASSERT_NE(page, nullptr);
    page->m_subject->SetText(std::string(80, 's').c_str());
    page->m_body[2]->SetText(std::string(150, 'b').c_str());
    // The limits leave one byte for the closing zero in the packet's fields of 60 and 120 bytes.
    EXPECT_EQ(page->m_subject->m_text.size(), 59u);
    EXPECT_EQ(page->m_body[2]->m_text.size(), 119u);
}

using GuildBanished = GuildPageTest;

TEST_F(GuildBanished, TwelveEntriesScrollByOneAndRowsShowNameAndReason) {
    for (int i = 0; i < 12; ++i)
        g_guildInfo.m_banished.push_back({"n" + std::to_string(i), "", "r" + std::to_string(i)});
    auto* page = Page<UIGuildBanishedMemberWnd>(kGuildBanishedMemberWnd);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Calls(MM_REQ_GUILD_MENU), (std::vector<ModeCall>{{MM_REQ_GUILD_MENU, 4, 0}}));
    EXPECT_EQ(page->m_list.scrollable, 1);
    page->OnWheel(-120);
    EXPECT_EQ(page->m_list.first, 1);
    page->OnDraw();
    EXPECT_EQ(page->m_names[0]->m_fullText, "n1");
    // Eleven rows are visible, so twelve entries leave one step to scroll. With first at 1, the
    // last row (10) shows entry 11.
    EXPECT_EQ(page->m_reasons[10]->m_fullText, "r11");
    EXPECT_EQ(page->m_reasons[10]->m_x, 91);
    // Rows start at y 65 and are 19 high. The click at 106 falls in visible row 2, and adding the
    // scroll offset of 1 selects entry 3. The click at 274 below lies just past row 10 and clears
    // the selection.
    page->OnLBtnDown(20, 65 + 19 * 2 + 3);
    EXPECT_EQ(page->m_list.selected, 3);
    page->OnLBtnDown(20, 65 + 19 * 11);
    EXPECT_EQ(page->m_list.selected, -1);
}

} // namespace
