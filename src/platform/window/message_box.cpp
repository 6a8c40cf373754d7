#include "platform/window/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/window/box_process.h"

namespace platform {
namespace {

std::mutex g_handlerMutex;
// Held while a box is open; recursive for a handler that opens a box of its own.
std::recursive_mutex g_openBoxMutex;
MessageBoxHandler g_handler;
TextToUtf8 g_converter;
std::atomic<QuietBoxesCheck> g_quietCheck{nullptr};

std::atomic<pid_t> g_boxParent{0};

// A close signal came: the open box is closed, and none opens any more.
std::atomic<bool> g_closing{false};
// The close signals wake the wait for the open box through this pipe; made with the first box.
int g_signalPipe[2] = {-1, -1};
std::atomic<int> g_signalWake{-1};

// Runs in every child forked while a BoxChildrenDieWithClient lives.
void DieWithBoxParent() {
    const pid_t parent = g_boxParent.load();
    if (parent == 0)
        return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone between the fork and the line above.
    if (::getppid() != parent)
        ::_exit(1);
}

bool MakeSignalPipe() {
    static std::once_flag made;
    std::call_once(made, [] {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0)
            g_signalWake.store(g_signalPipe[1]);
    });
    return g_signalWake.load() >= 0;
}

bool Closing() {
    return g_closing.load();
}

bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        const char* env = SDL_getenv("SDL_VIDEODRIVER");
        return !(env && (std::strcmp(env, "offscreen") == 0 || std::strcmp(env, "dummy") == 0));
    }
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int AffirmativeAnswer(UINT buttons) {
    return buttons == MB_OK || buttons == MB_OKCANCEL ? IDOK : IDYES;
}

std::string Shown(const std::string& text, const MessageBoxRequest& req,
                  const TextToUtf8& convert) {
    return convert && !req.utf8 ? convert(text) : text;
}

int QuietBox(const MessageBoxRequest& req, const TextToUtf8& convert) {
    std::string text = Shown(req.text, req, convert);
    std::string caption = Shown(req.caption, req, convert);
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return AffirmativeAnswer(req.type & 0x0F);
}

int DefaultBox(const MessageBoxRequest& req, const TextToUtf8& convert) {
    std::string text = Shown(req.text, req, convert);
    std::string caption = Shown(req.caption, req, convert);
    const UINT buttons = req.type & 0x0F;
    // Made before the look at the flag, so that a signal after the look wakes the wait.
    const int wake = MakeSignalPipe() ? g_signalPipe[0] : -1;
    // After a close signal the program is on its way out: nobody is there to answer.
    if (g_closing.load())
        return QuietBox(req, convert);
    int answer = 0;
    if (HasDisplay() && ShowInBoxProcess(text, caption, req.type, wake, Closing, &answer))
        return answer;
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return AffirmativeAnswer(buttons);
}

} // namespace

BoxChildrenDieWithClient::BoxChildrenDieWithClient() {
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, DieWithBoxParent); });
    g_boxParent.store(::getpid());
}

BoxChildrenDieWithClient::~BoxChildrenDieWithClient() {
    g_boxParent.store(0);
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    g_handler = std::move(handler);
}

void SetMessageBoxTextConverter(TextToUtf8 converter) {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    g_converter = std::move(converter);
}

void SetQuietBoxesCheck(QuietBoxesCheck check) {
    g_quietCheck.store(check);
}

void CloseBoxesForSignal() {
    g_closing.store(true);
    const int wake = g_signalWake.load();
    if (wake >= 0) {
        const char signalled = 1;
        (void)!::write(wake, &signalled, 1);
    }
}

namespace {

int ShowBox(const MessageBoxRequest& req) {
    MessageBoxHandler handler;
    TextToUtf8 converter;
    {
        std::lock_guard<std::mutex> lock(g_handlerMutex);
        handler = g_handler;
        converter = g_converter;
    }
    QuietBoxesCheck quiet = g_quietCheck.load();
    if (quiet && quiet())
        return QuietBox(req, converter);
    std::lock_guard<std::recursive_mutex> open(g_openBoxMutex);
    // The program may have begun to end while this one waited for the open box.
    if (quiet && quiet())
        return QuietBox(req, converter);
    if (handler)
        return handler(req);
    return DefaultBox(req, converter);
}

} // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return ShowBox(MessageBoxRequest{owner, text, caption, type, false});
}

int MessageBoxUtf8(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return ShowBox(MessageBoxRequest{owner, text, caption, type, true});
}

} // namespace platform
