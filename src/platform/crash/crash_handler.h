#pragma once
// Crash reports: a handler for the fatal signals that writes a short report (the signal, the
// time, the build and a backtrace) to "<base name>.<YYYYMMDDhhmmss>.dmp" in a folder only the
// user can read, then lets the program die of the signal as it would have.
//
// The report holds no memory, no environment and no command line, so no password or login
// token can end up in it.

#include <string>

namespace platform::crash {

struct Config {
    std::string folder;   // made with mode 0700 when missing
    std::string baseName; // the program's file name without its extension
    std::string header;   // first lines of the report
    std::string buildDate;
    std::string buildTime;
};

// Runs after the report was written, still inside the signal handler: it may only do what a
// dying program can (show the report, copy it). reportText holds the report's first lines and
// the report file's path.
using AfterReport = void (*)(const char* reportText, const char* reportPath);

// False when a handler is already installed. When the folder cannot be made the handler is
// still installed (the program runs on) but writes no report.
bool Install(const Config& config, AfterReport after);
// Replaces the report's first lines (installed or not).
void SetHeader(const std::string& header);
// Puts the previous signal handlers back.
void Remove();
bool IsInstalled();

// GC_CRASH_DIR when set, else $XDG_STATE_HOME/gameclient/crash, else
// ~/.local/state/gameclient/crash.
std::string DefaultFolder();
// The running program's file name without its extension.
std::string ProgramBaseName();

} // namespace platform::crash
