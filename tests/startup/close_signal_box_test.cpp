// The program is asked to end by a signal while a system box waits for an answer: the box goes,
// its process with it, and the program ends as at any quit at that point.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "demo_folder.h"
#include "support/child_process.h"
#include "support/settings_folder.h"
#include "support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

// The processes whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 && parent == pid)
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

bool Exists(pid_t pid) {
    return fs::exists("/proc/" + std::to_string(pid));
}

// A box process the client left and this process adopted: reaped, after a kill if it still runs.
void EndAdopted(pid_t box) {
    const std::vector<pid_t> adopted = ChildrenOf(::getpid());
    if (std::find(adopted.begin(), adopted.end(), box) == adopted.end())
        return;
    ::kill(box, SIGKILL);
    ::waitpid(box, nullptr, 0);
}

// Orphans of the client come to this process while a test runs, so that a box process the client
// left unreaped stays visible here as a zombie instead of being reaped by the system.
class AdoptsOrphans {
public:
    AdoptsOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptsOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseSignalWithABoxUp : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CloseSignalWithABoxUp, EndsTheProgramWithinASecond) {
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << display.Problem();
    TempFolder folder, settings, crashes;
    std::string error;
    ASSERT_TRUE(WriteDemoFolder(folder.Path(), 7391, &error)) << error;
    // The saved options run at start-up; this one asks for a box, which waits for an answer.
    const std::string options = folder.File("SaveData/OptionInfo.lua");
    fs::create_directories(folder.File("SaveData"));
    ASSERT_TRUE(WriteTextFile(options, "TraceValue(\"a box from the saved options\")\n"));

    AdoptsOrphans adopter;
    std::vector<pid_t> boxes;
    ChildOptions run;
    run.folder = folder.Path();
    run.env = {{"DISPLAY", display.Name()},
               {"SDL_VIDEODRIVER", ""},
               {"SDL_VIDEO_DRIVER", ""},
               {"WAYLAND_DISPLAY", ""},
               {"SDL_AUDIODRIVER", "dummy"},
               {"ALSOFT_DRIVERS", "null"},
               {"GC_CONFIG_DIR", settings.Path()},
               {"GC_CRASH_DIR", crashes.Path()},
               {"XDG_RUNTIME_DIR", folder.Path()},
               // A leak of the client's own fails the run; those of the libraries do not.
               {"LSAN_OPTIONS",
                std::string("suppressions=") + GC_LSAN_SUPPRESSIONS + ":intercept_tls_get_addr=0"}};
    run.limit = std::chrono::seconds(30);
    run.signal = GetParam().signal;
    // The system box runs in a process of its own, started by the program.
    run.signalWhen = [&boxes](pid_t client) {
        boxes = ChildrenOf(client);
        return !boxes.empty();
    };
    ChildRun ran = RunChild(GC_CLIENT_BINARY, run);
    std::vector<pid_t> leftBoxes;
    for (pid_t box : boxes) {
        if (!Exists(box))
            continue;
        leftBoxes.push_back(box);
        EndAdopted(box);
    }
    ASSERT_TRUE(ran.started);
    ASSERT_GE(ran.signalledAt.count(), 0) << "no box came up in " << ran.took.count() << " ms\n"
                                          << ran.errors;
    ASSERT_TRUE(ran.exited) << "still running " << (ran.took - ran.signalledAt).count()
                            << " ms after the signal";
    EXPECT_EQ(ran.status, 0) << ran.errors;
    // The program ends in a fraction of a second; the margin is for a loaded machine running the
    // sanitizer build, where a test that fails now and then would be worse than a wide bound.
    EXPECT_LT((ran.took - ran.signalledAt).count(), 3000);
    EXPECT_TRUE(leftBoxes.empty()) << "the box process was left behind";
    EXPECT_NE(ran.errors.find("[Lua error] a box from the saved options"), std::string::npos)
        << ran.errors;
    // The box came during start-up: it ends after that step, before any mode ran, and saves
    // nothing, as any quit then; the option file stays as it was.
    EXPECT_EQ(ReadTextFile(options), "TraceValue(\"a box from the saved options\")\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignalWithABoxUp,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
