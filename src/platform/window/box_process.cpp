#include "platform/window/box_process.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/message_box.h"

extern char** environ;

namespace platform {
namespace {

// argv of a box process: the program, this, the parent's pid, the type, the caption, the text.
constexpr char kBoxArgument[] = "--system-box";
constexpr int kBoxArgumentCount = 6;
// No box shows more; an argument past the system's length limit would not start the process.
constexpr size_t kLongestBoxText = 32768;

std::atomic<bool> g_servesBoxes{false};

bool ShowSdlBox(const char* caption, const char* text, UINT type, int* pressed) {
    const UINT buttons = type & 0x0F;
    if (buttons == MB_OK) {
        Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
        if ((type & 0xF0) == MB_ICONERROR)
            flags = SDL_MESSAGEBOX_ERROR;
        if ((type & 0xF0) == MB_ICONWARNING)
            flags = SDL_MESSAGEBOX_WARNING;
        *pressed = IDOK;
        return SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0;
    }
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
    box.title = caption;
    box.message = text;
    box.numbuttons = count;
    box.buttons = data;
    return SDL_ShowMessageBox(&box, pressed) == 0 && *pressed != -1;
}

// The box process: shows its box and writes the button's id on its standard output. It ends
// without the exit handlers, since it frees nothing: the leak check would report only what the
// toolkit keeps for the life of a process.
[[noreturn]] void RunBoxProcess(char** argv) {
    // Killed with the client, even by SIGKILL, so that no box outlives it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (std::to_string(::getppid()) != argv[2])
        ::_exit(2);
    char* end = nullptr;
    const unsigned long type = std::strtoul(argv[3], &end, 10);
    if (*end != '\0' || type > UINT_MAX)
        ::_exit(2);
    int pressed = 0;
    bool shown = false;
    {
        BoxChildrenDieWithClient toolkitChildren;
        shown = ShowSdlBox(argv[4], argv[5], UINT(type), &pressed);
    }
    if (!shown)
        ::_exit(1);
    char line[16];
    const int length = std::snprintf(line, sizeof line, "%d\n", pressed);
    const bool written = ::write(STDOUT_FILENO, line, size_t(length)) == length;
    ::_exit(written ? 0 : 1);
}

bool IsAnswer(const std::string& line, int* answer) {
    char* end = nullptr;
    const long value = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || std::strcmp(end, "\n") != 0)
        return false;
    if (value != IDOK && value != IDCANCEL && value != IDYES && value != IDNO)
        return false;
    *answer = int(value);
    return true;
}

// Starts the box process with its standard output on outFd; 0 when it could not start.
pid_t SpawnBoxProcess(const std::string& text, const std::string& caption, UINT type, int outFd) {
    char self[4096];
    const ssize_t selfLength = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (selfLength <= 0)
        return 0;
    self[selfLength] = '\0';
    std::string shown = text.substr(0, std::strlen(text.c_str()));
    if (shown.size() > kLongestBoxText) {
        size_t cut = kLongestBoxText;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown.resize(cut);
    }
    const std::string parent = std::to_string(::getpid());
    const std::string typeText = std::to_string(type);
    char* argv[] = {self,
                    const_cast<char*>(kBoxArgument),
                    const_cast<char*>(parent.c_str()),
                    const_cast<char*>(typeText.c_str()),
                    const_cast<char*>(caption.c_str()),
                    shown.data(),
                    nullptr};
    static_assert(sizeof argv / sizeof argv[0] == kBoxArgumentCount + 1);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&files) != 0)
        return 0;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return 0;
    }
    // Only its answer goes out; the client's files and sockets stay with the client.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The link, not the path read from it: a self-update may have replaced the file since.
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &files, &attributes, argv, environ) != 0)
        pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

void Drain(int fd) {
    char drained[64];
    while (::read(fd, drained, sizeof drained) > 0) {
    }
}

// Reads the box process's output until it ends; false when a close signal came first (or the
// wait itself failed).
bool ReadAnswerLine(int fd, int wakeFd, bool (*closing)(), std::string* line) {
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (fds[1].revents) {
            Drain(wakeFd);
            if (closing())
                return false;
        }
        if (fds[0].revents) {
            char buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return true;
            if (line->size() < 64)
                line->append(buffer, size_t(n));
        }
    }
}

} // namespace

void RunBoxProcessIfAsked(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kBoxArgument) == 0) {
        if (argc != kBoxArgumentCount)
            ::_exit(2);
        RunBoxProcess(argv);
    }
    g_servesBoxes.store(true);
}

bool ServesBoxProcesses() {
    return g_servesBoxes.load();
}

bool ShowInBoxProcess(const std::string& text, const std::string& caption, UINT type, int wakeFd,
                      bool (*closing)(), int* answer) {
    if (!ServesBoxProcesses())
        return false;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    const pid_t box = SpawnBoxProcess(text, caption, type, out[1]);
    ::close(out[1]);
    if (box <= 0) {
        ::close(out[0]);
        return false;
    }
    std::string line;
    const bool ended = ReadAnswerLine(out[0], wakeFd, closing, &line);
    ::close(out[0]);
    if (!ended)
        ::kill(box, SIGKILL);
    while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
    }
    return ended && IsAnswer(line, answer);
}

} // namespace platform
