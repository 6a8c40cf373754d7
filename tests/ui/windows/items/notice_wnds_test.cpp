// The notices: the corner icons and what they open, the item banner and its five seconds, the
// parameter comparison's sums, and the quest detail's hunts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "support/fake_clock.h"
#include "support/item_table_files.h"
#include "support/item_window_fill.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_param_change_display_wnd.h"
#include "ui/windows/items/item_window_fixture.h"
#include "ui/windows/items/notify_item_obtain_wnd.h"
#include "ui/windows/items/quest_detail_wnd.h"

namespace {

// A window the notices open, noting the commands it is sent.
struct Opened : UIFrameWnd {
    // Swallows every message without calling the base, so a test sees just the command ids a
    // notice sends and nothing acts on them.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == kWndMsgCommand)
            commands.push_back(int(a));
        return 0;
    }
    std::vector<int> commands;
};

class Notices : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        Mount();
        for (int id : {kEquipWnd, kNewSkillListWnd, kNewQuestWnd})
            SetCatalogueFactory(id, []() -> UIWindow* { return new Opened(); });
    }
    // Factories, texts, quests and worn items are global state that would reach the next test, so
    // they are put back before the base tears down.
    void TearDown() override {
        for (int id : {kEquipWnd, kNewSkillListWnd, kNewQuestWnd})
            SetCatalogueFactory(id, nullptr);
        m_texts.Restore();
        g_session.m_questList.clear();
        for (ItemInfo& slot : g_session.m_equipItems)
            slot = ItemInfo();
        ItemWindowTest::TearDown();
    }
    // Makes the icon window and sends it the command its button gives, 146. The assertion is fatal
    // for this helper only; the calling test carries on after it.
    static void Press(int notice) {
        UIWindow* icon = g_windowMgr.MakeWindow(notice);
        ASSERT_NE(icon, nullptr) << notice;
        icon->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    }
    KeptWindowRecords m_kept{"ITEMPARAMCHANGEDISPLAYWNDINFO", "EQUIPWNDINFO", "SKILLLISTWNDINFO",
                             "QUESTWNDINFO"};
    MsgTextOverrides m_texts;
};

TEST_F(Notices, EachIconOpensItsWindow) {
    const struct Case {
        int notice, opened;
    } cases[] = {{kNotifyLevelUpWnd, kEquipWnd},
                 {kNotifyJobLevelUpWnd, kNewSkillListWnd},
                 {kNotifyQuestWnd, kNewQuestWnd},
                 {kQuestCallWnd, kNewQuestWnd}};
    for (const Case& c : cases) {
        // The last two cases open the same quest window. Without this delete, the quest call would
        // pass on the window left by the case before it.
        g_windowMgr.DeleteWindow(c.opened);
        Press(c.notice);
        EXPECT_NE(g_windowMgr.GetWindow(c.opened), nullptr) << c.notice;
    }
}

TEST_F(Notices, TheLevelUpIconExpandsAMinimisedEquipmentWindow) {
    Press(kNotifyLevelUpWnd);
    auto* equipment = dynamic_cast<Opened*>(g_windowMgr.GetWindow(kEquipWnd));
    ASSERT_NE(equipment, nullptr);
    EXPECT_TRUE(equipment->commands.empty());
    // A height of 17 is what counts as minimised here. The first press merely opened the window
    // and sent it nothing; the second finds it at this height and sends command 156.
    equipment->Resize(equipment->m_w, 17);
    Press(kNotifyLevelUpWnd);
    EXPECT_EQ(equipment->commands, std::vector<int>{156});
}

TEST_F(Notices, TheQuestCallLeavesAnOpenQuestListAsItIs) {
    Press(kNotifyQuestWnd);
    UIWindow* list = g_windowMgr.GetWindow(kNewQuestWnd);
    ASSERT_NE(list, nullptr);
    // Hiding the list tells the two icons apart: the quest call leaves an existing list hidden,
    // while the quest notice shows it again.
    list->SetShow(0);
    Press(kQuestCallWnd);
    EXPECT_EQ(list->m_show, 0);
    Press(kNotifyQuestWnd);
    EXPECT_EQ(list->m_show, 1);
}

TEST_F(Notices, ASecondBannerRestartsTheFiveSeconds) {
    // Fixed formats keep the expected banner texts independent of the installed message table.
    m_texts.Set({{153, "%s x %d"}, {327, "%s zeny"}, {696, " (%d)"}});
    // The underscore in the table name comes out as a space in the banner text.
    ItemTableFiles tables{{{"IdNum2ItemDisplayNameTable.txt", "501#Red_Potion#"}}};
    FakeClock clock(1000);
    auto* banner =
        dynamic_cast<UINotifyItemObtainWnd*>(FillBanner(MakeHeldItem(3, 501, 0, 2), 2, 0, 0));
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->CanHitTest());
    EXPECT_EQ(banner->m_text, "Red Potion x 2");
    EXPECT_EQ(banner->m_iconName, "501");
    EXPECT_EQ(banner->m_w % 28, 0);
    clock.Set(5000);
    // Message 36 with 1 and 1500 turns the open banner into zeny news: the amount gets a thousands
    // comma and the icon name is emptied.
    banner->SendMsg(nullptr, 36, 1, 1500, 0, 0);
    EXPECT_EQ(banner->m_text, "1,500 zeny");
    EXPECT_TRUE(banner->m_iconName.empty());
    EXPECT_GE(banner->m_w, 34);
    // This is 5001 ms after the first news but only 1001 ms after the second, so a banner still
    // timed from 1000 would close here.
    clock.Set(6001);
    banner->OnProcess();
    ASSERT_EQ(g_windowMgr.GetWindow(kNotifyItemObtainWnd), banner) << "the first news is old";
    // Exactly 5000 ms after the second news the banner is still there; it goes once more than 5000
    // ms have passed, at 10001.
    clock.Set(10000);
    banner->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kNotifyItemObtainWnd), banner);
    clock.Set(10001);
    banner->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(kNotifyItemObtainWnd), nullptr);
}

// Counts dark pixels as a measure of how much text was drawn. The top byte is masked off and the
// colour compared as one number, so the white background, 0xFFFFFF, does not count.
int Ink(UIWindow& w) {
    int n = 0;
    for (int i = 0; i < w.m_w * w.m_h; ++i)
        n += (w.m_dc->Pixels()[i] & 0xFFFFFF) < 0x808080;
    return n;
}

TEST_F(Notices, TheNameIsFollowedByTheCount) {
    ItemTableFiles tables{{{"IdNum2ItemDisplayNameTable.txt", "501#Apple#"}}};
    UIWindow window;
    window.Create(200, 40);
    auto ink = [&](const char* countText) {
        m_texts.Set(696, countText);
        // Clearing to white before each draw keeps the ink of one call out of the next count.
        window.ClearDC(0xFFFFFF);
        DrawItemNameWithCount(window, 4, 12, 190, MakeHeldItem(3, 501, 0, 7), 12);
        return Ink(window);
    };
    const int bare = ink("");
    // Shows that the name itself was drawn; otherwise the next check could pass on the count
    // alone.
    EXPECT_GT(bare, 10);
    EXPECT_GT(ink(" x %d"), bare + 10);
}

class Comparison : public Notices {
protected:
    // Ids 2101 to 2104 sit at location 2 with two values, 2201 at 2 and 16, 2301 with one
    // value, 2302 with three.
    void SetUp() override {
        Notices::SetUp();
        // Fixture members are built before SetUp runs, so the tables are read again once the base
        // set-up is done. The one-value and three-value lists are then added directly.
        m_tables.Reload();
        g_itemTable.Add(2301).m_params = {7};
        g_itemTable.Add(2302).m_params = {7, 8, 9};
    }
    // Slot is the place in the equipment array and index the inventory index; giving two slots the
    // same index makes them one item. Location is a bit mask, so 18 covers both 2 and 16.
    static void Wear(int slot, int index, int id, int location) {
        ItemInfo item = MakeHeldItem(index, id, 4, 1);
        item.m_equipMask = location;
        g_session.m_equipItems[slot] = item;
    }
    UIItemParamChangeDisplayWnd* Compare(const char* id) {
        return dynamic_cast<UIItemParamChangeDisplayWnd*>(FillComparison(id, 0, 0));
    }
    ItemTableFiles m_tables{{
        {"itemSlotTable.txt", "2101#2#2102#2#2103#16#2201#18#2301#2#2302#2#"},
        {"itemParamTable.txt", "2101#10#1#2102#20#2#2103#5#5#2201#100#50#"},
    }};
};

TEST_F(Comparison, AnItemWornInTwoSlotsIsSummedOnce) {
    Wear(0, 4, 2201, 18);
    Wear(1, 4, 2201, 18);
    Wear(2, 5, 2103, 16);
    UIItemParamChangeDisplayWnd* window = Compare("2101");
    ASSERT_NE(window, nullptr);
    // The total stays at 100. The second slot of item 2201 does not make it 200, and item 2103,
    // whose location 16 lies within 18, does not make it 105.
    EXPECT_EQ(window->m_cur1, 100);
    EXPECT_EQ(window->m_cur2, 50);
    // The sword replaces what is worn at location 2: the two-handed item.
    EXPECT_EQ(window->m_old1, 100);
    // The new value is the current total plus the shown item minus the replaced one, which leaves
    // the shown item's own 10 and 1.
    EXPECT_EQ(window->m_new1, 100 + 10 - 100);
    EXPECT_EQ(window->m_new2, 50 + 1 - 50);
}

TEST_F(Comparison, OneAndThreeValueListsAddNothing) {
    Wear(0, 4, 2301, 2);
    Wear(1, 5, 2302, 2);
    Wear(2, 6, 2103, 16);
    for (const char* shown : {"2301", "2302"}) {
        UIItemParamChangeDisplayWnd* window = Compare(shown);
        ASSERT_NE(window, nullptr);
        // The 5 comes from item 2103 alone. The other lists count as 0 both when worn and when
        // shown, so the new value is 5 + 0 - 0.
        EXPECT_EQ(window->m_cur1, 5) << shown;
        EXPECT_EQ(window->m_cur2, 5) << shown;
        EXPECT_EQ(window->m_item1, 0) << shown;
        EXPECT_EQ(window->m_old1, 0) << shown;
        EXPECT_EQ(window->m_new1, 5) << shown;
    }
}

TEST_F(Comparison, ARefreshComparesTheSameItemAgainstTheNewEquipment) {
    UIItemParamChangeDisplayWnd* window = Compare("2102");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_new1, 20);
    Wear(0, 4, 2101, 2);
    // A double click recomputes the sums for the item already shown. With 2101 now worn, the
    // result is 10 + 20 - 10 = 20, the same as with nothing worn.
    window->OnLBtnDblClk(5, 5);
    EXPECT_EQ(window->m_cur1, 10);
    EXPECT_EQ(window->m_old1, 10);
    EXPECT_EQ(window->m_new1, 20);
    EXPECT_EQ(window->m_itemId, "2102");
}

TEST_F(Comparison, ADescriptionPreviewShowsItsItemHere) {
    UIItemParamChangeDisplayWnd* window = Compare("2102");
    ASSERT_NE(window, nullptr);
    ItemInfo shown = MakeHeldItem(9, 2101, 4, 1);
    ASSERT_NE(FillDescription(shown, 0, 0, 0), nullptr);
    EXPECT_EQ(window->m_itemId, "2102") << "an ordinary description leaves it";
    // The last argument decides: with 1 the description also passes its item to the open
    // comparison, with 0 it does not.
    FillDescription(shown, 0, 0, 1);
    EXPECT_EQ(window->m_itemId, "2101");
}

TEST_F(Comparison, TheMarksShowTheWayEachValueGoes) {
    Wear(0, 4, 2102, 2);
    UIItemParamChangeDisplayWnd* window = Compare("2101");
    ASSERT_NE(window, nullptr);
    window->OnDraw();
    // Both values go down: two downward marks in the COLORREF blue.
    EXPECT_EQ(At(*window, 94, 13), 0x0000FFu);
    EXPECT_EQ(At(*window, 94 + 132, 13), 0x0000FFu);
    g_session.m_equipItems[0] = ItemInfo();
    // The worn item was removed directly in the session, so the window needs this message to
    // recompute before it draws. The values then rise from 0.
    window->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    window->OnDraw();
    EXPECT_EQ(At(*window, 94, 17), 0xFF0000u) << "up";
    Wear(0, 4, 2103, 16);
    // Item 2103 is compared with itself, 5 against 5, which gives the grey mark in both columns.
    window = Compare("2103");
    window->OnDraw();
    for (int x : {94, 94 + 132})
        EXPECT_EQ(At(*window, x, 15), 0x505050u) << "the same";
}

// Builds a quest record whose hunts get the ids 1000, 1001 and so on. The hunts passed in have to
// fit the record's entry arrays, as the loop takes them all.
QuestRecord Quest(int id, std::vector<std::pair<int, const char*>> hunts) {
    QuestRecord quest;
    quest.questId = id;
    quest.month = 4;
    quest.day = 9;
    quest.hour = 13;
    quest.minute = 30;
    quest.entryCount = uint8_t(hunts.size());
    for (size_t i = 0; i < hunts.size(); ++i) {
        quest.entryIds[i] = 1000 + int(i);
        quest.entryCounts[i] = int16_t(hunts[i].first);
        // Short names are padded with zeros up to 51 bytes. A name of 51 bytes or more would be
        // copied without a terminator.
        std::strncpy(reinterpret_cast<char*>(quest.entryDetails[i]), hunts[i].second, 51);
    }
    return quest;
}

TEST_F(Notices, TheQuestDetailKeepsOneNamePerHuntOverRepeatedShows) {
    g_session.m_questList = {Quest(7, {{3, "Poring"}, {5, "Lunatic"}}), Quest(8, {})};
    auto* detail = dynamic_cast<UIQuestDetailWnd*>(FillQuestDetail(7, 0, 0));
    ASSERT_NE(detail, nullptr);
    for (int round = 0; round < 2; ++round) {
        // Message 61 loads a quest by its id. Repeating it for quest 7 must rebuild the name list;
        // appending would give four names on the second round.
        detail->SendMsg(nullptr, 61, 7, 0, 0, 0);
        EXPECT_EQ(detail->m_huntNames, (std::vector<std::string>{"Poring", "Lunatic"})) << round;
        EXPECT_EQ(detail->m_huntCount, 2);
    }
    // The choice is a position in the hunt list, counted from 0: position 1 is id 1001 with a
    // count of 5.
    detail->SendMsg(nullptr, kWndMsgListSelected, 1, 0, 0, 0);
    EXPECT_EQ(detail->m_selectedHunt, 1);
    EXPECT_EQ(detail->m_huntIds[1], 1001);
    EXPECT_EQ(detail->m_questTime[1], 5);
    EXPECT_EQ(detail->m_huntNameText->GetText(), "Lunatic");
    detail->SendMsg(nullptr, kWndMsgListSelected, 5, 0, 0, 0);
    EXPECT_EQ(detail->m_selectedHunt, 1) << "a choice past the hunts is not taken";
    // Quest 8 has no hunts, so the names, the count and the text left from quest 7 must all be
    // cleared.
    detail->SendMsg(nullptr, 61, 8, 0, 0, 0);
    EXPECT_TRUE(detail->m_huntNames.empty());
    EXPECT_EQ(detail->m_huntCount, 0);
    EXPECT_EQ(detail->m_huntNameText->GetText(), "");
}

TEST_F(Notices, TheQuestDetailRefreshTakesTheNewCounts) {
    g_session.m_questList = {Quest(7, {{3, "Poring"}})};
    auto* detail = dynamic_cast<UIQuestDetailWnd*>(FillQuestDetail(7, 0, 0));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_questTime[0], 3);
    // Despite its name, this array holds the hunt counts from position 0 and parts of the quest's
    // date and time further on; position 6 is the hour.
    EXPECT_EQ(detail->m_questTime[6], 13);
    // The window works on its own copy of the counts, so the edited record shows up only after the
    // refresh message.
    g_session.m_questList.front().entryCounts[0] = 1;
    detail->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    EXPECT_EQ(detail->m_questTime[0], 1);
    // Command 183 opens the drop-down list of hunts. With a single hunt it is 16 pixels high.
    detail->SendMsg(nullptr, kWndMsgCommand, 183, 0, 0, 0);
    UIWindow* list = g_windowMgr.GetWindow(kComboBoxWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 140);
    EXPECT_EQ(list->m_h, 16);
}

} // namespace
