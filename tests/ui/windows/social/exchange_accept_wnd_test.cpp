// The request boxes: what each shows for its request and answers for its two buttons, Enter,
// a box reused by a second request, the two adoption questions, the wear request at the zone
// server, and the replay state.

#include "ui/windows/social/exchange_accept_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "net/packet_key_stream.h"
#include "net/vel_connection.h"
#include "session/tagged_block.h"
#include "support/msg_text_overrides.h"
#include "support/scripted_peer.h"
#include "support/window_fixtures.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

struct Call {
    int message;
    intptr_t a, b, c;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << "{" << call.message << ", " << call.a << ", " << call.b << ", " << call.c << "}";
}

class AnswerMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        m_calls.push_back({message, a, b, c});
        return 0;
    }
    std::vector<Call> m_calls;
};

intptr_t Text(const char* text) {
    return reinterpret_cast<intptr_t>(text);
}

class RequestBoxes : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        g_modeMgr.m_curMode = &m_answers;
        m_texts.Set({{93, "WANTS A DEAL"},
                     {94, "PARTY?"},
                     {377, "GUILD?"},
                     {737, "MARRY?"},
                     {794, "ADOPT?"},
                     {888, "REALLY?"},
                     {818, "%s WANTS A FRIEND"},
                     {1263, "STAR TEN?"},
                     {1028, "STAR?"},
                     {1584, "SELL?"},
                     {1327, "WEAR?"}});
    }
    void TearDown() override {
        g_serviceType = m_savedService;
        m_texts.Restore();
        ItemWindowTest::TearDown();
    }
    UIExchangeAcceptWnd* Box(int id) {
        return dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.MakeWindow(id));
    }
    static std::string Shown(UIExchangeAcceptWnd* box) {
        return box && box->m_textViewer ? box->m_textViewer->GetAllText() : std::string("?");
    }
    AnswerMode m_answers;
    MsgTextOverrides m_texts;
    int m_savedService = g_serviceType;
};

TEST_F(RequestBoxes, EachBoxShowsItsRequestAndAnswersBothButtons) {
    struct Case {
        int id;
        int message;
        intptr_t a, b, c;
        std::string shown;
        std::vector<Call> yes, no;
    } cases[] = {
        {kExchangeAcceptWnd, 50, Text("Mira"), 0, 0, "(Mira)WANTS A DEAL",
         {{MM_ACK_EXCHANGE, 3, 0, 0}}, {{MM_ACK_EXCHANGE, 4, 0, 0}}},
        {kJoinPartyAcceptWnd, 56, 77, Text("Band"), 0, "(Band)PARTY?",
         {{MM_ACK_PARTY_INVITE, 77, 1, 0}}, {{MM_ACK_PARTY_INVITE, 77, 0, 0}}},
        {kJoinGuildAcceptWnd, 73, 88, Text("Order"), 0, "(Order)GUILD?",
         {{MM_ACK_GUILD_INVITE, 88, 1, 0}}, {{MM_ACK_GUILD_INVITE, 88, 0, 0}}},
        {kCoupleAcceptWnd, 90, 5, Text("Ann"), 0, "(Ann)MARRY?",
         {{MM_ACK_COUPLE_PROPOSAL, 5, 1, 0}}, {{MM_ACK_COUPLE_PROPOSAL, 5, 0, 0}}},
        {kJoinFriendAcceptWnd, 95, 1001, 2002, Text("Bo"), "Bo WANTS A FRIEND",
         {{MM_ACK_FRIEND_REQUEST, 1001, 2002, 1}}, {{MM_ACK_FRIEND_REQUEST, 1001, 2002, 0}}},
        // The star-place box answers nothing to no.
        {kStarPlaceAcceptWnd, 91, 10, 0, 0, "STAR TEN?", {{MM_ACK_STARPLACE, 10, 0, 0}}, {}},
        {kStarPlaceAcceptWnd, 91, 3, 0, 0, "STAR?", {{MM_ACK_STARPLACE, 3, 0, 0}}, {}},
        {kMixAcceptWnd, 91, 4, 0, 0, "SELL?", {{MM_REQ_SELL_LIST_0870, 0, 0, 0}}, {}},
        {kBabyAcceptWnd2, 91, 138, 0, 0, "REALLY?", {{MM_ACK_BABY_PROPOSAL, 138, 1, 0}},
         {{MM_ACK_BABY_PROPOSAL, 138, 0, 0}}},
    };
    for (const Case& c : cases) {
        for (bool yes : {true, false}) {
            UIExchangeAcceptWnd* box = Box(c.id);
            ASSERT_NE(box, nullptr) << c.id;
            EXPECT_EQ(Shown(box), "deal") << c.id;
            box->SendMsg(nullptr, c.message, c.a, c.b, c.c, 0);
            EXPECT_EQ(Shown(box), c.shown) << c.id;
            // Another control leaves the box as it is.
            box->SendMsg(nullptr, kWndMsgCommand, 140, 0, 0, 0);
            ASSERT_EQ(g_windowMgr.GetWindow(c.id), box);
            m_answers.m_calls.clear();
            box->SendMsg(nullptr, kWndMsgCommand, yes ? 138 : 139, 0, 0, 0);
            EXPECT_EQ(g_windowMgr.GetWindow(c.id), nullptr) << c.id;
            EXPECT_EQ(m_answers.m_calls, yes ? c.yes : c.no) << c.id << " yes " << yes;
        }
    }
}

TEST_F(RequestBoxes, TheDealBoxAddsTheCodeAndLevelLine) {
    struct Case {
        int service;
        intptr_t charId, level;
        std::string shown;
    } cases[] = {
        {kServiceAmerica, 0, 50, "(Mira)WANTS A DEAL"},
        {kServiceAmerica, 7, 0, "(Mira)WANTS A DEAL"},
        {kServiceAmerica, 7, 100, "(Mira)WANTS A DEAL"},
        {kServiceAmerica, 7, 99, "(Mira)WANTS A DEALPN : H     Lv.99"},
        {kServiceAmerica, 1234567890, 1, "(Mira)WANTS A DEALPN : BCDEFGHJKA     Lv.1"},
        {kServiceIndonesia, 7, 42, "(Mira)WANTS A DEAL     Lv.42"},
        {kServiceBrazil, 100000000, 42, "(Mira)WANTS A DEALPN : BAAAAAAAA     Nv.42"},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        UIExchangeAcceptWnd* box = Box(kExchangeAcceptWnd);
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, 50, Text("Mira"), c.charId, c.level, 0);
        EXPECT_EQ(Shown(box), c.shown) << c.charId << " " << c.level;
        // The name comes back out of the text, whatever follows it.
        EXPECT_EQ(box->NameFromText(), "Mira");
    }
}

TEST_F(RequestBoxes, EnterIsYesAndASecondRequestReusesTheBox) {
    UIExchangeAcceptWnd* box = Box(kJoinPartyAcceptWnd);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 56, 1, Text("First"), 0, 0);
    EXPECT_EQ(Box(kJoinPartyAcceptWnd), box);
    box->SendMsg(nullptr, 56, 2, Text("Second"), 0, 0);
    EXPECT_EQ(Shown(box), "(Second)PARTY?");
    box->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    EXPECT_EQ(m_answers.m_calls, (std::vector<Call>{{MM_ACK_PARTY_INVITE, 2, 1, 0}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kJoinPartyAcceptWnd), nullptr);
}

TEST_F(RequestBoxes, AdoptionAsksTwiceAndNoInEitherRefuses) {
    UIExchangeAcceptWnd* first = Box(kBabyAcceptWnd);
    ASSERT_NE(first, nullptr);
    first->SendMsg(nullptr, 91, 9, Text("Kid"), 0, 0);
    EXPECT_EQ(Shown(first), "(Kid)ADOPT?");
    first->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_TRUE(m_answers.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kBabyAcceptWnd), nullptr);
    auto* second = dynamic_cast<UIExchangeAcceptWnd*>(g_windowMgr.GetWindow(kBabyAcceptWnd2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shown(second), "REALLY?");
    second->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(m_answers.m_calls, (std::vector<Call>{{MM_ACK_BABY_PROPOSAL, 138, 1, 0}}));

    m_answers.m_calls.clear();
    first = Box(kBabyAcceptWnd);
    ASSERT_NE(first, nullptr);
    first->SendMsg(nullptr, 91, 9, Text("Kid"), 0, 0);
    first->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    EXPECT_EQ(m_answers.m_calls, (std::vector<Call>{{MM_ACK_BABY_PROPOSAL, 9, 0, 0}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kBabyAcceptWnd2), nullptr);
}

TEST_F(RequestBoxes, TheSaleBoxClosesTheExchangeWindowsAndEmptiesTheLists) {
    ItemInfo good;
    good.m_itemName = "501";
    good.m_count = 1;
    g_session.AddPurchaseItem(good);
    UIExchangeAcceptWnd* box = Box(kMixAcceptWnd);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 91, 4, 0, 0, 0);
    EXPECT_EQ(static_cast<UIMixAcceptWnd*>(box)->m_mixKind, 4);
    box->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemShopWnd2), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemSellWnd2), nullptr);
}

TEST_F(RequestBoxes, TheItemBoxSendsTheLow16BitsToTheZoneServer) {
    ScriptedPeer peer;
    ASSERT_TRUE(peer.IsListening());
    ServerAddress address;
    std::strcpy(address.ip, "127.0.0.1");
    address.port = peer.Port();
    CVelConnection* connection = ConnectionInstance();
    ASSERT_TRUE(connection->OpenConnection(address));
    ASSERT_TRUE(peer.AcceptClient());
    CPacketKeyStream* previous = g_packetKeyStream;
    g_packetKeyStream = nullptr;

    // No sends nothing.
    UIExchangeAcceptWnd* box = Box(kYourItemWnd);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 91, 0x12345, 0x70022, 0, 0);
    EXPECT_EQ(Shown(box), "WEAR?");
    box->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    box = Box(kYourItemWnd);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, 91, 0x12345, 0x70022, 0, 0);
    box->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kYourItemWnd), nullptr);
    g_packetKeyStream = previous;

    std::vector<uint8_t> got;
    ASSERT_TRUE(
        PumpUntil([&] { connection->PumpConnection(); }, [&] { return peer.Available() >= 6; }));
    ASSERT_TRUE(peer.Receive(6, &got));
    EXPECT_EQ(got, (std::vector<uint8_t>{0xA9, 0x00, 0x45, 0x23, 0x22, 0x00}));
    connection->PumpConnection();
    EXPECT_EQ(peer.Available(), 0u);
    EXPECT_TRUE(m_answers.m_calls.empty());
    connection->CloseConnection();
}

TEST_F(RequestBoxes, TheDealBoxKeepsItsSavedPlace) {
    KeptWindowRecords kept({"EXCHANGEACCEPTWNDINFO"});
    WndRectInfo* record = GetUIRectInfo("EXCHANGEACCEPTWNDINFO");
    ASSERT_NE(record, nullptr);
    *record = WndRectInfo{50, 60, 300, 120, {}}; // not the box's size: reset
    UIExchangeAcceptWnd* box = Box(kExchangeAcceptWnd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_savedRect, record);
    EXPECT_EQ(box->m_x, 200);
    EXPECT_EQ(box->m_y, 200);
    EXPECT_EQ(record->width, 280);
    box->Move(120, 130);
    g_windowMgr.DeleteWindow(kExchangeAcceptWnd);
    g_windowMgr.RemoveAllWindows(); // frees the closed box, which writes its record
    EXPECT_EQ(record->x, 120);
    EXPECT_EQ(record->y, 130);
    box = Box(kExchangeAcceptWnd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_x, 120);
    EXPECT_EQ(box->m_y, 130);
    // The other boxes always open at their default place and keep no record.
    UIExchangeAcceptWnd* party = Box(kJoinPartyAcceptWnd);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->m_savedRect, nullptr);
    EXPECT_EQ(party->m_x, 200);
}

std::vector<uint8_t> Blocks(uint16_t start, uint16_t data, const std::string& body, uint16_t end) {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, start, nullptr, 0);
    AppendTaggedBlock(out, data, body.data(), uint32_t(body.size()));
    AppendTaggedBlock(out, end, nullptr, 0);
    return out;
}

TEST_F(RequestBoxes, StateRoundTripsAndBadBlocksAreRefused) {
    struct Case {
        int id, message;
        intptr_t a, b, c;
        std::string restored;
    } cases[] = {
        {kExchangeAcceptWnd, 50, Text("Mira"), 7, 42, "(Mira)WANTS A DEAL"},
        {kJoinPartyAcceptWnd, 56, 3, Text("Band"), 0, "(Band)PARTY?"},
        {kJoinGuildAcceptWnd, 73, 3, Text("Order"), 0, "(Order)GUILD?"},
        {kBabyAcceptWnd, 91, 3, Text("Kid"), 0, "(Kid)ADOPT?"},
        // The friend text is not bracketed: its name is the text cut by the same length.
        {kJoinFriendAcceptWnd, 95, 1, 2, Text("Bobby"), "o WANTS A FRIEND"},
        {kStarPlaceAcceptWnd, 91, 10, 0, 0, "STAR TEN?"},
    };
    auto* game = &m_answers;
    for (const Case& c : cases) {
        UIExchangeAcceptWnd* box = Box(c.id);
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, c.message, c.a, c.b, c.c, 0);
        const std::vector<uint8_t> state = box->GetStateData();
        g_windowMgr.DeleteWindow(c.id);
        game->m_exchangePartnerName.clear();
        box = Box(c.id);
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                     intptr_t(state.size()), 0, 0);
        EXPECT_EQ(Shown(box), c.restored) << c.id;
        if (c.id == kExchangeAcceptWnd) {
            EXPECT_EQ(game->m_exchangePartnerName, "Mira");
        }
        // Cut short or under another start tag, nothing is restored.
        g_windowMgr.DeleteWindow(c.id);
        box = Box(c.id);
        ASSERT_NE(box, nullptr);
        const std::vector<uint8_t> cut(state.begin(), state.end() - 8);
        box->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(cut.data()),
                     intptr_t(state.size() - 8 - 1), 0, 0);
        std::vector<uint8_t> other = state;
        other[0] ^= 1;
        box->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(other.data()),
                     intptr_t(other.size()), 0, 0);
        EXPECT_EQ(Shown(box), "deal") << c.id;
        g_windowMgr.DeleteWindow(c.id);
    }

    // A block longer than the buffer ends the walk; a name is cut at 259 bytes; the star-place
    // kind must be one byte.
    UIExchangeAcceptWnd* party = Box(kJoinPartyAcceptWnd);
    ASSERT_NE(party, nullptr);
    std::vector<uint8_t> state = Blocks(21750, 21752, "Band", 21751);
    state[8] = 0xFF; // the data block's length
    party->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(Shown(party), "deal");
    state = Blocks(21750, 21752, std::string(400, 'n'), 21751);
    party->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(Shown(party), "(" + std::string(259, 'n') + ")PARTY?");
    // The end tag stops the walk.
    state.clear();
    AppendTaggedBlock(state, 21800, nullptr, 0);
    AppendTaggedBlock(state, 21801, nullptr, 0);
    AppendTaggedBlock(state, 21802, "Late", 4);
    AppendTaggedBlock(state, 21801, nullptr, 0);
    UIExchangeAcceptWnd* guild = Box(kJoinGuildAcceptWnd);
    ASSERT_NE(guild, nullptr);
    guild->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
    EXPECT_EQ(Shown(guild), "deal");
    UIExchangeAcceptWnd* star = Box(kStarPlaceAcceptWnd);
    ASSERT_NE(star, nullptr);
    for (const std::string& body : {std::string(""), std::string("\x0a\x0a", 2)}) {
        state = Blocks(21700, 21702, body, 21701);
        star->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                      intptr_t(state.size()), 0, 0);
        EXPECT_EQ(Shown(star), "deal");
    }
    // A box whose text holds no bracketed name writes an empty name.
    UIExchangeAcceptWnd* item = Box(kYourItemWnd);
    ASSERT_NE(item, nullptr);
    item->SendMsg(nullptr, 91, 1, 2, 0, 0);
    EXPECT_EQ(item->GetStateData(), Blocks(21650, 21652, "", 21651));
    // The second adoption question writes no data block.
    UIExchangeAcceptWnd* second = Box(kBabyAcceptWnd2);
    ASSERT_NE(second, nullptr);
    std::vector<uint8_t> bare;
    AppendTaggedBlock(bare, 21550, nullptr, 0);
    AppendTaggedBlock(bare, 21551, nullptr, 0);
    EXPECT_EQ(second->GetStateData(), bare);
}

} // namespace
