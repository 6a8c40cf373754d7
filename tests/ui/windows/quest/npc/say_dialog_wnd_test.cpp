// The NPC say dialog: a conversation's pages, the next and close buttons with their placing,
// the answer debounce, the confirm key, a played-back click, and its saved state (round trips
// and damaged blocks).

#include "ui/windows/quest/npc/say_dialog_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "replay/replay_mgr.h"
#include "session/tagged_block.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Sends window messages to a say dialog taken from the window manager, then checks the dialog's
// fields and the calls recorded in m_mode. A text message brings the NPC id that later answers
// carry. Message 25 adds a next button, 63 turns the answer into a close, and 32 takes a next
// button away. The time of the last answer is a global and the clock is moved by hand, so a test
// that answers twice must first advance the clock by 300 ms. The state tests feed saved bytes into
// a newly made window.
constexpr int kNext = 172;
constexpr int kClose = 155;

// SetUp makes a new dialog for each test. A test that deletes the window has to set m_say again,
// because the helpers send through it.
class SayDialog : public NpcWindowTest {
protected:
    void SetUp() override {
        NpcWindowTest::SetUp();
        // The cast gives null both for no window and for one of another class. The fatal assertion
        // then keeps the test body from running.
        m_say = dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(kSayDialogWnd));
        ASSERT_NE(m_say, nullptr);
    }
    void Say(const char* text, int npc = 77) {
        m_say->SendMsg(nullptr, kWndMsgSayText, Text(text), npc, 0, 0);
    }
    void Msg(int message) { m_say->SendMsg(nullptr, message, 0, 0, 0, 0); }
    void Click(int id) { m_say->SendMsg(nullptr, kWndMsgCommand, id, 0, 0, 0); }
    std::string Shown() const { return m_say->m_viewer->GetAllText(); }
    UISayDialogWnd* m_say = nullptr;
};

TEST_F(SayDialog, IsMadeAtItsPlaceWithTheViewerInside) {
    EXPECT_EQ(m_say->m_w, 280);
    EXPECT_EQ(m_say->m_h, 180);
    EXPECT_EQ(m_say->m_x, 200);
    EXPECT_EQ(m_say->m_y, 100);
    EXPECT_EQ(m_say->m_viewer->m_x, 10);
    EXPECT_EQ(m_say->m_viewer->m_w, 260);
    // The viewer keeps 20 less than the window's width and 40 less than its height: 280 x 180
    // gives 260 x 140, and after the resize 400 x 300 gives 380 x 260.
    EXPECT_EQ(m_say->m_viewer->m_h, 140);
    m_say->Resize(400, 300);
    EXPECT_EQ(m_say->m_viewer->m_w, 380);
    EXPECT_EQ(m_say->m_viewer->m_h, 260);
}

TEST_F(SayDialog, PagesGoOnWithNextAndEndWithClose) {
    Say("Hello there.");
    Msg(25);
    ASSERT_EQ(m_say->m_buttons.size(), 1u);
    // Buttons are placed from the right edge: 280 less a gap of 4 and the button's width of 40 is
    // 236.
    EXPECT_EQ(m_say->m_buttons[0]->m_x, 280 - 4 - 40);
    EXPECT_EQ(m_say->m_buttons[0]->m_y, 180 - 24);
    Click(kNext);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_NEXT_SCRIPT, 77, kNext, {}}}));
    EXPECT_TRUE(m_say->m_buttons.empty());
    EXPECT_EQ(m_say->m_confirmCode, 137);
    // After a next click the new text replaces the page; without one it is appended.
    Say("Second page.");
    EXPECT_EQ(Shown(), "Second page.");
    Say("More.");
    EXPECT_EQ(Shown(), "Second page.More.");
    Msg(32);
    Msg(63);
    EXPECT_EQ(m_say->m_confirmCode, kClose);
    // The first click was answered at the clock's present time. Without these 300 ms the second
    // would be dropped by the debounce.
    m_clock.Advance(300);
    // The id is still that of next, yet a close request comes out: the dialog's state picks the
    // request, and the id is only passed along.
    Click(kNext);
    EXPECT_EQ(m_mode.m_calls.back(), (NpcCall{MM_REQ_CLOSE_NPC_DIALOG, 77, kNext, {}}));
}

// The gap is an unsigned 32-bit difference, so it stays right when the clock wraps. From
// 0xFFFFFF00 a gap of 299 brings the clock to 43, and 43 - 0xFFFFFF00 is 299 again: still too
// early. A gap of exactly 300 is accepted.
TEST_F(SayDialog, AnswersWithin300MsOfTheLastAreIgnoredAcrossTheClockWrap) {
    const struct {
        uint32_t last, gap;
        bool taken;
    } cases[] = {{10000, 299, false},
                 {10000, 300, true},
                 {0xFFFFFF00u, 299, false},
                 {0xFFFFFF00u, 300, true},
                 {0xFFFFFFF0u, 0x200, true}};
    for (const auto& c : cases) {
        m_mode.m_calls.clear();
        g_lastNpcAnswerTime = c.last;
        m_clock.Set(c.last + c.gap);
        Msg(25);
        Click(kNext);
        EXPECT_EQ(m_mode.m_calls.size(), c.taken ? 1u : 0u) << c.last << " + " << c.gap;
        // A refused click must not move the stamp, or a player who keeps clicking would push the
        // end of the wait ahead of him.
        EXPECT_EQ(g_lastNpcAnswerTime, c.taken ? c.last + c.gap : c.last);
        // Takes away a next button still standing, so that the next case's 25 does not put a
        // second one beside it.
        Msg(32);
    }
}

TEST_F(SayDialog, TwoWaitsStandTwoNextButtonsAndThe32RemovesTheRightmost) {
    Msg(25);
    Msg(25);
    ASSERT_EQ(m_say->m_buttons.size(), 2u);
    // Index 0 is the rightmost button; later ones go to its left, 44 further on (40 of width and a
    // gap of 4), so the second stands at 192.
    UIBitmapButton* right = m_say->m_buttons[0];
    UIBitmapButton* left = m_say->m_buttons[1];
    EXPECT_EQ(right->m_x, 236);
    EXPECT_EQ(left->m_x, 280 - 4 - 44 - 40);
    Msg(32);
    ASSERT_EQ(m_say->m_buttons.size(), 1u);
    EXPECT_EQ(m_say->m_buttons[0], left);
    // The removed button is parked at the window's own width and height, just outside its visible
    // area. It is read here after leaving the list, so the removal must not free it.
    EXPECT_EQ(right->m_x, 280);
    EXPECT_EQ(right->m_y, 180);
    // An id no listed button has changes nothing.
    m_say->SendMsg(nullptr, 86, 999, 0, 0, 0);
    EXPECT_EQ(m_say->m_buttons.size(), 1u);
}

TEST_F(SayDialog, TheConfirmKeyActsAsTheShownButton) {
    const struct {
        const char* what;
        int message; // 0: no button
        std::vector<NpcCall> calls;
    } cases[] = {
        {"no button", 0, {}},
        {"next", 25, {{MM_REQ_NEXT_SCRIPT, 5, kNext, {}}}},
        {"close", 63, {{MM_REQ_CLOSE_NPC_DIALOG, 5, kClose, {}}}},
    };
    for (const auto& c : cases) {
        // A new window for each case, so that neither a button nor a confirm code is left from the
        // case before.
        g_windowMgr.DeleteWindow(kSayDialogWnd);
        m_say = dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(kSayDialogWnd));
        ASSERT_NE(m_say, nullptr);
        m_mode.m_calls.clear();
        // Gets past the 300 ms that began with the previous case's answer.
        m_clock.Advance(1000);
        // There is no text, but the message still sets the NPC id: the expected calls carry 5.
        Say(nullptr, 5);
        if (c.message)
            Msg(c.message);
        m_say->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, c.calls) << c.what;
    }
}

TEST_F(SayDialog, APlayedBackClickUsesItsRecordedRequest) {
    Say("x", 9);
    // Sets the request for a live click. During playback the one in the message's last parameter
    // wins, so 22 must not turn up in the calls.
    m_say->SendMsg(nullptr, kWndMsgListSetUp, 22, 0, 0, 0);
    g_isReplayPlayback = 1;
    m_say->SendMsg(nullptr, kWndMsgCommand, kClose, 0, 0, MM_REQ_CLOSE_NPC_DIALOG);
    // The flag is global and would change how clicks work in later tests if it stayed on.
    g_isReplayPlayback = 0;
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_CLOSE_NPC_DIALOG, 9, kClose, {}}}));
}

TEST_F(SayDialog, TheLoginModeAddsItsTwoButtonsInOneMessage) {
    // Two pairs of id and picture name. The first pair takes the right-hand place, and the second
    // starts beyond its 60 of width and the gap of 4.
    m_say->SendMsg(nullptr, kWndMsgSetButtons, kClose, Text("btn_disagree"), kNext,
                   Text("btn_agree"));
    ASSERT_EQ(m_say->m_buttons.size(), 2u);
    EXPECT_EQ(m_say->m_buttons[0]->m_id, kClose);
    EXPECT_EQ(m_say->m_buttons[0]->m_x, 280 - 4 - 60);
    EXPECT_EQ(m_say->m_buttons[1]->m_x, 280 - 4 - 64 - 50);
    // This number becomes the request of the next click. No text was sent, so the call's NPC id is
    // 0.
    m_say->SendMsg(nullptr, kWndMsgListSetUp, 10018, 0, 0, 0);
    Click(kClose);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{10018, 0, kClose, {}}}));
}

TEST_F(SayDialog, ItsStateComesBackWithTheLinesAndTheFlag) {
    Say("First line of the talk.");
    Say("Second.");
    Msg(25);
    Click(kNext);
    // A copy taken while the window exists. It must also outlive the replay message below, which
    // passes only its address and size.
    const std::vector<uint8_t> state = m_say->GetStateData();
    g_windowMgr.DeleteWindow(kSayDialogWnd);
    auto* again = dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(kSayDialogWnd));
    ASSERT_NE(again, nullptr);
    again->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(again->m_viewer->GetAllText(), "First line of the talk.Second.");
    EXPECT_EQ(again->m_clearOnNextText, 1);
    // The NPC id is not part of the saved state, so a restored dialog has none until the next text
    // arrives.
    EXPECT_EQ(again->m_npcId, 0);
    // Saving the restored window gives the same bytes, so a state can go through repeated saves
    // without drifting.
    EXPECT_EQ(again->GetStateData(), state);
}

// A block is a 2-byte tag, a 4-byte length and the data, so an empty one is 6 bytes long. The
// damaged cases below count their offsets from that.
std::vector<uint8_t> Block(uint16_t tag, const std::string& data) {
    return MakeTaggedBlockFromBytes(tag, data.data(), uint32_t(data.size()));
}
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Tag 22500 must come first, 22503 holds text, 22504 the flag and 22501 ends the state. Damage
// stops the reading or skips the block, and a flag of 8 bytes is not taken. A row of 300 bytes is
// cut to 259.
TEST_F(SayDialog, DamagedStateBlocksChangeNothingOrAreCut) {
    const std::string row300(300, 'r');
    std::vector<uint8_t> pastEnd = Join({Block(22500, ""), Block(22503, "abc")});
    // Index 8 is past the 6 bytes of the empty start block and the 2 of the next tag: the low byte
    // of the length, which goes from 3 to 200.
    pastEnd[6 + 2] = 200; // the line's length now reaches past the bytes
    std::vector<uint8_t> cutHeader = Join({Block(22500, ""), Block(22503, "abc")});
    // Leaves the start block and 4 of the 6 bytes of the next header.
    cutHeader.resize(6 + 4);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string shown;
        int flag;
    } cases[] = {
        {"wrong start tag", Join({Block(22501, ""), Block(22503, "abc")}), "", 0},
        {"a length past the end", pastEnd, "", 0},
        {"a cut header", cutHeader, "", 0},
        {"flag of 2 bytes", Join({Block(22500, ""), Block(22503, "ab"), Block(22504, "\1\0")}),
         "ab", 0},
        {"flag of 8 bytes",
         Join({Block(22500, ""), Block(22504, std::string("\1\0\0\0\1\0\0\0", 8))}), "", 0},
        {"flag of 4 bytes", Join({Block(22500, ""), Block(22504, std::string("\1\0\0\0", 4))}), "",
         1},
        {"a row of 300 bytes", Join({Block(22500, ""), Block(22503, row300), Block(22501, "")}),
         std::string(259, 'r'), 0},
        {"nothing after the end tag",
         Join({Block(22500, ""), Block(22501, ""), Block(22503, "late")}), "", 0},
    };
    for (const auto& c : cases) {
        // Text restored by one case would otherwise still be shown in the next.
        g_windowMgr.DeleteWindow(kSayDialogWnd);
        m_say = dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(kSayDialogWnd));
        ASSERT_NE(m_say, nullptr);
        m_say->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(c.bytes.data()),
                       intptr_t(c.bytes.size()), 0, 0);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(m_say->m_clearOnNextText, c.flag) << c.what;
    }
}

} // namespace
