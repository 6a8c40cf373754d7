// The NPC number and text inputs: the numbers the C library reads, the captions by service
// type, OK with an empty text, and a forbidden text refused in red with the chat line.

#include "ui/windows/quest/npc/npc_input_wnd.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "support/chat_line_spy.h"
#include "support/fake_text_files.h"
#include "support/msg_text_overrides.h"
#include "text/word_filter.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Types into the NPC number and text inputs, confirms them, and compares the request that reaches
// the recording mode. An accepted input sends one request with the NPC's id and closes its window.
// A refused one sends nothing and leaves the window open for another try.
constexpr int kOk = 138;

using NpcInput = NpcWindowTest;

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit, so "12ab" gives 12. Text without a number gives 0, and a number too large for an int ends
// at INT_MAX instead of wrapping.
TEST_F(NpcInput, NumbersAreReadAsTheCLibraryReadsThem) {
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"15", 15},
                 {"12ab", 12},
                 {"ab", 0},
                 {" -3", -3},
                 {"+7", 7},
                 {"0", 0},
                 {"999999999999", INT_MAX}};
    for (const auto& c : cases) {
        m_mode.m_calls.clear();
        auto* input = dynamic_cast<UINpcEditDialogWnd*>(g_windowMgr.MakeWindow(kNpcEditDialogWnd));
        ASSERT_NE(input, nullptr);
        input->SendMsg(nullptr, kWndMsgSetOwner, 31, 0, 0, 0);
        input->m_edit->SetText(c.typed);
        input->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_INPUT_NUMBER, 31, c.value, {}}}))
            << c.typed;
        EXPECT_EQ(g_windowMgr.GetWindow(kNpcEditDialogWnd), nullptr) << c.typed;
    }
}

TEST_F(NpcInput, OpensWithItsZeroAndAnEmptyTextDoesNothing) {
    auto* input = dynamic_cast<UINpcEditDialogWnd*>(g_windowMgr.MakeWindow(kNpcEditDialogWnd));
    ASSERT_NE(input, nullptr);
    EXPECT_STREQ(input->m_edit->GetText(), "0");
    // -1 stands until kWndMsgSetOwner brings the NPC's id.
    EXPECT_EQ(input->m_npcId, -1);
    EXPECT_EQ(input->m_w, 176);
    // Empty text differs from text without digits: "ab" is answered with 0, while this gets no
    // answer and the box stays.
    input->m_edit->SetText("");
    input->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kNpcEditDialogWnd), input);
}

TEST_F(NpcInput, TheNumberCaptionFollowsTheServiceType) {
    MsgTextOverrides texts;
    // Only the Vietnamese caption is taken from the message texts here, so that is the one the
    // test has to set.
    texts.Set(928, "Nhap so");
    const struct {
        int service;
        std::string caption;
    } cases[] = {
        {0, "Input number "}, {kServiceBrazil, "Insira o Numero"}, {kServiceVietnam, "Nhap so"}};
    for (const auto& c : cases)
        EXPECT_EQ(UINpcEditDialogWnd::Caption(c.service), c.caption) << c.service;
    texts.Restore();
}

TEST_F(NpcInput, AForbiddenTextIsRefusedInRedUntilTheWordIsGone) {
    FakeTextFiles files;
    files.Add("manner.txt", "badword\r\n");
    // The word filter is global. If the list did not load, the first text would be accepted and
    // the checks below would mean nothing.
    ASSERT_TRUE(g_wordFilter.Load("manner.txt"));
    MsgTextOverrides texts;
    texts.Set(14, "Forbidden word");
    ChatLineSpy* chat = ChatLineSpy::Install();
    auto* input =
        dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.MakeWindow(kNpcTextEditDialogWnd));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_w, 346);
    EXPECT_STREQ(input->m_edit->GetText(), "");
    input->SendMsg(nullptr, kWndMsgSetOwner, 0, 0, 0, 0);
    // The forbidden word stands inside a longer text, so the filter has to search and not just
    // compare the whole input.
    input->m_edit->SetText("a badword here");
    input->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    ASSERT_FALSE(chat->lines.empty());
    EXPECT_EQ(chat->lines.back().text, "Forbidden word");
    // Red is the low byte of a chat colour, so 0x0000FF is pure red.
    EXPECT_EQ(chat->lines.back().colour, 0x0000FFu);
    EXPECT_EQ(g_windowMgr.GetWindow(kNpcTextEditDialogWnd), input);
    // The same box takes the corrected text, so a refusal must not leave it blocked.
    input->m_edit->SetText("a fine text");
    input->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_INPUT_TEXT, 0, 0, "a fine text"}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kNpcTextEditDialogWnd), nullptr);
    ChatLineSpy::Uninstall();
    // Puts an empty filter back, so that later tests do not have their texts refused.
    g_wordFilter = CWordFilter();
    texts.Restore();
}

} // namespace
