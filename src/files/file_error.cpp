/*
 * Sends each error text where the calling thread's current reach says: to the installed handler,
 * to stderr, or nowhere. The handler is shared by all threads, while the reach and the count of
 * shown reports belong to one thread.
 */
#include "files/file_error.h"

#include <atomic>
#include <cstdio>

namespace {
void WriteToStderr(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text ? text : "");
}

std::atomic<FileErrorHandler> g_fileErrorHandler{&WriteToStderr};
thread_local FileErrorReachKind t_reach = FileErrorReachKind::kBox;
thread_local unsigned t_shown = 0;
} // namespace

FileErrorHandler SetFileErrorHandler(FileErrorHandler handler) {
    // The stored pointer is never null, so ReportFileError can call it without a test.
    return g_fileErrorHandler.exchange(handler ? handler : &WriteToStderr);
}

void ReportFileError(const char* text) {
    switch (t_reach) {
    case FileErrorReachKind::kBox:
        ++t_shown;
        g_fileErrorHandler.load()(text);
        break;
    case FileErrorReachKind::kLog:
        WriteToStderr(text);
        break;
    case FileErrorReachKind::kNone:
        break;
    }
}

unsigned FileErrorsShown() {
    return t_shown;
}

FileErrorReach::FileErrorReach(FileErrorReachKind reach) : m_previous(t_reach) {
    t_reach = reach;
}

FileErrorReach::~FileErrorReach() {
    t_reach = m_previous;
}
