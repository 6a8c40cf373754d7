/*
 * Writes the script to a fresh file under /tmp, runs the interpreter on it through a shell and
 * collects its standard output until the pipe ends. Once written, the file is removed whether or
 * not the command could be started.
 */
#include "support/python_tool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Inside single quotes the shell expands nothing; a quote in the text closes the string, adds an
// escaped quote and opens it again.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

bool RunPython(const std::string& script, const std::vector<std::string>& args,
               std::string* output) {
    char path[] = "/tmp/gc_python_XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0)
        return false;
    ::close(fd);
    {
        // The inner scope closes the stream, so the whole script is on disk before the interpreter
        // opens it.
        std::ofstream file(path, std::ios::binary);
        file << script;
    }
    // The Debian interpreter, which the test packages install their modules for.
    std::string line = "/usr/bin/python3 " + Quoted(path);
    for (const std::string& arg : args)
        line += " " + Quoted(arg);
    line += " 2>/dev/null";
    output->clear();
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) {
        std::remove(path);
        return false;
    }
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, got);
    int status = ::pclose(pipe);
    std::remove(path);
    return status == 0;
}
