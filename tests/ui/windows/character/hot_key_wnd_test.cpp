// The hot-key window over a key script of three lists: pages of 36 computed at creation and on
// every tab message, keys taken through the window manager (Escape clears), conflicts asked
// about, OK handing the changes to the scripts and saving the key file, whose texts read back
// as texts in the user-script environment.

#include "ui/windows/character/hot_key_wnd.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "support/box_answer_mode.h"
#include "support/temp_data_folder.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Tab 1 has 37 rows with keys 200 + i; tab 2 has Ctrl+B and C; tab 3 has D.
constexpr char kKeyScript[] = R"(
Sizes = { 37, 2, 1 }
User = { {}, {}, {} }
Nasty = "a\"b]]\ninjected = true --"
function GetWindowInfo(id) return 560, 440, 0, 0 end
function GetOriginalHotKeyInfo(list, i)
    if list == 1 and i < 37 then return 200 + i, 0, "K" .. i, "Act" .. i end
    if list == 2 and i == 0 then return 66, 17, "Ctrl+B", "Second0" end
    if list == 2 and i == 1 then return 67, 0, "C", "Second1" end
    if list == 3 and i == 0 then return 68, 0, "D", "Third0" end
    return 0, 0, "", ""
end
function GetUserHotKeyInfo(list, i)
    local k = User[list][i]
    if k then return k[1], k[2], k[3], k[4] end
    return 0, 0, "", ""
end
function GetHotKey(list, i)
    if User[list][i] then return GetUserHotKeyInfo(list, i) end
    return GetOriginalHotKeyInfo(list, i)
end
function GetOriginalHotKeyListSize(list) return Sizes[list] end
function GetKeyDes(key, modifier)
    if key == 90 then return Nasty end
    return "Key" .. key .. "+" .. modifier
end
function ChangeUserHotKey(list, i, action, key, modifier)
    User[list][i] = { key, modifier, GetKeyDes(key, modifier), action }
    if key == 0 then User[list][i][3] = "" end
end
function SaveUserHotKeys(file)
    local f = io.open(file, "w")
    if not f then return end
    for list = 1, 3 do
        for i, k in pairs(User[list]) do
            f:write(string.format("User[%d][%d] = { %d, %d, %q, %q }\n", list, i, k[1], k[2],
                                  k[3], k[4]))
        end
    end
    f:close()
end
)";

// Runs the window against a live script state: SetUp loads the key script, points the session at
// it and opens the window through the window manager. Tests then pick a row with ClickRow, give it
// a key with Press, and look either at m_pending, the changes not yet confirmed, or through Eval
// at what the scripts hold. Lists count from 0 in the window and from 1 in the scripts, while rows
// count from 0 in both, so m_pending[0][3] and User[1][3] are the same row.
class HotKeyWindow : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_scripts.Open();
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(), kKeyScript), 0);
        g_session.m_luaHost = &m_scripts;
        g_modeMgr.m_curModeType = 1;
        // The lambda captures nothing, which is why the modifier it compares with is a static
        // member. While that is 0 no real key counts as held, since virtual key codes start at 1.
        g_windowMgr.m_isKeyHeld = [](int key) { return key == g_heldModifier; };
        m_window = dynamic_cast<UIHotKeyWnd*>(g_windowMgr.MakeWindow(kHotKeyWnd));
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        // The window goes while the script host and the mode type it was made under are still set.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_isKeyHeld = nullptr;
        g_heldModifier = 0;
        g_modeMgr.m_curModeType = 0;
        // m_scripts is a member of the fixture and dies after TearDown, so the session must let go
        // of its address here.
        g_session.m_luaHost = nullptr;
        ItemWindowTest::TearDown();
    }
    // Clicks the page row (0-17 left column, 18-35 right).
    void ClickRow(int pageRow) {
        // Rows are 20 pixels high and start 23 below the title bar; the click lands 5 pixels into
        // the row. Page row 19 is the right column's second: x is half the width plus 20, y is 20
        // + title + 3 + 20 + 5.
        const int x = pageRow < 18 ? 20 : m_window->m_w / 2 + 20;
        const int y = 20 + m_window->m_titleHeight + 3 + (pageRow % 18) * 20 + 5;
        m_window->OnLBtnDown(x, y);
    }
    // A key press as the program gets it, with the modifier held.
    void Press(int key, int modifier = 0) {
        g_heldModifier = modifier;
        g_windowMgr.ProcessKeyboard(key, 0, 1);
        // Put back at once, so that a later press without a modifier is a plain one.
        g_heldModifier = 0;
    }
    // Gives the expression's value as text, so numbers compare as "0" and a missing entry as
    // "nil". The tostring in the script also means that lua_tostring finds a string, even for nil
    // or a boolean. Code that fails to compile or run gives "error".
    std::string Eval(const char* expression) {
        lua_State* L = m_scripts.GetState();
        const std::string code = std::string("return tostring(") + expression + ")";
        if (luaL_dostring(L, code.c_str()) != 0)
            return "error";
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }
    static int g_heldModifier;
    TempDataFolder m_folder;
    CLuaHost m_scripts;
    UIHotKeyWnd* m_window = nullptr;
};
int HotKeyWindow::g_heldModifier = 0;

// 37 rows at 36 a page leave one row, index 36, on page two. Both arrows follow the page: the one
// that would leave the range is disabled.
TEST_F(HotKeyWindow, ThirtySevenRowsMakeTwoPagesFromTheStartAndOnEveryTabMessage) {
    EXPECT_EQ(m_window->m_isPaged, 1);
    EXPECT_EQ(m_window->m_pageCount, 2);
    EXPECT_EQ(m_window->m_prevPage->m_disabled, 1);
    EXPECT_EQ(m_window->m_nextPage->m_disabled, 0);
    // Command 271 turns to the next page.
    m_window->SendMsg(nullptr, kWndMsgCommand, 271, 0, 0, 0);
    EXPECT_EQ(m_window->m_page, 2);
    EXPECT_EQ(m_window->m_prevPage->m_disabled, 0);
    EXPECT_EQ(m_window->m_nextPage->m_disabled, 1);
    // The second page starts with row 36: a key given to its first row goes there.
    ClickRow(0);
    // m_selected counts within the page, so 0 here means list row 36.
    EXPECT_EQ(m_window->m_selected, 0);
    ClickRow(1);
    EXPECT_EQ(m_window->m_selected, -1); // no second row on that page
    // The click on the empty place dropped the selection, so the row has to be picked again before
    // the key.
    ClickRow(0);
    Press('Q');
    // Pending changes are stored under the list row, 36, not the page row 0. The entry is counted
    // before it is indexed, because indexing a map creates a missing entry.
    ASSERT_EQ(m_window->m_pending[0].count(36), 1u);
    EXPECT_EQ(m_window->m_pending[0][36].key, 'Q');
    EXPECT_EQ(m_window->m_pending[0][36].secondText, "Act36");
    // The current tab chosen again keeps its page and its arrows.
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 0, 0, 0, 0);
    EXPECT_EQ(m_window->m_page, 2);
    EXPECT_EQ(m_window->m_prevPage->m_disabled, 0);
    // The second tab has two rows, hence one page and no arrow to use. Going back to the first tab
    // afterwards starts at page one: the page is kept just when the current tab is chosen again.
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    EXPECT_EQ(m_window->m_isPaged, 0);
    EXPECT_EQ(m_window->m_prevPage->m_disabled, 1);
    EXPECT_EQ(m_window->m_nextPage->m_disabled, 1);
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 0, 0, 0, 0);
    EXPECT_EQ(m_window->m_page, 1);
    EXPECT_EQ(m_window->m_nextPage->m_disabled, 0);
}

TEST_F(HotKeyWindow, RowsDrawTheirKeyBoxesInTwoColumnsAndTheSelectionBehind) {
    // Page row 19 is 19 % 18 = 1, the second line of the right column.
    ClickRow(19);
    ASSERT_EQ(m_window->m_selected, 19);
    m_window->OnDraw();
    const int half = m_window->m_w / 2;
    // Rows 0 and 18 side by side, 20 pixels below the tabs: key boxes 0xDFFFFE (as COLORREF).
    const int top = m_window->m_titleHeight + 3 + 20;
    // A COLORREF holds blue in the high byte and red in the low one, so the colour 0xDFFFFE reads
    // back as 0xFEFFDF. The same swap turns 0xE1E1FF into 0xFFE1E1 below.
    EXPECT_EQ(At(*m_window, half - 80 + 2, top + 1), 0xFEFFDFu);
    EXPECT_EQ(At(*m_window, m_window->m_w - 80 - 3 + 2, top + 1), 0xFEFFDFu);
    // The selected row 19 is the right column's second: its band is 0xE1E1FF.
    EXPECT_EQ(At(*m_window, half + 3, top + 20 + 1), 0xFFE1E1u);
    // Row 18, just above in the same column, must stay without the band; otherwise a fill of the
    // whole column would pass too.
    EXPECT_NE(At(*m_window, half + 3, top + 1), 0xFFE1E1u);
}

// A cleared key is a change of its own: key 0 and no text, but with the action kept. Once it is in
// the User table, GetHotKey returns it instead of the original key 203, so the row stays empty
// rather than falling back.
TEST_F(HotKeyWindow, EscapeClearsTheSelectedKeyAndOkHandsItToTheScripts) {
    ClickRow(3);
    ASSERT_EQ(m_window->m_selected, 3);
    Press(VK_ESCAPE);
    ASSERT_EQ(m_window->m_pending[0].count(3), 1u);
    const HotKeyInfo cleared = m_window->m_pending[0][3];
    EXPECT_EQ(cleared.key, 0);
    EXPECT_EQ(cleared.modifier, 0);
    EXPECT_EQ(cleared.firstText, "");
    EXPECT_EQ(cleared.secondText, "Act3");
    // Nothing reaches the scripts before OK.
    EXPECT_EQ(Eval("User[1][3]"), "nil");
    // Command 138 is OK: it passes the pending rows to ChangeUserHotKey, has the file written and
    // closes the window. The checks after it therefore ask the scripts, the manager and the
    // folder, not m_window.
    m_window->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(Eval("User[1][3][1]"), "0");
    EXPECT_EQ(Eval("User[1][3][4]"), "Act3");
    EXPECT_EQ(g_windowMgr.GetWindow(kHotKeyWnd), nullptr);
    EXPECT_TRUE(m_folder.Has("SaveData/UserKeys_s.lua"));
}

TEST_F(HotKeyWindow, TheRowsOwnKeyDoesNothingAndCancelForgetsTheChanges) {
    ClickRow(2);
    // Row 2 already has 200 + 2 = 202 without a modifier, so this press changes nothing and stages
    // nothing.
    Press(202);
    EXPECT_TRUE(m_window->m_pending[0].empty());
    Press('W', VK_SHIFT);
    EXPECT_EQ(m_window->m_pending[0][2].modifier, VK_SHIFT);
    // Command 139 drops the pending changes and the selection but leaves the window open, unlike
    // 155, which closes it.
    m_window->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    EXPECT_TRUE(m_window->m_pending[0].empty());
    EXPECT_EQ(m_window->m_selected, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(kHotKeyWnd), m_window);
}

// Ctrl+B belongs to the first row of the second tab, and the press is meant for the first row of
// the first. The refusing answer, 139, comes first: it leaves no change behind, so the same window
// can serve the second round with 141, the yes.
TEST_F(HotKeyWindow, AKeyOfAnotherTabIsTakenOnlyAfterAYes) {
    for (int answer : {139, 141}) {
        SCOPED_TRACE(answer);
        ClickRow(0);
        BoxAnswerMode box(&m_mode, answer);
        // The answering mode is current just for the press, so the question reaches it and its
        // text is recorded. It is a local of the loop, so m_mode must be current again before the
        // round ends.
        g_modeMgr.m_curMode = &box;
        Press('B', VK_CONTROL);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts.size(), 1u);
        if (answer != 141) {
            for (const auto& pending : m_window->m_pending)
                EXPECT_TRUE(pending.empty());
            // GetRowInfo shows pending changes over the script's values, which is how both rows
            // can be checked without OK.
            EXPECT_EQ(m_window->GetRowInfo(1, 0).key, 'B');
            EXPECT_EQ(m_window->GetRowInfo(0, 0).key, 200);
        } else {
            EXPECT_EQ(m_window->GetRowInfo(0, 0).key, 'B');
            EXPECT_EQ(m_window->GetRowInfo(0, 0).modifier, VK_CONTROL);
            // A yes makes two changes: the first row takes the key, and the row that had it is
            // left with key 0 and its own action, so that no two rows share Ctrl+B.
            EXPECT_EQ(m_window->GetRowInfo(1, 0).key, 0);
            EXPECT_EQ(m_window->GetRowInfo(1, 0).secondText, "Second0");
        }
    }
}

TEST_F(HotKeyWindow, TheChatModeRowTakesOnlyItsKinds) {
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    // Forty rows, so that list index 31 exists in this tab; the script starts with two.
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(), "Sizes[2] = 40"), 0);
    // The row of list index 31 is shown as row 31 less the reserved ones before it.
    int row = -1;
    for (int i = 0; i < g_session.GetOriginalHotKeyListSize(1); ++i)
        if (g_session.GetHotKeyListIndex(1, i) == 31)
            row = i;
    // Without a match row would stay -1, and the click below would go to no valid row.
    ASSERT_GE(row, 0);
    // The old function is kept in o, so rows 0 and 1 still have Ctrl+B and C. The new rows get a
    // key each, such as 331 with the action Row31 for index 31.
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(),
                            "local o = GetOriginalHotKeyInfo "
                            "function GetOriginalHotKeyInfo(l, i) "
                            "  if l == 2 and i > 1 then return 300 + i, 0, 'R', 'Row' .. i end "
                            "  return o(l, i) end"),
              0);
    // Choosing the current tab again makes the window count its rows anew, now that the list has
    // grown.
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    ClickRow(row % 36);
    ASSERT_EQ(m_window->m_selected, row % 36);
    // The key is set in the window manager by hand instead of through Press, so that just the
    // check runs and nothing is staged. For the argument 4 a plain letter gives 3, F5 gives 4 and
    // Space gives 2; Space with Ctrl held is no longer the plain Space and gives 3.
    g_windowMgr.m_key = 'A';
    g_windowMgr.m_keyModifier = 0;
    EXPECT_EQ(m_window->CheckSpecialRow(4), 3);
    g_windowMgr.m_key = VK_F5;
    EXPECT_EQ(m_window->CheckSpecialRow(4), 4);
    g_windowMgr.m_key = VK_SPACE;
    EXPECT_EQ(m_window->CheckSpecialRow(4), 2);
    g_windowMgr.m_keyModifier = VK_CONTROL;
    EXPECT_EQ(m_window->CheckSpecialRow(4), 3);
}

// 'Z' is key code 90, for which the script's GetKeyDes returns the Nasty text. Its second line is
// itself an assignment, so if the saved string ended early, that line would run as code when the
// file is read.
TEST_F(HotKeyWindow, AKeyTextWithQuotesBracketsAndALineBreakReadsBackAsText) {
    ClickRow(5);
    Press('Z');
    ASSERT_EQ(m_window->m_pending[0][5].firstText, Eval("Nasty"));
    m_window->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    const std::string saved = m_folder.Get("SaveData/UserKeys_s.lua");
    // The table is emptied first, so what is found in it afterwards can come from the file alone.
    ASSERT_FALSE(saved.empty());
    // The file runs again as the program reads it at start-up: in the user environment.
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(), "User = { {}, {}, {} }"), 0);
    // The script is named without its extension. On failure the saved text is printed, to show
    // what could not be read.
    EXPECT_TRUE(m_scripts.LoadScript("SaveData\\UserKeys_s", false, true)) << saved;
    EXPECT_EQ(Eval("User[1][5][3] == Nasty"), "true");
    EXPECT_EQ(Eval("User[1][5][4]"), "Act5");
    EXPECT_EQ(Eval("injected"), "nil");
}

// Reset stages originals just for rows with a user entry: row 4 goes back to 200 + 4 = 204, the
// third tab's row 0 to 68, and the second tab, without user keys, gets nothing. Like other changes
// they stay in m_pending until OK, so closing with 155 leaves the user's 90 in the scripts.
TEST_F(HotKeyWindow, ResetStagesTheOriginalKeysOfTheChangedRows) {
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(),
                            "User[1][4] = { 90, 0, 'Z', 'Act4' } User[3][0] = { 1, 0, 'x', 'T' }"),
              0);
    m_window->SendMsg(nullptr, kWndMsgCommand, 317, 0, 0, 0);
    EXPECT_EQ(m_window->m_pending[0].size(), 1u);
    EXPECT_EQ(m_window->m_pending[0][4].key, 204);
    EXPECT_EQ(m_window->m_pending[2][0].key, 68);
    EXPECT_TRUE(m_window->m_pending[1].empty());
    m_window->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kHotKeyWnd), nullptr);
    EXPECT_EQ(Eval("User[1][4][1]"), "90"); // closing drops them
}

} // namespace
