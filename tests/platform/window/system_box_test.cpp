// The system box on a display of the test's own: it shows in a process started afresh, so that a
// lock another thread holds cannot keep it from coming; the key pressed in it is the answer, and
// a close signal ends it with the affirmative one.

#include <gtest/gtest.h>

#include <pthread.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/message_box.h"
#include "support/box_answerer.h"
#include "support/virtual_display.h"

namespace {

using std::chrono::seconds;

// The tests run on the offscreen driver; these show their boxes on the display instead.
class OnTheDisplay {
public:
    explicit OnTheDisplay(const std::string& display) {
        Keep("DISPLAY", display.c_str());
        Keep("SDL_VIDEODRIVER", nullptr);
    }
    ~OnTheDisplay() {
        for (const Kept& k : m_kept) {
            if (k.value)
                ::setenv(k.name, k.value->c_str(), 1);
            else
                ::unsetenv(k.name);
        }
    }
    OnTheDisplay(const OnTheDisplay&) = delete;
    OnTheDisplay& operator=(const OnTheDisplay&) = delete;

private:
    struct Kept {
        const char* name;
        std::optional<std::string> value;
    };
    void Keep(const char* name, const char* value) {
        const char* old = ::getenv(name);
        m_kept.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<Kept> m_kept;
};

// Like the allocator's, this lock is taken by a fork handler around every fork, so that no
// process forked from here inherits it held.
std::mutex g_forkLock;

void RegisterForkLock() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        ::pthread_atfork([] { g_forkLock.lock(); }, [] { g_forkLock.unlock(); },
                         [] { g_forkLock.unlock(); });
    });
}

TEST(SystemBox, ComesWhileAnotherThreadHoldsALockAndAnswersWithTheKeyPressed) {
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << display.Problem();
    OnTheDisplay onDisplay(display.Name());
    RegisterForkLock();
    const std::string title = "A box while a lock is held";

    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        std::lock_guard<std::mutex> lock(g_forkLock);
        held = true;
        const auto until = std::chrono::steady_clock::now() + seconds(60);
        while (!release && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    while (!held)
        std::this_thread::yield();
    bool cameWhileHeld = false;
    std::thread player([&] {
        cameWhileHeld = AnswerBox(display.Name(), title, BoxKey::kEscape, seconds(20));
        release = true;
        // A box that waited for the lock comes now; it is answered so that the test ends.
        if (!cameWhileHeld)
            AnswerBox(display.Name(), title, BoxKey::kEscape, seconds(20));
    });
    const int answer = platform::MessageBox(nullptr, "Answer with Escape", title, MB_YESNO);
    release = true;
    player.join();
    holder.join();
    EXPECT_TRUE(cameWhileHeld) << "the box came only once the lock was free";
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(WaitForBox(display.Name(), title, false, seconds(10)));
}

TEST(SystemBox, TheKeysGiveTheirButtonsOfEachKind) {
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << display.Problem();
    OnTheDisplay onDisplay(display.Name());
    struct Case {
        UINT type;
        BoxKey key;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, BoxKey::kReturn, IDOK},
        {MB_OKCANCEL, BoxKey::kEscape, IDCANCEL},
        {MB_YESNO, BoxKey::kReturn, IDYES},
        {MB_YESNOCANCEL, BoxKey::kEscape, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string title = "Box of kind " + std::to_string(c.type);
        bool came = false;
        std::thread player([&] { came = AnswerBox(display.Name(), title, c.key, seconds(20)); });
        const int answer = platform::MessageBox(nullptr, "a question", title, c.type);
        player.join();
        EXPECT_TRUE(came);
        EXPECT_EQ(answer, c.answer);
    }
}

// Last of the file: after a close signal no box of this process opens again.
TEST(SystemBox, ACloseSignalEndsTheOpenBoxWithTheAffirmativeAnswer) {
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << display.Problem();
    OnTheDisplay onDisplay(display.Name());
    const std::string title = "A box at the close";
    bool came = false;
    std::thread closer([&] {
        came = WaitForBox(display.Name(), title, true, seconds(20));
        platform::CloseBoxesForSignal();
    });
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    const int answer = platform::MessageBox(nullptr, "Still there?", title, MB_YESNO);
    const std::string errors = testing::internal::GetCapturedStderr();
    closer.join();
    EXPECT_TRUE(came);
    EXPECT_EQ(answer, IDYES);
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(25));
    EXPECT_NE(errors.find("[" + title + "] Still there?"), std::string::npos) << errors;
    EXPECT_TRUE(WaitForBox(display.Name(), title, false, seconds(10))) << "the box stays up";
    // Later boxes give the answer at once, without a window.
    EXPECT_EQ(platform::MessageBox(nullptr, "After", title, MB_OKCANCEL), IDOK);
}

} // namespace
