/*
 * Checks how the launch command line is split into its settings, and that the login token is wiped
 * from the argument memory. The parsing tests are one table: each row holds a line and the values
 * expected from it, and a single test body compares them all. Rows at and just past the length
 * limits show which values are cut and which are refused.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a plain start, so a row for a refused line needs just the line and false.
struct Case {
    const char* line;
    bool ok;
    bool replay = false;
    bool tokenLogin = false;
    const char* token = "";
    const char* account = "";
    bool pc = false;
    const char* clientInfo = "clientinfo.xml";
    const char* replayFile = nullptr; // null: none
};

const std::string k64(64, 'a');
const std::string k63(63, 'b');
const std::string kLongToken(600, 't');

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, Parses) {
    const Case& c = GetParam();
    CommandLine cmd;
    std::string error;
    ASSERT_EQ(ParseCommandLine(c.line, cmd, error), c.ok) << c.line << " " << error;
    // A refused line must explain itself; the settings are not looked at, as they have no defined
    // result here.
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(cmd.replay, c.replay);
    EXPECT_EQ(cmd.tokenLogin, c.tokenLogin);
    EXPECT_EQ(cmd.token, c.token);
    EXPECT_EQ(cmd.account, c.account);
    EXPECT_EQ(cmd.pcSwitch, c.pc);
    EXPECT_EQ(cmd.clientInfoFile, c.clientInfo);
    EXPECT_EQ(cmd.hasReplayFile, c.replayFile != nullptr);
    if (c.replayFile) {
        EXPECT_EQ(cmd.replayFile, c.replayFile);
    }
}

// Case keeps bare pointers, so these strings must live as long as the table. A file name of 63
// characters is accepted, one of 64 is refused.
const std::string kLongAccountLine = "/account:" + k64;
const std::string k63Line = "/account:" + k63 + " x";
const std::string kLongTokenLine = "-t:" + kLongToken + " someone";
// The token is cut, not refused: 600 characters go in and 499 are kept. The account is likewise
// cut, to 23.
const std::string k499(499, 't');

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTable,
    ::testing::Values(
        Case{"", true, false, false, "", "", false, "clientinfo.xml", nullptr},
        Case{"-t:abc user1 rest", true, false, true, "abc", "user1", false, "clientinfo.xml",
             nullptr},
        Case{"-t:abc averyveryverylongaccountname", true, false, true, "abc",
             "averyveryverylongaccoun", false, "clientinfo.xml", nullptr},
        Case{kLongTokenLine.c_str(), true, false, true, k499.c_str(), "someone", false,
             "clientinfo.xml", nullptr},
        Case{"-t:", false}, Case{"-t:abc", false}, Case{"-t:abc ", false},
        Case{"Replay -t:abc user", true, true, false, "", "", false, "clientinfo.xml", nullptr},
        Case{"Replay C:\\my files\\a.vrf", true, true, false, "", "", false, "clientinfo.xml",
             "C:\\my files\\a.vrf"},
        Case{"Replay", true, true, false, "", "", false, "clientinfo.xml", nullptr},
        Case{"/account:test.xml", true, false, false, "", "", false, "test.xml", nullptr},
        Case{"/account:a.xml\tmore", true, false, false, "", "", false, "a.xml", nullptr},
        Case{k63Line.c_str(), true, false, false, "", "", false, k63.c_str(), nullptr},
        Case{kLongAccountLine.c_str(), false}, Case{"/account:", false},
        Case{"C:\\upc\\x", true, false, false, "", "", true, "clientinfo.xml", nullptr},
        Case{"replay", true, false, false, "", "", false, "clientinfo.xml", nullptr}));

} // namespace

TEST(LaunchToken, IsBlankedInTheArgumentMemory) {
    char a0[] = "client";
    char a1[] = "-t:SECRET123";
    char a2[] = "user";
    char* argv[] = {a0, a1, a2, nullptr};
    BlankLaunchToken(3, argv);
    EXPECT_STREQ(a1, "-t:");
    // The comparison above stops at the first zero, so this one reads all nine token bytes to
    // prove that none is left behind it.
    EXPECT_EQ(std::string(a1 + 3, 9), std::string(9, '\0'));
    EXPECT_STREQ(a2, "user");
}
