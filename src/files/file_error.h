#pragma once

// The file layer sits below the application, so it cannot show the "Error" box itself. It
// reports through this hook; start-up points it at ErrorMsg. Until then a report is one line on
// stderr.
using FileErrorHandler = void (*)(const char* text);

// Installs the handler (null restores the stderr default) and returns the previous one.
FileErrorHandler SetFileErrorHandler(FileErrorHandler handler);

// Reports one error text of the file layer or of a resource loader.
void ReportFileError(const char* text);
