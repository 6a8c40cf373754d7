/*
 * Hands made-up server packets straight to the login mode and checks what they cause: the message
 * box and its buttons, the next state, whether the connection stays open and whether the program
 * goes on running. A listening peer supplies a real connection, so that closing it can be
 * observed, but the packets under test do not travel through it. Each test calls Reset before a
 * packet to undo what the previous one left behind; Reset also opens a new connection. Texts such
 * as "M267" stand for the message of that number unless the test sets its own.
 */
#include <cstring>

#include "login_fixture.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/select_char_wnd.h"

namespace {

class LoginAnswers : public LoginRoad {
protected:
    // Opens the connection to a peer that only listens, so that closing it shows.
    void Connect() {
        ServerAddress address;
        std::strcpy(address.ip, "127.0.0.1");
        address.port = m_peer.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
    }
    void Reset() {
        // An answer can add a box, stop the program or request a state, so all of these return to
        // neutral values here. A next state of -1 means that none was requested.
        g_seenBoxes.clear();
        g_modeMgr.m_running = 1;
        m_mode.m_loopCond = 1;
        m_mode.m_nextState = -1;
        m_mode.m_lastBox = nullptr;
        Connect();
    }
    void Receive(const Bytes& packet) {
        // Calls the handler directly with the whole packet, so no frame has to run and the result
        // can be checked at once.
        m_mode.DispatchLoginPacket(packet.data(), int(packet.size()));
    }
    ScriptedPeer m_peer;
};

TEST_F(LoginAnswers, AccountRefusalsGiveTheirMessageAndEndTheProgram) {
    struct Case {
        int code;
        bool wide;
        std::string text;
        bool keepsConnection;
    };
    // These messages take the date from the packet; the others keep their numbered text.
    m_msgs.Set(449, "until %s");
    m_msgs.Set(809, "blocked %s");
    m_msgs.Set(1380, "q %s");
    // The code in brackets is added to each text but that of 17, which also offers two buttons
    // where the others have one. Code 18 is the only one here that keeps the connection, yet it
    // too ends the program.
    const Case cases[] = {
        {0, false, "M6(0)", false},
        {1, false, "M267(1)", false},
        {6, false, "until 2027-01-01(6)", false},
        {9, false, "M703(9)", false},
        {15, false, "M709(15)", false},
        {17, false, "q 2027-01-01", false},
        {18, false, "M1381(18)", true},
        {99, false, "M368(99)", false},
        {100, false, "blocked 2027-01-01(100)", false},
        {3, false, "M9(3)", false},
        {5011, true, "M1839(5011)", false},
        {5013, true, "M1789(5013)", false},
        {5054, true, "M1789(5054)", false},
        {5055, true, "M1838(5055)", false},
        {5062, true, "M266(5062)", false},
        {7777, true, "M9(7777)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Reset();
        // The plain packet holds the code in one byte and the wide one in four, which is why codes
        // such as 5011 are sent only in the wide form.
        const Bytes packet = c.wide
                                 ? Packet(PACKET_AC_REFUSE_LOGIN_WIDE,
                                          Cat({Le32(uint32_t(c.code)), Field("2027-01-01", 20)}))
                                 : Packet(PACKET_AC_REFUSE_LOGIN,
                                          Cat({Bytes{uint8_t(c.code)}, Field("2027-01-01", 20)}));
        Receive(packet);
        ASSERT_EQ(g_seenBoxes.size(), 1u);
        EXPECT_EQ(g_seenBoxes[0].text, c.text);
        EXPECT_EQ(g_seenBoxes[0].buttons,
                  c.code == 17 ? (std::vector<int>{141, 142}) : std::vector<int>{138});
        EXPECT_EQ(ConnectionInstance()->IsConnected(), c.keepsConnection);
        EXPECT_EQ(g_modeMgr.m_running, 0);
        // The next case opens a new connection, and code 18 leaves this one open.
        ConnectionInstance()->CloseConnection();
    }
}

TEST_F(LoginAnswers, ARefusalTextIsReadNoFurtherThanItsField) {
    m_msgs.Set(449, "%s");
    Reset();
    // All 20 bytes of the date field are letters, with no terminating zero. The text must stop
    // after the twentieth and go on with the code.
    Bytes packet = Packet(PACKET_AC_REFUSE_LOGIN, Cat({Bytes{6}, Bytes(20, 'A')}));
    Receive(packet);
    ASSERT_EQ(g_seenBoxes.size(), 1u);
    EXPECT_EQ(g_seenBoxes[0].text, std::string(20, 'A') + "(6)");
}

TEST_F(LoginAnswers, AHostileTableFormatIsShownAsItStands) {
    m_msgs.Set(449, "%d %s %n");
    Reset();
    Receive(Packet(PACKET_AC_REFUSE_LOGIN, Cat({Bytes{6}, Field("x", 20)})));
    ASSERT_EQ(g_seenBoxes.size(), 1u);
    // None of the conversions is filled, not even the %s that would fit; only the code is added.
    EXPECT_EQ(g_seenBoxes[0].text, "%d %s %n(6)");
}

TEST_F(LoginAnswers, DisconnectNoticesCloseAndQuit) {
    // Code 200 gets the same message as 0, so an unlisted code still closes the connection and
    // tells the player something.
    const std::pair<int, std::string> cases[] = {
        {0, "M3(0)"},        {2, "M5(2)"},        {18, "M678(18)"},
        {107, "M1582(107)"}, {113, "M2021(113)"}, {200, "M3(200)"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        Reset();
        Receive(Packet(PACKET_ZC_DISCONNECTED, Bytes{uint8_t(code)}));
        ASSERT_EQ(g_seenBoxes.size(), 1u);
        EXPECT_EQ(g_seenBoxes[0].text, text);
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
        EXPECT_EQ(g_modeMgr.m_running, 0);
    }
    // Under this service type code 107 uses message 1429, filled with a number, in place of the
    // 1582 expected above.
    g_serviceType = 0;
    m_msgs.Set(1429, "wait %d");
    Reset();
    Receive(Packet(PACKET_ZC_DISCONNECTED, Bytes{107}));
    EXPECT_EQ(g_seenBoxes.at(0).text, "wait 9(107)");
}

TEST_F(LoginAnswers, BillingNoticesAndTheirTimeOutDelay) {
    // The first value is in minutes: 3000 = 2 days (2880) + 2 hours (120) + 0 minutes, shown as
    // 2:2:0. The second is split into hours and minutes, so 125 becomes 2:5. When only the first
    // is set, message 677 is used after a heading, and two zeros leave just the line break.
    m_msgs.Set(726, "%d:%d:%d/%d:%d");
    m_msgs.Set(677, "%d-%d-%d");
    struct Case {
        uint32_t v1, v2;
        std::string text;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, "M725\n"},
        {0xFFFFFFFEu, 0xFFFFFFFEu, "M680\n"},
        {0xFFFFFFFDu, 0xFFFFFFFDu, "M1052\n"},
        {3000, 125, "2:2:0/2:5"},
        {3000, 0, "M533\n2-2-0"},
        {0, 0, "\n"},
    };
    for (const Case& c : cases) {
        Reset();
        m_mode.m_state = 4;
        Receive(Packet(PACKET_AC_BILLING_NOTICE, Cat({Le32(c.v1), Le32(c.v2), Bytes(8, 0)})));
        ASSERT_EQ(g_seenBoxes.size(), 1u);
        EXPECT_EQ(g_seenBoxes[0].text, c.text);
        // The entry time is set to 90 s after the present, not moved on by 90 s each time, so
        // several notices in a row do not add up.
        EXPECT_EQ(m_mode.m_stateEnteredAt, platform::timeGetTime() + 90000);
    }
    // The state's time-out now comes 90 s later.
    m_mode.m_nextState = -1;
    // 100000 ms after the notice is only 10000 ms after the shifted entry time, so nothing happens
    // yet. Another 5001 ms make it 15001, past the limit of this state.
    m_clock.Advance(100000);
    m_mode.CheckStateTimeouts();
    EXPECT_EQ(m_mode.m_nextState, -1);
    m_clock.Advance(5001);
    m_mode.CheckStateTimeouts();
    EXPECT_EQ(m_mode.m_nextState, kLoginWindow);
}

TEST_F(LoginAnswers, CharacterServerAnswers) {
    struct Case {
        Bytes packet;
        std::string text;
        int nextState;
        bool keepsConnection;
    };
    // Cases that go to state 3 also lose the connection, while those that go to 7 or request no
    // state keep it.
    const Case cases[] = {
        {Packet(PACKET_HC_REFUSE_ENTER, Bytes{1}), "M208", 3, false},
        {Packet(PACKET_HC_REFUSE_ENTER, Bytes{111}), "M1865", 3, false},
        {Packet(PACKET_HC_REFUSE_ENTER, Bytes{4}), "M9", 3, false},
        {Packet(PACKET_HC_REFUSE_MAKE_CHAR, Bytes{0}), "M10", 7, true},
        {Packet(PACKET_HC_REFUSE_MAKE_CHAR, Bytes{12}), "M2018", 7, true},
        {Packet(PACKET_HC_REFUSE_MAKE_CHAR, Bytes{99}), "M11", 7, true},
        {Packet(PACKET_HC_REFUSE_DELETE_CHAR, Bytes{0}), "M301", 7, true},
        {Packet(PACKET_HC_REFUSE_DELETE_CHAR, Bytes{2}), "M1928", 7, true},
        {Packet(PACKET_HC_REFUSE_DELETE_CHAR, Bytes{9}), "M12", 7, true},
        {Packet(PACKET_HC_NOTIFY_CODE, Bytes{5}), "M1364", 7, true},
        {Packet(PACKET_HC_DELETE_RESERVED, Cat({Le32(1), Le32(4), Le32(0)})), "M1818", -1, true},
        {Packet(PACKET_HC_DELETE_DONE, Cat({Le32(1), Le32(2)})), "M1820", 7, true},
        {Packet(PACKET_HC_DELETE_CANCELLED, Cat({Le32(1), Le32(9)})), "M1816", -1, true},
        {Packet(PACKET_ZC_REFUSE_ENTER, Bytes{0}), "M9", 3, false},
        {Packet(PACKET_HC_MOVE_CHAR_SLOT_ACK, Cat({Le16(1), Le16(0)}), true), "M2017", -1, true},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure is identified by the bytes of its packet.
        SCOPED_TRACE(::testing::PrintToString(c.packet));
        Reset();
        Receive(c.packet);
        ASSERT_EQ(g_seenBoxes.size(), 1u);
        EXPECT_EQ(g_seenBoxes[0].text, c.text);
        EXPECT_EQ(m_mode.m_nextState, c.nextState);
        EXPECT_EQ(ConnectionInstance()->IsConnected(), c.keepsConnection);
        ConnectionInstance()->CloseConnection();
    }
}

TEST_F(LoginAnswers, SecondPasswordStatesAndFailures) {
    m_msgs.Set(1892, "left %d");
    const std::pair<int, int> modes[] = {{0, 0}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {7, 1}};
    for (const auto& [state, mode] : modes) {
        Reset();
        // A value that none of the cases expects, so a packet that changes nothing cannot pass.
        g_secondPwdState = -1;
        Receive(Packet(PACKET_HC_SECOND_PASSWORD_STATE,
                       Cat({Le32(5), Le32(6), Le16(uint16_t(state))})));
        EXPECT_EQ(g_secondPwdState, mode) << state;
        EXPECT_EQ(m_mode.m_nextState, kLoginCharSelect);
        EXPECT_EQ(g_secondPwdSeed, 5u);
    }
    // Reset leaves this counter alone, so the failures add up over the three rounds: two attempts
    // left, one left, then the final message and the end of the program.
    m_mode.m_secondPasswordFailures = 0;
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        Reset();
        Receive(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(5), Le32(6), Le16(8)})));
        texts.push_back(g_seenBoxes.at(0).text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"left 2", "left 1", "M1907"}));
    EXPECT_EQ(g_modeMgr.m_running, 0);
    Reset();
    Receive(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(5), Le32(6), Le16(9)})));
    EXPECT_EQ(m_mode.m_nextState, -1); // higher states are ignored
}

TEST_F(LoginAnswers, ZoneListKeepsTheFreeMaps) {
    Reset();
    // Each record is a 4-byte number and a 16-byte map name. Only maps whose number is 0 are kept,
    // and the index remembers the place in the packet, so the two that remain have 1 and 2 rather
    // than 0 and 1.
    Receive(Packet(PACKET_HC_ZONE_LIST,
                   Cat({Le32(1), Field("a.gat", 16), Le32(0), Field("bbbbb.gat", 16), Le32(0),
                        Field("c.gat", 16)}),
                   true));
    ASSERT_EQ(m_mode.m_zones.size(), 2u);
    EXPECT_EQ(m_mode.m_zones[0].index, 1);
    EXPECT_EQ(m_mode.m_zones[1].index, 2);
    EXPECT_EQ(m_mode.m_nextState, kLoginZoneSelect);
    m_mode.m_state = 30;
    m_mode.SendMsg(10028, 1, 0, 0, 0);
    ASSERT_EQ(m_mode.m_zones.size(), 1u);
    EXPECT_EQ(m_mode.m_zones[0].index, 2);
    EXPECT_EQ(m_mode.m_nextState, kLoginZoneChoice);

    Reset();
    // The only map is not free, so a message appears and the mode goes back to the character
    // selection.
    Receive(Packet(PACKET_HC_ZONE_LIST, Cat({Le32(1), Field("a.gat", 16)}), true));
    EXPECT_EQ(g_seenBoxes.at(0).text, "M1811");
    EXPECT_EQ(m_mode.m_nextState, kLoginCharSelect);
    Reset();
    // 21 bytes are one more than a record of 20, so the list is reported as malformed.
    Receive(Packet(PACKET_HC_ZONE_LIST, Bytes(21, 0), true));
    EXPECT_EQ(g_seenBoxes.at(0).text, "mismatch MapState size(size = 20)");
}

TEST_F(LoginAnswers, CharacterListsAreCutToTheRecordsThatFit) {
    Reset();
    std::vector<CharacterRow> many;
    // 50 records are sent and 42 kept. Both counters must agree, and the cut happens without a
    // message.
    for (int i = 0; i < 50; ++i)
        many.push_back(CharacterRow{uint32_t(1000 + i), "c", uint8_t(i), 0, 1, "x.gat"});
    Receive(CharacterList(many));
    EXPECT_EQ(m_mode.m_charCount, 42);
    EXPECT_EQ(g_charCount, 42);
    EXPECT_TRUE(g_seenBoxes.empty());
    // A full list shows the new character cannot be kept.
    Receive(Packet(PACKET_HC_CHAR_MADE, CharacterRecord(CharacterRow{9999, "new", 60})));
    EXPECT_EQ(m_mode.m_charCount, 42);
    ASSERT_EQ(g_seenBoxes.size(), 1u);
    // A length that does not divide keeps the whole records and says so.
    Reset();
    Bytes odd = CharacterList({CharacterRow{1, "one", 0}});
    odd.insert(odd.end(), 10, 0);
    // Bytes 2 and 3 hold the packet length, low byte first. They are updated so that the packet
    // admits to its 10 extra bytes and the remainder is really met.
    odd[2] = uint8_t(odd.size());
    odd[3] = uint8_t(odd.size() >> 8);
    Receive(odd);
    EXPECT_EQ(m_mode.m_charCount, 1);
    EXPECT_EQ(g_seenBoxes.at(0).text,
              "CHARACTER_INFO size error!! character num : 1  CHARACTER_INFO size : 144");
    // A slot change never copies more records than the packet carries.
    Receive(Packet(PACKET_HC_MOVE_CHAR_SLOT_ACK, Cat({Le16(0), Le16(0)}), true));
    // The answer carried no records, so the character already in the list must be left as it was.
    EXPECT_EQ(m_mode.m_chars[0].CharId(), 1u);
    Reset();
    Receive(Packet(PACKET_HC_CHAR_DELETED, {}));
    // Only the character in the selected slot is removed. The one here is in slot 0, and this test
    // does not set the selection, so both outcomes are covered.
    EXPECT_EQ(m_mode.m_charCount, g_selectedCharSlot == 0 ? 0 : 1);
}

TEST_F(LoginAnswers, ShortMapNamesAreKeptWhole) {
    Reset();
    g_selectedCharSlot = 0;
    // The name has no extension and is shorter than one. It must stay "ab", while "prontera.gat"
    // loses its last four characters.
    Receive(ZoneAddress(5, "ab", 6000));
    EXPECT_EQ(std::string(g_session.m_curMap), "ab");
    EXPECT_EQ(m_mode.m_nextState, kLoginZoneServer);
    Receive(ZoneAddress(5, "prontera.gat", 6000));
    EXPECT_EQ(std::string(g_session.m_curMap), "prontera");
    EXPECT_EQ(std::string(g_zoneServerIp.ip), "127.0.0.1");
    EXPECT_EQ(g_zoneServerIp.port, 6000);
}

TEST_F(LoginAnswers, AnUnknownIdDropsOnlyWhatWasReceived) {
    Reset();
    // Holding back sends keeps the posted packet in the queue, where its 6 bytes can be counted
    // before and after the unknown packet arrives.
    ConnectionInstance()->SetSendHold(true);
    uint8_t queued[6] = {0x87, 0x01, 1, 2, 3, 4};
    ConnectionInstance()->PostPacket(6, queued);
    ASSERT_EQ(ConnectionInstance()->HoldQueue().GetSize(), 6u);
    Receive(Packet(0x7FFF, Bytes{1, 2}));
    EXPECT_EQ(ConnectionInstance()->HoldQueue().GetSize(), 6u);
    ConnectionInstance()->SetSendHold(false);
}

// Turning the second password off or on shows or hides the select window's "use" button at
// once, with the window still open.
TEST_F(LoginAnswers, SecondPasswordSwitchesShowTheUseButtonOfTheOpenSelectWindow) {
    g_secondPwdState = 0;
    m_mode.RequestState(kLoginCharSelect);
    Frame();
    auto* select = dynamic_cast<UISelectCharWnd*>(g_windowMgr.GetWindow(kSelectCharWnd));
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->m_pwdUseButton, nullptr);
    // A hidden button is placed at a negative x, which is why the position is checked below as
    // well as the show flag.
    EXPECT_LT(select->m_pwdUseButton->m_x, 0);
    struct Case {
        uint16_t id;
        bool shown;
    };
    const Case cases[] = {{PACKET_HC_SECOND_PASSWORD_NOT_IN_USE_ACK, true},
                          {PACKET_HC_SECOND_PASSWORD_SWITCH_ACK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        // The two answers differ in layout: the switch answer has only a 2-byte result, the other
        // a 4-byte value after it.
        Receive(c.id == PACKET_HC_SECOND_PASSWORD_SWITCH_ACK
                    ? Packet(c.id, Le16(0))
                    : Packet(c.id, Cat({Le16(0), Le32(5)})));
        // The same pointer proves that the window was updated rather than made again; the checks
        // that follow also rely on it.
        ASSERT_EQ(g_windowMgr.GetWindow(kSelectCharWnd), select);
        EXPECT_EQ(select->m_pwdUseButton->m_x >= 0, c.shown);
        EXPECT_EQ(select->m_pwdUseButton->m_show != 0, c.shown);
        EXPECT_EQ(select->m_pwdLabel->m_show != 0, c.shown);
    }
    // The state is global, so it is put back for the tests that come after.
    g_secondPwdState = 0;
}

} // namespace
