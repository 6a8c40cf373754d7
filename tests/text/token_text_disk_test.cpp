/*
 * Reads message and token tables through the real file layer, from files that Put writes into a
 * temporary folder. The message test sets the service type and the language environment before
 * LoadMsgStringTable, which then reads from the language's folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "support/fake_language_host.h"
#include "support/temp_data_folder.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "text/token_text.h"
#include "text/token_text_files.h"

namespace {

// The text tables through the real file layer, from a data folder on disk.
class TokenTextOnDisk : public ::testing::Test {
protected:
    // An empty root means there is no folder to work in; the fatal check then keeps the test body
    // from running.
    void SetUp() override { ASSERT_FALSE(folder.root.empty()); }
    // Both values are global, so without this reset later tests would run with this test's
    // language and service.
    void TearDown() override {
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
    }
    void Put(const std::string& relative, const std::string& bytes) { folder.Put(relative, bytes); }

    TempDataFolder folder;
    FakeLanguageHost host;
};

TEST_F(TokenTextOnDisk, MessagesFromTheLanguageFolder) {
    Put("data/english/msgStringTable.txt", "first#\r\nsecond#\r\n");
    CLanguage language;
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    // The path is relative to the data folder, and its backslash has to find the file stored with
    // a forward slash.
    EXPECT_TRUE(TextFiles().FileExists("english\\msgStringTable.txt"));
    LoadMsgStringTable();
    EXPECT_STREQ(GetMsgStr(0), "first");
    EXPECT_STREQ(GetMsgStr(1), "second");
    // An index past the last message gives a fixed text, not a null pointer.
    EXPECT_STREQ(GetMsgStr(2), "NO MSG");
}

TEST_F(TokenTextOnDisk, MissingFileReadsNothing) {
    CTextTable table;
    std::vector<const char*> tokens;
    EXPECT_FALSE(table.Load(tokens, "absent.txt", 0));
}

} // namespace
