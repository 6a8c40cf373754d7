// The quest book: its tabs and panes, the lists of episodes, chapters and quests, the
// information pane and the new-content page.

#include "ui/windows/quest/new_quest_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "support/fake_clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/controls/text_view_ex.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/quest_data.h"
#include "ui/windows/quest/quest_fixture.h"
#include "ui/windows/quest/quest_info_wnd.h"
#include "ui/windows/quest/quest_list_wnd.h"

namespace {

class QuestBook : public QuestTest {
protected:
    // Gives null when the window is missing or of another class.
    UINewQuestWnd* Make() {
        UIWindow* window = g_windowMgr.MakeWindow(kNewQuestWnd);
        return dynamic_cast<UINewQuestWnd*>(window);
    }
    // The rows of a list as their captions ("<episode title>" for a banner).
    static std::vector<std::string> Rows(UIQuestListWnd& list) {
        // Each entry is the indent, a colon and the caption, as in "1:Chapter A(1)", in display
        // order. A row of any other class adds no entry.
        std::vector<std::string> rows;
        for (auto& [window, indent] : list.m_rows) {
            if (auto* button = dynamic_cast<UITextButton*>(window))
                rows.push_back(std::to_string(indent) + ":" + button->m_shownText);
            else if (auto* chapter = dynamic_cast<UIQuestItem*>(window))
                rows.push_back(std::to_string(indent) + ":" + chapter->m_titleButton->m_shownText);
            else if (auto* episode = dynamic_cast<UIQuestFild*>(window))
                rows.push_back(std::to_string(indent) + ":<" + std::to_string(episode->m_episode) +
                               ">");
        }
        return rows;
    }
};

// A tab out of range is brought to the nearest end: -1 gives 0 and 7 gives 5. Tab 5 swaps the
// information pane for the new-content page, and the last case, 3, shows that the pane comes back.
TEST_F(QuestBook, TheCurrentTabDecidesThePanesAtEveryDraw) {
    UINewQuestWnd* book = Make();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_w, 600);
    EXPECT_EQ(book->m_h, 422);
    struct Case {
        int asked, tab;
    } cases[] = {{-1, 0}, {7, 5}, {2, 2}, {5, 5}, {3, 3}};
    for (const Case& c : cases) {
        book->SendMsg(nullptr, kWndMsgSelectTab, c.asked, 0, 0, 0);
        EXPECT_EQ(book->m_currentTab, c.tab) << c.asked;
        // The panes' visibility is read only after a draw, since that is where the current tab is
        // applied to them.
        book->OnDraw();
        for (int n = 0; n < UINewQuestWnd::kListCount; ++n)
            EXPECT_EQ(book->m_lists[n]->m_show, n == c.tab ? 1 : 0) << c.asked << " list " << n;
        EXPECT_EQ(book->m_infoPane->m_show, c.tab == 5 ? 0 : 1) << c.asked;
        EXPECT_EQ(book->m_newContent->m_show, c.tab == 5 ? 1 : 0) << c.asked;
    }
}

// The player has only 1003, the third quest of Chapter A. The first quest shows its title although
// it is not taken, the second is masked, and the third is readable and outlined.
TEST_F(QuestBook, ChaptersMaskQuestsNotTakenAfterTheFirst) {
    Quests({{1003, 1}});
    UINewQuestWnd* book = Make();
    UIQuestListWnd& list = *book->m_lists[2];
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"0:<0>", "0:<1>"}));
    // The banner's title counts the quests the player has.
    EXPECT_EQ(list.m_episodes[0]->m_titleText->GetText(), "Episode One(1)");
    // The same command opens and closes an episode, and the chapters go in right below their
    // banner, ahead of the next episode.
    list.m_episodes[0]->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"0:<0>", "1:Chapter A(1)", "1:Chapter B", "0:<1>"}));
    UIQuestItem* chapter = list.m_episodes[0]->GetChapter(0);
    ASSERT_NE(chapter, nullptr);
    // The first episode has two chapters, 0 and 1, and an index past them gives null.
    EXPECT_EQ(list.m_episodes[0]->GetChapter(2), nullptr);
    // Opening the chapter puts its quests between it and Chapter B, at indent 3. Chapter B has no
    // count in its caption because none of its quests is taken.
    chapter->SendMsg(nullptr, kWndMsgCommand, 167, 0, 0, 0);
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"0:<0>", "1:Chapter A(1)", "3:Alpha", "3:????????????",
                                        "3:Gamma", "1:Chapter B", "0:<1>"}));
    // A quest button's value is 0 when its title is masked and 1 when it can be read. The list
    // gets the same value with the click message further down, and it decides whether the quest is
    // shown.
    EXPECT_EQ(chapter->m_questButtons[1]->m_value, 0);
    EXPECT_EQ(chapter->m_questButtons[0]->m_value, 1);
    EXPECT_EQ(chapter->m_questButtons[2]->m_outlined, 1);
    EXPECT_EQ(chapter->m_arrow->m_state, 1);
    // Collapsing the episode collapses its chapters: expanded again, they show no quests.
    list.m_episodes[0]->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"0:<0>", "0:<1>"}));
    list.m_episodes[0]->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"0:<0>", "1:Chapter A(1)", "1:Chapter B", "0:<1>"}));
    // A masked quest's click shows nothing.
    list.SendMsg(nullptr, 98, 1002, 0, 0, 0);
    EXPECT_EQ(book->m_infoPane->m_shownQuestId, 0);
    list.SendMsg(nullptr, 98, 1001, 1, 0, 0);
    EXPECT_EQ(book->m_infoPane->m_shownQuestId, 1001);
}

// Four quests are held and three are listed, in the order given. 1001 stays although its second
// value is 0, 8888 takes its title from the display table, and 9999 has no title to show.
TEST_F(QuestBook, TheOwnListCutsLongTitlesAndEmptiesWithTheQuestList) {
    Quests({{2006, 1}, {1001, 0}, {9999, 1}, {8888, 1}});
    Display(8888, "Shown from the table", "summary");
    UINewQuestWnd* book = Make();
    UIQuestListWnd& own = *book->m_lists[0];
    ASSERT_EQ(own.m_rows.size(), 3u); // 9999 has neither a title nor a display entry
    auto* cut = dynamic_cast<UITextButton*>(own.m_rows[0].first);
    ASSERT_NE(cut, nullptr);
    const std::string title = "A title much too long to be shown whole in the list";
    EXPECT_NE(cut->m_shownText, title);
    EXPECT_EQ(cut->m_shownText.substr(cut->m_shownText.size() - 3), "...");
    // The width limit covers the dots as well, so the title is cut far enough to leave room for
    // them. The whole title moves to the tooltip.
    EXPECT_LE(cut->m_w, 152);
    EXPECT_EQ(cut->m_toolTip, title);
    EXPECT_EQ(cut->m_id, 2006);
    EXPECT_EQ(dynamic_cast<UITextButton*>(own.m_rows[2].first)->m_shownText,
              "Shown from the table");
    // The session's change event reaches the book through the program's listeners.
    g_session.ClearQuestList();
    // The list follows the session only on this event. The reference taken earlier still holds,
    // because the book is refilled and not made again.
    g_session.RefreshQuestWnds();
    EXPECT_TRUE(own.m_rows.empty());
}

TEST_F(QuestBook, TheCheckBoxSwitchesTheOverlayAndTheRecordKeepsItsValue) {
    WndRectInfo* record = GetUIRectInfo("QUESTWNDINFO");
    ASSERT_NE(record, nullptr);
    // The check box's value lies in the record's extra columns, found by name, beside the saved
    // place and size.
    const int display = UIRectExtraIndex("QUESTWNDINFO", ".QUESTDISPLAY");
    record->x = 40;
    record->y = 100;
    record->width = 280;
    record->height = 200;
    record->extra[display] = 0;
    // The record has to be filled before this, because the book takes its place from it while it
    // is being made.
    UINewQuestWnd* book = Make();
    EXPECT_EQ(book->m_x, 40);
    EXPECT_EQ(book->m_w, 600); // the saved size is not applied
    // The saved place puts the 422 rows' bottom past the screen's: the book stands just inside.
    EXPECT_EQ(book->m_y, g_windowMgr.m_height - book->m_h);
    // Each press flips the session's setting and makes or removes the overlay window along with
    // it, so after two presses both are back where they began.
    book->m_displayCheck->OnLBtnDown(1, 1);
    EXPECT_EQ(g_session.m_questDisplay, 1);
    EXPECT_NE(g_windowMgr.GetWindow(kQuestDisplay), nullptr);
    book->m_displayCheck->OnLBtnDown(1, 1);
    EXPECT_EQ(g_session.m_questDisplay, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kQuestDisplay), nullptr);
    book->StoreInfo();
    EXPECT_EQ(record->extra[display], 0);
}

// Tests the information pane on its own, without a book around it.
class QuestPane : public QuestBook {
protected:
    void SetUp() override {
        // The base set-up comes first, as the queries below need the quest data it prepares.
        QuestBook::SetUp();
        // The details are asked by the key text a list query remembered.
        for (int q = 0; q < 3; ++q)
            QuestEntry(2, 0, 0, q);
        m_pane.SetUp(383, 370);
    }
    UIQuestInfoWnd m_pane;
};

TEST_F(QuestPane, ShowsTitleRewardsNpcsAndTheTimeLimit) {
    m_pane.ShowQuest(1001);
    EXPECT_EQ(m_pane.m_titleText->GetText(), "QUEST : Alpha");
    // The text is the description, a gap, the reward heading, then the reward with its count. The
    // heading is in code page 949 like the rest of the shown text.
    EXPECT_EQ(m_pane.m_shownText,
              "Talk to the guide." + std::string(CodePageLiteral("\n\n\n\n[보상아이템]\n\n", 949)) +
                  "Potion x3");
    EXPECT_EQ(m_pane.m_requirements->m_elements.size(), 0u);
    // Hours are not carried into days: 25:01:01 is 90061 seconds, a little over one day.
    EXPECT_EQ(m_pane.m_timeText->GetText(), "25:01:01");
    EXPECT_EQ(m_pane.m_timeText->m_show, 1);
    EXPECT_EQ(m_pane.m_timeText->m_textRgb[0], 255);
    ASSERT_EQ(m_pane.m_npcPanes[0]->m_show, 1);
    EXPECT_EQ(m_pane.m_npcPanes[0]->m_map, "prontera");
    EXPECT_EQ(m_pane.m_npcPanes[0]->m_cellX, 150);
    // The second NPC has the first one's sprite and still shows its own name.
    EXPECT_EQ(m_pane.m_npcPanes[1]->m_show, 1);
    EXPECT_EQ(m_pane.m_npcPanes[1]->m_nameText->GetText(), "Smith");
    EXPECT_EQ(m_pane.m_questShown, 1);
    // The same quest again changes nothing.
    m_pane.m_shownText = "untouched";
    m_pane.ShowQuest(1001);
    EXPECT_EQ(m_pane.m_shownText, "untouched");
}

// Without rewards the text is the bare description and the requirements go to their own view. The
// later quests show the fallbacks: 4242 is read from the display table, and 4343, found nowhere,
// leaves only the title's prefix.
TEST_F(QuestPane, RequirementsAloneAndTheDisplayTableFallback) {
    m_pane.ShowQuest(1003);
    EXPECT_EQ(m_pane.m_shownText, "Bring five.");
    EXPECT_GT(m_pane.m_requirements->m_elements.size(), 0u);
    EXPECT_EQ(m_pane.m_timeText->m_show, 0);
    EXPECT_EQ(m_pane.m_npcPanes[1]->m_show, 0);
    // A pane without a map ignores the click.
    ASSERT_EQ(m_pane.m_npcPanes[0]->m_show, 1);
    m_pane.m_npcPanes[0]->OnLBtnUp(5, 5);
    EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
    Display(4242, "From the table", "summary");
    // Column 3 of a display entry is the description that the pane shows below the title.
    g_questDisplayTable.Add(4242)[3] = "Table description";
    m_pane.ShowQuest(4242);
    EXPECT_EQ(m_pane.m_titleText->GetText(), "QUEST : From the table");
    EXPECT_EQ(m_pane.m_shownText, "Table description");
    EXPECT_EQ(m_pane.m_npcPanes[0]->m_show, 0);
    m_pane.ShowQuest(4343);
    EXPECT_EQ(m_pane.m_titleText->GetText(), "QUEST : ");
}

// Runs the page in frames of 10 ms and records the shortcut's height above its resting y of 300 at
// each step, for one full rise and fall.
TEST_F(QuestBook, TheShortcutBobsOnePixelPerHundredMilliseconds) {
    FakeClock clock(100000);
    UIQuestFildMain page;
    page.SetUp(574, 367);
    // Set to the clock's start, so that the first step is timed from there and falls at 110 ms.
    page.m_lastTick = 100000;
    std::vector<int> heights;
    for (int t = 0; t <= 2310; t += 10) {
        clock.Set(100000 + uint32_t(t));
        const int before = page.m_shortcut->m_y;
        page.OnProcess();
        // The height alone would miss the first step, which stays at 0. There the index has gone
        // to 1 while no height is recorded yet, so the second test catches it. After that both
        // advance together, and the remainder by 21 follows the index back to 0.
        if (page.m_shortcut->m_y != before || page.m_offsetIndex != int(heights.size()) % 21)
            heights.push_back(300 - page.m_shortcut->m_y);
    }
    // Each step is taken in the first frame more than 100 ms after the last one: 110 ms apart,
    // so the 21 positions of one rise and fall take 2.31 s.
    EXPECT_EQ(page.m_total, 21u * 100u);
    EXPECT_EQ(page.m_offsetIndex, 0);
    std::vector<int> want;
    // Eleven heights going up, 0 to 10, and ten coming down, 9 to 0, make the 21 positions. The
    // top is held for a single step.
    for (int i = 0; i <= 10; ++i)
        want.push_back(i);
    for (int i = 9; i >= 0; --i)
        want.push_back(i);
    EXPECT_EQ(heights, want);
}

} // namespace
