/*
 * Checks and converts texts with command-line tools: the input goes to a temporary file, the tool
 * runs on it through a shell, and its standard output and exit status give the answer.
 */
#include "support/text_tools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Writes the input to a temporary file and runs the command with its path; its output.
bool RunOnFile(const std::string& command, const std::string& input, std::string* output) {
    // mkstemp replaces the X's in place, so this must be a writable array.
    char path[] = "/tmp/gc_text_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return false;
    ::close(fd);
    {
        // The inner scope closes the stream, flushing the text to disk before the command opens
        // the file.
        std::ofstream file(path, std::ios::binary);
        file << input;
    }
    const std::string line = command + " " + path + " 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) {
        std::remove(path);
        return false;
    }
    char buffer[4096];
    size_t got;
    output->clear();
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, got);
    const int status = ::pclose(pipe);
    std::remove(path);
    return status == 0;
}

} // namespace

std::string IconvFromUtf8(const std::string& utf8, const std::string& codePage) {
    std::string out;
    // Partial output of a failed conversion is dropped. An empty input also gives an empty result,
    // so the two cannot be told apart.
    if (!RunOnFile("iconv -f UTF-8 -t " + codePage, utf8, &out))
        return {};
    return out;
}

bool XmllintAccepts(const std::string& xml) {
    std::string out;
    return RunOnFile("xmllint --noout", xml, &out);
}
