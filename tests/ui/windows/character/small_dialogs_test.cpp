// The alliance box answers for the requester it was given, the talk-box box hands its message on
// with the skill use it was opened with, and the count box sends what its field reads as a number.

#include "ui/windows/character/small_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/cnt_wnd.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

constexpr int kOk = 138;
constexpr int kCancel = 139;

using SmallDialogs = NpcWindowTest;

// Tells whether a window is waiting in the manager's delete queue. It compares addresses and never
// reads through the pointer.
bool Queued(UIWindow* window) {
    for (UIWindow* w : g_windowMgr.m_deleteQueue)
        if (w == window)
            return true;
    return false;
}

TEST_F(SmallDialogs, TheAllianceBoxShowsTheBoundedNameAndAnswersForTheRequester) {
    // An answer closes the box, so each of the two rounds opens its own.
    for (const int code : {kOk, kCancel}) {
        auto* box = dynamic_cast<UIAllyGuildAcceptWnd*>(g_windowMgr.MakeWindow(kAllyGuildAcceptWnd));
        ASSERT_NE(box, nullptr);
        // The packet's name field is full: 24 bytes and no zero, then other bytes.
        char field[32];
        std::memset(field, 'G', 24);
        // The fourth byte copied is the zero of the literal. A reader that ignored the 24-byte
        // limit would stop there and show the name with XYZ behind it, which the check below would
        // catch.
        std::memcpy(field + 24, "XYZ", 4);
        // Message 74 brings the requester's id and the address of the name; the id has to come
        // back in the answer.
        box->SendMsg(nullptr, 74, 5150, reinterpret_cast<intptr_t>(field), 0, 0);
        EXPECT_EQ(box->NameFromText(), std::string(24, 'G'));
        box->SendMsg(nullptr, kWndMsgCommand, code, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(kAllyGuildAcceptWnd), nullptr);
        // The second value of the answer is 1 for OK and 0 for cancel.
        EXPECT_EQ(m_mode.m_calls.back(), (NpcCall{MM_ACK_ALLY_GUILD, 5150, code == kOk, {}}));
    }
    EXPECT_EQ(m_mode.m_calls.size(), 2u);
}

TEST_F(SmallDialogs, TheTalkboxMessageTakesSeventyEightBytesAndGoesWithTheSkillUse) {
    auto* box = dynamic_cast<UITalkboxTrapInputWnd*>(g_windowMgr.MakeWindow(kTalkboxTrapInputWnd));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_edit);
    // In order: the skill, x, y and the level, as the checks on m_graffiti below show.
    const int32_t use[4] = {125, 33, 44, 5};
    box->SendMsg(nullptr, 68, reinterpret_cast<intptr_t>(use), 0, 0, 0);
    const std::string full(78, 'm');
    // 86 characters are offered and the first 78 are kept.
    box->m_edit->SetText((full + "overflow").c_str());
    EXPECT_EQ(std::string(box->m_edit->GetText()), full);
    box->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter is OK
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_USE_SKILL_TEXT, 0, 0, full}}));
    EXPECT_EQ(m_mode.m_graffiti.skillId, 125);
    EXPECT_EQ(m_mode.m_graffiti.x, 33);
    EXPECT_EQ(m_mode.m_graffiti.y, 44);
    EXPECT_EQ(m_mode.m_graffiti.level, 5);
    EXPECT_TRUE(Queued(box));
    auto* other = dynamic_cast<UITalkboxTrapInputWnd*>(g_windowMgr.MakeWindow(kTalkboxTrapInputWnd));
    ASSERT_NE(other, nullptr);
    other->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    // Still the one call from the first box: cancel closes without sending.
    EXPECT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_TRUE(Queued(other));
}

// A text that is no number is sent as 0 and not refused, while Escape sends nothing even with a
// valid 12 in the field.
TEST_F(SmallDialogs, TheCountBoxSendsItsNumberAndEscapeClosesItSilently) {
    struct Case {
        const char* typed;
        int message; // 0 Enter, 1 Escape
        bool sends;
        intptr_t value;
    };
    for (const Case& c : {Case{"45", 0, true, 45}, Case{"abc", 0, true, 0},
                          Case{"12", 1, false, 0}}) {
        // The mode is shared by the rounds, so the calls of the round before must not count in
        // this one.
        m_mode.m_calls.clear();
        UICntWnd* box = OpenCountBox(MM_MUTE_MENU_TARGET, "ban");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::string(box->m_numberEdit->GetText()), "1");
        box->m_numberEdit->SetText(c.typed);
        box->SendMsg(nullptr, c.message, 0, 0, 0, 0);
        std::vector<NpcCall> expected;
        if (c.sends)
            expected.push_back({MM_MUTE_MENU_TARGET, c.value, 0, {}});
        EXPECT_EQ(m_mode.m_calls, expected) << c.typed;
        EXPECT_TRUE(Queued(box)) << c.typed;
    }
}

// The two text prompts of the cell skills stand on one row of the variant 2 button bar.
class CellSkillPromptBars : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        for (const char* part : {"btnbar_left2", "btnbar_mid2", "btnbar_right2"})
            Picture(std::string("basic_interface\\") + part + ".bmp", 12, 21, kBar);
        Mount();
    }
    static constexpr uint32_t kBar = 0x336699;
};

TEST_F(CellSkillPromptBars, EachPromptDrawsOneRowOfTheBar) {
    for (int id : {kTalkboxTrapInputWnd, kGraffiStrboxWnd}) {
        // Adds the window id to a failure message, to tell the two prompts apart.
        SCOPED_TRACE(id);
        UIWindow* prompt = g_windowMgr.MakeWindow(id);
        ASSERT_NE(prompt, nullptr);
        prompt->OnDraw();
        // The bar pictures are 21 high, so a single row covers m_h - 21 to m_h - 1. The pixel at
        // m_h - 22 is the first above it and would have the bar's colour if a second row were
        // drawn.
        EXPECT_EQ(At(*prompt, 1, prompt->m_h - 1), kBar) << "the row at the bottom";
        EXPECT_EQ(At(*prompt, prompt->m_w / 2, prompt->m_h - 21), kBar);
        EXPECT_NE(At(*prompt, prompt->m_w / 2, prompt->m_h - 22), kBar) << "one row only";
    }
}

} // namespace
