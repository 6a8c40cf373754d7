// The notice box's OK and Cancel as requests to the current mode, and the graffiti box's text
// handed on with the skill use it was opened with.

#include "ui/windows/quest/npc/confirm_boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window_messages.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/npc_window_fixture.h"

namespace {

// Presses the buttons of the notice box and the graffiti box and compares the requests that the
// recording mode notes. The notice box stays open after its answers, while a graffiti box closes
// itself and is freed later by the window manager.
constexpr int kOk = 138;
constexpr int kCancel = 139;

using ConfirmBoxes = NpcWindowTest;

TEST_F(ConfirmBoxes, TheNoticeAsksTheModeAndStays) {
    UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_y, ScaleScreenY(300));
    notice->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // OK asks for 28 until this message puts 10018 in its place. Setting it sends nothing itself,
    // and command 155 adds no request either, so five messages leave three notes.
    notice->SendMsg(nullptr, kWndMsgListSetUp, 10018, 0, 0, 0);
    notice->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    notice->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    notice->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls,
              (std::vector<NpcCall>{{28, 0, 0, {}}, {10018, 0, 0, {}}, {MM_QUIT, 0, 0, {}}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kNoticeConfirmWnd), notice);
}

TEST_F(ConfirmBoxes, GraffitiOkHandsTheTextOnAndEveryUseOpensAnotherBox) {
    auto* first = dynamic_cast<UIGraffiStrboxWnd*>(g_windowMgr.MakeWindow(kGraffiStrboxWnd));
    auto* second = dynamic_cast<UIGraffiStrboxWnd*>(g_windowMgr.MakeWindow(kGraffiStrboxWnd));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // MakeWindow must give a new box for each use instead of returning the one already open.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_y, ScaleScreenY(300) - 60);
    // The fields are skill id, x, y and level. The box has to hand them back unchanged together
    // with the typed text.
    const CellSkillUse use{220, 51, 77, 0};
    first->SendMsg(nullptr, 68, reinterpret_cast<intptr_t>(&use), 0, 0, 0);
    first->m_edit->SetText("abc");
    first->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<NpcCall>{{MM_REQ_USE_SKILL_TEXT, 0, 0, "abc"}}));
    EXPECT_EQ(m_mode.m_graffiti.skillId, 220);
    EXPECT_EQ(m_mode.m_graffiti.x, 51);
    EXPECT_EQ(m_mode.m_graffiti.y, 77);
    EXPECT_EQ(m_mode.m_graffiti.level, 0);
    // Cancel closes without a request; an empty text still goes to the mode.
    second->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls.size(), 1u);
    g_windowMgr.ProcessMouse(); // frees the windows that closed themselves
    EXPECT_EQ(g_windowMgr.GetWindow(kGraffiStrboxWnd), nullptr);
    auto* third = dynamic_cast<UIGraffiStrboxWnd*>(g_windowMgr.MakeWindow(kGraffiStrboxWnd));
    ASSERT_NE(third, nullptr);
    third->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // This box was given no skill use and no text. A null text would be noted as "(null)", so the
    // empty string here is not one.
    EXPECT_EQ(m_mode.m_calls.back(), (NpcCall{MM_REQ_USE_SKILL_TEXT, 0, 0, ""}));
}

} // namespace
