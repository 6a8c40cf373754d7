// The demo server at the socket level: what a client of the login road sends and gets back.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "demo_progress.h"
#include "demo_server.h"
#include "demo_zone_rules.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "support/login_peers.h"
#include "support/settings_folder.h"

namespace {

uint16_t U16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

Bytes Login(const std::string& name, const std::string& password) {
    return Packet(0x0064, Cat({Le32(1), Field(name, 24), Field(password, 24), Bytes{1}}));
}

// The launcher's login: version, client type, account, machine identity, then the token.
Bytes TokenLogin(const std::string& name, const std::string& token) {
    return Packet(
        0x0825,
        Cat({Le32(1), Bytes{1}, Field(name, 23), Bytes(28, 0), Field("00-00-00-00-00-00", 17),
             Field("127.0.0.1", 15), Field(token, token.size())}),
        true);
}

struct Accepted {
    uint32_t accountId = 0, loginId1 = 0, loginId2 = 0;
    uint16_t charPort = 0;
};

class DemoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_settings.folder = m_folder.Path();
        m_settings.accountPort = 0;
    }
    void StartServer() {
        m_server = std::make_unique<DemoServer>(m_settings);
        ASSERT_TRUE(m_server->Start());
    }
    // Logs in and reads the accept with its one server.
    Accepted LogIn() {
        Accepted a;
        ScriptedClient c;
        EXPECT_TRUE(c.Connect(m_server->AccountPort()));
        EXPECT_TRUE(c.Send(Login(kDemoAccountName, kDemoPassword)));
        Bytes got;
        EXPECT_TRUE(c.Receive(47 + 32, &got));
        if (got.size() < 79)
            return a;
        EXPECT_EQ(U16(got, 0), 0x0069);
        EXPECT_EQ(U16(got, 2), 79);
        a.loginId1 = U32(got, 4);
        a.accountId = U32(got, 8);
        a.loginId2 = U32(got, 12);
        EXPECT_EQ(Bytes(got.begin() + 47, got.begin() + 51), (Bytes{127, 0, 0, 1}));
        a.charPort = U16(got, 51);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[53])), "Demo");
        EXPECT_TRUE(c.ClosedByPeer());
        return a;
    }
    // Enters the character server and reads the raw account id, the list and the second-
    // password state; the list's records come back.
    std::vector<Bytes> Enter(ScriptedClient& c, const Accepted& a) {
        EXPECT_TRUE(c.Connect(a.charPort));
        EXPECT_TRUE(c.Send(Packet(0x0065, Cat({Le32(a.accountId), Le32(a.loginId1),
                                               Le32(a.loginId2), Le16(0), Bytes{1}}))));
        Bytes id, head, records, pwd;
        EXPECT_TRUE(c.Receive(4, &id));
        EXPECT_EQ(id, Le32(a.accountId));
        EXPECT_TRUE(c.Receive(4, &head));
        EXPECT_EQ(U16(head, 0), 0x006B);
        const size_t length = U16(head, 2);
        EXPECT_TRUE(c.Receive(length - 4, &records));
        EXPECT_TRUE(c.Receive(12, &pwd));
        EXPECT_EQ(pwd, Packet(0x08B9, Bytes(10, 0)));
        std::vector<Bytes> list;
        for (size_t at = 23; at + 144 <= records.size(); at += 144)
            list.emplace_back(records.begin() + long(at), records.begin() + long(at + 144));
        return list;
    }
    static Bytes Make(const std::string& name, uint8_t slot, uint16_t palette, uint16_t head) {
        return Packet(0x0970, Cat({Field(name, 24), Bytes{slot}, Le16(palette), Le16(head)}));
    }

    TempFolder m_folder;
    DemoServerSettings m_settings;
    std::unique_ptr<DemoServer> m_server;
};

TEST_F(DemoServerTest, RefusesAWrongAccountOrPasswordWithTheirCodes) {
    StartServer();
    struct Case {
        std::string name, password;
        uint8_t code;
    };
    for (const Case& k : {Case{"someone", kDemoPassword, 0}, Case{kDemoAccountName, "wrong", 1},
                          Case{kDemoAccountName, "", 1}}) {
        ScriptedClient c;
        ASSERT_TRUE(c.Connect(m_server->AccountPort()));
        ASSERT_TRUE(c.Send(Login(k.name, k.password)));
        Bytes got;
        ASSERT_TRUE(c.Receive(23, &got)) << k.name;
        EXPECT_EQ(got, Packet(0x006A, Cat({Bytes{k.code}, Bytes(20, 0)}))) << k.name;
        EXPECT_TRUE(c.ClosedByPeer());
    }
    // Anything but a login is not answered.
    ScriptedClient c;
    ASSERT_TRUE(c.Connect(m_server->AccountPort()));
    ASSERT_TRUE(c.Send(Packet(0x01DB, {})));
    EXPECT_TRUE(c.ClosedByPeer());
}

// The run command hands the client and the server one token; no other token, and no token at
// all when the server has none, logs the account in.
TEST_F(DemoServerTest, TakesTheLauncherTokenOfTheRunOnly) {
    struct Case {
        std::string serverToken, name, token;
        int answer; // 0x0069 for the accept, else the refusal's code
    };
    const Case cases[] = {
        {"5f0c1e9a", kDemoAccountName, "5f0c1e9a", 0x0069},
        {"5f0c1e9a", kDemoAccountName, "5f0c1e9b", 1},
        {"5f0c1e9a", kDemoAccountName, "5f0c1e9a0", 1},
        {"5f0c1e9a", "someone", "5f0c1e9a", 0},
        {"", kDemoAccountName, "", 1},
    };
    for (const Case& k : cases) {
        m_settings.token = k.serverToken;
        StartServer();
        ScriptedClient c;
        ASSERT_TRUE(c.Connect(m_server->AccountPort()));
        ASSERT_TRUE(c.Send(TokenLogin(k.name, k.token)));
        Bytes got;
        ASSERT_TRUE(c.Receive(k.answer == 0x0069 ? 79 : 23, &got)) << k.token;
        if (k.answer == 0x0069) {
            EXPECT_EQ(U16(got, 0), 0x0069);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[53])), "Demo");
        } else {
            EXPECT_EQ(got, Packet(0x006A, Cat({Bytes{uint8_t(k.answer)}, Bytes(20, 0)})))
                << k.token;
        }
        EXPECT_TRUE(c.ClosedByPeer());
        m_server->Stop();
    }
    // A token login shorter than its fixed part, or longer than any token, is not answered.
    m_settings.token = "5f0c1e9a";
    StartServer();
    for (uint16_t length : {uint16_t(91), uint16_t(593)}) {
        ScriptedClient c;
        ASSERT_TRUE(c.Connect(m_server->AccountPort()));
        ASSERT_TRUE(c.Send(Cat({Le16(0x0825), Le16(length), Bytes(size_t(length) - 4, 0)})));
        EXPECT_TRUE(c.ClosedByPeer()) << length;
    }
}

TEST_F(DemoServerTest, MakesSelectsAndEntersTheZoneAndKeepsTheCharacterAcrossStarts) {
    StartServer();
    const Accepted a = LogIn();
    ASSERT_NE(a.charPort, 0);
    uint16_t zonePort = 0;
    uint32_t charId = 0;
    {
        ScriptedClient c;
        EXPECT_TRUE(Enter(c, a).empty());
        ASSERT_TRUE(c.Send(Make("Tester", 2, 3, 7)));
        Bytes made;
        ASSERT_TRUE(c.Receive(146, &made));
        ASSERT_EQ(U16(made, 0), 0x006D);
        charId = U32(made, 2);
        EXPECT_NE(charId, 0u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&made[2 + 78])), "Tester");
        EXPECT_EQ(made[2 + 108], 2);
        EXPECT_EQ(U16(made, 2 + 58), 7);
        EXPECT_EQ(U16(made, 2 + 74), 3);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&made[2 + 112])),
                  std::string(kDemoMapName) + ".gat");
        ASSERT_TRUE(c.Send(Packet(0x0187, Le32(a.accountId)))); // keep-alive: no answer
        ASSERT_TRUE(c.Send(Packet(0x0066, Bytes{2})));
        Bytes zone;
        ASSERT_TRUE(c.Receive(28, &zone));
        EXPECT_EQ(U16(zone, 0), 0x0071);
        EXPECT_EQ(U32(zone, 2), charId);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&zone[6])),
                  std::string(kDemoMapName) + ".gat");
        EXPECT_EQ(Bytes(zone.begin() + 22, zone.begin() + 26), (Bytes{127, 0, 0, 1}));
        zonePort = U16(zone, 26);
    }
    const ZoneKeyStreamSettings& z = GetZoneKeyStreamSettings();
    const uint16_t key = ZoneKeys(z.initialState, z.multiplier, z.addend, 1)[0];
    {
        ScriptedClient c;
        ASSERT_TRUE(c.Connect(zonePort));
        ASSERT_TRUE(c.Send(Cat({Le16(0x086A ^ key), Le32(a.accountId), Le32(charId),
                                Le32(a.loginId1), Le32(1234), Bytes{1}})));
        Bytes accept;
        ASSERT_TRUE(c.Receive(11, &accept));
        EXPECT_EQ(U16(accept, 0), 0x0073);
        // Cell (20, 20) facing 0.
        EXPECT_EQ(Bytes(accept.begin() + 6, accept.begin() + 9), (Bytes{5, 1, 0x40}));
    }
    EXPECT_EQ(m_server->ZoneEntries(), 1);
    m_server->Stop();

    // A second start reads the character back.
    StartServer();
    const Accepted again = LogIn();
    ScriptedClient c;
    const std::vector<Bytes> list = Enter(c, again);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(U32(list[0], 0), charId);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[0][78])), "Tester");
    EXPECT_EQ(list[0][108], 2);
    EXPECT_EQ(U16(list[0], 58), 7);
    EXPECT_EQ(U16(list[0], 74), 3);
}

// The select screen's charge button shows the billing block of the list: a kind whose text
// the data carries, big-endian.
TEST_F(DemoServerTest, TheCharacterListCarriesTheBillingKindTheChargeButtonShows) {
    StartServer();
    const Accepted a = LogIn();
    ScriptedClient c;
    ASSERT_TRUE(c.Connect(a.charPort));
    ASSERT_TRUE(c.Send(Packet(
        0x0065, Cat({Le32(a.accountId), Le32(a.loginId1), Le32(a.loginId2), Le16(0), Bytes{1}}))));
    Bytes id, head, list;
    ASSERT_TRUE(c.Receive(4, &id));
    ASSERT_TRUE(c.Receive(4, &head));
    ASSERT_EQ(U16(head, 0), 0x006B);
    ASSERT_TRUE(c.Receive(U16(head, 2) - 4u, &list));
    // Offsets 7 to 26 of the packet: a byte, the kind, two values.
    EXPECT_EQ(Bytes(list.begin() + 3, list.begin() + 23),
              Cat({Bytes{0, 0, 0, 0x01, 0x2C}, Bytes(15, 0)}));
}

TEST_F(DemoServerTest, RefusesBadMakesAndDeletesWhatExists) {
    StartServer();
    const Accepted a = LogIn();
    ScriptedClient c;
    Enter(c, a);
    Bytes got;
    ASSERT_TRUE(c.Send(Make("First", 0, 1, 1)));
    ASSERT_TRUE(c.Receive(146, &got));
    ASSERT_EQ(U16(got, 0), 0x006D);
    const uint32_t first = U32(got, 2);
    struct Case {
        Bytes make;
        uint8_t code;
    };
    const Case cases[] = {
        {Make("First", 1, 1, 1), 0},      // the name is taken
        {Make("Other", 0, 1, 1), 0xFF},   // the slot is taken
        {Make("Other", 9, 1, 1), 0xFF},   // no such slot
        {Make("abc", 1, 1, 1), 0xFF},     // too short
        {Make(" Other", 1, 1, 1), 0xFF},  // blank at the start
        {Make("Oth\ner", 1, 1, 1), 0xFF}, // control byte
        {Make("Other", 1, 9, 1), 0xFF},   // no such hair colour
        {Make("Other", 1, 1, 28), 0xFF},  // no such hair style
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(c.Send(k.make));
        ASSERT_TRUE(c.Receive(3, &got));
        EXPECT_EQ(got, Packet(0x006E, Bytes{k.code}));
    }
    ASSERT_TRUE(c.Send(Packet(0x01FB, Cat({Le32(first + 100), Bytes(50, 0)}))));
    ASSERT_TRUE(c.Receive(3, &got));
    EXPECT_EQ(got, Packet(0x0070, Bytes{0xFF}));
    ASSERT_TRUE(c.Send(Packet(0x0829, Cat({Le32(first), Bytes(6, 0)}))));
    ASSERT_TRUE(c.Receive(2, &got));
    EXPECT_EQ(got, Packet(0x006F, {}));
    EXPECT_TRUE(m_server->Characters().empty());
    // Selecting the empty slot is refused; an unknown packet ends the connection.
    ASSERT_TRUE(c.Send(Packet(0x0066, Bytes{0})));
    ASSERT_TRUE(c.Receive(3, &got));
    EXPECT_EQ(got, Packet(0x006C, Bytes{0}));
    ASSERT_TRUE(c.Send(Packet(0x08C5, Le32(a.accountId))));
    EXPECT_TRUE(c.ClosedByPeer());
    // The file holds the empty list.
    EXPECT_EQ(ReadTextFile(m_folder.File(kDemoCharactersFile)),
              "# demo characters: slot id head palette name\n");
}

// The select screen's Delete first reserves the deletion; the demo lets it go through at once,
// and the reservation shows in the list until it is cancelled or the character is deleted.
TEST_F(DemoServerTest, ReservesAndCancelsDeletionsOfItsCharacters) {
    StartServer();
    const Accepted a = LogIn();
    uint32_t id = 0;
    {
        ScriptedClient c;
        Enter(c, a);
        Bytes got;
        ASSERT_TRUE(c.Send(Make("Keeper", 0, 1, 1)));
        ASSERT_TRUE(c.Receive(146, &got));
        id = U32(got, 2);
        const uint32_t before = uint32_t(std::time(nullptr));
        ASSERT_TRUE(c.Send(Packet(0x0827, Le32(id))));
        ASSERT_TRUE(c.Receive(14, &got));
        EXPECT_EQ(U16(got, 0), 0x0828);
        EXPECT_EQ(U32(got, 2), id);
        EXPECT_EQ(U32(got, 6), 1u);
        EXPECT_LT(U32(got, 10), before + 1);
        EXPECT_GT(U32(got, 10), before - 60);
        ASSERT_TRUE(c.Send(Packet(0x0827, Le32(id + 100))));
        ASSERT_TRUE(c.Receive(14, &got));
        EXPECT_EQ(U32(got, 6), 0u); // no such character
    }
    const Accepted again = LogIn();
    ScriptedClient c;
    const std::vector<Bytes> list = Enter(c, again);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(U32(list[0], 128), 0u);
    Bytes got;
    ASSERT_TRUE(c.Send(Packet(0x082B, Le32(id))));
    ASSERT_TRUE(c.Receive(10, &got));
    EXPECT_EQ(got, Packet(0x082C, Cat({Le32(id), Le32(1)})));
    ASSERT_TRUE(c.Send(Packet(0x082B, Le32(id))));
    ASSERT_TRUE(c.Receive(10, &got));
    EXPECT_EQ(got, Packet(0x082C, Cat({Le32(id), Le32(0)}))); // nothing left to cancel
    EXPECT_EQ(m_server->Characters().size(), 1u);
}

TEST_F(DemoServerTest, RefusesClientsThatDidNotLogInOrEnterWithWrongKeys) {
    StartServer();
    Accepted a = LogIn();
    {
        Accepted wrong = a;
        wrong.loginId2 ^= 1;
        ScriptedClient c;
        ASSERT_TRUE(c.Connect(a.charPort));
        ASSERT_TRUE(c.Send(Packet(0x0065, Cat({Le32(wrong.accountId), Le32(wrong.loginId1),
                                               Le32(wrong.loginId2), Le16(0), Bytes{1}}))));
        Bytes got;
        ASSERT_TRUE(c.Receive(3, &got));
        EXPECT_EQ(got, Packet(0x006C, Bytes{0}));
        EXPECT_TRUE(c.ClosedByPeer());
    }
    ScriptedClient c;
    Enter(c, a);
    Bytes got;
    ASSERT_TRUE(c.Send(Make("Walker", 0, 1, 1)));
    ASSERT_TRUE(c.Receive(146, &got));
    const uint32_t charId = U32(got, 2);
    ASSERT_TRUE(c.Send(Packet(0x0066, Bytes{0})));
    ASSERT_TRUE(c.Receive(28, &got));
    const uint16_t zonePort = U16(got, 26);
    const ZoneKeyStreamSettings& z = GetZoneKeyStreamSettings();
    const uint16_t key = ZoneKeys(z.initialState, z.multiplier, z.addend, 1)[0];
    // The id not scrambled, another character, another login id.
    const Bytes enters[] = {
        Cat({Le16(0x086A), Le32(a.accountId), Le32(charId), Le32(a.loginId1), Le32(0), Bytes{1}}),
        Cat({Le16(0x086A ^ key), Le32(a.accountId), Le32(charId + 1), Le32(a.loginId1), Le32(0),
             Bytes{1}}),
        Cat({Le16(0x086A ^ key), Le32(a.accountId), Le32(charId), Le32(a.loginId2), Le32(0),
             Bytes{1}}),
    };
    for (const Bytes& enter : enters) {
        ScriptedClient zone;
        ASSERT_TRUE(zone.Connect(zonePort));
        ASSERT_TRUE(zone.Send(enter));
        ASSERT_TRUE(zone.Receive(3, &got));
        EXPECT_EQ(got, Packet(0x0074, Bytes{0}));
        EXPECT_TRUE(zone.ClosedByPeer());
    }
    EXPECT_EQ(m_server->ZoneEntries(), 0);
}

TEST_F(DemoServerTest, SetsABadCharactersFileAsideAndStartsEmpty) {
    const std::string path = m_folder.File(kDemoCharactersFile);
    const std::string bad[] = {
        "not a list\n",
        "0 150001 1 1 Walker", // cut: no line end
        "9 150001 1 1 Walker\n",
        "0 150001 1 1 Walker\n0 150002 1 1 Runner\n",
        "0 150001 1 1 Walker\n1 150001 1 1 Runner\n",
        "0 150001 1 1 abc\n",
        "0 0 1 1 Walker\n",
        "0 150001 1 1 Walker with a name far too long\n",
        "0 99999999999 1 1 Walker\n",
    };
    for (const std::string& text : bad) {
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directories(m_folder.Path());
        ASSERT_TRUE(WriteTextFile(path, text));
        StartServer();
        EXPECT_TRUE(m_server->Characters().empty()) << text;
        EXPECT_EQ(ReadTextFile(path + ".bad"), text);
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        ASSERT_FALSE(m_server->Log().empty());
        m_server->Stop();
    }
    // A good file with a comment reads as it is.
    std::filesystem::remove_all(m_folder.Path());
    std::filesystem::create_directories(m_folder.Path());
    ASSERT_TRUE(WriteTextFile(path, "# kept\n3 150007 5 2 Two Words\n"));
    StartServer();
    const std::vector<DemoCharacter> list = m_server->Characters();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].slot, 3);
    EXPECT_EQ(list[0].id, 150007u);
    EXPECT_EQ(list[0].head, 5);
    EXPECT_EQ(list[0].headPalette, 2);
    EXPECT_EQ(list[0].name, "Two Words");
}

TEST_F(DemoServerTest, DoesNotStartWhenTheAccountPortIsTaken) {
    ScriptedPeer holder;
    ASSERT_TRUE(holder.IsListening());
    m_settings.accountPort = holder.Port();
    DemoServer server(m_settings);
    EXPECT_FALSE(server.Start());
    EXPECT_EQ(server.AccountPort(), 0);
}

} // namespace

namespace {

// The zone server's socket: a client that cannot be followed loses only its own connection.
class DemoZoneServerTest : public DemoServerTest {
protected:
    // Logs in, makes a character and selects it: the zone's port.
    void ToZone() {
        StartServer();
        m_accepted = LogIn();
        ScriptedClient c;
        Enter(c, m_accepted);
        ASSERT_TRUE(c.Send(Make("Tester", 0, 1, 1)));
        Bytes made;
        ASSERT_TRUE(c.Receive(146, &made));
        m_charId = U32(made, 2);
        ASSERT_TRUE(c.Send(Packet(0x0066, Bytes{0})));
        Bytes zone;
        ASSERT_TRUE(c.Receive(28, &zone));
        m_zonePort = U16(zone, 26);
    }
    // Enters the zone on c; the keys of the client's next packets follow in m_keys.
    void EnterZone(ScriptedClient& c) {
        const ZoneKeyStreamSettings& z = GetZoneKeyStreamSettings();
        m_keys = ZoneKeys(z.initialState, z.multiplier, z.addend, 64);
        m_next = 1;
        ASSERT_TRUE(c.Connect(m_zonePort));
        ASSERT_TRUE(c.Send(Cat({Le16(0x086A ^ m_keys[0]), Le32(m_accepted.accountId),
                                Le32(m_charId), Le32(m_accepted.loginId1), Le32(1234), Bytes{1}})));
        Bytes accept;
        ASSERT_TRUE(c.Receive(11, &accept));
    }
    // The packet with its id scrambled by the next key.
    Bytes Keyed(Bytes packet) {
        const uint16_t id = U16(packet, 0) ^ m_keys[m_next++];
        packet[0] = uint8_t(id);
        packet[1] = uint8_t(id >> 8);
        return packet;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : m_server->Log())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    Accepted m_accepted;
    uint32_t m_charId = 0;
    uint16_t m_zonePort = 0;
    std::vector<uint16_t> m_keys;
    size_t m_next = 1;
};

TEST_F(DemoZoneServerTest, EndsOnlyTheConnectionOfAPacketItCannotFollow) {
    ToZone();
    struct Case {
        const char* what;
        Bytes packet;
    };
    const Case cases[] = {
        {"an id the protocol does not have", Le16(0x0001)},
        {"a length field past the longest packet",
         Cat({Le16(0x00F3), Le16(0xFFFF), Bytes(8, 'a')})},
        {"a length field shorter than its header", Cat({Le16(0x00F3), Le16(2)})},
    };
    for (const Case& k : cases) {
        ScriptedClient c;
        EnterZone(c);
        ASSERT_TRUE(c.Send(Keyed(k.packet))) << k.what;
        EXPECT_TRUE(c.ClosedByPeer()) << k.what;
    }
    EXPECT_TRUE(Logged("cannot be followed"));
    {
        // Half a move request, and the client goes.
        ScriptedClient c;
        EnterZone(c);
        const Bytes move = Keyed(Cat({Le16(0x0437), Bytes{1, 2, 3}}));
        ASSERT_TRUE(c.Send(Bytes(move.begin(), move.begin() + 3)));
        c.Close();
    }

    // The next client plays: the map loaded, the burst of the map comes.
    ScriptedClient c;
    EnterZone(c);
    ASSERT_TRUE(c.Send(Keyed(Le16(0x007D))));
    Bytes head;
    ASSERT_TRUE(c.Receive(6, &head));
    EXPECT_EQ(U16(head, 0), 0x007F); // the server time first
    EXPECT_EQ(m_server->ZoneEntries(), 5);
    EXPECT_TRUE(
        PumpUntil([] {}, [this] { return Logged(std::string("Tester is on ") + kDemoMapName); }));
}

} // namespace

namespace {

// A fixed-length client packet of the zone, its body at offset 2.
Bytes ZonePacket(uint16_t id, const Bytes& body) {
    Bytes p = Cat({Le16(id), body});
    p.resize(size_t(g_packetLengthTable.Lookup(id).length), 0);
    return p;
}

// The level a character gains in the zone is in its file, and a server started again lists the
// character with it and the points the level-up gave.
TEST_F(DemoZoneServerTest, KeepsTheLevelGainedInTheZoneAcrossARestart) {
    ToZone();
    {
        ScriptedClient c;
        EnterZone(c);
        ASSERT_TRUE(c.Send(Keyed(ZonePacket(PACKET_CZ_NOTIFY_MAP_LOADED, {}))));
        // The four monsters of the first map, each hit until it must have fallen.
        for (uint32_t m = 0; m < 4; ++m)
            for (int hit = 0; hit < 6; ++hit)
                ASSERT_TRUE(c.Send(Keyed(ZonePacket(
                    PACKET_CZ_ACT, Cat({Le32(demo_zone::kFirstMonsterId + m), Bytes{0}})))));
        EXPECT_TRUE(PumpUntil([] {}, [this] { return Logged("Tester reached level 2"); }));
        // A stat raised with the points: kept too.
        ASSERT_TRUE(c.Send(Keyed(ZonePacket(PACKET_CZ_RAISE_STATUS, {13, 0, 1}))));
        EXPECT_TRUE(PumpUntil([] {}, [this] { return Logged("Tester raised STR to 2"); }));
    }
    m_server->Stop();

    DemoProgress kept;
    ASSERT_EQ(LoadDemoProgress(DemoProgressPath(m_folder.Path(), m_charId), &kept, nullptr),
              DemoProgressRead::kRead);
    EXPECT_EQ(kept.level, 2);
    EXPECT_EQ(kept.stats[0], 2);
    EXPECT_EQ(kept.statusPoints, 1);
    EXPECT_EQ(kept.drops, 0); // four drops lie on the ground, none picked up

    StartServer();
    const Accepted again = LogIn();
    ScriptedClient c;
    const std::vector<Bytes> list = Enter(c, again);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(U16(list[0], 62), 2); // the level
    EXPECT_EQ(U16(list[0], 40), 1); // the status points left
    EXPECT_EQ(list[0][102], 2);     // STR
    EXPECT_EQ(U32(list[0], 4), uint32_t(kept.exp));
    EXPECT_EQ(U32(list[0], 46), 170u); // max HP grew with the level
}

// A character file cut short or changed by hand is set aside, the log says so, and the
// character plays on from a new character's values; nothing stops.
TEST_F(DemoZoneServerTest, SetsACutOrDamagedCharacterFileAsideAndStartsTheCharacterAfresh) {
    ToZone();
    m_server->Stop();
    const std::string path = DemoProgressPath(m_folder.Path(), m_charId);
    const std::string bad[] = {
        "",
        "# demo character\nlevel 5\nexp 3\n",        // cut: no end line
        "# demo character\nlevel 5\nexp 3",          // cut inside a line
        "# demo character\nlevel 500\nend\n",        // a level no character has
        "# demo character\nlevel 5\nlevel 6\nend\n", // twice
        "# demo character\nlevel five\nend\n",
        "# demo character\nwings 2\nend\n",
        "# demo character\nstats 1 1 1\nend\n",
        "# demo character\nweapon 7\nend\n", // no such place to wear it
        "# demo character\nend\nlevel 5\n",  // past the end
        std::string("\x00\xff\x13garbage\n", 11),
    };
    for (const std::string& text : bad) {
        std::filesystem::remove(path + ".bad");
        ASSERT_TRUE(WriteTextFile(path, text));
        StartServer();
        const Accepted a = LogIn();
        ScriptedClient c;
        const std::vector<Bytes> list = Enter(c, a);
        ASSERT_EQ(list.size(), 1u) << text;
        EXPECT_EQ(U16(list[0], 62), 1) << text;
        EXPECT_EQ(U32(list[0], 46), uint32_t(demo_zone::kStartMaxHp)) << text;
        EXPECT_TRUE(Logged("is cut or damaged")) << text;
        EXPECT_TRUE(Logged(path + ".bad")) << text;
        EXPECT_EQ(ReadTextFile(path + ".bad"), text);
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        // The character still plays.
        ASSERT_TRUE(c.Send(Packet(0x0066, Bytes{0})));
        Bytes zone;
        ASSERT_TRUE(c.Receive(28, &zone));
        EXPECT_EQ(U16(zone, 0), 0x0071);
        m_server->Stop();
    }
}

TEST(DemoProgressFile, KeepsEveryValueAndReadsItBack) {
    TempFolder folder;
    DemoProgress p;
    p.level = 12;
    p.exp = 345;
    p.stats = {9, 8, 7, 6, 5, 4};
    p.statusPoints = 11;
    p.skillPoints = 2;
    p.basicSkill = 9;
    p.zeny = 123456;
    p.hp = 99;
    p.sp = 7;
    p.potions = 0;
    p.drops = 25;
    p.weaponWorn = demo_zone::kWeaponLocation;
    p.armourWorn = demo_zone::kArmourLocation;
    const std::string path = DemoProgressPath(folder.Path(), 150009);
    ASSERT_TRUE(SaveDemoProgress(path, p));
    DemoProgress read;
    ASSERT_EQ(LoadDemoProgress(path, &read, nullptr), DemoProgressRead::kRead);
    EXPECT_EQ(read, p);
    EXPECT_EQ(LoadDemoProgress(path + ".none", &read, nullptr), DemoProgressRead::kFresh);
    EXPECT_EQ(read, DemoProgress{});
}

} // namespace
