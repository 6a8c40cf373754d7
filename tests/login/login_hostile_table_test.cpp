// Hostile servers against the client, one row each: what the server sends on which leg of the
// road, and what must hold afterwards. Whatever a row sends, the client does not crash, its
// frames keep drawing, its queues and memory stay bounded, it shows the message the row names
// and then goes on, quits or returns to the login screen. A packet family adds its rows here.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "gamemode/game_mode.h"
#include "login_fixture.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/hostile_peer.h"
#include "ui/windows/account/login_wnd.h"

namespace {

using End = HostilePeer::End;

// Where the hostile server stands: the account server after the login request, the character
// server after the enter request, or the zone server after the enter request.
enum class Leg { kAccount, kCharacter, kZone };

// What must hold once a row has played.
struct After {
    std::vector<std::string> boxes; // the login mode's boxes, in order, and no others
    int state = kLoginWindow;       // the state the login mode settles in
    bool quits = false;             // the program ends instead
    // Non-empty: the client leaves for the game mode on this world, whose map does not load:
    // the loader's box shows and the client returns to the login screen.
    std::string world = {};
    // The client ends it by its own time-out: once the server has played, the clock runs fast.
    bool byTimeOut = false;
    // More to check; returns what does not hold, empty when all does.
    std::function<std::string(const CLoginMode&)> check = {};
};

struct HostileRow {
    const char* name;
    Leg leg;
    // What the leg's server sends after the client's request; a hand-over gets the zone
    // server's port.
    std::function<Bytes(uint16_t zonePort)> bytes;
    End end;
    After after;
    // A hand-over's zone server: what it sends after the enter request (then it holds).
    std::function<Bytes()> zone = {};
};

// A row shows as its name in the test's output.
void PrintTo(const HostileRow& row, std::ostream* out) {
    *out << row.name;
}

constexpr uint16_t kUnlistedId = 0xFFFF;
constexpr uint32_t kAccountId = 9;
constexpr size_t kLoginRequest = 55, kCharEnter = 17, kZoneEnter = 19;

Bytes Cut(const Bytes& bytes, size_t keep) {
    return Bytes(bytes.begin(), bytes.begin() + long(std::min(keep, bytes.size())));
}

Bytes Repeat(const Bytes& bytes, size_t times) {
    Bytes out;
    out.reserve(bytes.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

Bytes AcceptWith(size_t servers, size_t strayBytes = 0, const std::string& name = "s") {
    std::vector<ServerRow> rows(servers, ServerRow{{10, 0, 0, 1}, 7000, name, 1, 0, 0});
    Bytes accept = AccountAccept(AccountRow{"eve", "pw", kAccountId, 1, 2, 0}, rows);
    if (strayBytes == 0)
        return accept;
    accept.insert(accept.end(), strayBytes, 0x5A);
    const uint16_t length = uint16_t(accept.size());
    accept[2] = uint8_t(length);
    accept[3] = uint8_t(length >> 8);
    return accept;
}

Bytes LengthField(uint16_t id, uint16_t length, size_t body = 0) {
    return Cat({Le16(id), Le16(length), Bytes(body, 0)});
}

Bytes Unlisted() {
    return Cat({Le16(kUnlistedId), Le16(8), Le32(0)});
}

Bytes KeepAlives(size_t count) {
    return Repeat(Packet(PACKET_KEEP_ALIVE, Le32(0)), count);
}

Bytes SecondPasswordState() {
    return Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(7), Le32(8), Le16(0)}));
}

// The rows of the list window on screen; empty without one.
std::vector<std::string> ListedRows() {
    auto* list = dynamic_cast<UISelectServerWnd*>(g_windowMgr.GetWindow(2));
    return list && list->m_list ? list->m_list->m_rows : std::vector<std::string>{};
}

After Lost() {
    return After{{"M2"}, kLoginWindow};
}
After TimedOut() {
    After a{{"M1"}, kLoginWindow};
    a.byTimeOut = true;
    return a;
}
After ServerList(int servers, std::string firstRow = {}) {
    After a{{}, kLoginServerSelect};
    a.check = [servers, firstRow](const CLoginMode& mode) -> std::string {
        if (mode.m_serverCount != servers)
            return "servers listed: " + std::to_string(mode.m_serverCount);
        const std::vector<std::string> rows = ListedRows();
        if (!firstRow.empty() && (rows.empty() || rows[0] != firstRow))
            return "first row: " + (rows.empty() ? std::string("none") : rows[0]);
        return {};
    };
    return a;
}
After GameOn(const std::string& world) {
    After a;
    a.world = world;
    return a;
}

const HostileRow kRows[] = {
    // ---- the account server, after the login request
    {"AccountLengthZero", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 0); }, End::kHold, Lost()},
    {"AccountLengthOne", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 1); }, End::kHold, Lost()},
    {"AccountLengthThree", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 3); }, End::kHold, Lost()},
    {"AccountLength65535", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 65535, 200); }, End::kHold, Lost()},
    {"AccountLengthPastTheBuffer", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 20481, 20477); }, End::kHold,
     Lost()},
    {"AccountLongestPacketThatFits", Leg::kAccount, [](uint16_t) { return AcceptWith(638, 17); },
     End::kHold, ServerList(CLoginMode::kMaxServers)},
    {"AccountTenThousandServers", Leg::kAccount, [](uint16_t) { return AcceptWith(10000); },
     End::kHold, Lost()},
    {"AccountAcceptShorterThanItsFixedPart", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 10, 6); }, End::kHold, Lost()},
    {"AccountAcceptOneByteShorterThanItsFixedPart", Leg::kAccount,
     [](uint16_t) { return LengthField(PACKET_AC_ACCEPT_LOGIN, 46, 42); }, End::kHold, Lost()},
    {"AccountAcceptOfItsFixedPartAlone", Leg::kAccount, [](uint16_t) { return AcceptWith(0); },
     End::kHold, ServerList(0)},
    {"AccountServerCountDoesNotMatchTheLength", Leg::kAccount,
     [](uint16_t) { return AcceptWith(1, 5); }, End::kHold, ServerList(1)},
    {"AccountServerNameWithoutTerminator", Leg::kAccount,
     [](uint16_t) { return AcceptWith(1, 0, "twenty-letters-name!"); }, End::kHold,
     ServerList(1, "twenty-letters-name!M483")},
    {"AccountServerTextWithoutTerminator", Leg::kAccount,
     [](uint16_t) { return Packet(PACKET_AC_SERVER_TEXT, Field("closed today", 12), true); },
     End::kHold, After{{"closed today"}, kLoginWindow}},
    {"AccountRefusalDateWithoutTerminator", Leg::kAccount,
     [](uint16_t) {
         return Packet(PACKET_AC_REFUSE_LOGIN, Cat({Bytes{6}, Field("2030-01-01 00:00:00!", 20)}));
     },
     End::kHold, After{{"M449(6)"}, kLoginWindow, true}},
    {"AccountCutFixedPacketThenClose", Leg::kAccount,
     [](uint16_t) { return Cut(Packet(PACKET_AC_REFUSE_LOGIN, Bytes(21, 0)), 10); }, End::kClose,
     Lost()},
    {"AccountCutFixedPacketThenSilence", Leg::kAccount,
     [](uint16_t) { return Cut(Packet(PACKET_AC_REFUSE_LOGIN, Bytes(21, 0)), 10); }, End::kHold,
     TimedOut()},
    {"AccountUnknownIdThenSilence", Leg::kAccount,
     [](uint16_t) {
         return Cat({Unlisted(), AcceptWith(1)});
     },
     End::kHold, TimedOut()},
    {"AccountUnknownIdWithLengthZero", Leg::kAccount,
     [](uint16_t) { return LengthField(kUnlistedId, 0); }, End::kHold, Lost()},
    {"AccountHundredThousandSmallPackets", Leg::kAccount,
     [](uint16_t) {
         return Cat({KeepAlives(100000), AcceptWith(1)});
     },
     End::kHold, ServerList(1)},
    {"AccountResetMidPacket", Leg::kAccount, [](uint16_t) { return Cut(AcceptWith(3), 30); },
     End::kReset, Lost()},
    {"AccountClosesWithoutAnswer", Leg::kAccount, [](uint16_t) { return Bytes(); }, End::kClose,
     Lost()},
    {"AccountAcceptsAndNeverAnswers", Leg::kAccount, [](uint16_t) { return Bytes(); }, End::kHold,
     TimedOut()},

    // ---- the character server, after the enter request (its raw account id goes first)
    {"CharListLengthZero", Leg::kCharacter,
     [](uint16_t) { return LengthField(PACKET_HC_CHAR_LIST, 0); }, End::kHold, Lost()},
    {"CharListLength65535", Leg::kCharacter,
     [](uint16_t) { return LengthField(PACKET_HC_CHAR_LIST, 65535, 300); }, End::kHold, Lost()},
    {"CharListCountDoesNotMatchTheLength", Leg::kCharacter,
     [](uint16_t) {
         Bytes list = CharacterList({CharacterRow{501, "Hero", 0}});
         list.insert(list.end(), 10, 0);
         list[2] = uint8_t(list.size());
         list[3] = uint8_t(list.size() >> 8);
         return Cat({list, SecondPasswordState()});
     },
     End::kHold,
     After{{"CHARACTER_INFO size error!! character num : 1  CHARACTER_INFO size : 144"},
           kLoginCharSelect}},
    {"CharZoneListCountDoesNotMatchTheLength", Leg::kCharacter,
     [](uint16_t) { return Packet(PACKET_HC_ZONE_LIST, Bytes(27, 0), true); }, End::kHold,
     After{{"mismatch MapState size(size = 20)"}, kLoginCharSelect}},
    {"CharZoneListNameWithoutTerminator", Leg::kCharacter,
     [](uint16_t) {
         return Packet(PACKET_HC_ZONE_LIST, Cat({Le32(0), Field("abcdefghijkl.gat", 16)}), true);
     },
     End::kHold,
     After{{},
           kLoginZoneSelect,
           false,
           {},
           false,
           [](const CLoginMode&) -> std::string {
               const std::vector<std::string> rows = ListedRows();
               return rows == std::vector<std::string>{"abcdefghijkl.rsw"}
                          ? ""
                          : "rows: " + ::testing::PrintToString(rows);
           }}},
    {"CharHandOverCutThenClose", Leg::kCharacter,
     [](uint16_t port) { return Cut(ZoneAddress(77, "prontera.gat", port), 20); }, End::kClose,
     Lost()},
    {"CharHandOverToMapAb", Leg::kCharacter,
     [](uint16_t port) { return ZoneAddress(77, "ab", port); }, End::kHold, GameOn("ab.rsw"),
     [] { return ZoneAccept(1, 0, 0, 0); }},
    {"CharHandOverMapWithoutTerminator", Leg::kCharacter,
     [](uint16_t port) { return ZoneAddress(77, "abcdefghijkl.gat", port); }, End::kHold,
     GameOn("abcdefghijkl.rsw"), [] { return ZoneAccept(1, 0, 0, 0); }},
    {"CharHandOverEmptyMapName", Leg::kCharacter,
     [](uint16_t port) { return ZoneAddress(77, "", port); }, End::kHold, GameOn(".rsw"),
     [] { return ZoneAccept(1, 0, 0, 0); }},
    {"CharHandOverMapNameOfPathAndFormatSigns", Leg::kCharacter,
     [](uint16_t port) { return ZoneAddress(77, "../%s%n\\x.gat", port); }, End::kHold,
     GameOn("../%s%n\\x.rsw"), [] { return ZoneAccept(1, 0, 0, 0); }},
    {"CharUnknownIdThenSilence", Leg::kCharacter, [](uint16_t) { return Unlisted(); }, End::kHold,
     TimedOut()},
    {"CharResetMidPacket", Leg::kCharacter,
     [](uint16_t) {
         return Cut(CharacterList({CharacterRow{501, "Hero", 0}}), 40);
     },
     End::kReset, Lost()},
    {"CharAcceptsAndNeverAnswers", Leg::kCharacter, [](uint16_t) { return Bytes(); }, End::kHold,
     TimedOut()},

    // ---- the zone server, after the enter request
    {"ZoneAcceptsAndNeverAnswers", Leg::kZone, [](uint16_t) { return Bytes(); }, End::kHold,
     TimedOut()},
    {"ZoneResetAfterTheEnter", Leg::kZone, [](uint16_t) { return Bytes(); }, End::kReset, Lost()},
    {"ZoneResetMidAccept", Leg::kZone, [](uint16_t) { return Cut(ZoneAccept(1, 0, 0, 0), 5); },
     End::kReset, Lost()},
    {"ZoneCutAcceptThenSilence", Leg::kZone,
     [](uint16_t) { return Cut(ZoneAccept(1, 0, 0, 0), 5); }, End::kHold, TimedOut()},
    {"ZoneRefusesTheEnter", Leg::kZone,
     [](uint16_t) { return Packet(PACKET_ZC_REFUSE_ENTER, Bytes{0}); }, End::kHold,
     After{{"M9"}, kLoginWindow}},
    {"ZoneUnknownIdThenSilence", Leg::kZone, [](uint16_t) { return Unlisted(); }, End::kHold,
     TimedOut()},
    {"ZoneUnknownIdWithLength65535", Leg::kZone,
     [](uint16_t) { return LengthField(kUnlistedId, 65535, 100); }, End::kHold, Lost()},
    {"ZoneHundredThousandSmallPacketsThenAccept", Leg::kZone,
     [](uint16_t) {
         return Cat({KeepAlives(100000), ZoneAccept(1, 0, 0, 0)});
     },
     End::kHold, GameOn("prontera.rsw")},
};

class HostileTable : public LoginRoad, public ::testing::WithParamInterface<HostileRow> {
protected:
    // The fake clock is the frames' time: the pacing between them need not wait for real.
    void SetUp() override {
        LoginRoad::SetUp();
        SetFrameSleeper([](uint32_t) {});
    }
    void TearDown() override {
        SetFrameSleeper(nullptr);
        LoginRoad::TearDown();
    }
    void StartLeg(const HostileRow& row, HostilePeer& server, HostilePeer& zone) {
        const Bytes bytes = row.bytes(zone.Port());
        if (row.zone)
            zone.Play({kZoneEnter, row.zone(), End::kHold});
        switch (row.leg) {
        case Leg::kAccount:
            server.Play({kLoginRequest, bytes, row.end});
            g_accountServerPort = std::to_string(server.Port());
            m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("eve"), 0, 0, 0);
            m_mode.SendMsg(10007, reinterpret_cast<intptr_t>("pw"), 0, 0, 0);
            m_mode.SendMsg(10000, 0, 0, 0, 0);
            break;
        case Leg::kCharacter: {
            server.Play(
                {kCharEnter, bytes.empty() ? bytes : Cat({Le32(kAccountId), bytes}), row.end});
            g_session.m_accountId = kAccountId;
            ServerEntry& entry = m_mode.m_servers[0];
            entry = ServerEntry{{127, 0, 0, 1}, server.Port(), "s", 1, 0, 0};
            m_mode.m_serverCount = 1;
            m_mode.SendMsg(10003, 0, 0, 0, 0);
            break;
        }
        case Leg::kZone:
            server.Play({kZoneEnter, bytes, row.end});
            std::snprintf(g_zoneServerIp.ip, sizeof g_zoneServerIp.ip, "127.0.0.1");
            g_zoneServerIp.port = server.Port();
            std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "prontera");
            m_mode.RequestState(kLoginZoneServer);
            break;
        }
    }
    bool Settled(const After& after) const {
        if (g_seenBoxes.size() < after.boxes.size())
            return false;
        if (after.quits)
            return g_modeMgr.m_running == 0;
        if (!after.world.empty())
            return g_modeMgr.m_nextModeType == 1;
        return m_mode.m_state == after.state && m_mode.m_nextState == -1;
    }
    // The game mode on the world the login mode left for; its map does not load.
    void RunGameModeOnMissingMap(const std::string& world) {
        ASSERT_EQ(std::string(g_modeMgr.m_nextWorld), world);
        std::vector<std::string> nativeBoxes;
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
            nativeBoxes.push_back(r.text);
            return IDOK;
        });
        m_mode.OnExit();
        {
            CGameMode game;
            g_modeMgr.m_curMode = &game;
            g_modeMgr.m_curModeType = 1;
            g_modeMgr.m_nextModeType = 0;
            game.OnInit(world.c_str());
            EXPECT_EQ(game.m_loopCond, 0);
            g_modeMgr.m_curMode = &m_mode;
            g_modeMgr.m_curModeType = 0;
        }
        platform::SetMessageBoxHandler(nullptr);
        EXPECT_EQ(nativeBoxes,
                  std::vector<std::string>{CodePageLiteral("world에 NULL값이 들어왔습니다", 949)});
        EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
        EXPECT_EQ(std::string(g_modeMgr.m_nextWorld), "login.rsw");
        // The mode manager starts the login mode again: its login window.
        ConnectionInstance()->CloseConnection();
        m_mode.m_lastBox = nullptr;
        m_mode.OnInit(g_modeMgr.m_nextWorld);
        EXPECT_TRUE(FramesUntil([] { return g_windowMgr.GetWindow(3) != nullptr; }));
        EXPECT_EQ(m_mode.m_state, kLoginWindow);
        EXPECT_NE(dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3)), nullptr);
    }
};

TEST_P(HostileTable, TheClientHoldsAndSaysWhy) {
    const HostileRow& row = GetParam();
    const After& after = row.after;
    Frames(3); // the first frames set up what every later frame reuses
    const size_t residentBefore = ResidentBytes();
    HostilePeer server, zone;
    StartLeg(row, server, zone);
    const bool settled = PumpUntil(
        [&] {
            if (after.byTimeOut && server.Played())
                m_clock.Advance(1000);
            Frame();
        },
        [&] { return server.Played() && Settled(after); }, 10000);
    ASSERT_TRUE(settled) << "state " << m_mode.m_state << ", boxes "
                         << ::testing::PrintToString(BoxTexts()) << ", server " << server.Problem();
    EXPECT_EQ(server.Problem(), "");
    EXPECT_EQ(zone.Problem(), "");

    if (!after.world.empty()) {
        EXPECT_EQ(BoxTexts(), after.boxes);
        RunGameModeOnMissingMap(after.world);
    }
    // The frames go on (each drawn, or found to repeat the last one), and nothing more comes
    // of the row.
    ASSERT_NE(g_renderer, nullptr);
    auto frames = [] { return uint64_t(g_renderer->m_frameCount) + g_renderer->RepeatedFrames(); };
    const uint64_t drawn = frames();
    Frames(5);
    EXPECT_GE(frames() - drawn, 5u);
    EXPECT_EQ(BoxTexts(), after.boxes);
    if (after.quits) {
        EXPECT_EQ(g_modeMgr.m_running, 0);
    } else if (after.world.empty()) {
        EXPECT_EQ(m_mode.m_state, after.state);
    }
    if (after.check) {
        EXPECT_EQ(after.check(m_mode), "");
    }
    if (m_mode.m_state == kLoginWindow) {
        EXPECT_NE(dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3)), nullptr);
    }

    // Memory stays flat: the queues keep their size and the process did not grow.
    const CVelConnection& connection = *ConnectionInstance();
    for (const CByteQueue* queue :
         {&connection.RecvQueue(), &connection.SendQueue(), &connection.HoldQueue()})
        EXPECT_LE(queue->GetStorageSize(), 2 * CConnection::kQueueSize);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer freed memory waits in quarantine, so the resident size says
    // nothing there; the queues above still do.
    const size_t residentAfter = ResidentBytes();
    EXPECT_LT(residentAfter, residentBefore + (32u << 20));
#else
    (void)residentBefore;
#endif
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<HostileRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
