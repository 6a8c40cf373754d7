// The messenger: its rows from the session's lists, size snapping, the lock against stray
// clicks, the member menu by tab and role, and the friend options window docked beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/player.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "session/game_session.h"
#include "support/mapless_game_mode.h"
#include "support/msg_text_overrides.h"
#include "support/running_game_mode.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/social/party/messenger_group_wnd.h"

namespace {

// Takes the place of the game mode and keeps the message and the first two arguments of each call.
// Nothing is passed on and the answer is 0, so a window's requests have no effect beyond the list.
class RecordingMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        m_requests.push_back({message, a, b});
        return 0;
    }
    struct Call {
        int message;
        intptr_t a, b;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> m_requests;
};

// The account id of the player's own character. A party member with this id is the player, which
// changes the menu and what a skill may aim at.
constexpr uint32_t kOwn = 0x1234;

// Opens the messenger with no map, taking its rows from g_session. The session, the current mode
// and the message texts are global, so SetUp replaces them and TearDown puts them back or clears
// them. Tests mostly drive the window with raw message numbers, of which 6 carries a control's
// command.
class MessengerTest : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        AddPictures();
        Mount();
        g_windowMgr.SetSize(1024, 768);
        m_saved = g_modeMgr.m_curMode;
        // The current mode now points into this fixture, so the old pointer has to be restored
        // before the fixture is destroyed.
        g_modeMgr.m_curMode = &m_mode;
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwn;
        // Short words replace the menu's message texts, so the menu tests can compare against
        // plain strings whatever texts are loaded.
        m_texts.Set({{129, "info"}, {96, "leave"}, {360, "whisper"}, {97, "expel"},
                     {1532, "hand over"}, {351, "delete"}, {1330, "ask to join"}});
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_saved;
        g_session.m_accountId = m_savedAccount;
        g_session.ClearParty();
        g_session.ClearFriends();
        g_session.LockMouse = 0;
        m_texts.Restore();
        UIPictureTest::TearDown();
    }
    // Called before the archive is mounted, which is the last moment at which a derived fixture
    // can add its pictures.
    virtual void AddPictures() {}
    // Builds a filled list entry. m_value 1 marks it as real, as a missed HitTest gives back an
    // entry with 0 there. The default role 1 is an ordinary member; the tests give the player's
    // own entry role 0.
    static MemberInfo Member(const char* name, int account, int role = 1, int offline = 0) {
        MemberInfo m;
        m.m_value = 1;
        m.m_name = name;
        m.m_accountId = account;
        m.m_role = role;
        m.m_offline = offline;
        return m;
    }
    UIMessengerGroupWnd* Make() {
        return dynamic_cast<UIMessengerGroupWnd*>(g_windowMgr.MakeWindow(kMessengerGroupWnd));
    }
    // Reduces menu entries to their texts, so one comparison checks both the choice of entries and
    // their order.
    static std::vector<std::string> Texts(const std::vector<UIMessengerGroupWnd::MenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item.text);
        return out;
    }

    RecordingMode m_mode;
    CMode* m_saved = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
    KeptWindowRecords m_records{"MESSENGERGROUPWNDINFO", "FRIENDOPTIONWNDINFO"};
};

TEST_F(MessengerTest, ResizingSnapsToRowsAndColumns) {
    // All three members share one account id and still make three rows, so the differing names
    // keep them apart.
    for (const char* name : {"a", "b", "c"})
        g_session.UpdatePartyMember(Member(name, 1));
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->m_members.size(), 3u);
    // The size asked for is far too large and is cut to what is allowed: with three members the
    // height stops at 180, which is five rows.
    messenger->SendMsg(nullptr, 14, 7, 1000, 1000, 0);
    EXPECT_EQ(messenger->m_w, 243);
    EXPECT_EQ(messenger->m_h, 180);
    EXPECT_EQ(messenger->m_visibleRows, 5);
    for (int i = 0; i < 10; ++i)
        g_session.UpdatePartyMember(Member(("m" + std::to_string(i)).c_str(), 2));
    // The ten new members are only in the session until message 23 makes the window read its lists
    // again. This has to come before the resizing, as the height could not grow past five rows for
    // three members.
    messenger->SendMsg(nullptr, 23, 0, 0, 0, 0);
    messenger->SendMsg(nullptr, 14, 7, 230, 250, 0);
    EXPECT_EQ(messenger->m_w, 220);
    // The heights follow 65 + 23 for each row. Of the 250 asked for, 185 remain for rows, which is
    // eight whole ones, so the window snaps to 65 + 184 = 249. The width falls back from 230 to
    // 220 in the same way.
    EXPECT_EQ(messenger->m_h, 249);
    EXPECT_EQ(messenger->m_visibleRows, 8);
    EXPECT_TRUE(messenger->m_scrollable);
    // Message 7 returns how far the list really moved. Thirteen rows with eight visible leave 5
    // steps, and the same 5 are returned as a negative number on the way back.
    EXPECT_EQ(messenger->SendMsg(nullptr, 7, 100, 0, 0, 0), 13 - 8) << "clamped to n - visible";
    EXPECT_EQ(messenger->SendMsg(nullptr, 7, -100, 0, 0, 0), -(13 - 8));
}

TEST_F(MessengerTest, TheTitleAndTheTabs) {
    g_session.m_partyName = "Wanderers";
    g_session.UpdateFriend(Member("pal", 5));
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->m_tab, UIMessengerGroupWnd::kPartyTab);
    EXPECT_EQ(messenger->Title(), std::string(GetMsgStr(103)) + "(Wanderers)");
    // Control 169 is the tabs, and the value after it picks one: 1 for friends, 2 for the party.
    messenger->SendMsg(nullptr, 6, 169, 1, 0, 0);
    EXPECT_EQ(messenger->m_tab, UIMessengerGroupWnd::kFriendTab);
    // The friend tab's title counts the session's friends against the limit of 40.
    EXPECT_EQ(messenger->Title(), std::string(GetMsgStr(102)) + "(1/40)");
    // The tab shown already does not refresh.
    g_session.UpdateFriend(Member("pal2", 6));
    messenger->SendMsg(nullptr, 6, 169, 1, 0, 0);
    // The session already holds two friends, so the count of 1 proves that the click on the open
    // tab did not read the list again.
    EXPECT_EQ(messenger->m_members.size(), 1u);
    // The session's list events refresh it.
    g_session.RefreshPartyWnd();
    // The party's refresh event also renews the list while the friend tab is open, and the second
    // friend appears.
    EXPECT_EQ(messenger->m_members.size(), 2u);
}

TEST_F(MessengerTest, TheLockRefusesActionsButNotTabsLockAndClose) {
    g_session.UpdatePartyMember(Member("Hero", int(kOwn), 0));
    g_session.m_isPartyLeader = 1;
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    // The lock and unlock buttons share control 331, so the window can tell them apart only by the
    // sender. That is why these commands pass the button, where others pass null: m_buttons[6]
    // locks and m_buttons[5] unlocks.
    UIBitmapButton* lockButton = messenger->m_buttons[6];
    messenger->SendMsg(lockButton, 6, 331, 0, 0, 0);
    EXPECT_EQ(g_session.LockMouse, 1);
    // Each of these commands would open a window or send a request. The three checks after message
    // 49 look for either, the invitation and settings windows and the recorded requests.
    for (int code : {185, 186, 188, 189, 398, 399, 400})
        messenger->SendMsg(nullptr, 6, code, 0, 0, 0);
    messenger->SendMsg(nullptr, 49, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyInvitationToWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    EXPECT_TRUE(m_mode.m_requests.empty());
    // The lock is still on here, so the changed tab shows that switching tabs is exempt from it.
    messenger->SendMsg(nullptr, 6, 169, 1, 0, 0);
    EXPECT_EQ(messenger->m_tab, UIMessengerGroupWnd::kFriendTab);
    messenger->SendMsg(messenger->m_buttons[5], 6, 331, 0, 0, 0);
    EXPECT_EQ(g_session.LockMouse, 0);
    // Goes back to the party tab before the invitation, as the friend tab is still open from the
    // check above.
    messenger->SendMsg(nullptr, 6, 169, 2, 0, 0);
    messenger->SendMsg(nullptr, 6, 400, 0, 0, 0);
    // The same command 400 was refused under the lock, so the window appearing now shows that
    // unlocking gave the action back.
    EXPECT_NE(g_windowMgr.GetWindow(kPartyInvitationToWnd), nullptr) << "the leader invites";
    UIWindow* invite = g_windowMgr.GetWindow(kPartyInvitationToWnd);
    // The docked window leaves a gap of 2 pixels to the messenger's right edge.
    EXPECT_EQ(invite->m_x, messenger->m_x + messenger->m_w + 2) << "docked at the right edge";
    messenger->SendMsg(nullptr, 6, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMessengerGroupWnd), nullptr);
}

TEST_F(MessengerTest, TheMenuDependsOnTheTabAndTheRole) {
    g_session.UpdatePartyMember(Member("Hero", int(kOwn), 0));
    g_session.UpdatePartyMember(Member("Ayla", 7));
    g_session.UpdateFriend(Member("Brin", 8));
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    using V = std::vector<std::string>;
    // The selection is set directly, without a click. Row 0 is the player, who can leave the party
    // but not whisper to themselves.
    messenger->m_selected = 0;
    EXPECT_EQ(Texts(messenger->BuildMenu()), (V{"info", "leave"}));
    messenger->m_selected = 1;
    EXPECT_EQ(Texts(messenger->BuildMenu()), (V{"info", "whisper"}));
    // The menu is built from the state at the time of the call: the same row gains "expel" and
    // "hand over" as soon as the player leads the party.
    g_session.m_isPartyLeader = 1;
    EXPECT_EQ(Texts(messenger->BuildMenu()), (V{"info", "whisper", "expel", "hand over"}));
    messenger->SendMsg(nullptr, 6, 169, 1, 0, 0);
    messenger->m_selected = 0;
    // For a friend, leading the party adds the offer to join it, which disappears again below when
    // the leadership is taken away.
    EXPECT_EQ(Texts(messenger->BuildMenu()), (V{"whisper", "delete", "ask to join"}));
    g_session.m_isPartyLeader = 0;
    EXPECT_EQ(Texts(messenger->BuildMenu()), (V{"whisper", "delete"}));
    messenger->m_selected = -1;
    EXPECT_TRUE(messenger->BuildMenu().empty());
}

TEST_F(MessengerTest, AClickSelectsTheNameUnderIt) {
    g_session.UpdatePartyMember(Member("Hero", int(kOwn), 0));
    g_session.UpdatePartyMember(Member("Ayla", 7));
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    // Rows are 23 high and start at y 17, so y 45 is 5 pixels into row 1. HitTest also moves the
    // selection to the row it finds.
    EXPECT_EQ(messenger->HitTest(24, 17 + 23 + 5).m_name, "Ayla");
    EXPECT_EQ(messenger->m_selected, 1);
    // A miss returns an empty entry and clears the selection made just before, so a click beside
    // the names leaves nothing selected.
    EXPECT_EQ(messenger->HitTest(10, 17 + 5).m_value, 0) << "left of the name";
    EXPECT_EQ(messenger->m_selected, -1);
}

TEST_F(MessengerTest, TheFriendOptionsSetTheWhisperSettings) {
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    messenger->SendMsg(nullptr, 6, 169, 1, 0, 0);
    // Command 188 works as a switch: it opens the options window here, and the same command at the
    // end of the test closes it.
    messenger->SendMsg(nullptr, 6, 188, 0, 0, 0);
    auto* options = dynamic_cast<UIFriendOptionWnd*>(g_windowMgr.GetWindow(kFriendOptionWnd));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_x, messenger->m_x + messenger->m_w + 2);
    ASSERT_NE(options->m_checks[1], nullptr);
    // The session outlives the test, so the setting is remembered here and put back after the
    // clicks.
    const int saved = g_session.AutoOpen1to1Window_Friend;
    options->m_checks[1]->OnLBtnDown(1, 1);
    // One click changes the setting in two places, the global g_whisperOpenFriend and the
    // session's copy, and these must stay equal.
    EXPECT_EQ(g_whisperOpenFriend, 1);
    EXPECT_EQ(g_session.AutoOpen1to1Window_Friend, 1);
    options->m_checks[1]->OnLBtnDown(1, 1);
    EXPECT_EQ(g_whisperOpenFriend, 0);
    EXPECT_EQ(g_session.AutoOpen1to1Window_Friend, 0);
    g_session.AutoOpen1to1Window_Friend = saved;
    // Its own close button, and the messenger's closing, end it.
    messenger->SendMsg(nullptr, 6, 188, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kFriendOptionWnd), nullptr);
}

// The friend options window's grey line lies just above its button bar, whatever the bar's
// height.
class FriendOptionPictures : public MessengerTest {
protected:
    void AddPictures() override {
        for (const char* part : {"left", "right", "mid"})
            Picture(std::string("basic_interface\\btnbar_") + part + ".bmp", 8, m_barHeight,
                    0x336699);
    }
    // Height of the bar pictures. The test computes the expected line from it, so the window has
    // to measure the picture instead of using a fixed height.
    int m_barHeight = 21;
};

TEST_F(FriendOptionPictures, TheLineRunsAlongTheTopOfTheButtonBar) {
    auto* options = dynamic_cast<UIFriendOptionWnd*>(g_windowMgr.MakeWindow(kFriendOptionWnd));
    ASSERT_NE(options, nullptr);
    options->OnDraw();
    // The bar fills the bottom m_barHeight rows of the window, so the line is expected on the row
    // directly above it, across the full width.
    const int lineY = options->m_h - m_barHeight - 1;
    EXPECT_EQ(CountRow(*options, lineY, 0xC0C0C0), options->m_w);
    // The same distance measured from the top must show no grey at all, which catches a line
    // placed from the wrong edge.
    EXPECT_EQ(CountRow(*options, m_barHeight - 1, 0xC0C0C0), 0) << "not under the title";
}

// The bottom buttons take their pictures by position: "mesbtn_01" to "mesbtn_010".
class MessengerButtonPictures : public MessengerTest {
protected:
    void AddPictures() override {
        for (int position = 1; position <= 10; ++position) {
            const std::string stem = "basic_interface\\mesbtn_0" + std::to_string(position);
            for (const char* state : {".bmp", "_a.bmp", "_b.bmp"})
                Picture(stem + state, 24, 20, 0x336699);
        }
    }
};

TEST_F(MessengerButtonPictures, EveryBottomButtonFindsItsPictures) {
    UIMessengerGroupWnd* messenger = Make();
    ASSERT_NE(messenger, nullptr);
    struct Case {
        int position, control;
    };
    // Positions 6 and 7 share control 331, so the buttons are looked up by position, at index
    // position - 1, and the control is only compared afterwards.
    const Case cases[] = {{1, 185}, {2, 186}, {3, 187}, {4, 188}, {5, 189},
                          {6, 331}, {7, 331}, {8, 398}, {9, 399}, {10, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        UIBitmapButton* button = messenger->m_buttons[c.position - 1];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_id, c.control);
        // A button takes its size from its picture, so 24 by 20 shows that the picture of this
        // position was found.
        EXPECT_EQ(button->m_w, 24);
        EXPECT_EQ(button->m_h, 20);
    }
}

// A skill that waits for its target takes the party member clicked in the list.
class MessengerSkillTarget : public UIPictureTest {
protected:
    // Notes the target of each skill order and then hands the message to CPlayer unchanged, so the
    // player still behaves as usual.
    class ToldPlayer : public CPlayer {
    public:
        intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                         intptr_t d = 0) override {
            if (message == kMsgSkillOnActor)
                m_targets.push_back(int(a));
            return CPlayer::SendMsg(sender, message, a, b, c, d);
        }
        std::vector<int> m_targets;
    };
    void SetUp() override {
        UIPictureTest::SetUp();
        Mount();
        g_windowMgr.SetSize(1024, 768);
        // Needs a real game mode, since the waiting skill is kept there and clicks reach the
        // window through the mouse handling. The world is attached first, then the player is
        // entered both as an object and as the world's player, and only then does the mode run.
        m_mode = std::make_unique<CGameMode>();
        AttachMaplessWorld(*m_mode);
        m_player = new ToldPlayer;
        m_mode->m_world->m_objects.push_back(m_player);
        m_mode->m_world->m_player = m_player;
        RunGameMode(*m_mode, kOwn);
        ResetMouseSteps();
    }
    void TearDown() override {
        // The mouse steps and windows are cleared while the mode still exists, and the mode is
        // destroyed after them.
        ResetMouseSteps();
        g_windowMgr.RemoveAllWindows();
        g_session.ClearParty();
        m_mode.reset();
        EndGameMode();
        UIPictureTest::TearDown();
    }
    std::unique_ptr<CGameMode> m_mode;
    ToldPlayer* m_player = nullptr;
    KeptWindowRecords m_records{"MESSENGERGROUPWNDINFO", "FRIENDOPTIONWNDINFO"};
};

TEST_F(MessengerSkillTarget, AClickOnAnOnlineMemberAimsTheWaitingSkill) {
    MemberInfo own, online, offline;
    // Adds the player, a member who is online and one who is offline, in that order. The row
    // numbers in the cases below rely on it.
    for (auto [m, name, account, away] :
         {std::tuple{&own, "Hero", int(kOwn), 0}, std::tuple{&online, "Ayla", 7, 0},
          std::tuple{&offline, "Brin", 8, 1}}) {
        m->m_value = 1;
        m->m_name = name;
        m->m_accountId = account;
        m->m_role = m == &own ? 0 : 1;
        m->m_offline = away;
        g_session.UpdatePartyMember(*m);
    }
    auto* messenger =
        dynamic_cast<UIMessengerGroupWnd*>(g_windowMgr.MakeWindow(kMessengerGroupWnd));
    ASSERT_NE(messenger, nullptr);
    ASSERT_EQ(messenger->m_members.size(), 3u);
    struct Case {
        int row, state;
        std::vector<int> targets;
    };
    // Each case is a clicked row, the state of the waiting skill and the accounts that should be
    // aimed at. In state 2 the skill takes others only, in state 4 it also takes the player, and
    // in state 0 no skill waits.
    const Case cases[] = {
        {1, 2, {7}},         // another member online
        {2, 2, {}},          // offline
        {0, 2, {}},          // the own character is spared by a skill aimed at others
        {0, 4, {int(kOwn)}}, // and taken by one that may aim at it
        {1, 0, {}},          // no skill waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The player is shared by all cases, so its list is emptied and the skill is set anew each
        // time. No case then depends on what the click before it left behind.
        m_player->m_targets.clear();
        m_mode->m_skillUseId = 28;
        m_mode->m_skillUseState = c.state;
        // Screen coordinates of a point inside the name: for row 1 it is 24 right of and 17 + 23 +
        // 5 = 45 below the messenger's corner.
        const int x = messenger->m_x + 24, y = messenger->m_y + 17 + 23 * c.row + 5;
        // A full click takes three steps, and the closing idle step leaves the button at rest
        // before the next case.
        MouseStep(x, y, kButtonPressed);
        MouseStep(x, y, kButtonReleased);
        MouseStep(x, y, kButtonIdle);
        // The row is selected in every case, also where no skill is aimed, so taking a target does
        // not replace the normal click.
        EXPECT_EQ(messenger->m_selected, c.row);
        EXPECT_EQ(m_player->m_targets, c.targets);
    }
}

} // namespace
