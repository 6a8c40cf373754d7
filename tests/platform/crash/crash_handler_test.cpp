/*
 * Installs and removes the crash handler on temporary folders and checks its installed state, the
 * folder's permissions and the default names. Being installed is state the tests share, so a test
 * that installs also calls Remove before it ends; until then a second Install returns false.
 */
#include "platform/crash/crash_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/settings_folder.h"

using namespace platform::crash;

namespace {

TEST(CrashHandler, InstallsOnceIntoAFolderOnlyTheUserReads) {
    TempFolder dir;
    Config config;
    config.folder = dir.File("state/crash");
    config.baseName = "client";
    ASSERT_TRUE(Install(config, nullptr));
    EXPECT_TRUE(IsInstalled());
    EXPECT_FALSE(Install(config, nullptr)) << "installing twice fails the second time";
    struct stat st;
    ASSERT_EQ(::stat(config.folder.c_str(), &st), 0);
    // The mask keeps the permission bits, since st_mode also carries the file type.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    Remove();
    EXPECT_FALSE(IsInstalled());

    // A folder that exists with wider rights is narrowed.
    ASSERT_EQ(::chmod(config.folder.c_str(), 0755), 0);
    ASSERT_TRUE(Install(config, nullptr));
    ASSERT_EQ(::stat(config.folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    Remove();
}

TEST(CrashHandler, AFolderThatCannotBeMadeDoesNotStopTheProgram) {
    TempFolder dir;
    ASSERT_TRUE(WriteTextFile(dir.File("file"), "x"));
    Config config;
    // No directory can exist beneath a plain file, yet Install must still succeed and count as
    // installed.
    config.folder = dir.File("file/crash"); // under a plain file
    config.baseName = "client";
    EXPECT_TRUE(Install(config, nullptr));
    EXPECT_TRUE(IsInstalled());
    Remove();
}

TEST(CrashHandler, TheFolderComesFromTheEnvironment) {
    ::setenv("GC_CRASH_DIR", "/tmp/x-crash", 1);
    EXPECT_EQ(DefaultFolder(), "/tmp/x-crash");
    ::unsetenv("GC_CRASH_DIR");
    EXPECT_NE(DefaultFolder().find("gameclient/crash"), std::string::npos);
    EXPECT_EQ(ProgramBaseName(), "platform_tests");
}

} // namespace
