#include "platform/window/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/window/native_window.h"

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
// The close signals wake the watcher of the open box through this pipe; made with the first box.
int g_signalPipe[2] = {-1, -1};
std::atomic<int> g_signalWake{-1};
// Where a process forked while a box is shown writes its pid, for the box's watcher.
std::atomic<int> g_boxPidWrite{-1};

// Runs in every child forked while a box is shown.
void DieWithBoxParent() {
    const int pidWrite = g_boxPidWrite.load();
    if (pidWrite >= 0) {
        const pid_t self = ::getpid();
        (void)!::write(pidWrite, &self, sizeof self);
    }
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

// While a system box is up, the thread that shows it waits for the toolkit's box process and
// cannot hear a close signal. This watcher hears it for that thread and kills the box process,
// which makes the box return; the toolkit then reaps its process as after any answer.
class BoxWatch {
public:
    BoxWatch() {
        if (!MakeSignalPipe() || ::pipe2(m_pids, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        if (::pipe2(m_done, O_CLOEXEC) != 0) {
            CloseBoth(m_pids);
            return;
        }
        g_boxPidWrite.store(m_pids[1]);
        m_thread = std::thread([this] { Watch(); });
    }
    ~BoxWatch() {
        g_boxPidWrite.store(-1);
        if (m_thread.joinable()) {
            const char done = 1;
            (void)!::write(m_done[1], &done, 1);
            m_thread.join();
        }
        CloseBoth(m_pids);
        CloseBoth(m_done);
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

private:
    static void CloseBoth(int (&fds)[2]) {
        for (int& fd : fds) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    void Watch() {
        std::vector<pid_t> boxes;
        for (;;) {
            pollfd fds[3] = {
                {m_pids[0], POLLIN, 0}, {g_signalPipe[0], POLLIN, 0}, {m_done[0], POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0 && errno != EINTR)
                return;
            if (fds[2].revents)
                return;
            pid_t pid = 0;
            while (::read(m_pids[0], &pid, sizeof pid) == sizeof pid)
                boxes.push_back(pid);
            char drained[64];
            while (::read(g_signalPipe[0], drained, sizeof drained) > 0) {
            }
            if (!g_closing.load())
                continue;
            for (pid_t box : boxes)
                ::kill(box, SIGKILL);
            boxes.clear();
        }
    }

    int m_pids[2] = {-1, -1};
    int m_done[2] = {-1, -1};
    std::thread m_thread;
};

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
    UINT buttons = req.type & 0x0F;
    // After a close signal the program is on its way out: nobody is there to answer.
    if (g_closing.load())
        return QuietBox(req, convert);
    BoxChildrenDieWithClient boxChildren;
    std::unique_ptr<BoxWatch> watch;
    if (HasDisplay())
        watch = std::make_unique<BoxWatch>();
    if (HasDisplay() && buttons == MB_OK) {
        Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
        if ((req.type & 0xF0) == MB_ICONERROR)
            flags = SDL_MESSAGEBOX_ERROR;
        if ((req.type & 0xF0) == MB_ICONWARNING)
            flags = SDL_MESSAGEBOX_WARNING;
        if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(),
                                     NativeWindowOf(req.owner)) == 0)
            return IDOK;
    } else if (HasDisplay()) {
        SDL_MessageBoxButtonData data[3];
        int count = 0;
        auto add = [&](int id, const char* label, Uint32 flag) {
            data[count].flags = flag;
            data[count].buttonid = id;
            data[count].text = label;
            ++count;
        };
        if (buttons == MB_OKCANCEL) {
            add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        } else {
            add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(IDNO, "No", buttons == MB_YESNO ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
            if (buttons == MB_YESNOCANCEL)
                add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        }
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = NativeWindowOf(req.owner);
        box.title = caption.c_str();
        box.message = text.c_str();
        box.numbuttons = count;
        box.buttons = data;
        int pressed = 0;
        if (SDL_ShowMessageBox(&box, &pressed) == 0 && pressed != -1)
            return pressed;
    }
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
