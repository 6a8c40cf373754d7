/*
 * Turns a fatal signal into a small report file and then lets the process die of that same signal.
 * Install does the work that needs the heap or the time zone data: it copies the configuration
 * into fixed static buffers, records the UTC offset and registers Handler for the signals in
 * kSignals. Handler works from those statics, builds the path and the text with Text, and calls
 * the AfterReport function last, if the file could be opened. Remove puts back the actions that
 * Install saved, after which Install may run again.
 */
#include "platform/crash/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/files/folders.h"
#include "platform/files/write_all.h"

namespace platform::crash {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Everything the handler reads is set up front: it may not allocate.
char g_folder[1024];
char g_base[256];
char g_header[4096];
char g_buildDate[64];
char g_buildTime[64];
long g_utcOffset = 0; // seconds east of UTC when installed
AfterReport g_after = nullptr;
// Slot i holds the action kSignals[i] had before Install, so Install and Remove must walk both
// arrays with the same index.
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_installed{false};
// Set by the first fatal signal and not cleared again, so the static buffers inside Handler have
// one user.
std::atomic<bool> g_inHandler{false};
// False also keeps g_after from running, since Handler calls it only once the report file is open.
bool g_canWrite = false;
alignas(16) char g_altStack[64 * 1024];

// Cuts src to size - 1 bytes and terminates it, so a 64-byte buffer keeps at most 63 characters;
// size must be at least 1.
void Copy(char* dst, size_t size, const std::string& src) {
    size_t n = src.size() < size - 1 ? src.size() : size - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// A bounded text builder that only uses stack or static memory.
struct Text {
    char* buf;
    size_t size;
    size_t len = 0;
    void Add(const char* s) {
        // One byte stays reserved for the terminator; text that does not fit is dropped without a
        // sign.
        while (*s && len + 1 < size)
            buf[len++] = *s++;
        buf[len] = 0;
    }
    void Number(unsigned long v, int width = 0, int base = 10) {
        char digits[24];
        int n = 0;
        // Digits come out lowest first, are padded with zeros up to width and then copied in
        // reverse: 7 with width 2 is held as '7', '0' and written as 07. The do loop makes 0 print
        // one digit.
        do {
            digits[n++] = "0123456789abcdef"[v % static_cast<unsigned>(base)];
            v /= static_cast<unsigned>(base);
        } while (v && n < 24);
        while (n < width && n < 24)
            digits[n++] = '0';
        while (n > 0 && len + 1 < size)
            buf[len++] = digits[--n];
        buf[len] = 0;
    }
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long z, int& y, int& m, int& d) {
    // Counts from 1 March of year 0, so that a leap day falls at the end of a counted year. For
    // 1970-01-01, z becomes 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives day
    // 1, month 1 and year 1969 + 1.
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long yy = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void Handler(int sig, siginfo_t* info, void*) {
    if (!g_inHandler.exchange(true)) {
        long now = static_cast<long>(::time(nullptr)) + g_utcOffset;
        long days = now / 86400, secs = now % 86400;
        // Division truncates toward zero, so a local time before 1970 leaves a negative remainder:
        // -1 becomes day -1 and second 86399, which is 23:59:59 on 1969-12-31.
        if (secs < 0) {
            secs += 86400;
            --days;
        }
        int y, mo, d;
        CivilFromDays(days, y, mo, d);
        int h = static_cast<int>(secs / 3600), mi = static_cast<int>(secs / 60 % 60),
            s = static_cast<int>(secs % 60);

        // Holds the longest parts: 1023 folder bytes, 255 of base name, two separators, 14 digits
        // and the extension make 1298.
        static char path[1400];
        Text p{path, sizeof path};
        p.Add(g_folder);
        p.Add("/");
        p.Add(g_base);
        p.Add(".");
        p.Number(static_cast<unsigned long>(y), 4);
        p.Number(static_cast<unsigned long>(mo), 2);
        p.Number(static_cast<unsigned long>(d), 2);
        p.Number(static_cast<unsigned long>(h), 2);
        p.Number(static_cast<unsigned long>(mi), 2);
        p.Number(static_cast<unsigned long>(s), 2);
        p.Add(".dmp");

        static char report[6144];
        Text r{report, sizeof report};
        r.Add(g_header);
        r.Add("\n\nbuild date: ");
        r.Add(g_buildDate);
        r.Add("\nbuild time: ");
        r.Add(g_buildTime);
        r.Add("\n");
        r.Add(path);
        r.Add("\n");

        int fd = !g_canWrite
                     ? -1
                     : ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            static char detail[512];
            Text t{detail, sizeof detail};
            t.Add("signal: ");
            t.Number(static_cast<unsigned long>(sig));
            t.Add(" (");
            t.Add(SignalName(sig));
            t.Add(")\naddress: 0x");
            t.Number(info ? reinterpret_cast<unsigned long>(info->si_addr) : 0, 0, 16);
            t.Add("\ntime: ");
            t.Number(static_cast<unsigned long>(y), 4);
            t.Add("-");
            t.Number(static_cast<unsigned long>(mo), 2);
            t.Add("-");
            t.Number(static_cast<unsigned long>(d), 2);
            t.Add(" ");
            t.Number(static_cast<unsigned long>(h), 2);
            t.Add(":");
            t.Number(static_cast<unsigned long>(mi), 2);
            t.Add(":");
            t.Number(static_cast<unsigned long>(s), 2);
            t.Add("\nbacktrace:\n");
            WriteAll(fd, report, r.len);
            WriteAll(fd, detail, t.len);
            // Deeper stacks are cut at 64 frames. backtrace_symbols_fd writes straight to the
            // descriptor, where backtrace_symbols would allocate its result.
            void* frames[64];
            int n = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, n, fd);
            ::fsync(fd);
            ::close(fd);
            if (g_after) {
                // A dialog that hangs in a broken process must not keep it alive for ever.
                ::alarm(300);
                g_after(report, path);
            }
        }
    }
    // Die of the signal with its default action.
    struct sigaction dfl {};
    // The signal stays blocked while its own handler runs, so the raise below is left pending and
    // ends the process when Handler returns.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
}

bool MakeFolder(const std::string& folder) {
    if (!MakeFolders(folder))
        return false;
    // MakeFolders accepts any existing name, a plain file too, so the type is checked here.
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Only the user reads crash reports, also when the folder was made before.
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

bool Install(const Config& config, AfterReport after) {
    if (g_installed)
        return false;
    // Without a private folder no report is written, but the program still runs.
    g_canWrite = !config.folder.empty() && MakeFolder(config.folder);
    if (!g_canWrite) {
        std::fprintf(stderr, "crash reports: cannot make the folder %s; none will be written\n",
                     config.folder.c_str());
    }
    Copy(g_folder, sizeof g_folder, config.folder);
    Copy(g_base, sizeof g_base, config.baseName.empty() ? "program" : config.baseName);
    Copy(g_header, sizeof g_header, config.header);
    Copy(g_buildDate, sizeof g_buildDate, config.buildDate);
    Copy(g_buildTime, sizeof g_buildTime, config.buildTime);
    // The offset is taken now because localtime_r may lock or allocate, which a signal handler
    // must not do.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    g_utcOffset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
    g_after = after;

    // The first backtrace loads its unwinder, which may allocate: not inside the handler.
    void* warm[2];
    ::backtrace(warm, 2);

    // With SA_ONSTACK the handler runs here, so an overflow of the normal stack can still be
    // reported. The setting belongs to the thread that calls Install.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

// May be called before Install, but Install then overwrites the text with config.header.
void SetHeader(const std::string& header) {
    Copy(g_header, sizeof g_header, header);
}

void Remove() {
    if (!g_installed)
        return;
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_after = nullptr;
    g_installed = false;
}

bool IsInstalled() {
    return g_installed;
}

std::string DefaultFolder() {
    const char* dir = std::getenv("GC_CRASH_DIR");
    if (dir && *dir)
        return dir;
    // A relative XDG_STATE_HOME is passed over like an unset one; an empty variable counts as
    // unset throughout.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/')
        return std::string(state) + "/gameclient/crash";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/state/gameclient/crash";
    return ".local/state/gameclient/crash";
}

std::string ProgramBaseName() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "program";
    // readlink adds no terminator, so the length comes from n.
    std::string path(buf, static_cast<size_t>(n));
    std::string name = path.substr(path.rfind('/') + 1);
    // Only the last extension goes: "client.x64.bin" becomes "client.x64". A leading dot is kept,
    // as cutting there would leave an empty name.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace platform::crash
