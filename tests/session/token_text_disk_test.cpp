#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_mgr.h"
#include "session/token_text.h"
#include "session/token_text_files.h"
#include "support/fake_language_host.h"
#include "ui/framework/language.h"
#include "ui/framework/language_env.h"
#include "ui/framework/msg_string.h"

namespace {

// The text tables through the real file layer, from a data folder on disk.
class TokenTextOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gc_text_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string
        // and holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(root.string());
        g_readFolder = false;
    }
    void TearDown() override {
        // The environment may still point to a CLanguage that was local to the test body and is
        // gone by now.
        SetLanguageEnv({});
        g_fileMgr.Clear();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Put(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path root;
    FakeLanguageHost host;
};

TEST_F(TokenTextOnDisk, MessagesFromTheLanguageFolder) {
    Put("data/english/msgStringTable.txt", "first#\r\nsecond#\r\n");
    CLanguage language;
    SetLanguageEnv({1, 0, false, &language});
    EXPECT_TRUE(TextFiles().FileExists("english\\msgStringTable.txt"));
    LoadMsgStringTable();
    // The # ends a message, so neither it nor the line break shows up in the text.
    EXPECT_STREQ(GetMsgStr(0), "first");
    EXPECT_STREQ(GetMsgStr(1), "second");
    // The file holds two messages, so index 2 gets the fixed text for a missing one.
    EXPECT_STREQ(GetMsgStr(2), "NO MSG");
}

TEST_F(TokenTextOnDisk, MissingFileReadsNothing) {
    CTextTable table;
    std::vector<const char*> tokens;
    EXPECT_FALSE(table.Load(tokens, "absent.txt", 0));
}

} // namespace
