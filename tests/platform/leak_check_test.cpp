// The leak sanitizer with the project's suppressions: a library's own leak stays quiet, and a
// leak of the program's own is still reported, so that the suppressions cannot hide every leak.

#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaksChecked = true;
#else
constexpr bool kLeaksChecked = false;
#endif

TEST(LeakCheck, TheSuppressionsLetTheProgramsOwnLeaksThrough) {
    if (!kLeaksChecked)
        GTEST_SKIP() << "this build has no leak checker";
    struct Case {
        const char* mode;
        bool reported;
    };
    // A library's blocks are known by its name even once the library has closed its module.
    const Case cases[] = {{"own", true}, {"library", false}, {"unloaded", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ChildOptions options;
        options.args = {c.mode};
        options.env = {{"LSAN_OPTIONS", std::string("suppressions=") + GC_LSAN_SUPPRESSIONS +
                                            ":intercept_tls_get_addr=0"},
                       {"ASAN_OPTIONS", "detect_leaks=1"}};
        options.limit = std::chrono::seconds(60);
        const ChildRun run = RunChild(GC_LEAK_PROGRAM, options);
        ASSERT_TRUE(run.exited) << run.errors;
        const bool reported =
            run.errors.find("LeakSanitizer: detected memory leaks") != std::string::npos;
        EXPECT_EQ(reported, c.reported) << run.errors;
        EXPECT_EQ(run.status != 0, c.reported) << run.errors;
        if (c.reported) {
            EXPECT_NE(run.errors.find("4242 byte(s)"), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find("DropABlock"), std::string::npos) << run.errors;
        }
    }
}

} // namespace
