// The pop-up menu's picked line on the entered map: each command's request reaches the scripted
// zone peer byte for byte, the name menu's lines act on the kept name, whisper refusal keeps its
// records, and mute and unmute go to the server and the chat-ban log.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/cnt_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Picks lines of the pop-up menu on a live map mode and compares what reaches the scripted peer.
// The fixture names the target, gives the player a guild and routes the chat-ban log's lookups and
// boxes to functions here; Pick then sets up a two-line menu and sends the selection message. The
// byte builders put together the expected packets. AllSent uses up what it returns, so a call
// whose result is ignored just clears the stream. Session, guild, account and window state is
// global and has to be put back after a test.
constexpr uint32_t kOwnAccount = 0x00A1B2C3;
constexpr int kTarget = 0x01020304;

Bytes Head(uint16_t id) {
    return {uint8_t(id), uint8_t(id >> 8)};
}

// Appends the word low byte first, then the tail as it is. With kTarget the bytes after the packet
// id are 04 03 02 01.
Bytes WithWord(uint16_t id, uint32_t word, Bytes tail = {}) {
    Bytes b = Head(id);
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(word >> (8 * i)));
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// Fills the field to exactly width bytes: "Ayla" in 24 gives 4 letters and 20 zeros. A longer name
// would be cut with no terminator.
Bytes WithName(Bytes head, const std::string& name, size_t width) {
    for (size_t i = 0; i < width; ++i)
        head.push_back(i < name.size() ? uint8_t(name[i]) : 0);
    return head;
}

Bytes Words(uint32_t a, uint32_t b) {
    Bytes out;
    for (uint32_t w : {a, b})
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(w >> (8 * i)));
    return out;
}

// Kept outside the fixture because the box callback is a lambda without captures and can reach
// only globals.
std::vector<std::string> g_banBoxes;

// Hands back id + 1 as the kept id, so that the log test can tell which of the two a record holds.
bool LookupActor(int id, int* kept, std::string* name) {
    *kept = id + 1;
    *name = "Ayla";
    return true;
}

class PopupMenuMessages : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
    }
    void AfterZoneExit() override {
        g_session.m_accountId = m_savedAccount;
        g_session.GetWhisperBlockList().clear();
        g_session.m_filteredIds.clear();
        g_guildInfo.m_guildId = 0;
        g_session.m_inventoryItems.clear();
        g_session.m_outPetEggIndex = -1;
        g_session.m_petId = -1;
        // Takes the test's functions out of the session again, so later tests do not write to
        // g_banBoxes.
        CGameSession::SetProhibitionSeams(nullptr, nullptr);
        g_session.m_prohibitionLog.clear();
        g_windowMgr.RemoveAllWindows();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // The lines below use m_mode, which may not exist if the base SetUp failed or skipped.
        if (HasFatalFailure() || IsSkipped())
            return;
        AllSent();
        m_mode->m_actorNames[kTarget] = "Ayla";
        m_mode->m_menuTargetId = kTarget;
        g_guildInfo.m_guildId = 77;
        g_banBoxes.clear();
        g_session.m_prohibitionLog.clear();
        CGameSession::SetProhibitionSeams(LookupActor,
                                          [](const char* t) { g_banBoxes.push_back(t); });
    }
    // The menu of one command, then its line picked.
    void Pick(int command) {
        m_mode->m_menuCommands = {0, command};
        m_mode->SendMsg(MM_POPUP_MENU_SELECT, 1, 0, 0, 0);
    }

    uint32_t m_savedAccount = 0;
};

TEST_F(PopupMenuMessages, EachCommandSendsItsRequestForTheTarget) {
    const struct {
        int command;
        Bytes sent;
    } cases[] = {
        {4, WithWord(PACKET_CZ_REQ_DEAL, kTarget)},
        {5, WithName(Head(PACKET_CZ_INVITE_PARTY_BY_NAME), "Ayla", 24)},
        {22, WithWord(PACKET_CZ_INVITE_GUILD, kTarget, Words(kOwnAccount, 0))},
        {25, WithWord(PACKET_CZ_REQ_GUILD_ALLIANCE, kTarget, Words(kOwnAccount, 0))},
        {26, WithWord(PACKET_CZ_DECLARE_GUILD_HOSTILE, kTarget)},
        {30, {0xA1, 0x01, 2}},
        {32, {0xA1, 0x01, 4}},
        {36, WithWord(PACKET_CZ_PROPOSE_ADOPTION, kTarget)},
        {42, WithWord(PACKET_CZ_REQ_EQUIPMENT_VIEW, kTarget)},
    };
    // The guild requests carry the target, the own account and the character id. A fixed 0 matches
    // the second word in Words(kOwnAccount, 0).
    g_session.m_charId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Pick(c.command);
        EXPECT_EQ(AllSent(), c.sent);
    }
}

TEST_F(PopupMenuMessages, LinesThatTheMenuDoesNotHaveAndTheStorageWindowSendNothing) {
    for (intptr_t line : {intptr_t(-1), intptr_t(2), intptr_t(1000)}) {
        // Both lines hold command 42, which does send a request when picked, so silence can come
        // only from the line number. With two entries, 2 is the first index past the end.
        m_mode->m_menuCommands = {42, 42};
        m_mode->SendMsg(MM_POPUP_MENU_SELECT, line, 0, 0, 0);
        EXPECT_TRUE(AllSent().empty()) << line;
    }
    for (int command : {0, 1, 43, 99})
        Pick(command);
    EXPECT_TRUE(AllSent().empty());
    // The window is made while the factory is set and stays open after the factory is removed.
    // Command 42 is then silent because of the storage window, since the same pick sends a request
    // in the test above.
    SetCatalogueFactory(kItemStoreWnd, []() -> UIWindow* { return new (std::nothrow) UIWindow(); });
    g_windowMgr.MakeWindow(kItemStoreWnd);
    SetCatalogueFactory(kItemStoreWnd, nullptr);
    Pick(42);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(PopupMenuMessages, TheOperatorsRequestGoesOnlyForAnOperator) {
    const std::vector<int> saved = g_adminAccounts;
    g_adminAccounts.clear();
    Pick(44);
    EXPECT_TRUE(AllSent().empty());
    g_adminAccounts = {int(kOwnAccount)};
    Pick(44);
    // Restored before the check, so the global list is back whatever the result.
    g_adminAccounts = saved;
    EXPECT_EQ(AllSent(), WithWord(PACKET_CZ_REQ_07F5, kTarget));
}

TEST_F(PopupMenuMessages, TheNameMenuAsksFriendshipForTheKeptName) {
    // The name differs from the fixture's "Ayla", so the packet shows that the request uses the
    // name kept by this message and not the target's.
    m_mode->SendMsg(MM_OPEN_NAME_MENU, reinterpret_cast<intptr_t>("Brin"), 0, 0, 0);
    EXPECT_EQ(m_mode->m_menuTargetName, "Brin");
    EXPECT_EQ(m_mode->m_menuCommands, (std::vector<int>{11, 21}));
    m_mode->SendMsg(MM_POPUP_MENU_SELECT, 1, 0, 0, 0);
    // The packet is 2 bytes of id and 24 of name, and may be longer in the length table. The
    // expected bytes are filled with zeros up to that length, and anything under 26 stops the test
    // before the resize could cut the name.
    const int length = CVelConnection::PacketLengthOf(PACKET_CZ_ADD_FRIEND);
    ASSERT_GE(length, 26);
    Bytes expected = WithName(Head(PACKET_CZ_ADD_FRIEND), "Brin", 24);
    expected.resize(size_t(length), 0);
    EXPECT_EQ(AllSent(), expected);
}

TEST_F(PopupMenuMessages, RefusingWhispersKeepsTheNameAndTheActorUntilAllowedAgain) {
    Pick(12);
    AllSent();
    EXPECT_TRUE(g_session.IsWhisperBlockedName("Ayla"));
    EXPECT_TRUE(g_session.IsIdFiltered(kTarget));
    // A second refusal must not add a second record, hence the size of 1 below.
    Pick(12);
    AllSent();
    EXPECT_EQ(g_session.GetWhisperBlockList().size(), 1u);
    Pick(13);
    AllSent();
    EXPECT_FALSE(g_session.IsWhisperBlockedName("Ayla"));
    EXPECT_FALSE(g_session.IsIdFiltered(kTarget));
}

TEST_F(PopupMenuMessages, MuteAndUnmuteGoToTheServerAndTheChatBanLog) {
    m_mode->SendMsg(MM_MUTE_MENU_TARGET, 30, 0, 0, 0);
    // After the target come 1 for a mute, or 0 for a lift, and the minutes as 16 bits, low byte
    // first.
    EXPECT_EQ(AllSent(), WithWord(PACKET_CZ_MUTE_ACCOUNT, kTarget, {1, 30, 0}));
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 1u);
    // The record holds the id that was muted, not the id + 1 that LookupActor gave back.
    EXPECT_EQ(g_session.m_prohibitionLog[0].actorId, kTarget);
    EXPECT_EQ(g_session.m_prohibitionLog[0].minutes, 30);
    // A lift shorter than the ban keeps the record; one as long removes it.
    m_mode->SendMsg(MM_UNMUTE_MENU_TARGET, 10, 0, 0, 0);
    // The shorter lift still goes to the server; only the local record stays.
    EXPECT_EQ(AllSent(), WithWord(PACKET_CZ_MUTE_ACCOUNT, kTarget, {0, 10, 0}));
    EXPECT_EQ(g_session.m_prohibitionLog.size(), 1u);
    m_mode->SendMsg(MM_UNMUTE_MENU_TARGET, 30, 0, 0, 0);
    EXPECT_EQ(AllSent(), WithWord(PACKET_CZ_MUTE_ACCOUNT, kTarget, {0, 30, 0}));
    EXPECT_TRUE(g_session.m_prohibitionLog.empty());
    EXPECT_EQ(g_banBoxes.size(), 2u);
}

TEST_F(PopupMenuMessages, TheChatBanLinesAskTheTimeInACountBoxOfTheirStaffOnly) {
    const std::vector<int> savedAdmins = g_adminAccounts, savedYellow = g_yellowAccounts;
    struct Case {
        int command;
        bool admin, yellow, box;
    };
    // Command 23 opens the box for the yellow accounts alone and 24 for the admin accounts alone.
    // Each is also tried with the other group to show that the lists do not stand in for each
    // other.
    const Case cases[] = {
        {23, true, false, false},
        {23, false, true, true},
        {24, false, true, false},
        {24, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        g_adminAccounts = c.admin ? std::vector<int>{int(kOwnAccount)} : std::vector<int>{};
        g_yellowAccounts = c.yellow ? std::vector<int>{int(kOwnAccount)} : std::vector<int>{};
        g_windowMgr.SetFocusEdit(nullptr); // a box opened here takes the focus
        Pick(c.command);
        // The box is found through its edit field, which has the focus. With no focus the cast is
        // given null and yields null, which counts as no box.
        auto* box = dynamic_cast<UICntWnd*>(g_windowMgr.GetFocusEdit()
                                                ? g_windowMgr.GetFocusEdit()->m_parent
                                                : nullptr);
        EXPECT_EQ(box != nullptr, c.box);
        if (!box)
            continue;
        const int command = c.command;
        EXPECT_EQ(box->m_request, command == 23 ? MM_UNMUTE_MENU_TARGET : MM_MUTE_MENU_TARGET);
        // Opening the box sends nothing yet; the packet comes once the number is entered and
        // confirmed.
        EXPECT_EQ(AllSent(), Bytes{});
        box->m_numberEdit->SetText("30");
        box->SendMsg(nullptr, 0, 0, 0, 0, 0);
        EXPECT_EQ(AllSent(), WithWord(PACKET_CZ_MUTE_ACCOUNT, kTarget,
                                      {uint8_t(command == 23 ? 0 : 1), 30, 0}));
        g_windowMgr.ProcessMouse();
    }
    g_adminAccounts = savedAdmins;
    g_yellowAccounts = savedYellow;
}

TEST_F(PopupMenuMessages, TheFeedingCommandsAskFirst) {
    for (const int answer : {139, 141}) {
        // Stands in as the current mode to answer the question box: 141 lets the feeding go out,
        // 139 stops it. The question has to appear once in either case.
        BoxAnswerMode box(m_mode.get(), answer);
        g_modeMgr.m_curMode = &box;
        Pick(29);
        g_modeMgr.m_curMode = m_mode.get();
        EXPECT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(AllSent(), (answer == 141 ? Bytes{0xA1, 0x01, 1} : Bytes{})) << answer;
    }
}

TEST_F(PopupMenuMessages, ThePetGoesBackIntoItsEggAndTheInformationToggles) {
    ItemInfo egg = MakeListItem(12, 1, 9001);
    // The egg starts locked and its index 12 is noted as the one whose pet is out, so the return
    // can be seen to unlock it.
    egg.m_isLocked = 1;
    g_session.m_inventoryItems = {egg};
    g_session.m_outPetEggIndex = 12;
    g_session.m_petId = 4444;
    SetCatalogueFactory(kPetInfoWnd, []() -> UIWindow* { return new (std::nothrow) UIWindow(); });
    // Command 33 asks for the pet's information and opens the window, which needs the factory set
    // above. Command 31 then sends the return, unlocks the egg, resets both pet fields to -1 and
    // closes that window.
    Pick(33);
    EXPECT_EQ(AllSent(), (Bytes{0xA1, 0x01, 0}));
    EXPECT_NE(g_windowMgr.GetWindow(kPetInfoWnd), nullptr);
    Pick(31);
    SetCatalogueFactory(kPetInfoWnd, nullptr);
    EXPECT_EQ(AllSent(), (Bytes{0xA1, 0x01, 3}));
    EXPECT_EQ(g_session.GetInventoryItem(12).m_isLocked, 0);
    EXPECT_EQ(g_session.m_outPetEggIndex, -1);
    EXPECT_EQ(g_session.m_petId, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(kPetInfoWnd), nullptr);
}

} // namespace
