// The chat auto-save log: the name that never overwrites an older log, the exact bytes of its
// lines, the file and folder private to the user, a folder that cannot be made, and closing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode_messages.h"
#include "gamemode/chatcmd/chat_log.h"
#include "session/game_session.h"
#include "support/temp_folder.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

namespace fs = std::filesystem;

// SetUp gives this number to the session and to the list of administrators, which permits command
// 104.
constexpr uint32_t kLogAccount = 2000123;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The mask drops the file type and keeps the permission and special bits. A path that cannot be
// read gives -1, which equals no real mode.
int ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The base directory is pointed at a temporary folder, so the "Chat" folder and its logs are made
// there.
class ChatLog : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        std::snprintf(m_savedBase, sizeof m_savedBase, "%s", g_baseDir);
        m_savedAdmins = g_adminAccounts;
        m_savedAccount = g_session.m_accountId;
    }
    void AfterZoneExit() override {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_savedBase);
        g_adminAccounts = m_savedAdmins;
        g_session.m_accountId = m_savedAccount;
        g_session.m_isChatAutoSaveOn = 0;
        g_chatLogPath.clear();
        g_windowMgr.RemoveAllWindows();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        ASSERT_FALSE(m_base.Path().empty());
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_base.Path().c_str());
        g_adminAccounts = {int(kLogAccount)};
        g_session.m_accountId = kLogAccount;
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // m_mode can be null when the setup failed. The log is closed first, while the mode is
        // still there to do it.
        if (m_mode)
            m_mode->StopChatLog();
        ZoneMapModeTest::TearDown();
    }
    void Run(int command) {
        std::vector<std::string> args;
        m_mode->SendMsg(MM_CHAT_COMMAND, command, reinterpret_cast<intptr_t>(&args), 0, 0);
    }
    std::string LastLine() const {
        return m_chat->m_lines.empty() ? std::string() : m_chat->m_lines.back().text;
    }
    std::string ChatFolder() const { return m_base.File("Chat"); }

    TempFolder m_base;
    ChatLineLog* m_chat = nullptr;
    char m_savedBase[128] = {};
    std::vector<int> m_savedAdmins;
    uint32_t m_savedAccount = 0;
};

// The names are tried in the order Chat.txt, Chat001.txt, Chat002.txt. With the first two taken,
// the log gets the third.
TEST_F(ChatLog, ANewLogTakesTheFirstFreeNameAndLeavesTheOlderOnesAlone) {
    ASSERT_TRUE(fs::create_directory(ChatFolder()));
    WriteBytes(ChatFolder() + "/Chat.txt", "old\r\n");
    WriteBytes(ChatFolder() + "/Chat001.txt", "older\r\n");
    Run(104);
    EXPECT_EQ(g_session.m_isChatAutoSaveOn, 1);
    EXPECT_EQ(LastLine(), "Chatting Auto Save Start..");
    EXPECT_EQ(g_chatLogPath, ChatFolder() + "/Chat002.txt");
    EXPECT_FALSE(fs::exists(g_chatLogPath)) << "nothing is written before the first line";
    m_mode->AppendChatLog("Ann : hi");
    EXPECT_EQ(ReadBytes(ChatFolder() + "/Chat.txt"), "old\r\n");
    EXPECT_EQ(ReadBytes(ChatFolder() + "/Chat001.txt"), "older\r\n");
}

// An empty line still gets its line end, so it shows up as a bare "\r\n" between the two others.
TEST_F(ChatLog, LinesAreAppendedWithTheirLineEndAndNoZeroByte) {
    Run(104);
    ASSERT_EQ(g_chatLogPath, ChatFolder() + "/Chat.txt");
    m_mode->AppendChatLog("Ann : hi");
    m_mode->AppendChatLog("");
    m_mode->AppendChatLog("Bob : yo");
    const std::string expected = "Ann : hi\r\n\r\nBob : yo\r\n";
    EXPECT_EQ(ReadBytes(g_chatLogPath), expected);
    // Closed and opened again, the file grows; it is never written anew.
    m_mode->StopChatLog();
    // StopChatLog leaves g_chatLogPath as it is, so this line opens the same file again instead of
    // looking for a new name.
    m_mode->AppendChatLog("again");
    EXPECT_EQ(ReadBytes(g_chatLogPath), expected + "again\r\n");
}

TEST_F(ChatLog, TheFileAndTheFolderAreTheUsersAlone) {
    Run(104);
    // The file exists only after its first line, so one is written before the modes are read.
    m_mode->AppendChatLog("Ann : hi");
    EXPECT_EQ(ModeOf(ChatFolder()), 0700);
    EXPECT_EQ(ModeOf(g_chatLogPath), 0600);
}

TEST_F(ChatLog, AFolderThatCannotBeMadeIsToldAndTheLogStaysOff) {
    // A file where the folder should be.
    WriteBytes(ChatFolder(), "not a folder");
    Run(104);
    EXPECT_EQ(g_session.m_isChatAutoSaveOn, 0);
    EXPECT_TRUE(g_chatLogPath.empty());
    EXPECT_NE(LastLine().find("cannot be made"), std::string::npos) << LastLine();
    // With an empty path the line is dropped, and the file standing in the folder's place keeps
    // its bytes.
    m_mode->AppendChatLog("Ann : hi");
    EXPECT_EQ(ReadBytes(ChatFolder()), "not a folder");
}

TEST_F(ChatLog, WithoutThePermissionTheCommandIsUnknownAndNothingIsWritten) {
    g_adminAccounts.clear();
    const char* saved = g_msgStringTable[95];
    // The message gets a known text for this one command and is put back before the checks, so a
    // failing check cannot leave it changed.
    g_msgStringTable[95] = "unknown command";
    Run(104);
    g_msgStringTable[95] = saved;
    EXPECT_EQ(g_session.m_isChatAutoSaveOn, 0);
    EXPECT_EQ(LastLine(), "unknown command");
    m_mode->AppendChatLog("Ann : hi");
    // Not even the folder may appear, neither from the refused command nor from the line after it.
    EXPECT_FALSE(fs::exists(ChatFolder()));
}

// Command 104 starts the log on its first run and ends it on its second. g_chatLogFile is -1 while
// no file is open.
TEST_F(ChatLog, SwitchingOffClosesTheFileAndStoppingClosesItWhateverTheSwitch) {
    Run(104);
    m_mode->AppendChatLog("Ann : hi");
    EXPECT_GE(g_chatLogFile, 0);
    Run(104);
    EXPECT_EQ(g_session.m_isChatAutoSaveOn, 0);
    EXPECT_EQ(LastLine(), "Chatting Auto Save END");
    EXPECT_EQ(g_chatLogFile, -1);
    // Opened again by a line while the switch is already off: stopping still closes it.
    m_mode->AppendChatLog("late");
    // AppendChatLog goes by the path and not by the switch: the path outlives switching off, so a
    // late line opens the file again.
    EXPECT_GE(g_chatLogFile, 0);
    m_mode->StopChatLog();
    EXPECT_EQ(g_chatLogFile, -1);
}

} // namespace
