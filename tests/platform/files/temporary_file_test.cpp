#include "platform/files/temporary_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
    std::string Path(const std::string& name) const { return m_folder.File(name); }

    TempFolder m_folder;
};

TEST_F(ReplaceFile, TheNewBytesReplaceTheOldFile) {
    std::ofstream(Path("options.lua")) << "old";
    const std::string text = "new\r\ntext";
    ASSERT_TRUE(platform::ReplaceFileDurably(Path("options.lua.tmp"), Path("options.lua"),
                                             text.data(), text.size()));
    EXPECT_EQ(Read(Path("options.lua")), text);
    EXPECT_FALSE(fs::exists(Path("options.lua.tmp")));
    ASSERT_TRUE(platform::ReplaceFileDurably(Path("t"), Path("empty"), nullptr, 0));
    EXPECT_TRUE(fs::exists(Path("empty")));
    EXPECT_EQ(fs::file_size(Path("empty")), 0u);
}

// The same bytes again leave the file as it was (the same file, not a new one renamed over it),
// and the temporary file a writer left is gone; a prefix or a longer text is a change.
TEST_F(ReplaceFile, TheSameBytesAgainLeaveTheFileAsItIs) {
    const std::string text(10000, 'x'); // more than one read's worth
    ASSERT_TRUE(platform::ReplaceFileDurably(Path("chat.lua.tmp"), Path("chat.lua"), text.data(),
                                             text.size()));
    struct stat before {};
    ASSERT_EQ(::stat(Path("chat.lua").c_str(), &before), 0);
    std::ofstream(Path("chat.lua.tmp")) << "left by a script";
    ASSERT_TRUE(platform::ReplaceFileDurably(Path("chat.lua.tmp"), Path("chat.lua"), text.data(),
                                             text.size()));
    struct stat after {};
    ASSERT_EQ(::stat(Path("chat.lua").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_FALSE(fs::exists(Path("chat.lua.tmp")));
    for (const std::string& changed : {text.substr(0, 9999), text + "y"}) {
        ASSERT_TRUE(platform::ReplaceFileDurably(Path("chat.lua.tmp"), Path("chat.lua"),
                                                 changed.data(), changed.size()));
        EXPECT_EQ(Read(Path("chat.lua")), changed);
    }
}

TEST_F(ReplaceFile, AFailureKeepsTheOldStateAndSaysWhy) {
    // Root does not feel a read-only folder; names that cannot be files fail for everyone.
    fs::create_directory(Path("folder"));
    std::ofstream(Path("folder/inside")) << "kept";
    std::ofstream(Path("plain")) << "a file";
    struct Case {
        const char* temporary;
        const char* target;
        int error;
    } cases[] = {
        {"folder.tmp", "folder", EISDIR},       // the target is a folder: the rename fails
        {"plain/x.tmp", "plain/x", ENOTDIR},    // the folder is a file: nothing can be made
        {"missing/x.tmp", "missing/x", ENOENT}, // no folder at all
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_FALSE(platform::ReplaceFileDurably(Path(c.temporary), Path(c.target), "x", 1))
            << c.target;
        EXPECT_EQ(errno, c.error) << c.target;
        EXPECT_FALSE(fs::exists(Path(c.temporary))) << c.target;
    }
    EXPECT_EQ(Read(Path("folder/inside")), "kept");
    EXPECT_EQ(Read(Path("plain")), "a file");
}

} // namespace
