#include <gtest/gtest.h>

#include <vector>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "login/login_settings.h"
#include "net/protocol_settings.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "support/settings_folder.h"

namespace {

using platform::RegHive;

class LoginSettings : public ::testing::Test {
protected:
    void TearDown() override {
        GetLoginServiceSettings() = LoginServiceSettings{};
        GetZoneKeyStreamSettings() = ZoneKeyStreamSettings{};
        GetFixedBlockCipherSettings() = FixedBlockCipherSettings{};
        GetFixedValueCipherSettings() = FixedValueCipherSettings{};
        GetFixedReplySettings().Set({});
        SetPrivilegedAccountIds({0, 0, 0, 0});
        g_regKeyPath = m_savedPath;
    }
    SettingsFolder m_folder;
    std::string m_savedPath = g_regKeyPath;
};

TEST_F(LoginSettings, DefaultsHoldWithoutValues) {
    g_regKeyPath = "Software\\Test\\Client";
    LoadLoginSettings();
    EXPECT_TRUE(GetLoginServiceSettings().registrationPage1.empty());
    EXPECT_EQ(GetLoginServiceSettings().debugAccountId, 0u);
    EXPECT_EQ(GetZoneKeyStreamSettings().multiplier, 0x000343FDu);
    EXPECT_EQ(GetFixedBlockCipherSettings().key[0], 0x50);
    EXPECT_EQ(GetFixedValueCipherSettings().seedConstant1, 0x8F5B);
    EXPECT_EQ(GetFixedReplySettings().Count(), 0u);
}

TEST_F(LoginSettings, ValuesAreReadUnderTheDocumentedKeys) {
    g_regKeyPath = "Software\\Test\\Client";
    const std::string service = g_regKeyPath + "\\Service";
    const std::string protocol = g_regKeyPath + "\\Protocol";
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, service));
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, protocol));
    platform::RegSetString(RegHive::LocalMachine, service, "RegistrationPage1", "https://a.test/");
    platform::RegSetString(RegHive::LocalMachine, service, "PasswordChangePage", "https://p.test/");
    platform::RegSetString(RegHive::LocalMachine, service, "ServerName2", "North");
    platform::RegSetString(RegHive::LocalMachine, service, "ServerMerged2", "East");
    platform::RegSetDword(RegHive::LocalMachine, service, "DebugAccountId", 2000123);
    platform::RegSetDword(RegHive::LocalMachine, protocol, "ZoneKeyAddend", 77);
    platform::RegSetDword(RegHive::LocalMachine, protocol, "ValueCipherSeedConstant2", 0x1234);
    std::vector<uint8_t> key(24, 0xAB);
    RegSetBinary(RegHive::LocalMachine, protocol, "BlockCipherKey", key);
    RegSetBinary(RegHive::LocalMachine, protocol, "BlockCipherChain",
                 std::vector<uint8_t>(5, 1)); // wrong size: default kept
    LoadLoginSettings();
    const LoginServiceSettings& s = GetLoginServiceSettings();
    EXPECT_EQ(s.registrationPage1, "https://a.test/");
    EXPECT_EQ(s.passwordChangePage, "https://p.test/");
    EXPECT_EQ(s.serverNames[1].name, "North");
    EXPECT_EQ(s.serverNames[1].merged, "East");
    EXPECT_EQ(s.debugAccountId, 2000123u);
    EXPECT_EQ(GetZoneKeyStreamSettings().addend, 77u);
    EXPECT_EQ(GetZoneKeyStreamSettings().initialState, 0x12345678u);
    EXPECT_EQ(GetFixedValueCipherSettings().seedConstant2, 0x1234);
    EXPECT_EQ(GetFixedBlockCipherSettings().key[23], 0xAB);
    EXPECT_EQ(GetFixedBlockCipherSettings().chain[0], 0);
}

TEST_F(LoginSettings, FixedRepliesAreReadAsPairsAndAnUnevenValueIsRefused) {
    g_regKeyPath = "Software\\Test\\Client";
    const std::string protocol = g_regKeyPath + "\\Protocol";
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, protocol));
    // 0x0300 -> 0x0401, 0x0100 -> 0x0202, 0x0300 again (the first reply holds), 0x0500 -> none.
    RegSetBinary(RegHive::LocalMachine, protocol, "FixedReplies",
                 {0x00, 0x03, 0x01, 0x04, 0x00, 0x01, 0x02, 0x02, 0x00, 0x03, 0x09, 0x09, 0x00,
                  0x05, 0x00, 0x00});
    LoadLoginSettings();
    const FixedReplySettings& replies = GetFixedReplySettings();
    EXPECT_EQ(replies.Count(), 2u);
    EXPECT_EQ(replies.Find(0x0300), 0x0401);
    EXPECT_EQ(replies.Find(0x0100), 0x0202);
    EXPECT_EQ(replies.Find(0x0500), 0);
    EXPECT_EQ(replies.Find(0x0200), 0);

    RegSetBinary(RegHive::LocalMachine, protocol, "FixedReplies", {0x00, 0x01, 0x02});
    LoadLoginSettings();
    EXPECT_EQ(GetFixedReplySettings().Count(), 2u) << "a value of a broken pair changes nothing";
}

// The staff accounts are an operator's setting: with none set no account is staff; the ones
// set get their kinds on service type 0 only.
TEST_F(LoginSettings, TheStaffAccountsComeFromTheSettings) {
    g_regKeyPath = "Software\\Test\\Client";
    const int savedService = g_serviceType;
    const uint32_t savedAccount = g_session.m_accountId;
    g_serviceType = kServiceKorea;
    LoadLoginSettings();
    g_session.m_accountId = 0;
    EXPECT_FALSE(g_session.IsPrivilegedAccount(5)) << "no staff account by default";
    const std::string service = g_regKeyPath + "\\Service";
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, service));
    platform::RegSetDword(RegHive::LocalMachine, service, "PrivilegedAccountId1", 2000501);
    platform::RegSetDword(RegHive::LocalMachine, service, "PrivilegedAccountId4", 2000504);
    LoadLoginSettings();
    struct Case {
        uint32_t account;
        int kind;
        bool granted;
    } const cases[] = {{2000501, 5, true},  {2000501, 1, false}, {2000504, 1, true},
                       {2000504, 2, false}, {2000502, 2, false}, {0, 5, false}};
    for (const Case& c : cases) {
        g_session.m_accountId = c.account;
        EXPECT_EQ(g_session.IsPrivilegedAccount(c.kind), c.granted) << c.account << "/" << c.kind;
    }
    g_serviceType = 3;
    g_session.m_accountId = 2000501;
    EXPECT_FALSE(g_session.IsPrivilegedAccount(5)) << "other services have no staff accounts";
    g_serviceType = savedService;
    g_session.m_accountId = savedAccount;
}

} // namespace
