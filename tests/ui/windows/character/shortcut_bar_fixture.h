/*
 * Builds the state in which shortcut bar and quick slot windows can be tested. SetUp runs the base
 * set-up first, because the bar scripts are loaded into the Lua state it opens, then supplies
 * pictures, the mode type, a cool-timer manager, empty slots and the two window records that the
 * bars are opened with. Tests fill the session through the helpers, open a window, and read back
 * the calls noted by the recording mode. TearDown removes the windows before it clears the session
 * values, and the base comes last because it takes the script host away.
 */
#pragma once
// The shortcut bars' test set-up: the skill windows' recording mode and scripts, the game mode
// made the running one (the session reports slot changes to it), the bars' pictures and records,
// a cool-timer manager, and skills and items made to measure.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <vector>

#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/session_items.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/quik_slot_wnd.h"
#include "ui/windows/character/short_cut_wnd.h"
#include "ui/windows/character/skill_window_fixture.h"

// GetBehaviorOfHotKey reads the global behaviour when it is called, so a test can change the
// answer by assigning it after SetUp.
inline constexpr char kBarScripts[] = R"(
behaviour = -1
function GetBehaviorOfHotKey(key, mod) return behaviour end
function GetWindowInfo(id) return 77, 34, 900, 0 end
function GetHotKey(list, i) return 0, 0, "K" .. i, "" end
)";

inline constexpr uint32_t kBarColour = 0x506070;
inline constexpr uint32_t kSkill5Colour = 0x10C020;

class ShortcutBarTest : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(), kBarScripts), 0);
        Picture("basic_interface\\shortitem_bg.bmp", 280, 33, kBarColour);
        Picture("basic_interface\\quickslot.bmp", 77, 34, kBarColour);
        Picture("item\\SKILL_5.bmp", 24, 24, kSkill5Colour);
        Mount();
        // Kept so that TearDown can put the previous mode type back; the mode manager is global
        // and outlives the test.
        m_savedModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = 1;
        // The result decides in TearDown whether the manager is destroyed here or left to whoever
        // made it.
        m_madeCooltimers = CCooltimerMgr::CreateInstance();
        g_session.ClearShortcutSlots();
        g_session.ClearShortcutSlots2();
        g_session.m_shortcutPage = 0;
        *GetUIRectInfo("SHORTCUTWNDINFO") = WndRectInfo{100, 200, 280, 34, {1}};
        *GetUIRectInfo("QUICKSLOTWNDINFO") = WndRectInfo{300, 40, 77, 34, {}};
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.ClearShortcutSlots();
        g_session.ClearShortcutSlots2();
        g_session.m_shortcutPage = 0;
        g_session.m_skillCooldowns.clear();
        g_session.m_shortcutDrawn.clear();
        g_session.m_quickSlotDrawn.clear();
        g_session.m_manner = 0;
        if (CCooltimerMgr* mgr = CCooltimerMgr::GetInstance())
            mgr->m_slotQueue.clear();
        // The queue above is emptied in either case, since a manager that stays would carry this
        // test's wipes into the next one.
        if (m_madeCooltimers)
            CCooltimerMgr::DestroyInstance();
        g_modeMgr.m_curModeType = m_savedModeType;
        SkillWindowTest::TearDown();
    }
    UIShortCutWnd* Bar() {
        return dynamic_cast<UIShortCutWnd*>(g_windowMgr.MakeWindow(kShortCutWnd));
    }
    UIQuikSlotWnd* QuickSlots() {
        return dynamic_cast<UIQuikSlotWnd*>(g_windowMgr.MakeWindow(kQuikSlotWnd));
    }
    // A learnt player skill with an SP cost.
    static void Learn(int id, int level) {
        // The two last numbers are a highest level of 10 and tree position 0; MakeSkill itself
        // sets the SP cost.
        g_session.m_skillList.push_back(MakeSkill(id, level, 10, 0));
    }
    static void Hold(const ItemInfo& item) { g_session.m_inventoryItems.push_back(item); }
    // A skill picked up as a window starts the drag.
    void DragSkill(int kind, int id, int level, int slot) {
        // The name follows the pattern of the script's GetSkillIdName, so skill 5 matches the
        // picture SKILL_5.bmp. The string is a temporary, and its pointer holds only during the
        // call.
        m_mode.SetDragSkill(kind, id, ("SKILL_" + std::to_string(id)).c_str(), level, slot);
    }
    // Gives the first argument of each slot change request in the order of the calls, with repeats
    // kept.
    std::vector<intptr_t> ReportedSlots() const {
        std::vector<intptr_t> slots;
        for (const ModeCall& call : CallsOf(MM_REQ_CHANGE_SHORTCUT))
            slots.push_back(call.a);
        return slots;
    }
    // The centre of a bar slot's icon in window coordinates.
    static int BarX(int column) { return UIShortCutWnd::SlotX(column) + 12; }
    static int BarY(int row) { return UIShortCutWnd::SlotY(row) + 12; }
    SkillCooldown& Running(int skill, uint32_t end, uint32_t duration) {
        SkillCooldown& c = g_session.m_skillCooldowns.emplace_back();
        c.skillId = skill;
        c.endTime = end;
        c.duration = duration;
        return c;
    }

    FakeClock m_clock{50000};
    // Members are constructed before SetUp runs, so this one exists before SetUp overwrites both
    // records.
    KeptWindowRecords m_barRecords{"SHORTCUTWNDINFO", "QUICKSLOTWNDINFO"};
    int m_savedModeType = 0;
    bool m_madeCooltimers = false;
};
