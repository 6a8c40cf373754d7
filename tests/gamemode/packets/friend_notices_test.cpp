// The friend list, friend requests and the family, party option, leader, experience, pickup,
// damage and mark notices, against the session's real lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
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

// SetUp makes kOwnAccount the session's account, so a packet carrying it concerns the player and
// one carrying kOther concerns somebody else.
constexpr uint32_t kOwnAccount = 2000001, kOther = 2000002;

// Writes fields into a packet the test owns, low byte first: U16(0, 0x1234) stores 0x34 and then
// 0x12. It holds a reference, so the vector must outlive it. Each byte is checked against the
// current size, and one past the end is dropped.
struct Out {
    Bytes& b;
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
    // Stops at the end of the text or of the field and writes no terminator. The zeros already in
    // the packet end a short text, so writing a shorter name over a longer one would leave the old
    // tail.
    void Text(size_t at, const char* text, size_t size) {
        for (size_t i = 0; i < size && text[i]; ++i)
            U8(at + i, uint8_t(text[i]));
    }
};

// Fills in the id alone. Every other byte is zero until a test writes it, and the tests lean on
// that for fields they leave out, such as a result of 0.
Bytes Packet(uint16_t id, size_t length) {
    Bytes b(length);
    Out{b}.U16(0, id);
    return b;
}

// Stands in for a real window and records what handlers send it. It answers 0 to every message and
// passes nothing to the base class.
struct NotingWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t) override {
        messages.push_back({message, a, b});
        // For message 95 the third argument is a pointer to a terminated name. The text is taken
        // during the call, so the sender's buffer need not live longer.
        if (message == 95)
            text = reinterpret_cast<const char*>(c);
        return 0;
    }
    struct Noted {
        int message;
        intptr_t a, b;
    };
    std::vector<Noted> messages;
    std::string text;
};

// Fixed texts make the expected lines independent of the installed message table. Lines are joined
// from pieces, so spaces count: "%d base " with 300, followed by "gained", gives "300 base
// gained".
const std::map<int, const char*> kTexts = {
    {287, "each"},     {288, "even"},    {290, "shared"}, {291, "Party"},       {292, "exp"},
    {293, "pickup"},   {738, "share"},   {1535, "fixed"}, {1552, "lead: %s"},   {1613, "%d base "},
    {1614, "%d job "}, {1615, "gained"}, {1616, "lost"},  {821, "(%s) friend"}, {819, "list full"},
};

class FriendNotices : public ::testing::Test {
protected:
    // The session is global and outlives a test, so both lists are emptied here as well as in
    // TearDown. The chat window must exist before a packet is delivered, because Lines() reads
    // from it.
    void SetUp() override {
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
        g_session.ClearFriends();
        g_session.ClearParty();
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.ClearFriends();
        g_session.ClearParty();
        g_session.m_accountId = m_savedAccount;
        g_chatCommandFlags.noTrade = 0;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    // Members are built in this order and destroyed in reverse, so the fake clock is there before
    // the mode is constructed and until after it is gone.
    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

TEST_F(FriendNotices, AFourByteListEmptiesTheFriendsAndWholeElementsAreKept) {
    MemberInfo old;
    old.m_name = "Old";
    g_session.UpdateFriend(old);
    Bytes empty = Packet(PACKET_ZC_FRIENDS_LIST, 4);
    Deliver(m_mode, empty);
    EXPECT_EQ(g_session.GetFriendCount(), 0);
    // Two whole elements of 32 bytes and 31 bytes of a third, which must not become a friend. An
    // element is two ids and a 24-byte name, so the second starts at 4 + 32 = 36.
    Bytes list = Packet(PACKET_ZC_FRIENDS_LIST, 4 + 32 * 2 + 31);
    Out out{list};
    out.U32(4, 10);
    out.U32(8, 11);
    out.Text(12, "Ayla", 24);
    out.U32(36, 20);
    out.U32(40, 21);
    out.Text(44, "Brin", 24);
    Deliver(m_mode, list);
    ASSERT_EQ(g_session.GetFriendCount(), 2);
    EXPECT_EQ(g_session.GetFriendAt(1).m_charId, 21);
    // A friend from the list starts with the value 1, while one added by an accepted request
    // starts with 0.
    EXPECT_EQ(g_session.GetFriendAt(0).m_value, 1);
}

TEST_F(FriendNotices, TheRefusalOptionAnswersAtOnceWithoutTheDialog) {
    NotingWnd* ask = MakeStandInWindow<NotingWnd>(kJoinFriendAcceptWnd);
    ASSERT_NE(ask, nullptr);
    // Messages received while the window was being made are dropped, so the count below covers the
    // packet alone.
    ask->messages.clear();
    Bytes b = Packet(PACKET_ZC_ASK_ADD_FRIEND, 34);
    Out out{b};
    out.U32(2, kOther);
    out.U32(6, 77);
    out.Text(10, "Ayla", 24);
    Deliver(m_mode, b);
    ASSERT_EQ(ask->messages.size(), 1u);
    EXPECT_EQ(ask->messages[0].message, 95);
    EXPECT_EQ(ask->messages[0].b, 77);
    EXPECT_EQ(ask->text, "Ayla");
    // The same packet goes out again with the flag set. The count staying at 1 shows that the
    // dialog was not asked a second time.
    g_chatCommandFlags.noTrade = 1;
    Deliver(m_mode, b);
    EXPECT_EQ(ask->messages.size(), 1u);
}

TEST_F(FriendNotices, AnAcceptedFriendIsAddedWithStateZero) {
    Bytes b = Packet(PACKET_ZC_ADD_FRIEND_ACK, 36);
    Out out{b};
    out.U32(4, kOther);
    out.U32(8, 77);
    out.Text(12, "Ayla", 24);
    Deliver(m_mode, b);
    ASSERT_EQ(g_session.GetFriendCount(), 1);
    EXPECT_EQ(g_session.GetFriendAt(0).m_value, 0);
    // Offset 2 holds the result, and the first delivery left it at 0, which adds the friend. The
    // results 2 and 9 together bring just one more line.
    out.U16(2, 2);
    Deliver(m_mode, b);
    out.U16(2, 9);
    Deliver(m_mode, b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"(Ayla) friend", "list full"}));
}

TEST_F(FriendNotices, TheExtraStatusValuesRefreshTheStatusWindow) {
    NotingWnd* status = MakeStandInWindow<NotingWnd>(kStatusWnd);
    ASSERT_NE(status, nullptr);
    Bytes b = Packet(PACKET_ZC_STATUS_EXTRA_INFO, 66);
    Out out{b};
    out.U32(2, 5);
    out.Text(10, "first", 24);
    // Compared with a count taken beforehand, since making the window may already have sent
    // messages.
    const size_t before = status->messages.size();
    Deliver(m_mode, b);
    ASSERT_EQ(status->messages.size(), before + 1);
    EXPECT_EQ(status->messages.back().message, 35);
}

TEST_F(FriendNotices, ThePartyOptionLinesAsATable) {
    // Values outside the known ones print no line of their own: 5 silences pickup and share, and 3
    // silences experience. The experience value is stored even so, as the last check in the loop
    // shows for 3.
    const struct {
        int share, pickup, itemShare;
        std::vector<std::string> lines;
    } cases[] = {
        {0, 0, 0, {"Party - exp : each", "Party - pickup : each", "Party - share : each"}},
        {1, 1, 1, {"Party - exp : even", "Party - pickup : shared", "Party - share : even"}},
        {2, 5, 5, {"Party - exp : each(fixed)"}},
        {3, 0, 7, {"Party - pickup : each"}},
    };
    for (const auto& c : cases) {
        m_chat->m_lines.clear();
        Bytes b = Packet(PACKET_ZC_PARTY_OPTIONS, 8);
        Out out{b};
        out.U32(2, uint32_t(c.share));
        out.U8(6, uint32_t(c.pickup));
        out.U8(7, uint32_t(c.itemShare));
        Deliver(m_mode, b);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(g_session.m_partyExpShare, c.share);
    }
}

TEST_F(FriendNotices, ExperienceNoticesByTypeForTheOwnAccountOnly) {
    // Types 1 and 2 name an amount, while type 3 gives just the word. A loss travels as a signed
    // number in 32 bits: -20 is sent as 0xFFFFFFEC and must be read back as -20.
    const struct {
        uint32_t account;
        int amount, type, highlight;
        std::vector<std::string> lines;
        uint32_t colour;
    } cases[] = {
        {kOwnAccount, 300, 1, 0, {"300 base gained"}, 0xFFFF},
        {kOwnAccount, -20, 2, 1, {"-20 job lost"}, 0xBE58BE},
        {kOwnAccount, 5, 3, 0, {"gained"}, 0xFFFF},
        {kOther, 300, 1, 0, {}, 0},
    };
    for (const auto& c : cases) {
        m_chat->m_lines.clear();
        Bytes b = Packet(PACKET_ZC_EXP_NOTICE, 14);
        Out out{b};
        out.U32(2, c.account);
        out.U32(6, uint32_t(c.amount));
        out.U16(10, uint32_t(c.type));
        out.U16(12, uint32_t(c.highlight));
        Deliver(m_mode, b);
        EXPECT_EQ(Lines(), c.lines);
        // The row for the other account expects no line, and reading the first element of an empty
        // list would be undefined.
        if (!c.lines.empty()) {
            EXPECT_EQ(m_chat->m_lines[0].colour, c.colour);
        }
    }
}

TEST_F(FriendNotices, ANewLeaderOutsideThePartyChangesNothing) {
    MemberInfo a;
    a.m_accountId = int(kOwnAccount);
    a.m_name = "Hero";
    MemberInfo b;
    b.m_accountId = int(kOther);
    b.m_name = "Ayla";
    // Role 0 marks the leader and 1 an ordinary member, so the player leads at the start and the
    // two roles swap at the end.
    b.m_role = 1;
    g_session.UpdatePartyMember(a);
    g_session.UpdatePartyMember(b);
    Bytes p = Packet(PACKET_ZC_PARTY_LEADER_CHANGED, 10);
    Out out{p};
    out.U32(2, kOwnAccount);
    // 999 belongs to no party member, so the handler must find the new leader before it takes the
    // role from the old one.
    out.U32(6, 999);
    Deliver(m_mode, p);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(g_session.GetPartyMember(int(kOwnAccount)).m_role, 0);
    g_session.m_isPartyLeader = 1;
    out.U32(6, kOther);
    Deliver(m_mode, p);
    EXPECT_EQ(Lines(), std::vector<std::string>{"lead: Ayla"});
    EXPECT_EQ(g_session.GetPartyMember(int(kOwnAccount)).m_role, 1);
    EXPECT_EQ(g_session.GetPartyMember(int(kOther)).m_role, 0);
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
}

TEST_F(FriendNotices, MarksGoOnAndOffTwiceWithoutDoubles) {
    Bytes b = Packet(PACKET_ZC_MARK_ACTOR, 10);
    Out out{b};
    out.U32(2, 4242);
    out.U32(6, 1);
    // Delivered twice on purpose: a second mark must not add the id again, and a second removal
    // must cope with an id already gone.
    Deliver(m_mode, b);
    Deliver(m_mode, b);
    EXPECT_EQ(m_mode.m_markedActorIds, std::vector<int>{4242});
    out.U32(6, 0);
    Deliver(m_mode, b);
    Deliver(m_mode, b);
    EXPECT_TRUE(m_mode.m_markedActorIds.empty());
}

TEST_F(FriendNotices, DamageAtLocationZeroSaysNothingEvenForThePlayer) {
    Bytes b = Packet(PACKET_ZC_EQUIP_DAMAGED, 8);
    // Bytes 2 and 3 stay zero, which is the location the test is about. The account is the
    // player's own, so the silence cannot come from an account mismatch.
    Out{b}.U32(4, kOwnAccount);
    Deliver(m_mode, b);
    EXPECT_TRUE(Lines().empty());
}

} // namespace
