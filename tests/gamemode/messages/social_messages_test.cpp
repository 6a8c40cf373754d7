// The social requests on the entered map: every byte each one sends reaches the scripted zone
// peer, and the guards (set-up blocked, names too long, the leader's expel) hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes all differ, so a wrong byte order in a packet would show: the id goes out as C3 B2 A1
// 00.
constexpr uint32_t kOwnAccount = 0x00A1B2C3;

const std::map<int, const char*> kTexts = {{531, "name too long"}, {1387, "set-up blocked"},
                                           {2059, " invited"},     {1124, "no such sign"},
                                           {366, "wrong name"},    {382, "%s asked"}};

// Appends the name in a field of fixed width, filled up with zeros: "Ayla" in 24 bytes is four
// letters and twenty zeros. A longer name is cut at the width without a closing zero. The tail
// holds what follows the field.
Bytes WithName(Bytes head, const std::string& name, size_t width, Bytes tail = {}) {
    Bytes field(width, 0);
    for (size_t i = 0; i < name.size() && i < width; ++i)
        field[i] = uint8_t(name[i]);
    head.insert(head.end(), field.begin(), field.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The session and the window manager are shared between tests, so what these tests set there is
// cleared after the zone is left. The account id is set before the entry, and a chat window is
// added after it to read the printed lines from.
class SocialMessages : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
    }
    void AfterZoneExit() override {
        g_session.m_accountId = m_savedAccount;
        g_session.ClearParty();
        g_session.m_partySetupName.clear();
        g_session.ClearMapInfoTable();
        g_session.m_mapInfoIndex = 0;
        g_session.m_mapNoPartyRequests = 0;
        g_session.m_mapPartyFoeFlag = 0;
        g_session.m_minEffect = g_session.m_minEffectChoice = 0;
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before the mode is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // What the entry sent is taken off, so the first Sent of a test reads that test's own
        // packet.
        AllSent();
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The zone server's record of the map's rules for a map type, through the pump; its answer
    // is read off.
    void ServeMapRules(int16_t mapType, const std::vector<int8_t>& columns) {
        // The length counts the six bytes of the head as well: 19 columns give 25.
        const size_t length = 6 + columns.size();
        // The map type is cast to unsigned before the shift, so a negative type would still give
        // its plain high byte.
        Bytes p = {0xE7,
                   0x02,
                   uint8_t(length),
                   uint8_t(length >> 8),
                   uint8_t(mapType),
                   uint8_t(uint16_t(mapType) >> 8)};
        for (int8_t c : columns)
            p.push_back(uint8_t(c));
        Serve(p);
        // Serve only puts the bytes on the connection; the record takes effect when the mode
        // processes what it has received.
        m_mode->ProcessReceivedPackets();
        AllSent();
    }
    intptr_t Msg(int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        return m_mode->SendMsg(message, a1, a2, a3, 0);
    }
    // The text travels as a number holding its address. Tests pass the c_str of a temporary
    // string, which lives until the end of the calling statement, so the text may not be used
    // later than that unless it was copied.
    intptr_t Msg(int message, const char* text, intptr_t a2 = 0) {
        return Msg(message, reinterpret_cast<intptr_t>(text), a2);
    }

    ChatLineLog* m_chat = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

// The window of an id made from then on as a plain window, for the ids whose classes come later.
class PlainWindowsOf {
public:
    explicit PlainWindowsOf(int id) : m_id(id) {
        SetCatalogueFactory(id, []() -> UIWindow* { return new (std::nothrow) UIWindow(); });
    }
    // A null factory takes the replacement away again. Windows already made stay with the window
    // manager until they are deleted there or by AfterZoneExit.
    ~PlainWindowsOf() { SetCatalogueFactory(m_id, nullptr); }

private:
    int m_id;
};

TEST_F(SocialMessages, ThePartySetUpKeepsItsNameForTheFoundingRequest) {
    PlainWindowsOf setup(kPartySettingWnd);
    Msg(MM_OPEN_PARTY_SETUP, "Wanderers");
    EXPECT_NE(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    // The request carries no name of its own, so the one kept by the set-up is used. Of 0x101 only
    // the low byte goes out, as 0x01.
    Msg(MM_REQ_CREATE_PARTY, 0, 0x101, 0);
    EXPECT_EQ(Sent(28), WithName({0xE8, 0x01}, "Wanderers", 24, {0x01, 0x00}));
    // A name of 24 bytes is refused with a box and changes nothing.
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    Msg(MM_OPEN_PARTY_SETUP, std::string(24, 'n').c_str());
    // The mode goes back before the assertion, which may leave the test and destroy the box mode
    // that the manager would still point to.
    g_modeMgr.m_curMode = m_mode.get();
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], "name too long");
    EXPECT_EQ(g_session.m_partySetupName, "Wanderers");
    // Twenty-three bytes are kept whole.
    Msg(MM_SET_PARTY_NAME, std::string(23, 'p').c_str());
    Msg(MM_REQ_CREATE_PARTY, 0, 0, 1);
    // Twenty-three bytes and a zero just fill the field of 24. With the id and two option bytes
    // the packet has 28.
    EXPECT_EQ(Sent(28), WithName({0xE8, 0x01}, std::string(23, 'p'), 24, {0x00, 0x01}));
}

TEST_F(SocialMessages, AMapWithoutPartyRequestsAndAPartyAlreadyJoinedOpenNothing) {
    PlainWindowsOf setup(kPartySettingWnd);
    std::vector<int8_t> rules(19, 0);
    // The last of the 19 columns, at index 18, is the one that forbids party requests.
    rules[18] = 1;
    ServeMapRules(6, rules);
    Msg(MM_OPEN_PARTY_SETUP, "Wanderers");
    Msg(MM_SET_PARTY_NAME, "Wanderers");
    // Opening the set-up and setting the name are refused separately, each with its own line.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"set-up blocked", "set-up blocked"}));
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x6E96FFu);
    EXPECT_EQ(g_session.m_partySetupName, "");
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    // The next map's record takes requests again.
    ServeMapRules(7, std::vector<int8_t>(19, 0));
    Msg(MM_OPEN_PARTY_SETUP, "Wanderers");
    EXPECT_NE(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    EXPECT_EQ(g_session.m_partySetupName, "Wanderers");
    EXPECT_EQ(Lines().size(), 2u);
    // The window and the name from the allowed set-up are removed first, so what is missing below
    // can only be due to the party already joined.
    g_windowMgr.DeleteWindow(kPartySettingWnd);
    g_session.m_partySetupName.clear();
    MemberInfo own;
    // A member with the player's own account id is what makes the session count as being in a
    // party.
    own.m_accountId = int(kOwnAccount);
    own.m_name = "Hero";
    g_session.UpdatePartyMember(own);
    Msg(MM_OPEN_PARTY_SETUP, "Wanderers");
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    EXPECT_EQ(g_session.m_partySetupName, "");
}

TEST_F(SocialMessages, InvitationsGoByNameAndTheLeaderHearsOfThem) {
    Msg(MM_REQ_INVITE_PARTY, "Ayla");
    EXPECT_EQ(Sent(26), WithName({0x29, 0x09}, "Ayla", 24));
    EXPECT_TRUE(Lines().empty());
    g_session.m_isPartyLeader = 1;
    Msg(MM_REQ_INVITE_PARTY, "Brin");
    EXPECT_EQ(Sent(26), WithName({0x29, 0x09}, "Brin", 24));
    // The line is the name followed by the text 2059, which therefore begins with a space. Before
    // the player was leader the same request went out without a line.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Brin invited"});
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    Msg(MM_REQ_INVITE_PARTY, std::string(24, 'x').c_str());
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_EQ(box.m_texts.size(), 1u);
    // The 24-byte name is refused before anything is sent, just as in the set-up.
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(SocialMessages, AnInvitationIsAnsweredAndARefusalForgetsTheParty) {
    // An accepted invitation opens this window, so a plain one is provided for its id.
    PlainWindowsOf party(kMessengerGroupWnd);
    g_session.m_partyName = "Wanderers";
    Msg(MM_ACK_PARTY_INVITE, 0x01020304, 0);
    EXPECT_EQ(Sent(7), (Bytes{0xC7, 0x02, 0x04, 0x03, 0x02, 0x01, 0x00}));
    EXPECT_EQ(g_session.m_partyName, "");
    Msg(MM_ACK_PARTY_INVITE, 0x01020304, 7);
    // The answer is sent as a yes or no: 7 goes out as 1.
    EXPECT_EQ(Sent(7), (Bytes{0xC7, 0x02, 0x04, 0x03, 0x02, 0x01, 0x01}));
    EXPECT_NE(g_windowMgr.GetWindow(kMessengerGroupWnd), nullptr);
}

TEST_F(SocialMessages, ThePartyRequestsSendTheirRecords) {
    Msg(MM_REQ_LEAVE_PARTY);
    EXPECT_EQ(Sent(2), (Bytes{0x00, 0x01}));
    Msg(MM_REQ_CHANGE_PARTY_EXP_OPTION, 1);
    EXPECT_EQ(Sent(6), (Bytes{0x02, 0x01, 0x01, 0, 0, 0}));
    Msg(MM_REQ_CHANGE_PARTY_OPTION, 1, 0x100, 1);
    // The first option takes four bytes, the other two one each. 0x100 is cut to its low byte and
    // so goes out as 0, although it is not zero itself.
    EXPECT_EQ(Sent(8), (Bytes{0xD7, 0x07, 0x01, 0, 0, 0, 0x00, 0x01}));
    Msg(MM_REQ_CHANGE_PARTY_LEADER, 0x0A0B0C0D);
    EXPECT_EQ(Sent(6), (Bytes{0xDA, 0x07, 0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST_F(SocialMessages, OnlyTheLeaderExpelsAndTheMembersIdComesFromTheList) {
    MemberInfo ayla;
    ayla.m_accountId = 0x00112233;
    ayla.m_name = "Ayla";
    g_session.UpdatePartyMember(ayla);
    Msg(MM_REQ_EXPEL_PARTY_MEMBER, "Ayla");
    EXPECT_TRUE(AllSent().empty());
    g_session.m_isPartyLeader = 1;
    Msg(MM_REQ_EXPEL_PARTY_MEMBER, "Ayla");
    // The message gives only the name; the id 0x00112233 is looked up in the party list and sent
    // low byte first. Before the player was leader the same call sent nothing.
    EXPECT_EQ(Sent(30), WithName({0x03, 0x01, 0x33, 0x22, 0x11, 0x00}, "Ayla", 24));
}

TEST_F(SocialMessages, MarksAreSetRemovedAndClearedWithTheMembersColour) {
    MemberInfo ayla;
    ayla.m_accountId = 42;
    ayla.m_name = "Ayla";
    g_session.UpdatePartyMember(ayla);
    Msg(MM_SET_PARTY_MEMBER_MARK, 42, 10, 20);
    Msg(MM_SET_PARTY_MEMBER_MARK, 43, 1, 2);
    Msg(MM_SET_GUILD_MEMBER_MARK, 42, 30, 40);
    // Account 43 is not in the party and still gets a mark, so setting one does not need a member
    // record.
    ASSERT_EQ(m_mode->m_partyMemberMarks.size(), 2u);
    EXPECT_EQ(m_mode->m_partyMemberMarks[42].colour, g_session.GetPartyMember(42).m_color);
    EXPECT_EQ(m_mode->m_partyMemberMarks[42].y, 20);
    EXPECT_EQ(m_mode->m_guildMemberMarks[42].x, 30);
    Msg(MM_REMOVE_PARTY_MEMBER_MARK, 42);
    EXPECT_EQ(m_mode->m_partyMemberMarks.count(42), 0u);
    Msg(MM_CLEAR_PARTY_MEMBER_MARKS);
    EXPECT_TRUE(m_mode->m_partyMemberMarks.empty());
    // The two sets of marks are kept apart: clearing the party's leaves the guild's mark for the
    // same account in place.
    EXPECT_EQ(m_mode->m_guildMemberMarks.size(), 1u);
    Msg(MM_REMOVE_GUILD_MEMBER_MARK, 42);
    EXPECT_TRUE(m_mode->m_guildMemberMarks.empty());
    Msg(MM_SET_GUILD_MEMBER_MARK, 7, 1, 1);
    Msg(MM_CLEAR_GUILD_MEMBER_MARKS);
    EXPECT_TRUE(m_mode->m_guildMemberMarks.empty());
    // Marks are kept on this side alone, and none of the changes above sends a packet.
    EXPECT_TRUE(AllSent().empty());
}

} // namespace

namespace {

// Adds the guild's own shared state to the clean-up: the guild record, the service type and the
// emblem switch. The base clean-up runs first.
class GuildMessages : public SocialMessages {
protected:
    void AfterZoneExit() override {
        SocialMessages::AfterZoneExit();
        g_guildInfo.Clear();
        g_serviceType = m_savedService;
        g_session.m_isGuildEmblemOn = 1;
    }
    // Taken when the fixture is built, before SetUp and the test body, so it holds the value from
    // before a test changed it.
    int m_savedService = g_serviceType;
};

// The bytes before the name are the packet id and the character id 0x11223344, low byte first, so
// a test must give the session that id before comparing.
Bytes CreateGuild(const std::string& name) {
    return WithName({0x65, 0x01, 0x44, 0x33, 0x22, 0x11}, name, 24);
}

TEST_F(GuildMessages, GuildNamesWithSpacesAreRefusedInTheChat) {
    g_session.m_charId = 0x11223344;
    // The wide space takes two bytes in code page 949, so it has to be recognised as a pair and
    // not as an ordinary space.
    const std::string wide = CodePageLiteral("　", 949);
    // A wide space counts at either end of the name, an ordinary one in the middle too, and even
    // as the whole name.
    for (const std::string& name :
         {wide + "Knights", "Knights" + wide, std::string("Red Knights"), std::string(" ")}) {
        SCOPED_TRACE(name);
        // The lines are emptied for each name, so each refusal has to print its own.
        m_chat->m_lines.clear();
        Msg(MM_REQ_CREATE_GUILD, name.c_str());
        EXPECT_EQ(Lines(), std::vector<std::string>{"Can NOT use space in Guild Name !!"});
    }
    EXPECT_TRUE(AllSent().empty());
    // The double-byte space inside the name is no edge.
    const std::string inside = "Red" + wide + "Knights";
    Msg(MM_REQ_CREATE_GUILD, inside.c_str());
    EXPECT_EQ(Sent(30), CreateGuild(inside));
}

TEST_F(GuildMessages, TwentyThreeBytesAreSentAndTwentyFourAreTooLong) {
    g_session.m_charId = 0x11223344;
    Msg(MM_REQ_CREATE_GUILD, std::string(23, 'k').c_str());
    EXPECT_EQ(Sent(30), CreateGuild(std::string(23, 'k')));
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    Msg(MM_REQ_CREATE_GUILD, std::string(24, 'k').c_str());
    // Under service type 12 the sign in this name is refused with a box; under 0 the same name is
    // sent.
    g_serviceType = 12;
    g_modeMgr.m_curMode = &box; // each box hands the manager back
    Msg(MM_REQ_CREATE_GUILD, "No#1");
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_EQ(box.m_texts, (std::vector<std::string>{"name too long", "no such sign"}));
    EXPECT_TRUE(AllSent().empty());
    g_serviceType = 0;
    Msg(MM_REQ_CREATE_GUILD, "No#1");
    EXPECT_EQ(Sent(30), CreateGuild("No#1"));
}

TEST_F(GuildMessages, TheEmblemRequestLeavesTheQueueEvenWithEmblemsOff) {
    // The zone entry may have queued emblem requests, so the queue starts empty for the comparison
    // below.
    m_mode->m_pendingEmblemGuildIds.clear();
    Msg(MM_QUEUE_EMBLEM_REQUEST, 9);
    Msg(MM_QUEUE_EMBLEM_REQUEST, 12);
    Msg(MM_QUEUE_EMBLEM_REQUEST, 9);
    g_session.m_isGuildEmblemOn = 0;
    Msg(MM_REQ_GUILD_EMBLEM, 9);
    // Guild 9 was queued twice and one request leaves none of it, so only 12 remains. With emblems
    // off nothing is sent, yet the entry is still taken out.
    EXPECT_EQ(m_mode->m_pendingEmblemGuildIds, std::deque<int>{12});
    EXPECT_TRUE(AllSent().empty());
    g_session.m_isGuildEmblemOn = 1;
    Msg(MM_REQ_GUILD_EMBLEM, 12);
    EXPECT_EQ(Sent(6), (Bytes{0x51, 0x01, 12, 0, 0, 0}));
    EXPECT_TRUE(m_mode->m_pendingEmblemGuildIds.empty());
    // The cast is needed because a bare 0 would fit both the number and the text form of Msg, and
    // the call would be ambiguous.
    Msg(MM_REQ_GUILD_EMBLEM, intptr_t(0)); // no guild: nothing to ask
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(GuildMessages, ManagementRequestsNeedTheMasterAndListsAreEmptiedWhenSent) {
    g_guildInfo.m_guildId = 5;
    g_guildInfo.m_name = "Knights";
    g_guildInfo.m_pendingMemberPositions[1] = GuildMemberPosition{0x0A, 0x0B, 3};
    Msg(MM_REQ_CHANGE_MEMBER_POSITIONS);
    Msg(MM_REQ_DISBAND_GUILD, "Knights");
    EXPECT_TRUE(AllSent().empty());
    g_guildInfo.m_isMaster = 1;
    // The list survived the refused request above; it is emptied only once it has been sent.
    Msg(MM_REQ_CHANGE_MEMBER_POSITIONS);
    // The head takes four bytes and each member twelve, so one member gives the length 16. The
    // three words are the values in the order they were put in.
    EXPECT_EQ(Sent(16), (Bytes{0x55, 0x01, 16, 0, 0x0A, 0, 0, 0, 0x0B, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_TRUE(g_guildInfo.m_pendingMemberPositions.empty());
    g_guildInfo.m_pendingPositionEdits[2] = GuildPosition{7, 2, "Scout", 1, 1, 10};
    Msg(MM_REQ_CHANGE_POSITION_INFO);
    // The two flags share one word, four bits apart: 1 and 1 give 0x11. Around them stand the
    // position 2, then 7 and 10. With the 24 bytes of the name the length is 4 + 16 + 24 = 44.
    Bytes position = {0x61, 0x01, 44, 0, 2, 0, 0, 0, 0x11, 0, 0, 0, 7, 0, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(Sent(44), WithName(position, "Scout", 24));
    EXPECT_TRUE(g_guildInfo.m_pendingPositionEdits.empty());
    // An emblem that would not fit into one request is not sent.
    const std::vector<uint8_t> big(2045, 'e');
    Msg(MM_REQ_REGISTER_EMBLEM, reinterpret_cast<intptr_t>(big.data()), intptr_t(big.size()));
    EXPECT_TRUE(AllSent().empty());
    Msg(MM_REQ_REGISTER_EMBLEM, reinterpret_cast<intptr_t>(big.data()), 3);
    EXPECT_EQ(Sent(7), (Bytes{0x53, 0x01, 7, 0, 'e', 'e', 'e'}));
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    // The typed name must match the guild's exactly. One missing letter brings the box and no
    // packet.
    Msg(MM_REQ_DISBAND_GUILD, "Knight");
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_EQ(box.m_texts, std::vector<std::string>{"wrong name"});
    Msg(MM_REQ_DISBAND_GUILD, "Knights");
    // This request has a name field of 40 bytes, not the 24 of the others, so the packet is 42
    // long.
    EXPECT_EQ(Sent(42), WithName({0x5D, 0x01}, "Knights", 40));
}

TEST_F(GuildMessages, InvitationsByNameNeedTheRightAndPrintTheName) {
    Msg(MM_REQ_INVITE_GUILD_BY_NAME, "Ayla");
    EXPECT_TRUE(AllSent().empty());
    g_guildInfo.m_guildId = 5;
    // The first call, with neither guild nor right, sent nothing and printed nothing. With both
    // the packet goes out and the name is set into the text 382.
    g_guildInfo.m_canInvite = 1;
    Msg(MM_REQ_INVITE_GUILD_BY_NAME, "Ayla");
    EXPECT_EQ(Sent(26), WithName({0x16, 0x09}, "Ayla", 24));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Ayla asked"});
}

TEST_F(GuildMessages, TheSmallGuildRequestsSendTheirWords) {
    g_session.m_charId = 0x0102;
    Msg(MM_REQ_GUILD_MENU_INTERFACE);
    EXPECT_EQ(Sent(2), (Bytes{0x4D, 0x01}));
    Msg(MM_REQ_GUILD_MENU, 3);
    EXPECT_EQ(Sent(6), (Bytes{0x4F, 0x01, 3, 0, 0, 0}));
    Msg(MM_ACK_GUILD_INVITE, 7, 1);
    EXPECT_EQ(Sent(10), (Bytes{0x6B, 0x01, 7, 0, 0, 0, 1, 0, 0, 0}));
    Msg(MM_REQ_INVITE_GUILD, 9);
    // The invited id is followed by the player's own account id and character id, both taken from
    // the session, so the message passes just the first.
    EXPECT_EQ(Sent(14), (Bytes{0x68, 0x01, 9, 0, 0, 0, 0xC3, 0xB2, 0xA1, 0, 0x02, 0x01, 0, 0}));
    Msg(MM_REQ_HOSTILE_GUILD, 9);
    EXPECT_EQ(Sent(6), (Bytes{0x80, 0x01, 9, 0, 0, 0}));
    Msg(MM_REQ_DELETE_RELATED_GUILD, 4, 1);
    EXPECT_EQ(Sent(10), (Bytes{0x83, 0x01, 4, 0, 0, 0, 1, 0, 0, 0}));
}

} // namespace
