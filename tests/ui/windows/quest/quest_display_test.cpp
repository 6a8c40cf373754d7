// The quest overlay: which quests it lists, its right-click menu and the two commands.

#include "ui/windows/quest/quest_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/new_quest_wnd.h"
#include "ui/windows/quest/quest_data.h"
#include "ui/windows/quest/quest_fixture.h"
#include "ui/windows/quest/quest_info_wnd.h"

namespace {

// Makes the quest overlay through the window manager and follows a right click from the hit row to
// the menu and on to the chosen command. The click stores the quest's index in the player's list,
// and the choice message that comes later reads it back, so the list may have changed in between.
// The session's display flag has to be on before the overlay is made. The command that switches a
// quest off is tested against the zone peer, with a fixture that leaves the clean-up to the test.
class QuestOverlay : public QuestTest {
protected:
    UIQuestDisplay* Make() {
        g_session.m_questDisplay = 1;
        // MakeWindow returns null for the overlay even when it makes one, so the window has to be
        // looked up by its id.
        EXPECT_EQ(g_windowMgr.MakeWindow(kQuestDisplay), nullptr);
        return dynamic_cast<UIQuestDisplay*>(g_windowMgr.GetWindow(kQuestDisplay));
    }
};

TEST_F(QuestOverlay, MadeOnlyWhileTheFlagIsOn) {
    EXPECT_EQ(g_windowMgr.MakeWindow(kQuestDisplay), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kQuestDisplay), nullptr);
    UIQuestDisplay* overlay = Make();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->m_x, 640 - 320);
    EXPECT_EQ(overlay->m_y, 150);
    EXPECT_EQ(overlay->m_h, 400);
    EXPECT_TRUE(overlay->IsMouseThrough());
    ASSERT_NE(overlay->m_savedFlag, nullptr);
    EXPECT_EQ(*overlay->m_savedFlag, 1);
    overlay->OnDraw();
    EXPECT_EQ(At(*overlay, 249, 399), 0xFF00FFu);
}

TEST_F(QuestOverlay, ListsOnlyActiveQuestsAndAtMostNine) {
    Quests({{1, 1}, {2, 0}, {3, 1}});
    EXPECT_EQ(UIQuestDisplay::ShownQuests(400), (std::vector<int>{1, 3}));
    Quests({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}});
    // Ten quests are active, and nine is the limit at this height. A height of 79 has room for
    // none.
    EXPECT_EQ(UIQuestDisplay::ShownQuests(400).size(), 9u);
    EXPECT_EQ(UIQuestDisplay::ShownQuests(79).size(), 0u);
}

TEST_F(QuestOverlay, ARightClickOnAQuestOffersTwoCommands) {
    Quests({{1001, 1}, {1002, 0}, {1003, 1}});
    UIQuestDisplay* overlay = Make();
    ASSERT_NE(overlay, nullptr);
    overlay->OnRBtnUp(10, 100); // below the last
    EXPECT_EQ(overlay->m_hoveredQuest, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    // The menu opens at the mouse, not at the click's window coordinates. This point is above the
    // screen and near its right edge, so the menu must be pushed back inside on both axes.
    g_mouse.m_x = 630;
    g_mouse.m_y = -5;
    overlay->OnRBtnUp(10, 45);
    EXPECT_EQ(overlay->m_hoveredQuest, 2); // the second active quest, third of the list
    ASSERT_EQ(overlay->m_menuItems.size(), 2u);
    EXPECT_EQ(overlay->m_menuItems[0].command, 49);
    EXPECT_EQ(overlay->m_menuItems[1].command, 48);
    UIWindow* menu = g_windowMgr.GetWindow(kMenuWnd);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_y, 1);
    EXPECT_LE(menu->m_x + menu->m_w, 640);
    // The first command opens the quest book on the quest.
    QuestEntry(2, 0, 0, 2);
    // The parameter is the position in m_menuItems, not the command number: 0 picks command 49.
    overlay->SendMsg(menu, kWndMsgMenuChosen, 0, 0, 0, 0);
    auto* book = dynamic_cast<UINewQuestWnd*>(g_windowMgr.GetWindow(kNewQuestWnd));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_infoPane->m_shownQuestId, 1003);
}

TEST_F(QuestOverlay, AMenuAlreadyOpenIsReplacedAndTheOverlayStays) {
    Quests({{1001, 1}});
    UIQuestDisplay* overlay = Make();
    // Stands for a menu opened by some other window.
    UIWindow* other = g_windowMgr.MakeWindow(kMenuWnd);
    ASSERT_NE(other, nullptr);
    overlay->OnRBtnUp(10, 5);
    EXPECT_EQ(overlay->m_show, 1);
    UIWindow* menu = g_windowMgr.GetWindow(kMenuWnd);
    ASSERT_NE(menu, nullptr);
    // Closing the old menu must not empty the new list of commands, nor may the two lists add up.
    EXPECT_EQ(overlay->m_menuItems.size(), 2u);
}

TEST_F(QuestOverlay, AChoiceWithoutAHoveredQuestDoesNothing) {
    Quests({{1001, 1}});
    UIQuestDisplay* overlay = Make();
    // No click has come yet, so m_hoveredQuest is still -1 and must not be used as an index.
    overlay->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kNewQuestWnd), nullptr);
    overlay->OnRBtnUp(10, 5);
    // The stored index 0 now points past the end of the list, so it has to be checked again when
    // the choice comes.
    g_session.ClearQuestList(); // the quest went before the choice came
    overlay->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kNewQuestWnd), nullptr);
}

using QuestOverlayToggle = ZoneMapModeTest;

TEST_F(QuestOverlayToggle, TheSecondCommandAsksForInactive) {
    g_session.ClearQuestList();
    QuestRecord record;
    record.questId = 0x0A0B;
    record.active = 1;
    g_session.m_questList.push_back(record);
    g_session.m_questDisplay = 1;
    g_windowMgr.MakeWindow(kQuestDisplay);
    auto* overlay = dynamic_cast<UIQuestDisplay*>(g_windowMgr.GetWindow(kQuestDisplay));
    ASSERT_NE(overlay, nullptr);
    // Drops what was sent earlier, so that only the request is read below.
    AllSent();
    overlay->OnRBtnUp(10, 5);
    overlay->SendMsg(nullptr, kWndMsgMenuChosen, 1, 0, 0, 0);
    // The quest is active, so the last byte asks for 0; 0x0A0B goes out low byte first.
    EXPECT_EQ(Sent(7), (std::vector<uint8_t>{0xB6, 0x02, 0x0B, 0x0A, 0, 0, 0}));
    // These globals outlive the test, and this fixture does not reset them.
    g_windowMgr.DeleteWindow(kQuestDisplay);
    g_session.m_questDisplay = 0;
    g_session.ClearQuestList();
}

} // namespace
