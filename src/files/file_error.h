#pragma once

// The file layer sits below the application, so it cannot show the "Error" box itself. It
// reports through this hook; start-up points it at ErrorMsg. Until then a report is one line on
// stderr.
using FileErrorHandler = void (*)(const char* text);

// Installs the handler (null restores the stderr default) and returns the previous one.
FileErrorHandler SetFileErrorHandler(FileErrorHandler handler);

// Reports one error text of the file layer or of a resource loader.
void ReportFileError(const char* text);

// How many reports of this thread have reached the handler: a load shows a box only when this
// grows.
unsigned FileErrorsShown();

// How far the reports of one thread go while a FileErrorReach lives: the resource manager loads
// again names whose failure it has shown once already, and lets those reports only be logged
// (to stderr), or not even that when they come again and again.
enum class FileErrorReachKind { kBox, kLog, kNone };

// Scopes nest; each restores what its thread had before.
class FileErrorReach {
public:
    explicit FileErrorReach(FileErrorReachKind reach);
    ~FileErrorReach();
    FileErrorReach(const FileErrorReach&) = delete;
    FileErrorReach& operator=(const FileErrorReach&) = delete;

private:
    FileErrorReachKind m_previous;
};
