/*
 * Tests the crash handler by letting a forked child crash and looking at what it leaves behind.
 * The child replaces the message box and the clipboard with functions that write marker files,
 * installs the handler and stores to an unmapped address. The parent waits, checks that the child
 * died of SIGSEGV, then reads the report and the markers. A second test does the same with a
 * report folder that cannot be made.
 */
#include "app/crash_dump.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>

#include "app/sound_seams.h"
#include "support/settings_folder.h"

namespace fs = std::filesystem;

namespace {

// A global, because the callback takes no arguments. It is set before the fork, so parent and
// child agree on the file names.
std::string g_marker;

// An address no process maps: a store there faults for real, where a store through null would
// be caught by the undefined-behaviour checks first.
volatile int* Nowhere() {
    static volatile uintptr_t address = 16;
    return reinterpret_cast<volatile int*>(address);
}

void Callback() {
    WriteTextFile(g_marker + ".callback", "ran");
}

// Packs a UTC time into one number of fourteen digits, year first and seconds last, so that later
// times compare greater. The LL is needed: such a number does not fit in 32 bits.
int64_t Stamp(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return (((((tm.tm_year + 1900) * 100LL + tm.tm_mon + 1) * 100 + tm.tm_mday) * 100 +
             tm.tm_hour) *
                100 +
            tm.tm_min) *
               100 +
           tm.tm_sec;
}

TEST(CrashDump, AChildThatCrashesOnPurposeLeavesAReport) {
    TempFolder dir;
    const std::string crashDir = dir.File("crash");
    g_marker = dir.File("marker");
    // Taken before the fork, and again after the wait, so the time in the report's name must lie
    // between the two.
    std::time_t before = std::time(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Keeps the deliberate crash from leaving a core file. The child's time zone is set to UTC
        // below, as Stamp works in UTC.
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setenv("GC_CRASH_DIR", crashDir.c_str(), 1);
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        ::setenv("GC_TEST_LOGIN_TOKEN", "secret-token-123", 1);
        SoundSeams& seams = GetSoundSeams();
        seams.getMsgStr = [](int id) { return "crash text " + std::to_string(id); };
        seams.messageBox = [](const std::string& text, const std::string& caption, UINT) {
            WriteTextFile(g_marker + ".box", caption + "\n" + text);
            // Answering yes is what leads to the copy to the clipboard, checked at the end.
            return IDYES;
        };
        seams.copyToClipboard = [](const std::string& text) {
            return WriteTextFile(g_marker + ".clip", text);
        };
        // The exit codes tell the steps apart when the child does not crash: 3 for a failed
        // installation, 4 for a second installation that was accepted, 5 for a store that did not
        // fault.
        if (!InstallCrashHandler(Callback))
            ::_exit(3);
        if (InstallCrashHandler(nullptr))
            ::_exit(4);
        AppendCrashReport("account %d", 42);
        *Nowhere() = 1;
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::time_t after = std::time(nullptr);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the program still dies of its signal";

    std::vector<fs::path> reports;
    for (const auto& e : fs::directory_iterator(crashDir))
        reports.push_back(e.path());
    ASSERT_EQ(reports.size(), 1u);
    std::string name = reports[0].filename().string();
    // Ten characters of program name and dot, fourteen digits and four of extension make 28, which
    // is why the time is read from position 10.
    ASSERT_EQ(name.size(), std::string("app_tests.").size() + 14 + 4) << name;
    EXPECT_EQ(name.rfind("app_tests.", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".dmp");
    int64_t stamp = std::stoll(name.substr(10, 14));
    EXPECT_GE(stamp, Stamp(before));
    EXPECT_LE(stamp, Stamp(after));

    struct stat st;
    ASSERT_EQ(::stat(reports[0].c_str(), &st), 0);
    // The report and its folder are open to their owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(crashDir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string report = ReadTextFile(reports[0].string());
    EXPECT_NE(report.find("crash text 1942"), std::string::npos) << report;
    EXPECT_NE(report.find("account 42"), std::string::npos);
    EXPECT_NE(report.find("build date: "), std::string::npos);
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos);
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    EXPECT_NE(report.find(reports[0].string()), std::string::npos) << "names its own path";
    // The value was put in the child's environment, so this fails if the environment is ever
    // written to the report.
    EXPECT_EQ(report.find("secret-token-123"), std::string::npos);

    EXPECT_EQ(ReadTextFile(g_marker + ".callback"), "ran");
    std::string box = ReadTextFile(g_marker + ".box");
    // rfind from position 0 is a test for a prefix: the caption and fixed text come first.
    EXPECT_EQ(box.rfind(std::string(kCrashDialogCaption) + "\n" + kCrashDialogText, 0), 0u);
    std::string clip = ReadTextFile(g_marker + ".clip");
    EXPECT_NE(clip.find("crash text 1942"), std::string::npos);
    EXPECT_EQ(clip.find("backtrace"), std::string::npos) << "the dialog shows the short report";
}

TEST(CrashDump, WithoutAReportFolderTheProgramStartsAndStillDiesOfItsSignal) {
    TempFolder dir;
    // A plain file stands where the report folder's parent should be, so the folder cannot be
    // created. Installation must succeed all the same.
    ASSERT_TRUE(WriteTextFile(dir.File("file"), "x"));
    g_marker = dir.File("marker");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setenv("GC_CRASH_DIR", dir.File("file/crash").c_str(), 1);
        GetSoundSeams().messageBox = [](const std::string& text, const std::string&, UINT) {
            WriteTextFile(g_marker + ".box", text);
            return IDNO;
        };
        if (!InstallCrashHandler(nullptr))
            ::_exit(3);
        *Nowhere() = 1;
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_FALSE(fs::exists(g_marker + ".box")) << "no report, no dialog";
}

} // namespace
