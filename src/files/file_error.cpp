#include "files/file_error.h"

#include <atomic>
#include <cstdio>

namespace {
void WriteToStderr(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text ? text : "");
}

std::atomic<FileErrorHandler> g_fileErrorHandler{&WriteToStderr};
} // namespace

FileErrorHandler SetFileErrorHandler(FileErrorHandler handler) {
    return g_fileErrorHandler.exchange(handler ? handler : &WriteToStderr);
}

void ReportFileError(const char* text) {
    g_fileErrorHandler.load()(text);
}
