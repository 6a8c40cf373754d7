// Item and skill slots: drops through the drag record, filters, the missing-item picture, the
// count's place, levels and tooltips.

#include "session/item_tables.h"
#include "ui/controls/slot_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "render/device/dc_bitmap.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "support/ui_pictures.h"
#include "ui/controls/trans_balloon_text.h"

namespace {

// Keeps the message numbers alone. Being a CMode, it also holds the tooltip that the slots create
// through the current mode.
class RecordingMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        m_requests.push_back(message);
        return 0;
    }
    std::vector<int> m_requests;
};

class Slots : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("basic_interface\\itemwin_mid.bmp", 36, 32, 0x808080);
        Picture("ExMacro\\no_item.bmp", 36, 32, 0x800000);
        Picture("basic_interface\\no_skill.bmp", 24, 24, 0x008000);
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        // The one item carried in these tests: id 501, index 7, kind 0, count 5. Drops find it by
        // its index, other calls by its id.
        ItemInfo potion;
        potion.SetItemId(501);
        potion.m_itemIndex = 7;
        potion.m_kind = 0;
        potion.m_count = 5;
        g_session.m_inventoryItems = {potion};
    }
    void TearDown() override {
        // The tooltip belongs to m_mode, so it is removed while that mode is still the current one
        // and before the base class tears down.
        m_mode.RemoveTooltip();
        g_modeMgr.m_curMode = m_saved;
        g_session.m_inventoryItems.clear();
        g_session.m_skillList.clear();
        UIPictureTest::TearDown();
    }
    static GameDragInfo ItemDrag(int index, int identified) {
        GameDragInfo drag;
        drag.itemIndex = index;
        drag.identified = uint8_t(identified);
        return drag;
    }
    // The leftmost column of black pixels (the count's text), or -1.
    static int FirstBlackColumn(UIWindow& w) {
        // Scans column by column, so the first hit is the leftmost. None of the slot pictures
        // contains black, so a black pixel must come from text.
        for (int x = 0; x < w.m_w; ++x)
            for (int y = 0; y < w.m_h; ++y)
                if (At(w, x, y) == 0)
                    return x;
        return -1;
    }
    RecordingMode m_mode;
    CMode* m_saved = nullptr;
};

// Index 7 is carried in each case, so the slot left empty in the last one is due to the identified
// flag of the drag. Message 18 goes to the mode once per drop, whether the item was taken or not.
TEST_F(Slots, DropsKeepTheItemAndAlwaysEndTheDrag) {
    struct Case {
        int kindFilter, identified;
        bool stored;
    } cases[] = {{-1, 0, true}, {20, 0, true}, {21, 0, true}, {-1, 1, false}};
    for (const Case& c : cases) {
        UIBasicItemCtrl slot;
        slot.Setup(0);
        EXPECT_EQ(slot.m_w, 36);
        slot.m_kindFilter = c.kindFilter;
        m_mode.m_requests.clear();
        GameDragInfo drag = ItemDrag(7, c.identified);
        slot.DragAndDrop(0, 0, &drag);
        EXPECT_EQ(slot.m_item.GetItemId(), c.stored ? 501 : 0); // a failed filter still keeps it
        EXPECT_EQ(m_mode.m_requests, std::vector<int>{18});
    }
    UIBasicItemCtrl slot;
    slot.Setup(0);
    GameDragInfo skill;
    // The index matches the potion, but a skill drag must not put an item in an item slot.
    skill.isSkill = 1;
    skill.itemIndex = 7;
    slot.DragAndDrop(0, 0, &skill);
    EXPECT_EQ(slot.m_item.GetItemId(), 0);
    slot.SetItemByIndex(7, 1);
    EXPECT_EQ(slot.m_item.GetItemId(), 501);
    // A double click empties the slot.
    slot.OnLBtnDblClk(1, 1);
    EXPECT_EQ(slot.m_item.GetItemId(), 0);
    EXPECT_TRUE(IsItemKindGroup3(19));
    EXPECT_FALSE(IsItemKindGroup2(3));
}

TEST_F(Slots, ItemsNotCarriedShowTheMissingPictureAndNoCount) {
    UIBasicItemCtrl slot;
    slot.Setup(0);
    slot.OnDraw();
    EXPECT_EQ(At(slot, 1, 1), 0x808080u);
    // Nothing with id 909 is carried. The slot still remembers the id, with index 0, and that is
    // what brings up the missing-item picture without a count.
    slot.SetItemById(909, 0);
    EXPECT_EQ(slot.m_item.GetItemId(), 909);
    EXPECT_EQ(slot.m_item.m_itemIndex, 0);
    slot.OnDraw();
    EXPECT_EQ(At(slot, 1, 1), 0x800000u);
    EXPECT_EQ(FirstBlackColumn(slot), -1);

    slot.SetItemById(501, 0);
    slot.OnDraw();
    EXPECT_EQ(At(slot, 1, 1), 0x808080u);
    // The single digit 5 starts at column 18 or later. The four digits of 1000 need more room and
    // start further left, between 4 and 17.
    EXPECT_GE(FirstBlackColumn(slot), 4 + 14);
    // Written to the slot's own item while the inventory still says 5, so the number drawn comes
    // from the slot.
    slot.m_item.m_count = 1000;
    slot.OnDraw();
    const int x = FirstBlackColumn(slot);
    EXPECT_GE(x, 4);
    EXPECT_LT(x, 4 + 14);

    slot.OnMouseHover(1, 1);
    ASSERT_NE(m_mode.m_tooltip, nullptr);
}

TEST_F(Slots, SkillSlotsShowTheirUseLevelButTellTheSkillsLevel) {
    SkillInfo heal;
    heal.m_skillId = 28;
    heal.m_valid = 1;
    heal.m_level = 10;
    heal.m_spCost = 13;
    heal.m_name = "Heal";
    // Copies of heal differ just in what matters: one has level 0, the other an id whose cost is
    // shown as a percentage.
    SkillInfo unlearned = heal;
    unlearned.m_skillId = 29;
    unlearned.m_level = 0;
    SkillInfo percent = heal;
    percent.m_skillId = 2039;
    g_session.m_skillList.clear();
    for (const SkillInfo& skill : {heal, unlearned, percent})
        g_session.m_skillList.push_back(skill);

    UIBasicSkillCtrl slot;
    slot.Setup();
    EXPECT_EQ(slot.m_w, 24);
    slot.OnDraw();
    EXPECT_EQ(At(slot, 1, 1), 0x008000u); // empty: the no-skill picture
    GameDragInfo drag;
    drag.isSkill = 1;
    drag.itemIndex = 29;
    // A skill at level 0 is refused and the slot stays at -1, its empty value. The drag is still
    // ended, which is why two messages 18 are expected after the second drop.
    slot.DragAndDrop(0, 0, &drag);
    EXPECT_EQ(slot.m_skillId, -1);
    drag.itemIndex = 28;
    drag.skillLevel = 3;
    slot.DragAndDrop(0, 0, &drag);
    EXPECT_EQ(slot.m_skillId, 28);
    // The use level comes from the drag, here 3, and is kept apart from the learned level of 10
    // that the tooltip names.
    EXPECT_EQ(slot.m_useLevel, 3);
    EXPECT_EQ(m_mode.m_requests, (std::vector<int>{18, 18}));
    slot.OnDraw();
    EXPECT_NE(FirstBlackColumn(slot), -1);

    slot.OnMouseHover(1, 1);
    ASSERT_NE(m_mode.m_tooltip, nullptr);
    ASSERT_FALSE(m_mode.m_tooltip->m_lines.empty());
    EXPECT_NE(m_mode.m_tooltip->m_lines[0].find("Use Lv 10 (Sp : 10)"), std::string::npos);
    // Set directly, without a drop; the tooltip then looks up the entry for 2039 in the skill
    // list, which must be there.
    slot.m_skillId = 2039;
    slot.OnMouseHover(1, 1);
    EXPECT_NE(m_mode.m_tooltip->m_lines[0].find("(Sp : 10%)"), std::string::npos);
    slot.OnLBtnDblClk(1, 1);
    EXPECT_EQ(slot.m_skillId, -1);
}

} // namespace
