/*
 * Runs the folder helpers on a real temporary directory and checks the result through
 * std::filesystem. Paths go in with backslashes, built by Win, while the checks use native paths
 * under the same root, so the tests also cover the translation between the two forms.
 */
#include "platform/files/folders.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class Folders : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_root.empty()); }
    // A test may take the root's own permissions away; the folder goes only with them back.
    void TearDown() override {
        // With an error code the call reports failure without throwing out of TearDown.
        std::error_code ec;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The root in the program's own '\' form.
    std::string Win(const std::string& rest) const {
        std::string s = m_root.string() + "/" + rest;
        for (char& c : s)
            if (c == '/')
                c = '\\';
        return s;
    }
    void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

    TempFolder m_folder;
    // Initialised from m_folder, so it must stay declared after it.
    const fs::path m_root{m_folder.Path()};
};

TEST_F(Folders, MakeDirsCreatesEveryLevel) {
    EXPECT_TRUE(MakeDirs(Win("a\\b\\c").c_str()));
    EXPECT_TRUE(fs::is_directory(m_root / "a" / "b" / "c"));
    EXPECT_TRUE(MakeDirs(Win("a\\b\\c\\").c_str())); // existing, trailing separator
    EXPECT_FALSE(MakeDirs(""));
}

TEST_F(Folders, MakeDirsFailsWhereAFileBlocksThePath) {
    Touch(m_root / "file");
    EXPECT_FALSE(MakeDirs(Win("file\\sub").c_str()));
}

TEST_F(Folders, ListFilesMatchesThePatternWithoutCase) {
    fs::create_directories(m_root / "dir" / "Sub");
    Touch(m_root / "dir" / "b.TXT");
    Touch(m_root / "dir" / "a.txt");
    Touch(m_root / "dir" / "c.bmp");
    std::vector<std::string> list{"kept"};
    ListFiles(list, Win("dir\\").c_str(), "*.txt");
    // Matches are added behind what the list already held.
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "a.txt", "b.TXT"}));
    list.clear();
    ListFiles(list, Win("dir\\").c_str(), "*");
    // Folders are listed too, and the order is by byte value: 'S' (0x53) comes before 'a' (0x61).
    EXPECT_EQ(list, (std::vector<std::string>{"Sub", "a.txt", "b.TXT", "c.bmp"}));
    list.clear();
    ListFiles(list, Win("missing\\").c_str(), "*");
    EXPECT_TRUE(list.empty());
}

TEST_F(Folders, DeleteFolderRemovesReadOnlyFilesAndSubFoldersButNotLinkTargets) {
    fs::create_directories(m_root / "gone" / "sub");
    fs::create_directories(m_root / "outside");
    Touch(m_root / "outside" / "keep");
    Touch(m_root / "gone" / "sub" / "ro");
    fs::permissions(m_root / "gone" / "sub" / "ro", fs::perms::owner_read);
    // A delete that followed this link would take outside/keep with it.
    fs::create_directory_symlink(m_root / "outside", m_root / "gone" / "link");
    DeleteFolder(Win("gone").c_str());
    EXPECT_FALSE(fs::exists(m_root / "gone"));
    EXPECT_TRUE(fs::exists(m_root / "outside" / "keep"));
}

} // namespace
