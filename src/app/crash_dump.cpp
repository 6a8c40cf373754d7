/*
 * Keeps the header text of the crash report in step with the added lines and the message strings,
 * and hands it to the platform's crash handler. Each change goes through UpdateHeader, so the
 * handler holds finished text before a signal arrives. After a crash AfterReport runs the
 * callback, then shows the report.
 */
#include "app/crash_dump.h"

#include <cstdarg>
#include <string>

#include "app/sound_seams.h"
#include "common/format.h"
#include "platform/crash/crash_handler.h"

const char* const kCrashDialogText =
    "Unexpected program error occured !!!\nVelmoran will be shutdown because of unexpected "
    "program error. Please report these errors to Dunmere or Game Master.";
const char* const kCrashDialogCaption = "Dunmere(tm) Error Handler";

namespace {

constexpr int kCrashMsgId = 1942;

CrashCallback g_callback = nullptr;
std::string g_entries; // the lines added by AppendCrashReport, each after a line end
std::string g_header;

void UpdateHeader() {
    // Entries "\nA\nB" become "A\nB\n": the first line end is dropped and one is added before the
    // message.
    g_header = g_entries.empty() ? std::string() : g_entries.substr(1) + "\n";
    g_header += GetSoundSeams().getMsgStr(kCrashMsgId);
    platform::crash::SetHeader(g_header);
}

// Inside the signal handler: the last thing the program does.
void AfterReport(const char* report, const char*) {
    if (g_callback)
        g_callback();
    SoundSeams& seams = GetSoundSeams();
    std::string text =
        std::string(kCrashDialogText) + "\n\n" + report + "\nCopy this report to the clipboard?";
    if (seams.messageBox(text, kCrashDialogCaption, MB_YESNO) == IDYES) {
        seams.copyToClipboard(report);
    }
}

} // namespace

bool InstallCrashHandler(CrashCallback callback) {
    // A second install leaves the first handler and its callback in place.
    if (platform::crash::IsInstalled())
        return false;
    // The header must be built before it is copied into the config.
    UpdateHeader();
    platform::crash::Config config;
    config.folder = platform::crash::DefaultFolder();
    config.baseName = platform::crash::ProgramBaseName();
    config.header = g_header;
    config.buildDate = __DATE__;
    config.buildTime = __TIME__;
    if (!platform::crash::Install(config, AfterReport))
        return false;
    // Kept only once the install has worked.
    g_callback = callback;
    return true;
}

void RemoveCrashHandler() {
    platform::crash::Remove();
    g_callback = nullptr;
}

void AppendCrashReport(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string entry = FormatStringV(format, args);
    va_end(args);
    // The limit is for this entry alone, without its line end.
    if (entry.size() > 2048)
        entry.resize(2048);
    g_entries += "\n" + entry;
    UpdateHeader();
}

void RefreshCrashReportText() {
    UpdateHeader();
}

std::string CrashReportText() {
    return g_header;
}
