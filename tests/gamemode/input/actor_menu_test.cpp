// The secondary button released over an actor opens its menu: the own companions' orders, or
// the player menu's commands under their conditions.

#include "input_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/client_info.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "support/msg_text_overrides.h"
#include "text/msg_string.h"
#include "ui/windows/quest/npc/menu_wnd.h"

#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Puts an actor under the mouse, sets the buttons as they are when the secondary one is let go,
// and compares the command ids that OpenActorMenu leaves in m_menuCommands. Over does this set-up
// and returns the pick entry the call needs. A player must also be known by name, which KnowName
// sees to. Where a menu is refused the tests expect an empty list. The session and the window
// manager are global, so companion ids, party, level and job are put back after use.
class ActorMenuTest : public InputModeTest {
protected:
    void AfterInputExit() { g_session.m_homunId = g_session.m_merId = g_session.m_petId = -1; }
    void TearDown() override {
        AfterInputExit();
        InputModeTest::TearDown();
    }
    // The press point and the mouse are both set to 30, 30, because a release even one pixel away
    // from the press opens no menu. The head value goes into both of the actor's fields, as the
    // orders for a pet depend on it.
    PickEntry* Over(uint32_t id, int job, int head = 0) {
        g_mouse.m_x = g_mouse.m_y = 30;
        m_mode->m_rBtnDownX = m_mode->m_rBtnDownY = 30;
        CPc* actor = MakeActor(id, job);
        actor->m_head = actor->m_monsterKind = head;
        Buttons(kButtonIdle, kButtonReleased);
        return FileUnderMouse(*actor);
    }
    void KnowName(int id, const char* name) {
        // The plain name and the full name record are separate caches, and both are filled so that
        // either lookup finds the name.
        m_mode->m_actorNames[id] = name;
        m_mode->m_actorNameInfo[id].name = name;
    }
    const std::vector<int>& Commands() const { return m_mode->m_menuCommands; }
};

TEST_F(ActorMenuTest, TheOwnCompanionsGetTheirOrders) {
    PickEntry* homunculus = Over(900, 6001);
    // The companion is recognised by its id when the menu opens, so it is enough to set this after
    // the actor is made.
    g_session.m_homunId = 900;
    m_mode->OpenActorMenu(homunculus, 0);
    EXPECT_EQ(Commands(), (std::vector<int>{37, 38, 39}));
    PickEntry* pet = Over(901, 1002, 100);
    g_session.m_petId = 901;
    m_mode->OpenActorMenu(pet, 0);
    EXPECT_EQ(Commands(), (std::vector<int>{33, 29, 30, 32, 31}));
    // The pet's five commands would otherwise still be listed if the next call returned early.
    m_mode->m_menuCommands.clear();
    // The job is the same and the id is the own pet's, but with head 0 instead of 100 there are no
    // orders: the id alone is not enough.
    PickEntry* notAPet = Over(902, 1002, 0);
    g_session.m_petId = 902;
    m_mode->OpenActorMenu(notAPet, 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ActorMenuTest, AKnownPlayerGetsThePlayerMenuAndASecondMenuReplacesIt) {
    PickEntry* e = Over(700, 1);
    KnowName(700, "Bob");
    m_mode->OpenActorMenu(e, 0);
    const std::vector<int> expected{42, 4, 20, 10, 12};
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(m_mode->m_menuTargetId, 700);
    // If the second menu did not empty the list first, there would be ten commands here instead of
    // five.
    m_mode->OpenActorMenu(e, 0);
    EXPECT_EQ(Commands(), expected);
}

// The adoption line stands after the party invitation only under all of its conditions.
TEST_F(ActorMenuTest, TheAdoptionLineOnlyUnderAllItsConditions) {
    // Each refused row changes exactly one value of AllHold, so it shows that this condition
    // matters by itself. Level69 against AllHold also fixes the lowest base level at 70.
    struct Case {
        const char* name;
        int baseLevel, ownJob, flag, targetJob;
        bool inParty, offered;
    } const cases[] = {
        {"AllHold", 70, 4002, 1, 1, true, true},
        {"AFirstJobOf23", 90, 7, 1, 23, true, true},
        {"Level69", 69, 4002, 1, 1, true, false},
        {"ABabyJob", 70, 4023, 1, 1, true, false},
        {"NoSkillFlag", 70, 4002, 0, 1, true, false},
        {"NotInTheParty", 70, 4002, 1, 1, false, false},
        {"ASecondJobTarget", 70, 4002, 1, 7, true, false},
    };
    uint32_t id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearParty();
        // Each case has its own id, 701 to 707, so actors and names left from earlier cases cannot
        // be taken for this one's.
        ++id;
        PickEntry* e = Over(id, c.targetJob);
        KnowName(int(id), "Kid");
        // The member carries the target's id and name. ClearParty at the top of the loop keeps the
        // last case's member from counting here.
        if (c.inParty) {
            MemberInfo kid;
            kid.m_accountId = int(id);
            kid.m_name = "Kid";
            g_session.UpdatePartyMember(kid);
        }
        g_session.m_baseLevel = c.baseLevel;
        g_session.SetPlayerJob(c.ownJob);
        g_session.m_skill336Flag = c.flag;
        m_mode->OpenActorMenu(e, 0);
        const std::vector<int>& commands = Commands();
        // Counting, rather than searching, would also catch the line being added twice.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), 36), c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(commands[2], 36); // after the two deal lines
        }
    }
    g_session.ClearParty();
    g_session.m_baseLevel = 0;
    g_session.SetPlayerJob(0);
    g_session.m_skill336Flag = 0;
}

// Each row spoils one thing about a click that would otherwise open the player menu: the press
// point, the name, the shift key, the window under the mouse or the button's state.
struct RefusalCase {
    const char* name;
    int offsetX;
    bool knowName;
    bool shift;
    int ui;
    int rightState;
};

class MenuRefusals : public ActorMenuTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MenuRefusals, OpenNoMenu) {
    const RefusalCase& c = GetParam();
    PickEntry* e = Over(700, 1);
    if (c.knowName)
        KnowName(700, "Bob");
    // Over made the press and release points equal, so an offset of 1 is enough to make them
    // differ.
    m_mode->m_rBtnDownX += c.offsetX;
    if (c.shift)
        Hold(VK_SHIFT);
    // This replaces the state Over has set, which is how NotReleased gets its 2 in place of 3.
    Buttons(kButtonIdle, c.rightState);
    m_mode->OpenActorMenu(e, c.ui);
    EXPECT_TRUE(Commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuRefusals,
                         ::testing::Values(RefusalCase{"APixelAway", 1, true, false, 0, 3},
                                           RefusalCase{"UnknownName", 0, false, false, 0, 3},
                                           RefusalCase{"Shift", 0, true, true, 0, 3},
                                           RefusalCase{"OverAWindow", 0, true, false, 1, 3},
                                           RefusalCase{"NotReleased", 0, true, false, 0, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActorMenuTest, TheOwnCharacterAndAnOpenStorageOpenNoMenu) {
    // The name is known and the click is good, so only its being the own character can keep the
    // menu shut.
    PickEntry* own = Over(kPlayerId, 1);
    KnowName(int(kPlayerId), "Me");
    m_mode->OpenActorMenu(own, 0);
    EXPECT_TRUE(Commands().empty());
    // If the storage window cannot be made, the second half has nothing to test and is left out.
    if (!g_windowMgr.MakeWindow(kItemStoreWnd))
        return;
    PickEntry* e = Over(700, 1);
    KnowName(700, "Bob");
    m_mode->OpenActorMenu(e, 0);
    g_windowMgr.DeleteWindow(kItemStoreWnd);
    EXPECT_TRUE(Commands().empty());
}

// The own pet as the server shows it, a monster-like actor of head value 100: its orders, and no
// orders for the own pet id under another head.
TEST_F(ActorMenuTest, TheOwnPetFromItsAppearancePacketGetsItsOrders) {
    struct Case {
        uint32_t id;
        int head;
        std::vector<int> commands;
    } const cases[] = {
        {911, 100, {33, 29, 30, 32, 31}},
        {912, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // The bytes start at zero, so every field not written below reads as 0.
        std::vector<uint8_t> bytes(55);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, 0x0078);
        out.U8(2, 7); // a pet
        out.U32(3, c.id);
        out.U16(15, 1002);
        out.U16(17, uint32_t(c.head));
        // Ten bits of x, ten of y and four of direction, highest first: cell 6, 6 facing 0 is
        // 0x018060, sent as 01, 80, 60.
        const uint32_t cell = 6u << 14 | 6u << 4;
        out.U8(47, cell >> 16);
        out.U8(48, cell >> 8);
        out.U8(49, cell);
        OnActorAppearance(*m_mode, PacketIn(bytes.data(), bytes.size()));
        // An assertion, because the lines below use the actor and could not go on without it.
        ASSERT_NE(m_mode->m_world->GetActor(c.id), nullptr);
        g_session.m_petId = int(c.id);
        g_mouse.m_x = g_mouse.m_y = 30;
        m_mode->m_rBtnDownX = m_mode->m_rBtnDownY = 30;
        Buttons(kButtonIdle, kButtonReleased);
        // The first case leaves five orders behind, and the second expects none.
        m_mode->m_menuCommands.clear();
        m_mode->OpenActorMenu(FileUnderMouse(*m_mode->m_world->GetActor(c.id)), 0);
        EXPECT_EQ(Commands(), c.commands);
    }
}

// The operator's count line tells how many bans of the current server the log keeps for the
// character, not its id.
TEST_F(ActorMenuTest, TheOperatorsCountLineShowsTheLoggedBans) {
    const std::vector<int> savedAdmins = g_adminAccounts;
    const int savedServerType = g_serverType;
    g_adminAccounts = {int(kPlayerId)};
    g_serverType = 0;
    MsgTextOverrides texts;
    // A text of the test's own makes the whole row predictable. Two logged bans must read "bans:
    // 2"; an id in that place would give "bans: 4242" or "bans: 700".
    texts.Set(713, "bans: %d");
    // Gives the kept id 4242 for whichever actor is asked about. The log is matched by this id and
    // not by the actor's 700.
    CGameSession::SetProhibitionSeams(
        [](int, int* keptId, std::string* name) {
            *keptId = 4242;
            name->clear();
            return true;
        },
        nullptr);
    g_session.m_prohibitionLog.clear();
    // Both records carry the kept id and the current server's name, so both count.
    for (int i = 0; i < 2; ++i) {
        CGameSession::ProhibitionRecord record;
        record.actorKeptId = 4242;
        // Cuts a long server name to the field's size and still ends it with a zero.
        std::snprintf(record.serverName, sizeof record.serverName, "%s",
                      g_session.m_serverName.c_str());
        g_session.m_prohibitionLog.push_back(record);
    }
    PickEntry* e = Over(700, 1);
    KnowName(700, "Bob");
    m_mode->OpenActorMenu(e, 0);
    const std::string expected = "bans: 2";
    auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.GetWindow(kMenuWnd));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(std::find(menu->m_rows.begin(), menu->m_rows.end(), expected), menu->m_rows.end());
    EXPECT_EQ(std::count(Commands().begin(), Commands().end(), 35), 1);
    g_session.m_prohibitionLog.clear();
    // The seams, the operator list and the server type are global, so each goes back to its value
    // for the tests that follow.
    CGameSession::SetProhibitionSeams(nullptr, nullptr);
    g_adminAccounts = savedAdmins;
    g_serverType = savedServerType;
    texts.Restore();
}

} // namespace
