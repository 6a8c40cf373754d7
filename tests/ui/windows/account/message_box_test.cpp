/*
 * Checks message boxes in two ways: as modal loops, where ErrorMsg or ErrorMsgAutoreturn blocks
 * until an answer code comes back, and as plain objects that a test initialises and drives by
 * calling OnProcess itself. In the modal tests the m_step callback runs inside the blocked call
 * and feeds the open box keys, button messages or clock time. Countdowns follow the fixture's
 * FakeClock, so they move when a test advances it. The window manager and g_isQuitting are
 * globals, which TearDown resets between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "platform/win32_defs.h"
#include "support/fake_clock.h"
#include "support/step_mode.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { g_windowMgr.SetSize(640, 480); }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_isQuitting = 0;
    }
    // Codes keep the order of m_children, which the answer test relies on: for kind 2, index 0 is
    // 141 and index 1 is 142.
    static std::vector<int> ButtonCodes(UIWindow* box) {
        std::vector<int> codes;
        for (UIWindow* child : box->m_children)
            if (dynamic_cast<UIBitmapButton*>(child))
                codes.push_back(child->m_id);
        return codes;
    }
    StepMode m_mode;
    FakeClock m_clock{5000};
};

enum class Answer { kEnter, kEscape, kFirstButton, kSecondButton, kTimeOut };

TEST_F(MessageBoxes, KindsAnswerByKeyButtonAndTimeOut) {
    struct Case {
        int kind, defaultYes;
        Answer answer;
        int want;
    };
    // An answer need not have a button: kind 0 shows just 138 yet gives 142 for Escape and 141 on
    // time out, and kinds 1 and 3 have no buttons but take Enter as 139. For kind 2 defaultYes
    // decides whether Enter means 141 or 142, while its first button gives 141 even with
    // defaultYes 0.
    const Case cases[] = {
        {0, 1, Answer::kEnter, 138},       {0, 1, Answer::kFirstButton, 138},
        {0, 1, Answer::kEscape, 142},      {0, 1, Answer::kTimeOut, 141},
        {2, 1, Answer::kEnter, 141},       {2, 0, Answer::kEnter, 142},
        {2, 0, Answer::kFirstButton, 141}, {2, 0, Answer::kSecondButton, 142},
        {2, 1, Answer::kEscape, 142},      {4, 1, Answer::kEnter, 139},
        {4, 1, Answer::kFirstButton, 139}, {4, 1, Answer::kTimeOut, 141},
        {1, 1, Answer::kEnter, 139},       {1, 1, Answer::kEscape, 142},
        {3, 1, Answer::kTimeOut, 141},     {3, 0, Answer::kEnter, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " answer " << int(c.answer));
        m_mode.m_frames = 0;
        m_mode.m_step = [&](int frame) {
            auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_modalBox);
            ASSERT_NE(box, nullptr);
            if (frame < 2)
                return;
            const std::vector<int> codes = ButtonCodes(box);
            switch (c.answer) {
            case Answer::kEnter:
                g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
                break;
            case Answer::kEscape:
                g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
                break;
            case Answer::kFirstButton:
            case Answer::kSecondButton: {
                const size_t i = c.answer == Answer::kFirstButton ? 0 : 1;
                ASSERT_LT(i, codes.size());
                box->SendMsg(nullptr, 6, codes[i], 0, 0, 0); // what a click on it sends
                break;
            }
            case Answer::kTimeOut:
                // One millisecond past the 1000 ms limit, since a box exactly at its deadline is
                // still open.
                m_clock.Advance(1001);
                g_windowMgr.OnProcess();
                break;
            }
        };
        const int timeout = c.answer == Answer::kTimeOut ? 1000 : 0;
        EXPECT_EQ(g_windowMgr.ErrorMsg("text", c.kind, c.defaultYes, 0, timeout, "T"), c.want);
        g_windowMgr.ProcessMouse();
    }
}

TEST_F(MessageBoxes, ButtonsAndPlacesFollowTheKind) {
    struct Case {
        int kind;
        std::vector<int> codes;
    };
    const Case cases[] = {{0, {138}}, {2, {141, 142}}, {4, {139}}, {1, {}}, {3, {}}};
    g_windowMgr.SetSize(800, 600);
    for (const Case& c : cases) {
        UIMessageBox box;
        box.Init("t", c.kind, 1, 0, "T");
        EXPECT_EQ(ButtonCodes(&box), c.codes) << c.kind;
        // The place is laid out for 640 by 480 and shifted by half of the extra screen: (800 -
        // 640) / 2 = 80 is added to 185, and (600 - 480) / 2 = 60 to 180.
        EXPECT_EQ(box.m_x, 80 + 185);
        EXPECT_EQ(box.m_y, 60 + 180);
        EXPECT_EQ(box.m_w, 280);
        EXPECT_EQ(box.m_h, 120);
        ASSERT_NE(box.m_viewer, nullptr);
        EXPECT_EQ(box.m_viewer->m_x, 10);
        EXPECT_EQ(box.m_viewer->m_h, 65);
    }
}

TEST_F(MessageBoxes, CountdownShowsWholeSecondsLeftRoundedUp) {
    UIMessageBox box;
    box.Init("left %d s, 100%%", 0, 1, 1500, "T");
    EXPECT_EQ(box.m_shownSeconds, 2);
    EXPECT_EQ(box.m_viewer->m_rows, std::vector<std::string>{"left 2 s, 100%"});
    box.SendMsg(nullptr, 67, reinterpret_cast<intptr_t>("now %d"), 0, 0, 0);
    EXPECT_EQ(box.m_viewer->GetAllText(), "left 2 s, 100%"); // until the seconds change
    // 1500 - 499 leaves 1001 ms, which still rounds up to 2. One more millisecond leaves exactly
    // 1000 and shows 1, and that change brings in the text set by message 67.
    m_clock.Advance(499);
    box.OnProcess();
    EXPECT_EQ(box.m_shownSeconds, 2);
    m_clock.Advance(1);
    box.OnProcess();
    EXPECT_EQ(box.m_viewer->GetAllText(), "now 1");
    g_windowMgr.m_modalResult = 0;
    m_clock.Advance(1000);
    box.OnProcess();
    EXPECT_EQ(g_windowMgr.m_modalResult, 0); // at the deadline, not yet past it
    m_clock.Advance(1);
    box.OnProcess();
    EXPECT_EQ(g_windowMgr.m_modalResult, 141);
    EXPECT_EQ(box.m_countdownOn, 0);
    g_windowMgr.m_modalResult = 0;
}

TEST_F(MessageBoxes, WithoutTimeOutTheTextStaysUnchanged) {
    UIMessageBox box;
    box.Init("50% %d %s %n", 0, 1, 0, "T");
    EXPECT_EQ(box.m_countdownOn, 0);
    EXPECT_EQ(box.m_viewer->GetAllText(), "50% %d %s %n");
}

TEST_F(MessageBoxes, CountdownTextsAreNeverPrintfFormats) {
    // The first %d takes the number and %% becomes a single %; a second %d, other specifiers and a
    // lone % at the end stay as they are.
    EXPECT_EQ(FormatCountdown("%s %d %d %n %%", 7), "%s 7 %d %n %");
    EXPECT_EQ(FormatCountdown("ends with %", 3), "ends with %");
    EXPECT_EQ(FormatCountdown(std::string(600, 'x') + "%d", 3).size(), 511u);
}

TEST_F(MessageBoxes, ReplacingTheTextOfAnOpenBox) {
    UIMessageBox box;
    box.Init("first", 0, 1, 0, "T");
    box.SendMsg(nullptr, 57, reinterpret_cast<intptr_t>("second"), 0, 0, 0);
    EXPECT_EQ(box.m_viewer->m_rows, std::vector<std::string>{"second"});
}

TEST_F(MessageBoxes, AutoreturnBarCountsToTheDeadline) {
    UIMessageBoxAutoreturn box;
    box.Init("in %d", 2500);
    EXPECT_EQ(box.m_totalSeconds, 3);
    EXPECT_EQ(ButtonCodes(&box), std::vector<int>{139});
    ASSERT_NE(box.m_bar, nullptr);
    EXPECT_EQ(box.m_bar->m_w, 240);
    EXPECT_EQ(box.m_bar->m_y, 120 - 50);
    box.OnProcess();
    // Progress is measured against the rounded-up 3 seconds, not the 2500 ms asked for: with 2500
    // ms left it stands at 500 / 3000, or 16.67 percent, cut to 16.
    EXPECT_EQ(int(box.m_bar->m_percent), 16);
    m_clock.Advance(2500);
    box.OnProcess();
    EXPECT_EQ(int(box.m_bar->m_percent), 100);
    EXPECT_EQ(box.m_viewer->GetAllText(), "in 0");
}

TEST_F(MessageBoxes, AutoreturnAnswersCancelByEnterAndYesByTimeOut) {
    m_mode.m_step = [](int frame) {
        if (frame == 2)
            g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
    };
    EXPECT_EQ(g_windowMgr.ErrorMsgAutoreturn("wait", 5000), 139);
    g_windowMgr.ProcessMouse();
    m_mode.m_step = [this](int) {
        // The first step reaches 600 of 1000 ms and leaves the box open; the second reaches 1200
        // and the box answers 141.
        m_clock.Advance(600);
        g_windowMgr.OnProcess();
    };
    EXPECT_EQ(g_windowMgr.ErrorMsgAutoreturn("wait %d", 1000), 141);
}

TEST_F(MessageBoxes, QuittingEndsTheLoopWithOk) {
    m_mode.m_step = [](int frame) {
        if (frame == 3)
            g_isQuitting = 1;
    };
    // Kind 2 offers 141 and 142, but quitting gives 138, and the loop stops in the same frame that
    // sets the flag.
    EXPECT_EQ(g_windowMgr.ErrorMsg("q", 2, 1, 0, 0, "T"), 138);
    EXPECT_EQ(m_mode.m_frames, 3);
}

} // namespace
