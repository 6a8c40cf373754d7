// The party packets against the session's real member list: founding and invitation results,
// invitations, member records with their mini-map marks, HP and positions, the member list,
// leaving, and the booking list's additions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kOwnAccount = 2000001, kOther = 2000002, kThird = 2000003;

// A window standing in for the party windows: it notes the messages it gets.
struct NotingWnd : UIWindow {
    // Keeps every message with its four arguments. For the three messages that can carry a text,
    // the text is copied at once, so it outlives the sender's buffer.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        messages.push_back({message, a, b, c, d});
        // Message 91 is also sent by the star place request, so its second argument is read as a
        // text only when it is not null.
        if (message == 56 || message == 90 || (message == 91 && b))
            text = reinterpret_cast<const char*>(b);
        return 0;
    }
    void Invalidate() override { ++layouts; }
    struct Noted {
        int message;
        intptr_t a, b, c, d;
    };
    std::vector<Noted> messages;
    std::string text;
    int layouts = 0;
};

// Three kinds of text: whole lines, ends that follow a name and so begin with a space, and one
// with a %s for the name.
const std::map<int, const char*> kTexts = {
    {77, "party made"},     {78, "name taken"}, {79, "already in one"}, {1387, "not here"},
    {80, "already joined"}, {83, "refused"},    {608, "unknown"},       {1324, "offline"},
    {71, "same account"},   {1871, "no map"},   {2060, " declined"},    {2061, " joined"},
    {1388, "%s is full"},   {84, "you left"},   {1872, "refused two"},  {1873, "refused three"},
};

// Writes fields into bytes already made, leaving the rest as it is.
struct Out {
    Bytes& b;
    // A byte past the end is dropped. The member record relies on this: it writes its two options
    // for both forms, and in the shorter one they fall outside.
    void U8(size_t at, uint32_t v) {
        if (at < b.size())
            b[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    // Stops at the field's size or at the text's end, whichever comes first. The terminator is not
    // written; the zeros of a new packet stand in for it.
    void Text(size_t at, const char* text, size_t size) {
        for (size_t i = 0; i < size && text[i]; ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out{b}.U16(0, id);
    return b;
}

// The name takes 24 bytes from offset 2, so the result begins at 26 in both forms. It is one byte
// in the 27-byte form and four in the 30-byte form.
Bytes InviteResult(uint16_t id, const char* name, int result) {
    Bytes b = Packet(id, id == PACKET_ZC_PARTY_INVITE_RESULT ? 27 : 30);
    Out out{b};
    out.Text(2, name, 24);
    if (id == PACKET_ZC_PARTY_INVITE_RESULT)
        out.U8(26, uint32_t(result));
    else
        out.U32(26, uint32_t(result));
    return b;
}

// The defaults describe another member who is online, does not lead and stands on the fixture's
// map. A test changes only what it is about.
struct Member {
    uint32_t account = kOther;
    int role = 1;
    int state = 0;
    const char* party = "Wanderers";
    const char* name = "Ayla";
    const char* map = "prontera.gat";
};

// The first form ends at 79 with the map name (63 + 16). The second is two bytes longer and
// carries the item options at 79 and 80. Bytes 10 to 13 stay zero.
Bytes MemberRecord(const Member& m, uint16_t id = PACKET_ZC_PARTY_MEMBER, int o1 = 0, int o2 = 0) {
    Bytes b = Packet(id, id == PACKET_ZC_PARTY_MEMBER ? 79 : 81);
    Out out{b};
    out.U32(2, m.account);
    out.U32(6, uint32_t(m.role));
    out.U8(14, uint32_t(m.state));
    out.Text(15, m.party, 24);
    out.Text(39, m.name, 24);
    out.Text(63, m.map, 16);
    out.U8(79, uint32_t(o1));
    out.U8(80, uint32_t(o2));
    return b;
}

// A head of 28 bytes with the party's name at 4, then 46 for each member: account at 0, name at 4,
// map at 28, role at 44 and state at 45. Two members make 28 + 92 = 120 bytes. The extra bytes
// count in the stated length without forming a member.
Bytes PartyList(const char* party, const std::vector<Member>& members, size_t extra = 0) {
    Bytes b = Packet(PACKET_ZC_PARTY_LIST, 28 + 46 * members.size() + extra);
    Out out{b};
    out.U16(2, uint32_t(b.size()));
    out.Text(4, party, 24);
    size_t at = 28;
    for (const Member& m : members) {
        out.U32(at, m.account);
        out.Text(at + 4, m.name, 24);
        out.Text(at + 28, m.map, 16);
        out.U8(at + 44, uint32_t(m.role));
        out.U8(at + 45, uint32_t(m.state));
        at += 46;
    }
    return b;
}

// The reason is the last of the 31 bytes, right after the 24-byte name.
Bytes MemberLeft(uint32_t account, const char* name, int reason) {
    Bytes b = Packet(PACKET_ZC_PARTY_MEMBER_LEFT, 31);
    Out out{b};
    out.U32(2, account);
    out.Text(6, name, 24);
    out.U8(30, uint32_t(reason));
    return b;
}

// The long form has its coordinates at 32 and 34, the short ones at 6 and 8. Coordinates go out as
// 16 bits, so -3 becomes 0xFFFD and must be read as signed.
Bytes Position(uint16_t id, uint32_t account, int x, int y) {
    const bool second = id == PACKET_ZC_PARTY_MEMBER_POS2;
    Bytes b = Packet(id, second ? 36 : 10);
    Out out{b};
    out.U32(2, account);
    out.U16(second ? 32 : 6, uint32_t(x));
    out.U16(second ? 34 : 8, uint32_t(y));
    return b;
}

// A member as the session keeps it, with the map under its .rsw name; the packets mostly name the
// .gat.
MemberInfo Listed(uint32_t account, const char* name, const char* map = "prontera.rsw") {
    MemberInfo m;
    m.m_value = 1;
    m.m_accountId = int(account);
    m.m_name = name;
    m.m_mapName = map;
    return m;
}

// Sets up a player named Hero with no party on the map prontera.rsw, an empty booking store and an
// empty chat window. Whatever a test leaves in the session is undone afterwards, including the
// account id.
class PartyPackets : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
        g_session.SetCharName("Hero");
        g_session.ClearParty();
        g_session.m_partyListMgr = PartyListMgr{};
        // The map that member records are compared with when a mark is kept or dropped.
        std::snprintf(m_mode.m_rswName, sizeof m_mode.m_rswName, "prontera.rsw");
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.ClearParty();
        g_session.m_partyListMgr = PartyListMgr{};
        g_session.m_accountId = m_savedAccount;
        // Set by the HP test; left in place, it would make later HP packets for that account look
        // like the player's own mercenary's.
        g_session.m_merId = -1;
        g_session.m_partyItemOption1 = g_session.m_partyItemOption2 = 0;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    void Clear() { m_chat->m_lines.clear(); }

    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

TEST_F(PartyPackets, FoundingResultsPrintTheirTextsAndSuccessMakesThePartyWindow) {
    SetCatalogueFactory(kMessengerGroupWnd,
                        []() -> UIWindow* { return new (std::nothrow) NotingWnd(); });
    const struct {
        int result;
        std::vector<std::string> lines;
        uint32_t colour;
    } cases[] = {{0, {"party made"}, 0xFFFF00},
                 {1, {"name taken"}, 0x0000FF},
                 {2, {"already in one"}, 0x0000FF},
                 {3, {"not here"}, 0x0000FF},
                 {4, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Clear();
        Bytes b = Packet(PACKET_ZC_PARTY_CREATE_RESULT, 3);
        b[2] = uint8_t(c.result);
        Deliver(m_mode, b);
        EXPECT_EQ(Lines(), c.lines);
        // Result 4 prints nothing, and taking the last line of an empty log would be undefined.
        if (!c.lines.empty()) {
            EXPECT_EQ(m_chat->m_lines.back().colour, c.colour);
        }
    }
    EXPECT_NE(g_windowMgr.GetWindow(kMessengerGroupWnd), nullptr);
    SetCatalogueFactory(kMessengerGroupWnd, nullptr);
}

// Results 1 and 2 put the name before the text, while 8 fills it into the %s. Results 6 and 10
// print nothing. Both packet forms must agree on every row.
TEST_F(PartyPackets, InvitationAnswersInBothFormsAsATable) {
    const struct {
        int result;
        std::string line;
    } cases[] = {{0, "already joined"},
                 {1, "Ayla declined"},
                 {2, "Ayla joined"},
                 {3, "refused"},
                 {4, "unknown"},
                 {5, "offline"},
                 {6, ""},
                 {7, "same account"},
                 {8, "Ayla is full"},
                 {9, "no map"},
                 {10, ""}};
    for (uint16_t id : {PACKET_ZC_PARTY_INVITE_RESULT, PACKET_ZC_PARTY_INVITE_RESULT2})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.result);
            Clear();
            Deliver(m_mode, InviteResult(id, "Ayla", c.result));
            EXPECT_EQ(Lines(), c.line.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.line});
        }
}

// The line is printed either way, but without the window the applicant stays on the list. The
// packet carries no account id, so the applicant is found by name.
TEST_F(PartyPackets, AJoinedInviteeLeavesTheRecruitListOnlyWhileTheBookingWindowIsOpen) {
    g_session.m_partyListMgr.AddApplicant(77, 4, 60, "Ayla");
    Deliver(m_mode, InviteResult(PACKET_ZC_PARTY_INVITE_RESULT2, "Ayla", 2));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Ayla joined"});
    EXPECT_EQ(g_session.m_partyListMgr.GetApplicantCount(), 1);

    NotingWnd* seek = MakeStandInWindow<NotingWnd>(kSeekPartyWnd);
    ASSERT_NE(seek, nullptr);
    seek->layouts = 0;
    Deliver(m_mode, InviteResult(PACKET_ZC_PARTY_INVITE_RESULT2, "Ayla", 2));
    EXPECT_TRUE(g_session.m_partyListMgr.m_applicants.empty());
    EXPECT_EQ(seek->layouts, 1);
}

TEST_F(PartyPackets, AnInvitationKeepsThePartyNameAndAsksTheAnswerWindow) {
    NotingWnd* answer = MakeStandInWindow<NotingWnd>(kJoinPartyAcceptWnd);
    ASSERT_NE(answer, nullptr);
    for (uint16_t id : {PACKET_ZC_PARTY_INVITATION, PACKET_ZC_PARTY_INVITATION2}) {
        // Each form must send exactly one message of its own.
        answer->messages.clear();
        Bytes b = Packet(id, 30);
        Out out{b};
        out.U32(2, 4455);
        // Fills bytes 6 to 29, the last of the packet, so a reader looking for a zero would run
        // past the end.
        std::memset(b.data() + 6, 'W', 24); // no terminator in the field
        Deliver(m_mode, b);
        EXPECT_EQ(g_session.m_partyName, std::string(24, 'W'));
        ASSERT_EQ(answer->messages.size(), 1u);
        EXPECT_EQ(answer->messages[0].message, 56);
        EXPECT_EQ(answer->messages[0].a, 4455);
        EXPECT_EQ(answer->text, std::string(24, 'W'));
    }
}

// Every record is for the same account, so the member is updated and the count stays at 1.
TEST_F(PartyPackets, TheOwnRecordLeadsOnlyWithRoleZero) {
    Member own;
    own.account = kOwnAccount;
    own.name = "Hero";
    own.role = 1;
    Deliver(m_mode, MemberRecord(own));
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    EXPECT_EQ(g_session.m_partyName, "Wanderers");
    EXPECT_EQ(g_session.GetPartyMemberCount(), 1);
    own.role = 0;
    Deliver(m_mode, MemberRecord(own));
    EXPECT_EQ(g_session.m_isPartyLeader, 1);
    own.role = 1;
    // The second form with role 1 does not take the leadership away: the flag set by the record
    // before it stays.
    Deliver(m_mode, MemberRecord(own, PACKET_ZC_PARTY_MEMBER2));
    EXPECT_EQ(g_session.m_isPartyLeader, 1);
    EXPECT_EQ(g_session.GetPartyMemberCount(), 1);
}

// A mark survives only if the member is online and the map names match without their extensions.
// "pront" is there to catch a match on the beginning of the name alone.
TEST_F(PartyPackets, AnotherMembersMarkStaysOnTheSameMapWhateverItsExtension) {
    const struct {
        const char* map;
        int state;
        bool kept;
    } cases[] = {{"prontera.gat", 0, true},
                 {"prontera.rsw", 0, true},
                 {"geffen.gat", 0, false},
                 {"prontera.gat", 1, false},
                 {"pront", 0, false}};
    for (uint16_t id : {PACKET_ZC_PARTY_MEMBER, PACKET_ZC_PARTY_MEMBER2})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.map);
            // Planted again for every case, because the one before may have removed it.
            m_mode.m_partyMemberMarks[int(kOther)] = {};
            Member m;
            m.map = c.map;
            m.state = c.state;
            Deliver(m_mode, MemberRecord(m, id));
            EXPECT_EQ(m_mode.m_partyMemberMarks.count(int(kOther)), c.kept ? 1u : 0u);
            EXPECT_EQ(g_session.FindPartyMemberByName("Ayla").m_offline, c.state);
        }
}

// The options are stored as 0 or 1, so a 5 on the wire becomes 1. Each packet sets both, so the
// second delivery also clears the first option.
TEST_F(PartyPackets, TheSecondMemberFormSetsBothItemOptions) {
    Member m;
    Deliver(m_mode, MemberRecord(m, PACKET_ZC_PARTY_MEMBER2, 5, 0));
    EXPECT_EQ(g_session.m_partyItemOption1, 1);
    EXPECT_EQ(g_session.m_partyItemOption2, 0);
    Deliver(m_mode, MemberRecord(m, PACKET_ZC_PARTY_MEMBER2, 0, 1));
    EXPECT_EQ(g_session.m_partyItemOption1, 0);
    EXPECT_EQ(g_session.m_partyItemOption2, 1);
}

TEST_F(PartyPackets, HpGoesToThePartyWindowExceptTheThirdFormAndTheOwnMercenary) {
    NotingWnd* party = MakeStandInWindow<NotingWnd>(kMessengerGroupWnd);
    ASSERT_NE(party, nullptr);
    // Forgets what the window was sent while it was being made, so the counts below start at zero.
    party->messages.clear();
    Bytes hp = Packet(PACKET_ZC_PARTY_MEMBER_HP, 10);
    Out{hp}.U32(2, kOther);
    // 0xFFFE read as signed 16 bits is -2, which the window must receive with its sign.
    Out{hp}.U16(6, 0xFFFE); // a signed value
    Out{hp}.U16(8, 500);
    Deliver(m_mode, hp);
    ASSERT_EQ(party->messages.size(), 1u);
    EXPECT_EQ(party->messages[0].message, 6);
    EXPECT_EQ(party->messages[0].a, 34);
    EXPECT_EQ(party->messages[0].b, intptr_t(kOther));
    EXPECT_EQ(party->messages[0].c, -2);
    EXPECT_EQ(party->messages[0].d, 500);

    Bytes hp2 = Packet(PACKET_ZC_PARTY_MEMBER_HP2, 14);
    Out out{hp2};
    out.U32(2, kThird);
    // Too large for 16 bits: cut to them, 70000 would arrive as 4464.
    out.U32(6, 70000);
    out.U32(10, 90000);
    Deliver(m_mode, hp2);
    ASSERT_EQ(party->messages.size(), 2u);
    EXPECT_EQ(party->messages[1].c, 70000);
    EXPECT_EQ(party->messages[1].d, 90000);

    Bytes hp3 = Packet(PACKET_ZC_PARTY_MEMBER_HP3, 34);
    Out{hp3}.U32(2, kThird);
    Deliver(m_mode, hp3);
    // Still two: the third form must not reach the window.
    EXPECT_EQ(party->messages.size(), 2u);

    // The very packet that was passed on above now names the player's own mercenary and is held
    // back.
    g_session.m_merId = int(kOther);
    Deliver(m_mode, hp);
    EXPECT_EQ(party->messages.size(), 2u);
}

// All three position packets share the layout of account, x and y, but differ in whom they mark
// and in which table. The y of -3 checks that coordinates keep their sign.
TEST_F(PartyPackets, PositionsMarkMembersAndTheGuildForms) {
    g_session.UpdatePartyMember(Listed(kOther, "Ayla"));
    Deliver(m_mode, Position(PACKET_ZC_PARTY_MEMBER_POS, kOther, 120, -3));
    ASSERT_EQ(m_mode.m_partyMemberMarks.count(int(kOther)), 1u);
    EXPECT_EQ(m_mode.m_partyMemberMarks[int(kOther)].x, 120);
    EXPECT_EQ(m_mode.m_partyMemberMarks[int(kOther)].y, -3);
    // The first form marks the player too; the second and the guild's leave the player out.
    Deliver(m_mode, Position(PACKET_ZC_PARTY_MEMBER_POS, kOwnAccount, 5, 6));
    EXPECT_EQ(m_mode.m_partyMemberMarks.count(int(kOwnAccount)), 1u);
    // Removes the player's mark left by the first form, so an empty table shows that the second
    // form added none.
    m_mode.m_partyMemberMarks.clear();
    Deliver(m_mode, Position(PACKET_ZC_PARTY_MEMBER_POS2, kOwnAccount, 5, 6));
    EXPECT_TRUE(m_mode.m_partyMemberMarks.empty());
    Deliver(m_mode, Position(PACKET_ZC_PARTY_MEMBER_POS2, kOther, 7, 8));
    EXPECT_EQ(m_mode.m_partyMemberMarks[int(kOther)].x, 7);
    Deliver(m_mode, Position(PACKET_ZC_GUILD_MEMBER_POS, kOwnAccount, 1, 1));
    EXPECT_TRUE(m_mode.m_guildMemberMarks.empty());
    Deliver(m_mode, Position(PACKET_ZC_GUILD_MEMBER_POS, kThird, 9, 10));
    EXPECT_EQ(m_mode.m_guildMemberMarks[int(kThird)].y, 10);
    EXPECT_EQ(m_mode.m_guildMemberMarks[int(kThird)].colour, 0xFFFFA6D2u);
}

// Both requests store the sender's account and character id in the same two fields of the mode,
// yet each asks a window of its own. One message in each window shows that neither request reached
// the other's.
TEST_F(PartyPackets, ProposalsKeepTheSenderAndAskTheirAnswerWindows) {
    NotingWnd* couple = MakeStandInWindow<NotingWnd>(kCoupleAcceptWnd);
    NotingWnd* baby = MakeStandInWindow<NotingWnd>(kBabyAcceptWnd);
    NotingWnd* star = MakeStandInWindow<NotingWnd>(kStarPlaceAcceptWnd);
    ASSERT_TRUE(couple && baby && star);
    for (uint16_t id : {PACKET_ZC_PROPOSAL_REQUEST, PACKET_ZC_ADOPTION_REQUEST}) {
        Bytes b = Packet(id, 34);
        Out out{b};
        out.U32(2, kOther);
        out.U32(6, 150001);
        out.Text(10, "Ayla", 24);
        Deliver(m_mode, b);
        EXPECT_EQ(m_mode.m_proposalId, int(kOther));
        EXPECT_EQ(m_mode.m_proposalCharId, 150001);
    }
    ASSERT_EQ(couple->messages.size(), 1u);
    EXPECT_EQ(couple->messages[0].message, 90);
    EXPECT_EQ(couple->messages[0].a, 150001);
    ASSERT_EQ(baby->messages.size(), 1u);
    EXPECT_EQ(baby->messages[0].message, 91);
    Bytes s = Packet(PACKET_ZC_STARPLACE_REQUEST, 3);
    // Above 127 on purpose: the window must get 240, where a signed byte would give -16.
    s[2] = 0xF0;
    Deliver(m_mode, s);
    ASSERT_EQ(star->messages.size(), 1u);
    EXPECT_EQ(star->messages[0].message, 91);
    EXPECT_EQ(star->messages[0].a, 0xF0);
}

// A list of just the head, with no members. It removes the member already known and the
// leadership, but still takes over the name it carries.
TEST_F(PartyPackets, AListOfTwentyEightBytesClearsThePartyAndKeepsItsName) {
    g_session.UpdatePartyMember(Listed(kOther, "Ayla"));
    g_session.m_isPartyLeader = 1;
    Deliver(m_mode, PartyList("Lonely", {}));
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    EXPECT_EQ(g_session.m_partyName, "Lonely");
}

// The 20 extra bytes are fewer than the 46 of a member, so the count stays at two. The player's
// role 0 sets the leadership, and the map sent as geffen.gat is stored as geffen.rsw.
TEST_F(PartyPackets, AListStoresWholeElementsOnlyAndTheOwnLeaderRecord) {
    Member own;
    own.account = kOwnAccount;
    own.name = "Hero";
    own.role = 0;
    Member other;
    other.state = 1;
    other.map = "geffen.gat";
    // Twenty bytes past the last element are no member.
    Deliver(m_mode, PartyList("Wanderers", {own, other}, 20));
    ASSERT_EQ(g_session.GetPartyMemberCount(), 2);
    EXPECT_EQ(g_session.m_isPartyLeader, 1);
    const MemberInfo ayla = g_session.FindPartyMemberByName("Ayla");
    EXPECT_EQ(ayla.m_accountId, int(kOther));
    EXPECT_EQ(ayla.m_offline, 1);
    EXPECT_EQ(ayla.m_mapName, "geffen.rsw");
}

// Both members have a mark, so the test shows that only Ayla's goes. Reason 1 for another member
// prints no line.
TEST_F(PartyPackets, AnotherMembersLeaveRemovesOnlyThatMember) {
    g_session.UpdatePartyMember(Listed(kOwnAccount, "Hero"));
    g_session.UpdatePartyMember(Listed(kOther, "Ayla"));
    g_session.m_partyName = "Wanderers";
    m_mode.m_partyMemberMarks[int(kOther)] = {};
    m_mode.m_partyMemberMarks[int(kOwnAccount)] = {};
    Deliver(m_mode, MemberLeft(kOther, "Ayla", 1));
    EXPECT_EQ(g_session.GetPartyMemberCount(), 1);
    EXPECT_EQ(m_mode.m_partyMemberMarks.count(int(kOther)), 0u);
    EXPECT_EQ(m_mode.m_partyMemberMarks.count(int(kOwnAccount)), 1u);
    EXPECT_EQ(g_session.m_partyName, "Wanderers");
    EXPECT_TRUE(Lines().empty());
}

// The account in the packet is the player's own, so the whole party goes with it: every member,
// the name, the leadership, all marks and the open settings window.
TEST_F(PartyPackets, TheOwnLeaveClearsThePartyItsNameItsWindowsAndTheMarks) {
    NotingWnd* setup = MakeStandInWindow<NotingWnd>(kPartySettingWnd);
    ASSERT_NE(setup, nullptr);
    g_session.UpdatePartyMember(Listed(kOwnAccount, "Hero"));
    g_session.UpdatePartyMember(Listed(kOther, "Ayla"));
    g_session.m_partyName = "Wanderers";
    g_session.m_isPartyLeader = 1;
    m_mode.m_partyMemberMarks[int(kOther)] = {};
    Deliver(m_mode, MemberLeft(kOwnAccount, "Hero", 0));
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_EQ(g_session.m_partyName, "");
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    EXPECT_TRUE(m_mode.m_partyMemberMarks.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"you left"});
}

// With reasons 2 and 3 nobody has left. The same packet then prints a line and must keep both the
// member and the mark.
TEST_F(PartyPackets, RefusalReasonsPrintAndChangeNoMember) {
    g_session.UpdatePartyMember(Listed(kOther, "Ayla"));
    m_mode.m_partyMemberMarks[int(kOther)] = {};
    Deliver(m_mode, MemberLeft(kOther, "Ayla", 2));
    Deliver(m_mode, MemberLeft(kOther, "Ayla", 3));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"refused two", "refused three"}));
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x0000FFu);
    EXPECT_EQ(g_session.GetPartyMemberCount(), 1);
    EXPECT_EQ(m_mode.m_partyMemberMarks.count(int(kOther)), 1u);
}

// The packet's account matches neither 31 nor 32, so the applicant can only have been found by
// name.
TEST_F(PartyPackets, ALeaveDropsTheApplicantAndLaysTheRecruitListOut) {
    NotingWnd* list = MakeStandInWindow<NotingWnd>(kSeekPartyListWnd);
    ASSERT_NE(list, nullptr);
    list->layouts = 0;
    g_session.m_partyListMgr.AddApplicant(31, 4, 60, "Ayla");
    g_session.m_partyListMgr.AddApplicant(32, 4, 61, "Brin");
    Deliver(m_mode, MemberLeft(kOther, "Ayla", 0));
    ASSERT_EQ(g_session.m_partyListMgr.GetApplicantCount(), 1);
    EXPECT_EQ(g_session.m_partyListMgr.GetApplicantAt(0).m_accountId, 32);
    EXPECT_EQ(list->layouts, 1);
}

TEST_F(PartyPackets, ALeaveRefreshesTheMemberCallListWhateverTheReason) {
    for (int reason : {0, 1, 2, 3}) {
        SCOPED_TRACE(reason);
        // A new window for each reason, cleared of what it was sent while being made. The refresh
        // must come even for 2 and 3, which remove nobody.
        NotingWnd* call = MakeStandInWindow<NotingWnd>(kPartyRecruitCallWnd);
        ASSERT_NE(call, nullptr);
        call->messages.clear();
        Deliver(m_mode, MemberLeft(kOther, "Ayla", reason));
        ASSERT_EQ(call->messages.size(), 1u);
        EXPECT_EQ(call->messages[0].message, 23);
        g_windowMgr.DeleteWindow(kPartyRecruitCallWnd);
    }
}

TEST_F(PartyPackets, AnAddedAdvertisementTakesItsTimeAndLevelRange) {
    const uint32_t when = 1700000000;
    // The expected time is worked out in the machine's own zone, so the test does not depend on
    // where it runs.
    const time_t at = time_t(when);
    struct tm local {};
    ASSERT_NE(localtime_r(&at, &local), nullptr);
    char time[32];
    std::snprintf(time, sizeof time, " %02d : %02d ", local.tm_hour, local.tm_min);
    // A range ends 15 levels above its start and never beyond 150, so 136 gives 136~150 and 120
    // gives 120~135. Single digits are padded, as in 09~24.
    const struct {
        int level;
        const char* range;
    } cases[] = {{136, "136~150"}, {135, "135~150"}, {9, "09~24"}, {120, "120~135"}};
    // With the board open and no further pages the ad goes straight onto the page.
    ASSERT_NE(MakeStandInWindow<NotingWnd>(kSeekPartyListWnd), nullptr);
    g_session.m_partyListMgr.SetMoreAds(false);
    int id = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Bytes b = Packet(PACKET_ZC_PARTY_BOOKING_ADDED, 73);
        Out out{b};
        // Raised before use, so the four ads get the ids 501 to 504.
        out.U32(2, uint32_t(++id));
        out.U32(6, when);
        out.Text(10, "Ayla", 24);
        out.U16(34, uint32_t(c.level));
        // Bytes 36 to 72 are the last of the packet, so the memo has to be bounded by its field.
        std::memset(b.data() + 36, 'm', 37); // a memo without its terminator
        Deliver(m_mode, b);
        const PartyBookingData entry = g_session.m_partyListMgr.GetPageEntry(id);
        ASSERT_EQ(entry.m_id, id);
        EXPECT_EQ(entry.m_levels, c.range);
        EXPECT_EQ(entry.m_time, time);
        EXPECT_EQ(entry.m_name, "Ayla");
        EXPECT_EQ(entry.m_leaderName, "Ayla");
        EXPECT_EQ(entry.m_memo, std::string(37, 'm'));
    }
    EXPECT_EQ(g_session.m_partyListMgr.m_page.size(), 4u);
    EXPECT_EQ(g_session.m_partyListMgr.GetShownIds(), (std::vector<int>{501, 502, 503, 504}));
}

// Leaves the time and the memo at zero, as the test below looks only at whether the ad is stored
// or announced.
Bytes AdAdded(uint32_t id, int level) {
    Bytes b = Packet(PACKET_ZC_PARTY_BOOKING_ADDED, 73);
    Out out{b};
    out.U32(2, id);
    out.Text(10, "Ayla", 24);
    out.U16(34, uint32_t(level));
    return b;
}

// With the board closed an ad is only announced, and only while the alarm is on.
TEST_F(PartyPackets, ANewAdWhileTheBoardIsClosedOnlyRingsTheAlarm) {
    m_texts.Set(1753, "new ad");
    PartyListMgr& store = g_session.m_partyListMgr;
    // With no further pages an open board would put the ad on its page, so the empty page below is
    // due to the board being closed.
    store.SetMoreAds(false);
    Deliver(m_mode, AdAdded(700, 40));
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(store.m_page.empty());
    EXPECT_TRUE(store.m_held.empty());
    EXPECT_TRUE(store.GetShownIds().empty());
    EXPECT_FALSE(store.HasMarker());
    EXPECT_FALSE(store.HasMoreAds());

    // The alarm adds the chat line and nothing else: the ad is still neither on the page nor held
    // for later.
    store.m_newAdAlarm = 1;
    Deliver(m_mode, AdAdded(701, 40));
    EXPECT_EQ(Lines(), std::vector<std::string>{"new ad"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0xFFFF00u);
    EXPECT_TRUE(store.m_page.empty());
    EXPECT_TRUE(store.m_held.empty());
}

} // namespace
