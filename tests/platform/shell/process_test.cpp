/*
 * Starts real programs and checks which names and web addresses are accepted. A small script
 * leaves a marker file, so the tests can tell that it ran and that its odd name was not split into
 * commands. StartProgram returns 0 when nothing was started.
 */
#include "platform/shell/process.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "support/temp_folder.h"

namespace {

// Waits for a started program to end; false when it cannot be waited for.
bool WaitProgram(platform::ProcessId process) {
    // waitpid takes 0 and negative ids to mean a group of children or any child, so a failed start
    // must not get that far.
    if (process <= 0)
        return false;
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        // A signal may interrupt the wait while the program still runs, so only other errors give
        // up.
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

TEST(Process, StartsAProgramWithoutAShellAndWaitsForIt) {
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    // A shell would cut this name at the semicolon and run "touch injected".
    auto script = dir / "launcher; touch injected";
    auto marker = dir / "ran";
    {
        // The block closes the script before it is started. Its text must be on disk, and Linux
        // refuses to execute a file still open for writing.
        std::ofstream out(script);
        out << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    platform::ProcessId id = platform::StartProgram(script.string());
    ASSERT_NE(id, 0);
    EXPECT_TRUE(WaitProgram(id));
    EXPECT_TRUE(std::filesystem::exists(marker));
    // The name was taken as a name, not as a command line.
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    // A shell's touch would work in the current folder, so that is checked too.
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST(Process, MissingOrNonExecutableProgramsDoNotStart) {
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    auto plain = dir / "plain.txt";
    std::ofstream(plain) << "not a program";
    EXPECT_EQ(platform::StartProgram((dir / "missing").string()), 0);
    EXPECT_EQ(platform::StartProgram(plain.string()), 0);
    EXPECT_EQ(platform::StartProgram(""), 0);
    EXPECT_FALSE(WaitProgram(0));
}

TEST(WebAddress, OnlyHttpAndHttpsWithoutBlanks) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org", true},
        {"HTTPS://example.org/x?y=1", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"javascript:alert(1)", false},
        {"-new-window http://x", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"", false},
        {"/usr/bin/id", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(platform::IsWebAddress(address), ok) << address;
    EXPECT_FALSE(platform::OpenWebAddress("file:///etc/passwd"));
}
