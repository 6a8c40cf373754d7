#pragma once
// The program's crash report: installed first thing at start-up, removed last at shutdown.
// After a fatal signal the report is written and the player may copy it before the program
// ends.

#include <string>

using CrashCallback = void (*)();

// False when a handler is already installed. A report folder that cannot be made does not stop
// the program: it then runs without crash reports.
bool InstallCrashHandler(CrashCallback callback = nullptr);
void RemoveCrashHandler();
// Adds one line (at most 2048 characters) to the report's first lines; the handler writes its
// own lines, so only tests add one.
void AppendCrashReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The handler goes in before the message strings are loaded: once they are, this takes the
// report's text from them again.
void RefreshCrashReportText();
// The report's first lines as a crash would write them now, for the tests.
std::string CrashReportText();

// The text of the report dialog above the report itself.
extern const char* const kCrashDialogText;
extern const char* const kCrashDialogCaption;
