// The boxes around the guild window: the name box (Enter, an empty name, the two kinds), the
// helper's buttons and its drag by the title bar carrying the creation box, the tips file, and
// the leave and expel reason boxes.

#include "ui/windows/social/guild/guild_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "support/fake_clock.h"
#include "support/fake_text_files.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "text/word_filter.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

// Fixture for the boxes. It puts a known text under message 2080 and opens a chat window whose
// lines are recorded. The tests drive a box through SendMsg, then read the requests it made from
// m_mode.m_calls and ask g_windowMgr whether it is still open.
class GuildBoxes : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        m_texts.Set(2080, "type a name");
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // g_windowMgr is a global and the name box takes the edit focus when it opens, so the
        // focus is dropped here to keep a pointer to this test's edit out of the next one.
        g_windowMgr.SetFocusEdit(nullptr);
        m_texts.Restore();
        // The tips test fills this global from its own files. A fresh table keeps those tips from
        // reaching later tests.
        g_guildTipTable = CGuildTipTable();
        GuildPageTest::TearDown();
    }
    MsgTextOverrides m_texts;
    ChatLineLog* m_chat = nullptr;
};

TEST_F(GuildBoxes, EnterInTheNameBoxActsAsOkAndAnEmptyNameIsRefused) {
    auto* box = dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(kCreateGuildWnd));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->m_name, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_name);
    m_mode.m_calls.clear();
    // Enter goes to the edit, not to the box, so this also covers the edit passing it on to its
    // owner. The name is still empty, so the result is a chat line and no request.
    box->m_name->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    ASSERT_EQ(m_chat->m_lines.size(), 1u);
    EXPECT_EQ(m_chat->m_lines[0].text, "type a name");
    EXPECT_EQ(m_chat->m_lines[0].colour, 255u);
    box->m_name->SetText("Lions of the south coast"); // 24 bytes: the field keeps 23
    EXPECT_EQ(box->m_name->m_text, "Lions of the south coas");
    box->m_name->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    box->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0); // a second OK asks again
    ASSERT_EQ(m_mode.m_calls.size(), 2u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_CREATE_GUILD);
    // Asking does not close the creation box: after two OKs there are two requests and the same
    // box. Command 139 below is what closes it.
    EXPECT_EQ(g_windowMgr.GetWindow(kCreateGuildWnd), box);
    box->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kCreateGuildWnd), nullptr);
}

TEST_F(GuildBoxes, TheDisbandBoxAsksOnceAndCloses) {
    // The second window id opens the same class with m_kind 1, and that kind decides which request
    // command 138 makes.
    auto* box = dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(kCreateGuildWnd2));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_kind, 1);
    box->m_name->SetText("Lions");
    m_mode.m_calls.clear();
    box->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_DISBAND_GUILD);
    // Unlike the creation box, this kind closes with its OK, so one opening makes one request.
    EXPECT_EQ(g_windowMgr.GetWindow(kCreateGuildWnd2), nullptr);
}

// The name box of either kind takes a guild name: at most 23 bytes, also when disbanding.
TEST_F(GuildBoxes, BothNameBoxesKeepAGuildNameOf23Bytes) {
    const struct {
        int windowId;
        int kind;
    } kCases[] = {{kCreateGuildWnd, 0}, {kCreateGuildWnd2, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.windowId);
        auto* box = dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(c.windowId));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->m_name, nullptr);
        EXPECT_EQ(box->m_kind, c.kind);
        // This name has 38 bytes and must be cut to its first 23, whichever kind the box is.
        box->m_name->SetText("Lions of the south coast and the isles");
        EXPECT_EQ(box->m_name->m_text, "Lions of the south coas");
        g_windowMgr.DeleteWindow(c.windowId);
    }
}

TEST_F(GuildBoxes, TheHelperTogglesItsBoxesAndCarriesTheCreationBoxByTheTitle) {
    FakeClock clock(5000);
    auto* helper = dynamic_cast<UIGuildHelperWnd*>(g_windowMgr.MakeWindow(kGuildHelperWnd));
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->m_info, nullptr);
    // Command 401 is a toggle: the first opens the creation box, the second closes it and the
    // third, further down, opens it again for the drag.
    helper->SendMsg(nullptr, kWndMsgCommand, 401, 0, 0, 0);
    UIWindow* box = g_windowMgr.GetWindow(kCreateGuildWnd);
    ASSERT_NE(box, nullptr);
    // The box stands 2 pixels to the right of the helper's right edge with their tops level. The
    // drag below must keep exactly this offset.
    EXPECT_EQ(box->m_x, helper->m_x + helper->m_w + 2);
    EXPECT_EQ(box->m_y, helper->m_y);
    helper->SendMsg(nullptr, kWndMsgCommand, 401, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kCreateGuildWnd), nullptr);
    g_windowMgr.ProcessMouse();
    helper->SendMsg(nullptr, kWndMsgCommand, 401, 0, 0, 0);
    box = g_windowMgr.GetWindow(kCreateGuildWnd);
    ASSERT_NE(box, nullptr);

    helper->Move(300, 200); // away from every edge it could snap to
    helper->PlaceCreationBox(box);
    const int x0 = helper->m_x, y0 = helper->m_y;
    // The same press, move and release are tried at y 40, below the title bar. The helper must
    // stay put and the box must not fade.
    helper->OnLBtnDown(50, 40); // the body does not drag
    helper->OnMouseMove(90, 70);
    helper->OnLBtnUp(90, 70);
    EXPECT_EQ(helper->m_x, x0);
    EXPECT_EQ(box->m_targetAlpha, 255u);
    // A press at y 8 is on the title bar and starts the drag. For as long as the button is down
    // the creation box heads for alpha 128, and the release sends it back to 255.
    helper->OnLBtnDown(50, 8);
    EXPECT_EQ(box->m_targetAlpha, 128u);
    helper->OnMouseMove(70, 18);
    // The exact distance is left open here. What has to hold is that the helper moved and the box
    // kept its place beside it.
    EXPECT_NE(helper->m_x, x0);
    (void)y0;
    EXPECT_EQ(box->m_x, helper->m_x + helper->m_w + 2);
    EXPECT_EQ(box->m_y, helper->m_y);
    helper->OnLBtnUp(70, 18);
    EXPECT_EQ(box->m_targetAlpha, 255u);
    // The box itself does not drag.
    const int bx = box->m_x;
    box->OnLBtnDown(10, 5);
    box->OnMouseMove(40, 5);
    EXPECT_EQ(box->m_x, bx);

    // Closing the helper takes the creation box with it, so the box is not left behind without its
    // helper.
    helper->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kGuildHelperWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kCreateGuildWnd), nullptr);
}

TEST_F(GuildBoxes, TipsEndAtEachHashAndTextAfterTheLastIsDropped) {
    struct Case {
        // A tip counts once a hash ends it. The first file has no hash, so nothing is kept. The
        // second gives the tips "a\nb" and "c", which fill three rows: a, b and c. The word tail
        // has no hash after it and is lost.
        const char* file;
        size_t rows;
    } cases[] = {{"no tips here\nat all", 0}, {"a\nb#c#tail", 3}};
    for (const Case& c : cases) {
        FakeTextFiles files;
        files.AddLocal("GuildTip.txt", c.file);
        // The table is global and outlives the window, so it is emptied for each case. Otherwise
        // the second case could show what the first one loaded.
        g_guildTipTable = CGuildTipTable();
        auto* tips = dynamic_cast<UIGuildTipWnd*>(g_windowMgr.MakeWindow(kGuildTipWnd));
        ASSERT_NE(tips, nullptr);
        ASSERT_NE(tips->m_viewer, nullptr);
        EXPECT_EQ(tips->m_viewer->m_rows.size(), c.rows) << c.file;
        tips->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(kGuildTipWnd), nullptr);
        g_windowMgr.ProcessMouse();
    }
}

TEST_F(GuildBoxes, TheReasonBoxesAskToLeaveAndToExpel) {
    auto* leave =
        dynamic_cast<UIGuildLeaveReasonDescWnd*>(g_windowMgr.MakeWindow(kGuildLeaveReasonDescWnd));
    ASSERT_NE(leave, nullptr);
    leave->m_reason->SetText(std::string(50, 'r').c_str());
    // The reason field keeps 39 bytes, so 11 of the 50 typed are dropped.
    EXPECT_EQ(leave->m_reason->m_text.size(), 39u);
    m_mode.m_calls.clear();
    // Enter in the reason field works as OK: one request goes out and the box closes.
    leave->m_reason->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_LEAVE_GUILD);
    EXPECT_EQ(g_windowMgr.GetWindow(kGuildLeaveReasonDescWnd), nullptr);

    auto* ban =
        dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.MakeWindow(kGuildBanReasonDescWnd));
    ASSERT_NE(ban, nullptr);
    // The member page fills these three numbers in the same order: 77, then the account id, then
    // the character id.
    const int32_t who[3] = {77, 5, 55};
    // The box learns whom to expel from this message, so it has to come before the OK. The
    // parameter carries the address of the array, not the numbers themselves.
    ban->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(who), 0, 0, 0);
    m_mode.m_calls.clear();
    ban->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_REQ_EXPEL_GUILD_MEMBER);
    // The recorded call also holds an address, so the three numbers are read through it. They must
    // come out in the order in which they were set.
    const auto* sent = reinterpret_cast<const int32_t*>(m_mode.m_calls[0].a);
    EXPECT_EQ(sent[0], 77);
    EXPECT_EQ(sent[1], 5);
    EXPECT_EQ(sent[2], 55);
    EXPECT_EQ(g_windowMgr.GetWindow(kGuildBanReasonDescWnd), nullptr);
}

} // namespace
