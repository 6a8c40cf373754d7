// The control family's requests on the entered map: every byte each one sends reaches the
// scripted zone peer, and the guards (emotion pacing, status pending, mute minutes, server and
// service types) hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "session/game_session.h"
#include "support/zone_map_mode_test.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The fixture behind these tests: a request goes in through m_mode->SendMsg and the bytes that
// come out at the peer are compared in full. Server and service type are process-wide globals that
// some guards read, so they are saved before the entry and put back after the exit. Without that,
// a test that sets type 3 would change the outcome of tests run after it.
class ControlRequests : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedServerType = g_serverType;
        m_savedServiceType = g_serviceType;
    }
    void AfterZoneExit() override {
        g_serverType = m_savedServerType;
        g_serviceType = m_savedServiceType;
    }
    // Drops what the entry sent, so that a test sees only its own requests.
    void SetUp() override {
        // The base SetUp has to run first, since it provides the entered map that AllSent then
        // drains. The types become 0 only after it returns, so each test starts from the same
        // values whatever the process held before.
        ZoneMapModeTest::SetUp();
        AllSent();
        g_serverType = 0;
        g_serviceType = 0;
    }
    int m_savedServerType = 0, m_savedServiceType = 0;
};

TEST_F(ControlRequests, TheWalkRequestPacksTheCellInThreeBytes) {
    // The cell is packed as ten bits of x, ten bits of y and four zero bits. 300 is 0100101100 and
    // 200 is 0011001000; joined and cut into bytes they give 4B 0C 80.
    m_mode->SendMsg(MM_REQ_MOVE, 300, 200, 0, 0);
    EXPECT_EQ(Sent(5), (Bytes{0x37, 0x04, 0x4B, 0x0C, 0x80}));
    // 1023 is the largest value ten bits hold, so all twenty cell bits are set, while the low half
    // of the last byte must still be zero: FF FF F0.
    m_mode->SendMsg(MM_REQ_MOVE, 1023, 1023, 0, 0);
    EXPECT_EQ(Sent(5), (Bytes{0x37, 0x04, 0xFF, 0xFF, 0xF0}));
    // Still noted for the actors that follow the player's requests.
    ASSERT_FALSE(m_mode->m_requests.empty());
    // Sending and noting are separate effects of the same message; the newest note is at the back
    // and keeps the unpacked x.
    EXPECT_EQ(m_mode->m_requests.back().message, MM_REQ_MOVE);
    EXPECT_EQ(m_mode->m_requests.back().a, 1023);
}

TEST_F(ControlRequests, TheMuteMinutesAreHeldWithinTheirRange) {
    // Minutes are clamped to 0..30000 and not refused: 40000 goes out as 30000 and -5 as 0. The
    // clamp has to come before the narrowing to 16 bits, where -5 would turn into 65531.
    const struct {
        intptr_t asked;
        uint16_t sent;
    } cases[] = {{40000, 30000}, {-5, 0}, {10, 10}, {30000, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        m_mode->SendMsg(MM_REQ_MUTE, 0x01020304, 1, c.asked, 0);
        // Nine bytes: the two-byte id, the first argument in four bytes with the lowest first, the
        // second in one byte, then the minutes in two. 30000 is 0x7530 and so travels as 30 75.
        EXPECT_EQ(Sent(9), (Bytes{0x49, 0x01, 0x04, 0x03, 0x02, 0x01, 0x01, uint8_t(c.sent),
                                  uint8_t(c.sent >> 8)}));
    }
    // Ten minutes is within the range, so the server type alone must be what stops this request.
    g_serverType = 3;
    m_mode->SendMsg(MM_REQ_MUTE, 7, 1, 10, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ControlRequests, AnEmotionWaitsTwoAndAHalfSecondsAndItsAnswer) {
    // With the last time at 0 and the clock at 1000000, the first emotion is far past the pacing
    // guard.
    m_mode->m_lastEmotionTime = 0;
    m_clock.Set(1000000);
    m_mode->SendMsg(MM_REQ_EMOTION, 5, 0, 0, 0);
    EXPECT_EQ(Sent(3), (Bytes{0xBF, 0x00, 5}));
    // The answer lifts the pending state, which leaves the time guard as the only thing that can
    // hold back the next request.
    m_mode->SendMsg(MM_EMOTION_DONE, 0, 0, 0, 0);
    m_clock.Set(1000000 + 2500); // not yet past the guard
    m_mode->SendMsg(MM_REQ_EMOTION, 6, 0, 0, 0);
    // The guard wants more than 2500 ms: at exactly 2500 emotion 6 is dropped, at 2501 a request
    // passes. The dropped one is not queued either, because the next bytes to arrive carry 87.
    m_clock.Set(1000000 + 2501);
    m_mode->SendMsg(MM_REQ_EMOTION, 88, 0, 0, 0); // no such emotion
    // 87 is the highest emotion accepted. It goes out at the same clock value as the refused 88,
    // so a refusal neither restarts the pacing nor sets the pending state.
    m_mode->SendMsg(MM_REQ_EMOTION, 87, 0, 0, 0);
    EXPECT_EQ(Sent(3), (Bytes{0xBF, 0x00, 87}));
    // Pending until the answer comes.
    m_clock.Set(1000000 + 9000);
    // This is 6499 ms after the last send, well past the time guard, so the missing answer is what
    // keeps emotion 1 back.
    m_mode->SendMsg(MM_REQ_EMOTION, 1, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ControlRequests, AStatusRaiseWaitsForItsAnswerAndIsNotSentWhileDead) {
    // Pending is cleared first so that the dead player is the sole reason for the refusal that
    // follows.
    m_mode->m_isStatUpPending = 0;
    m_mode->m_isPlayerDead = 1;
    m_mode->SendMsg(MM_REQ_STATUS_CHANGE, 13, 1, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    // Nothing went out, so nothing is awaited.
    EXPECT_EQ(m_mode->m_isStatUpPending, 0);
    m_mode->m_isPlayerDead = 0;
    m_mode->SendMsg(MM_REQ_STATUS_CHANGE, 13, 1, 0, 0);
    // The status id takes two bytes and the amount one. Sending also sets the pending flag, which
    // the next requests run into.
    EXPECT_EQ(Sent(5), (Bytes{0xBB, 0x00, 13, 0, 1}));
    EXPECT_EQ(m_mode->m_isStatUpPending, 1);
    m_mode->SendMsg(MM_REQ_STATUS_CHANGE, 14, 1, 0, 0);
    // The flag is shared: a raise that is still unanswered blocks this other status request as
    // well as a second raise.
    m_mode->SendMsg(MM_REQ_STATUS_0BA, 0, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    // Clearing the flag by hand takes the place of the answer; the same request then goes out,
    // which shows that the flag was what blocked it.
    m_mode->m_isStatUpPending = 0;
    m_mode->SendMsg(MM_REQ_STATUS_0BA, 0, 0, 0, 0);
    EXPECT_EQ(Sent(2), (Bytes{0xBA, 0x00}));
}

TEST_F(ControlRequests, TheUserCountIsNotAskedOnSomeServices) {
    // Nothing is checked inside the loop. AllSent at the end must hold exactly the two bytes of
    // the type 0 request, so a request leaking out for 3, 8 or 9 would make the result longer and
    // fail there.
    for (int type : {3, 8, 9}) {
        g_serviceType = type;
        m_mode->SendMsg(MM_REQ_USER_COUNT, 0, 0, 0, 0);
    }
    g_serviceType = 0;
    m_mode->SendMsg(MM_REQ_USER_COUNT, 0, 0, 0, 0);
    EXPECT_EQ(AllSent(), (Bytes{0xC1, 0x00}));
}

TEST_F(ControlRequests, TheSimpleRequestsSendTheirRecords) {
    const char* name = "Alberta Smith"; // shorter than the field
    const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Some rows pin a conversion and not just a layout. MM_REQ_RESET passes 1 on but turns 5 into
    // 0; MM_REQ_CHANGE_MAPTYPE turns its third argument 9 into 1; MM_REQ_REMOVE_AID takes its
    // number as text, so "2000123" is parsed to 0x1E84FB and sent as FB 84 1E 00.
    const struct {
        int message;
        intptr_t a1, a2, a3;
        Bytes bytes;
    } cases[] = {
        {MM_REQ_RESTART, 1, 0, 0, {0xB2, 0x00, 1}},
        {MM_REQ_QUIT, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {MM_REQ_QUIT_GAME, 0, 0, 0, {0x8A, 0x01, 0, 0}},
        {MM_REQ_STOP_ATTACK, 0, 0, 0, {0x18, 0x01}},
        {MM_REQ_CHANGE_DIR, 6, 2, 0, {0x90, 0x08, 2, 0, 6}},
        {MM_REQ_DISCONNECT_CHARACTER, 0x11223344, 0, 0, {0xCC, 0x00, 0x44, 0x33, 0x22, 0x11}},
        {MM_REQ_DISCONNECT_ALL, 0, 0, 0, {0xCE, 0x00}},
        {MM_REQ_RESET, 1, 0, 0, {0x97, 0x01, 1, 0}},
        {MM_REQ_RESET, 5, 0, 0, {0x97, 0x01, 0, 0}},
        {MM_REQ_CHANGE_MAPTYPE, 258, 3, 9, {0x98, 0x01, 2, 1, 3, 0, 1, 0}},
        {MM_REQ_CHANGE_EFFECT_STATE, 7, 0, 0, {0x9D, 0x01, 7, 0, 0, 0}},
        {MM_REQ_0865, 9, 0, 0, {0x65, 0x08, 9, 0, 0, 0}},
        {MM_REQ_08B5, 2, 0, 0, {0xB5, 0x08, 2, 0, 0, 0}},
        {MM_REQ_REMAIN_TIME, 0, 0, 0, {0xC0, 0x01}},
        {MM_REQ_01E7, 0, 0, 0, {0xE7, 0x01}},
        {MM_REQ_BLACKSMITH_RANK, 0, 0, 0, {0x17, 0x02}},
        {MM_REQ_ALCHEMIST_RANK, 0, 0, 0, {0x18, 0x02}},
        {MM_REQ_TAEKWON_RANK, 0, 0, 0, {0x25, 0x02}},
        {MM_REQ_KILLER_RANK, 0, 0, 0, {0x37, 0x02}},
        {MM_REQ_0279, 0, 0, 0, {0x79, 0x02}},
        {MM_REQ_STANDING_RESURRECTION, 0, 0, 0, {0x92, 0x02}},
        {MM_REQ_095C_4050, 0, 0, 0, {0x5C, 0x09, 0xD2, 0x0F}},
        {MM_REQ_095C_4051, 0, 0, 0, {0x5C, 0x09, 0xD3, 0x0F}},
        {MM_REQ_095C_4052, 0, 0, 0, {0x5C, 0x09, 0xD4, 0x0F}},
        {MM_REQ_EQUIP_OPEN_CONFIG, 1, 0, 0, {0xD8, 0x02, 0, 0, 0, 0, 1, 0, 0, 0}},
        {MM_REQ_REMOVE_AID, intptr_t("2000123"), 0, 0, {0x43, 0x08, 0xFB, 0x84, 0x1E, 0x00}},
        {MM_REQ_RECALL_AID, intptr_t("258"), 0, 0, {0x42, 0x08, 2, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        m_mode->SendMsg(c.message, c.a1, c.a2, c.a3, 0);
        EXPECT_EQ(Sent(c.bytes.size()), c.bytes);
    }
    // The names: at most 23 bytes for the shift and the recall, a zero-filled field.
    m_mode->SendMsg(MM_REQ_SHIFT, intptr_t(longName), 0, 0, 0);
    // Two id bytes and a 24-byte field. Of the 26 letters the first 23, A to W, are kept, and the
    // last byte stays zero so that the field ends in a terminator.
    Bytes shift = Sent(26);
    EXPECT_EQ(shift[0], 0xBB);
    EXPECT_EQ(std::string(shift.begin() + 2, shift.begin() + 25), std::string(longName, 23));
    EXPECT_EQ(shift[25], 0);
    m_mode->SendMsg(MM_REQ_RECALL, intptr_t(name), 0, 0, 0);
    Bytes recall = Sent(26);
    EXPECT_EQ(recall[0], 0xBD);
    // Building the string from a pointer stops at the first zero, so this proves the terminator
    // right behind the thirteen characters; the check of byte 25 covers the end of the field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recall.data() + 2)), name);
    EXPECT_EQ(recall[25], 0);
    m_mode->SendMsg(MM_REQ_MOVETO_MAP, intptr_t("prontera.gat_and_more"), 150, 180, 0);
    // The map name differs from the other names: its field is 16 bytes and a longer name fills it
    // with no terminator. The two coordinates follow at once, two bytes each, giving 2 + 16 + 2 +
    // 2 = 22.
    Bytes move = Sent(22);
    EXPECT_EQ(std::string(move.begin() + 2, move.begin() + 18), "prontera.gat_and");
    EXPECT_EQ(Bytes(move.begin() + 18, move.end()), (Bytes{150, 0, 180, 0}));
    // No name, nothing asked.
    m_mode->SendMsg(MM_REQ_ITEM_CREATE, 0, 0, 0, 0);
    m_mode->SendMsg(MM_REQ_ITEM_CREATE, intptr_t("Apple"), 0, 0, 0);
    // A record sent for the null name would arrive ahead of this one and carry no "Apple", so the
    // comparison below also covers the null case.
    Bytes create = Sent(26);
    EXPECT_EQ(create[0], 0x3F);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(create.data() + 2)), "Apple");
}

TEST_F(ControlRequests, TheShortcutEntryGoesOutAsStored) {
    // The three stored values differ in every byte, so a swapped field or byte order would show.
    // After the two-byte slot number they take one, four and two bytes: 2 + 2 + 1 + 4 + 2 = 11.
    g_session.m_shortcutSlots[3] = {1, 0x0102, 0x0A0B};
    m_mode->SendMsg(MM_REQ_CHANGE_SHORTCUT, 3, 0, 0, 0);
    EXPECT_EQ(Sent(11), (Bytes{0xBA, 0x02, 3, 0, 1, 0x02, 0x01, 0, 0, 0x0B, 0x0A}));
    // The session is global and the fixture's exit does not touch its shortcut slots, so the test
    // empties the one it filled.
    g_session.m_shortcutSlots[3] = {};
    // A slot past the table sends nothing.
    m_mode->SendMsg(MM_REQ_CHANGE_SHORTCUT, 500, 0, 0, 0);
    // The lower bound matters as much as the upper one: a negative slot would otherwise index in
    // front of the table.
    m_mode->SendMsg(MM_REQ_CHANGE_SHORTCUT, -1, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
