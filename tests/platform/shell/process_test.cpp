#include "platform/shell/process.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::filesystem::path TempFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("gc_process_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(Process, StartsAProgramWithoutAShellAndWaitsForIt) {
    auto dir = TempFolder();
    auto script = dir / "launcher; touch injected";
    auto marker = dir / "ran";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    platform::ProcessId id = platform::StartProgram(script.string());
    ASSERT_NE(id, 0);
    EXPECT_TRUE(platform::WaitProgram(id));
    EXPECT_TRUE(std::filesystem::exists(marker));
    // The name was taken as a name, not as a command line.
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    std::filesystem::remove_all(dir);
}

TEST(Process, MissingOrNonExecutableProgramsDoNotStart) {
    auto dir = TempFolder();
    auto plain = dir / "plain.txt";
    std::ofstream(plain) << "not a program";
    EXPECT_EQ(platform::StartProgram((dir / "missing").string()), 0);
    EXPECT_EQ(platform::StartProgram(plain.string()), 0);
    EXPECT_EQ(platform::StartProgram(""), 0);
    EXPECT_FALSE(platform::WaitProgram(0));
    std::filesystem::remove_all(dir);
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
