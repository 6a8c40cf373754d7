#include "platform/window/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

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

// Runs in every child forked while a box is shown.
void DieWithBoxParent() {
    const pid_t parent = g_boxParent.load();
    if (parent == 0)
        return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone between the fork and the line above.
    if (::getppid() != parent)
        ::_exit(1);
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
    UINT buttons = req.type & 0x0F;
    BoxChildrenDieWithClient boxChildren;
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
