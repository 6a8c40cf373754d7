/*
 * Checks the helpers that turn machine facts and service settings into login texts, ratings, a
 * client type, a login packet and the opening of a registration page. The fixture puts fake
 * adapter, host name and resolver functions into the login seams, so the expected texts don't
 * depend on the machine, and puts the service and server types back afterwards. Message texts come
 * from a table whose entries read as their own ids, so a rating is checked by the id it picked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "login/login_settings.h"
#include "login/login_utilities.h"
#include "msg_table_fixture.h"
#include "platform/shell/process.h"
#include "support/fake_clock.h"
#include "support/settings_folder.h"

namespace {

// Results reported by FakeAdapter and FakeResolve. SetUp makes both true again, so a test may
// leave them false.
bool g_hasAdapter = true;
bool g_hostResolves = true;

// Fills in the address even when it reports failure, as FakeResolve does; the fallback texts thus
// show that the result decides, not the bytes.
bool FakeAdapter(uint8_t a[6]) {
    const uint8_t bytes[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0xF5};
    std::memcpy(a, bytes, 6);
    return g_hasAdapter;
}
std::string FakeHostName(int) {
    return "box";
}
bool FakeResolve(const char*, uint32_t* address) {
    *address = 0x0401A8C0u; // 192.168.1.4 in network order
    return g_hostResolves;
}

class LoginUtilities : public ::testing::Test {
protected:
    void SetUp() override {
        GetLoginNetSeams() = LoginNetSeams{FakeAdapter, FakeHostName, FakeResolve};
        g_hasAdapter = g_hostResolves = true;
        m_service = g_serviceType;
        m_server = g_serverType;
    }
    void TearDown() override {
        ResetLoginNetSeams();
        g_serviceType = m_service;
        g_serverType = m_server;
        platform::SetWebOpenerProgram("");
        // A freshly built object drops the page address that a test has set, so it doesn't reach
        // the next test.
        GetLoginServiceSettings() = LoginServiceSettings{};
    }
    MsgTableFixture m_msgs;
    int m_service = 0;
    int m_server = 0;
};

// The hex text of a found adapter ends in a newline (13 characters), its fallback doesn't (12).
TEST_F(LoginUtilities, MachineTextsAndTheirFallbacks) {
    EXPECT_EQ(GetMacAddressText(), "0A-1B-2C-3D-4E-F5");
    EXPECT_EQ(GetAdapterHexText(), "0a1b2c3d4ef5\n");
    EXPECT_EQ(GetLocalAddressText(), "192.168.1.4");
    g_hasAdapter = false;
    g_hostResolves = false;
    EXPECT_EQ(GetMacAddressText(), "11-22-33-44-55-66");
    EXPECT_EQ(GetAdapterHexText(), "111111111111");
    EXPECT_EQ(GetLocalAddressText(), "111.111.111.111");
}

// Each limit is tried on both sides: 1000 still gives M825, 1001 gives M826. 65535 is the largest
// latency a uint16_t can hold.
TEST_F(LoginUtilities, PingRatings) {
    const std::pair<int, const char*> cases[] = {
        {0, "M825"},    {1000, "M825"}, {1001, "M826"},  {3000, "M826"},  {3001, "M827"},
        {6000, "M827"}, {6001, "M828"}, {10000, "M828"}, {10001, "M829"}, {65535, "M829"},
    };
    for (const auto& [latency, want] : cases)
        EXPECT_STREQ(GetPingRatingText(uint16_t(latency)), want) << latency;
}

// The same service type means different things per server type: service 1 gives 14 on server 1, 0
// on server 5 and 1 on server 0.
TEST_F(LoginUtilities, ClientTypeByServerAndServiceType) {
    struct Case {
        int server, service, want;
    };
    const Case cases[] = {{1, 1, 14},  {1, 15, 33}, {1, 19, 35}, {1, 0, 2}, {1, 16, 2},
                          {5, 2, 28},  {5, 7, 27},  {5, 1, 0},   {0, 1, 1}, {0, 5, 7},
                          {0, 18, 31}, {0, 0, 0},   {3, 19, 35}, {0, 16, 0}};
    for (const Case& c : cases) {
        g_serverType = c.server;
        g_serviceType = c.service;
        EXPECT_EQ(GetClientType(), c.want) << c.server << " " << c.service;
    }
}

// Layout by offset: id at 0, version at 2, account at 6, password at 30, one byte at 54, address
// text at 55, adapter text at 71. Numbers go low byte first, so version 0x01020304 starts with 04
// and ends with 01 at offset 5.
TEST_F(LoginUtilities, PcRoomLoginLayout) {
    g_serverType = 0;
    g_serviceType = 1;
    const int savedVersion = g_clientVersion;
    g_clientVersion = 0x01020304;
    uint8_t packet[84];
    BuildPcRoomLogin(packet, "account", "secret");
    g_clientVersion = savedVersion;
    EXPECT_EQ(packet[0], 0x77);
    EXPECT_EQ(packet[1], 0x02);
    EXPECT_EQ(packet[2], 0x04);
    EXPECT_EQ(packet[5], 0x01);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packet + 6)), "account");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packet + 30)), "secret");
    EXPECT_EQ(packet[54], 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packet + 55)), "192.168.1.4");
    // The 13 characters fill the packet to its end (71 + 13 = 84), leaving no room for a closing
    // zero, so the length is given.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packet + 71), 13), "0a1b2c3d4ef5\n");
}

TEST_F(LoginUtilities, RegistrationPageOpensOnlyWebAddresses) {
    SettingsFolder folder;
    const std::string log = folder.File("opened.txt");
    const std::string opener = folder.File("opener.sh");
    // The script logs its argument count and first argument. "1|" before the address shows that it
    // came as one argument, with ; and $(x) left unexpanded.
    WriteTextFile(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" >> '" + log + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    platform::SetWebOpenerProgram(opener);
    // Polls for up to two seconds, as the script may write after the opening call has returned. On
    // a time-out it returns what the log holds, so the failed check shows it.
    auto waitFor = [&](const std::string& want) {
        for (int i = 0; i < 200 && ReadTextFile(log) != want; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadTextFile(log);
    };
    m_msgs.Set(528, "https://example.test/join?a=1;b=$(x)");
    g_serviceType = 0;
    OpenRegistrationPage();
    EXPECT_EQ(waitFor("1|https://example.test/join?a=1;b=$(x)|"),
              "1|https://example.test/join?a=1;b=$(x)|");
    g_serviceType = 2; // nothing
    OpenRegistrationPage();
    g_serviceType = 1; // an empty setting opens nothing
    OpenRegistrationPage();
    EXPECT_FALSE(platform::OpenWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(platform::OpenWebAddress("-x http://a"));
    GetLoginServiceSettings().registrationPage3 = "http://three.test/";
    g_serviceType = 3;
    OpenRegistrationPage();
    // The script appends, so an entry made by one of the calls in between would show up here.
    const std::string both = "1|https://example.test/join?a=1;b=$(x)|1|http://three.test/|";
    EXPECT_EQ(waitFor(both), both);
}

} // namespace
