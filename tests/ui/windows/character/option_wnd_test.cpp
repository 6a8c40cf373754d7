// The option and detail-level windows: scrolls stop at their limits and say what really moved,
// the switches and their music request, the levels applied only on close with a texture reload
// only for a real change, and the skin list.

#include "ui/windows/character/option_wnd.h"

#include <gtest/gtest.h>

#include "app/device_settings.h"
#include "app/display_options.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "files/sprite.h"
#include "platform/sound/sound_system.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Drives the option and detail-level windows through SendMsg and SetCheck, and compares their
// members with the session and display globals behind them. Those settings are process-wide, so
// the fixture saves ten of them before a test and puts them back afterwards. Texture reloads are
// counted, not done: SetUp points the detail window's static hook at a lambda that raises this
// counter. The tests make a window, change it, close it by a command message and make it again
// where they need to see what the close applied.
int g_reloads = 0;

class OptionWindows : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // The position in this list is the only link between a value and its setting: TearDown
        // restores by index, so a new entry needs the same place in both.
        m_saved = {g_session.Bgm_Volume, GetSampleVolume(), g_session.isBgmOn, g_isSoundOn,
                   g_spriteMode,         g_textureMode,     g_textureScale,    g_trilinearFilter,
                   g_spriteReduce1,      g_spriteReduce2};
        g_reloads = 0;
        UIDetailLevelWnd::s_reloadTextures = [] { ++g_reloads; };
    }
    void TearDown() override {
        // The hook is a static member and would outlive the test, so it is cleared here.
        UIDetailLevelWnd::s_reloadTextures = nullptr;
        // The windows go before the settings are restored, so whatever a closing window writes to
        // them is overwritten by the saved values.
        g_windowMgr.RemoveAllWindows();
        g_session.Bgm_Volume = m_saved[0];
        SetSampleVolume(m_saved[1]);
        g_session.isBgmOn = m_saved[2];
        g_isSoundOn = m_saved[3];
        g_spriteMode = m_saved[4];
        g_textureMode = m_saved[5];
        g_textureScale = m_saved[6];
        g_trilinearFilter = m_saved[7];
        g_spriteReduce1 = m_saved[8];
        g_spriteReduce2 = m_saved[9];
        ItemWindowTest::TearDown();
    }
    // The cast yields null when no window was made or it is of another type, so the tests assert
    // the result before using it.
    UIOptionWnd* Options() {
        return dynamic_cast<UIOptionWnd*>(g_windowMgr.MakeWindow(kOptionWnd));
    }
    UIDetailLevelWnd* Detail() {
        return dynamic_cast<UIDetailLevelWnd*>(g_windowMgr.MakeWindow(kDetailLevelWnd));
    }
    std::vector<int> m_saved;
    // As a member this is built before SetUp runs and destroyed after TearDown, so its lifetime
    // covers the removal of the windows too.
    KeptWindowRecords m_kept{"OPTIONWNDINFO", "DETAILLEVELWNDINFO"};
};

TEST_F(OptionWindows, ScrollsStopAtTheirLimitsAndReturnTheChangeMade) {
    g_session.Bgm_Volume = 120;
    SetSampleVolume(5);
    g_spriteMode = 1;
    g_textureMode = 1;
    UIOptionWnd* options = Options();
    UIDetailLevelWnd* detail = Detail();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(detail, nullptr);
    // The last field is the result expected from SendMsg: the change left after the limit, not the
    // one asked for. Messages 12 and 11 raise and lower the value with a left at 0, while message
    // 8 takes the distance from a.
    struct Case {
        UIWindow* window;
        UIWindow* bar;
        int message;
        int a;
        intptr_t moved;
    } const cases[] = {
        {options, options->m_bgmScroll, 12, 0, 7},
        {options, options->m_bgmScroll, 12, 0, 0},
        {options, options->m_bgmScroll, 8, -200, -127},
        {options, options->m_effectScroll, 11, 0, -5},
        {options, options->m_effectScroll, 8, 3, 3},
        {detail, detail->m_spriteScroll, 12, 0, 1},
        {detail, detail->m_spriteScroll, 12, 0, 0},
        {detail, detail->m_textureScroll, 8, -5, -1},
        {detail, detail->m_textureScroll, 11, 0, 0},
    };
    // The cases build on each other, so their order matters. The music goes from 120 up by 7 to
    // 127, then has no room left, and a request of -200 takes back only the 127 there are. The
    // effect volume falls from 5 to 0 and then rises to 3.
    for (const Case& c : cases) {
        ASSERT_NE(c.bar, nullptr);
        EXPECT_EQ(c.window->SendMsg(c.bar, c.message, c.a, 0, 0, 0), c.moved)
            << c.message << " " << c.a;
    }
    EXPECT_EQ(g_session.Bgm_Volume, 0);
    // The bar's own position has to follow the limited value as well, not just the session's
    // volume.
    EXPECT_EQ(static_cast<UIScrollBar*>(options->m_bgmScroll)->GetPos(), 0);
    EXPECT_EQ(GetSampleVolume(), 3);
    EXPECT_EQ(options->m_effectVolume, 3);
    // The sprite level went from 1 to 2 and stopped there. The texture level was asked to fall by
    // 5 from 1 and stopped at 0.
    EXPECT_EQ(detail->m_spriteLevel, 2);
    EXPECT_EQ(detail->m_textureLevel, 0);
    // The levels wait for the window to close.
    EXPECT_EQ(g_spriteMode, 1);
    EXPECT_EQ(g_textureMode, 1);
    // A scroll request from anything but the bars moves nothing.
    EXPECT_EQ(options->SendMsg(nullptr, 12, 0, 0, 0, 0), 0);
}

TEST_F(OptionWindows, TheSwitchesSetTheirSettingsAndTheMusicSwitchAsksForTheMusic) {
    g_session.isBgmOn = 1;
    g_isSoundOn = 1;
    UIOptionWnd* options = Options();
    ASSERT_NE(options, nullptr);
    options->m_effectCheck->SetCheck(0);
    EXPECT_EQ(g_isSoundOn, 0);
    // The effect switch writes its setting without a call to the mode, which leaves the list empty
    // for the music check below.
    EXPECT_TRUE(m_mode.m_calls.empty());
    options->m_bgmCheck->SetCheck(0);
    EXPECT_EQ(g_session.isBgmOn, 0);
    // Comparing the whole list also shows that the music switch sends its request just once.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_APPLY_BGM_OPTION, 0, 0}}));
    // Command 396 flips a setting between 0 and 1, hence the expected 1 - shown. The fixture does
    // not save this one, so the test puts it back itself.
    const int shown = g_session.m_partyListMgr.m_newAdAlarm;
    options->SendMsg(nullptr, kWndMsgCommand, 396, 0, 0, 0);
    EXPECT_EQ(g_session.m_partyListMgr.m_newAdAlarm, 1 - shown);
    g_session.m_partyListMgr.m_newAdAlarm = shown;
    // A change made elsewhere ("/bgm") shows after message 60.
    g_session.isBgmOn = 1;
    options->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    EXPECT_EQ(options->m_bgmCheck->m_state, 1);
    // Command 155 closes the window and takes it out of the manager, so options must not be used
    // after this line.
    options->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kOptionWnd), nullptr);
}

// Closes the window four times: unchanged, with a new sprite level, with a new texture level and
// with a new filter. Each close removes the window, so each round makes another one, which starts
// from the settings the last round left. The reload count is never reset in between and runs 0, 0,
// 1, 2.
TEST_F(OptionWindows, ClosingTheDetailWindowReloadsTexturesOnlyForARealChange) {
    g_spriteMode = 2;
    g_textureMode = 2;
    g_textureScale = 1;
    g_trilinearFilter = 0;
    UIDetailLevelWnd* detail = Detail();
    ASSERT_NE(detail, nullptr);
    detail->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_reloads, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kDetailLevelWnd), nullptr);

    // The sprite level alone changes no texture.
    detail = Detail();
    ASSERT_NE(detail, nullptr);
    // A change of -2 takes the sprite level from 2 to 0. Command 139 then applies it on closing,
    // as 155 does in the other rounds.
    detail->SendMsg(detail->m_spriteScroll, 8, -2, 0, 0, 0);
    detail->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    EXPECT_EQ(g_reloads, 0);
    EXPECT_EQ(g_spriteMode, 0);
    // Sprite level 0 sets both reduction values to 1.
    EXPECT_EQ(g_spriteReduce1, 1);
    EXPECT_EQ(g_spriteReduce2, 1);

    detail = Detail();
    ASSERT_NE(detail, nullptr);
    detail->SendMsg(detail->m_textureScroll, 11, 0, 0, 0, 0);
    detail->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_reloads, 1);
    // One step down from level 2 gives level 1, and the scale derived from it goes from 1 to 2.
    EXPECT_EQ(g_textureMode, 1);
    EXPECT_EQ(g_textureScale, 2);

    // The levels are left alone this time, so the second reload comes from the filter alone.
    detail = Detail();
    ASSERT_NE(detail, nullptr);
    detail->m_trilinearCheck->SetCheck(1);
    EXPECT_EQ(g_trilinearFilter, 0); // chosen, applied on close
    detail->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_reloads, 2);
    EXPECT_EQ(g_trilinearFilter, 1);
}

TEST_F(OptionWindows, TheDisplayOptionsAndTheBattlefieldIcon) {
    UIDetailLevelWnd* detail = Detail();
    ASSERT_NE(detail, nullptr);
    // Each check box is paired with the address of the session value it controls, so one loop
    // covers all five. Unlike the levels and the filter, these options are written as soon as the
    // box changes, without closing the window.
    const struct {
        UICheckBox* check;
        int* option;
    } cases[] = {{detail->m_attackCheck, &g_session.m_attackOption},
                 {detail->m_skillCheck, &g_session.m_skillOption},
                 {detail->m_itemCheck, &g_session.m_itemOption},
                 {detail->m_noCtrlCheck, &g_session.m_noCtrlOption},
                 {detail->m_battleFieldCheck, &g_session.m_bShowBattleFieldIcon}};
    for (const auto& c : cases) {
        ASSERT_NE(c.check, nullptr);
        c.check->SetCheck(1);
        EXPECT_EQ(*c.option, 1);
        c.check->SetCheck(0);
        EXPECT_EQ(*c.option, 0);
    }
    // Now the other way round: the session changes first and the box follows on a refresh message.
    g_session.m_itemOption = 1;
    detail->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    EXPECT_EQ(detail->m_itemCheck->m_state, 1);
    // The fixture does not restore the display options, so the value is put back to 0, where the
    // loop left the others.
    g_session.m_itemOption = 0;
}

TEST_F(OptionWindows, TheSkinListHoldsTheBasicSkinAndEverySkinUnderItsOwner) {
    UIDetailLevelWnd* detail = Detail();
    ASSERT_NE(detail, nullptr);
    // Other tests may leave skins found; without any the list is the basic skin alone, 16 high.
    const int skins = g_skinMgr.GetSkinCount();
    // Command 222 opens the list as a window of its own, which is then looked up in the manager.
    detail->SendMsg(nullptr, kWndMsgCommand, 222, 0, 0, 0);
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(kComboBoxWnd));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 181);
    // A row is 16 high and the basic skin adds one row to the count. Three skins give 16 * 4 = 64,
    // and from four skins on the height stays at 80, which is five rows.
    EXPECT_EQ(list->m_h, skins < 4 ? 16 * (skins + 1) : 80);
    // The owner matters because the choice comes back to the detail window as a message with the
    // list as its sender.
    EXPECT_EQ(list->GetOwner(), detail);
    // The skin in use chosen again changes nothing.
    const int current = g_skinMgr.GetCurrentSkin();
    // The basic skin takes up a row too, so the skin with index n is chosen as row n + 1.
    detail->SendMsg(list, kWndMsgListSelected, current + 1, 0, 0, 0);
    EXPECT_EQ(g_skinMgr.GetCurrentSkin(), current);
}

} // namespace
